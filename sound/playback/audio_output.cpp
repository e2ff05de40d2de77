#include "sound/playback/audio_output.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sound/playback/quiet_logs.h"

namespace rungcorese {

namespace {

bool memoryOutputAsked() {
    const char* value = std::getenv("QUELLORVANE_SOUND_OUTPUT");
    return value != nullptr && std::strcmp(value, "memory") == 0;
}

}  // namespace

std::unique_ptr<AudioOutput> AudioOutput::open() {
    quietAudioLogs();
    if (!memoryOutputAsked()) {
        if (ALCdevice* device = alcOpenDevice(nullptr)) {
            // Several loud channels at once (a siren, a bell, a locked
            // motor) add up past full scale: the output limiter turns the
            // mix down for a moment instead of clipping it harshly.
            const ALCint limited[] = {ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
            ALCcontext* context = alcCreateContext(device, limited);
            if (context != nullptr && alcMakeContextCurrent(context) == ALC_TRUE) {
                return std::unique_ptr<AudioOutput>(
                    new AudioOutput(device, context, OutputKind::Device, nullptr));
            }
            if (context) alcDestroyContext(context);
            alcCloseDevice(device);
        }
    }

    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") != ALC_TRUE) return nullptr;
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    void* renderFn = alcGetProcAddress(nullptr, "alcRenderSamplesSOFT");
    if (openLoopback == nullptr || renderFn == nullptr) return nullptr;
    ALCdevice* device = openLoopback(nullptr);
    if (device == nullptr) return nullptr;
    // Float stereo without HRTF: float output is not dithered, so silence
    // stays exact zeros and what tests measure is the sound times its gain.
    // The limiter is on as on a device, so a loud mix is what a listener
    // would hear. render() turns it into 16-bit samples itself.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 kLoopbackRate,
                                 ALC_OUTPUT_LIMITER_SOFT,
                                 ALC_TRUE,
                                 ALC_HRTF_SOFT,
                                 ALC_FALSE,
                                 0};
    ALCcontext* context = alcCreateContext(device, attributes);
    if (context == nullptr || alcMakeContextCurrent(context) != ALC_TRUE) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return nullptr;
    }
    return std::unique_ptr<AudioOutput>(
        new AudioOutput(device, context, OutputKind::Loopback, renderFn));
}

AudioOutput::~AudioOutput() {
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
    alcCloseDevice(device_);
}

int32_t AudioOutput::render(int32_t frames, int16_t* out) {
    if (kind_ != OutputKind::Loopback || frames <= 0) return 0;
    auto renderSamples = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(renderFn_);
    constexpr int32_t kChunk = 4096;
    std::vector<float> mixed(2 * kChunk);
    for (int32_t done = 0; done < frames;) {
        const int32_t now = std::min(kChunk, frames - done);
        renderSamples(device_, mixed.data(), now);
        for (int32_t i = 0; i < 2 * now; ++i)
            if (std::abs(mixed[static_cast<std::size_t>(i)]) > 1.0f) ++clipped_;
        if (out != nullptr) {
            for (int32_t i = 0; i < 2 * now; ++i) {
                const float scaled =
                    std::clamp(mixed[static_cast<std::size_t>(i)], -1.0f, 1.0f) * 32767.0f;
                out[2 * done + i] = static_cast<int16_t>(std::lround(scaled));
            }
        }
        done += now;
    }
    return frames;
}

}  // namespace rungcorese
