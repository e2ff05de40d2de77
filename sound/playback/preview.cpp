#include "sound/playback/preview.h"

#include <chrono>
#include <thread>
#include <vector>

#include "sound/playback/voice_set.h"

namespace rungcorese {

bool playPreview(AudioOutput& output, LibrarySound sound) {
    sound.loops = false;  // a preview plays the sound once
    const WaveFormat format = sound.wave.format;
    const double seconds =
        static_cast<double>(sound.wave.dataBytes) / format.blockAlign() / format.sampleRate;
    VoiceSet voice;
    if (!voice.load(std::vector<LibrarySound>{std::move(sound)}, 1.0f).empty()) return false;
    if (!voice.start(1, 0)) return false;

    if (output.kind() == OutputKind::Loopback) {
        const auto frames = static_cast<int32_t>(seconds * AudioOutput::kLoopbackRate) + 1024;
        output.render(frames, nullptr);
        return true;
    }
    // A device plays in real time; wait for the end, with a limit in case
    // the device stalls.
    const auto deadline = std::chrono::steady_clock::now() +
                          std::chrono::milliseconds(static_cast<int>(seconds * 1000) + 2000);
    while (voice.status(1) != 0 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

}  // namespace rungcorese
