/*
 * Plays one library sound once through a VoiceSet. startPreview returns as soon as the voice runs
 * and leaves it with the caller, while playPreview keeps the voice to itself and blocks until the
 * sound ends or its time limit passes, or renders it at once on a loopback output.
 */
#include "sound/playback/preview.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

namespace rungcorese {

namespace {

double soundSeconds(const LibrarySound& sound) {
    const WaveFormat& format = sound.wave.format;
    // 88200 bytes of 16-bit stereo at 22050 Hz are 22050 frames, or 1 second.
    return static_cast<double>(sound.wave.dataBytes) / format.blockAlign() / format.sampleRate;
}

}  // namespace

int32_t soundMilliseconds(const LibrarySound& sound) {
    return static_cast<int32_t>(std::lround(soundSeconds(sound) * 1000.0));
}

bool startPreview(VoiceSet& voice, LibrarySound sound) {
    sound.loops = false;  // a preview plays the sound once
    if (!voice.load(std::vector<LibrarySound>{std::move(sound)}, 1.0f).empty()) return false;
    if (voice.start(1, 0)) return true;
    voice.release();
    return false;
}

bool playPreview(AudioOutput& output, LibrarySound sound) {
    // Measured before the sound is moved away.
    const double seconds = soundSeconds(sound);
    VoiceSet voice;
    if (!startPreview(voice, std::move(sound))) return false;

    if (output.kind() == OutputKind::Loopback) {
        // One second gives 44100 + 1024 = 45124 frames, a little more than the sound itself.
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
