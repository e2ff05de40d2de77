#pragma once

#include <cstdint>
#include <memory>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace rungcorese {

enum class OutputKind : int32_t { None = 0, Device = 1, Loopback = 2 };

// The OpenAL device and context every sound plays on: the default audio
// device, or the loopback device, which mixes into memory only when asked
// (no sound card, or QUELLORVANE_SOUND_OUTPUT=memory for repeatable tests).
class AudioOutput {
public:
    static constexpr int kLoopbackRate = 44100;

    // Null when neither device can be opened.
    static std::unique_ptr<AudioOutput> open();
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    OutputKind kind() const { return kind_; }
    // Loopback only: mixes `frames` stereo 16-bit frames into `out` (or
    // nowhere when null). Gives the frames mixed.
    int32_t render(int32_t frames, int16_t* out);
    // Samples that render() mixed beyond full scale and clipped.
    int32_t clippedSamples() const { return clipped_; }

private:
    AudioOutput(ALCdevice_struct* device, ALCcontext_struct* context, OutputKind kind,
                void* renderFn)
        : device_(device), context_(context), kind_(kind), renderFn_(renderFn) {}
    ALCdevice_struct* device_;
    ALCcontext_struct* context_;
    OutputKind kind_;
    void* renderFn_;
    int32_t clipped_ = 0;
};

}  // namespace rungcorese
