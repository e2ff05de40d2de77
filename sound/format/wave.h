#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "sound/format/result.h"

namespace rungcorese {

// The only sample forms the library plays: PCM, 8-bit unsigned or 16-bit
// signed little-endian, mono or stereo.
struct WaveFormat {
    int channels = 1;
    int bitsPerSample = 16;
    int sampleRate = 22050;
    int blockAlign() const { return channels * bitsPerSample / 8; }
};

// Where the samples lie inside a RIFF WAVE image; dataBytes is a whole
// number of frames and never zero.
struct WaveView {
    WaveFormat format;
    std::size_t dataOffset = 0;
    std::size_t dataBytes = 0;
};

inline constexpr int kMinSampleRate = 1000;
inline constexpr int kMaxSampleRate = 192000;

// Checks a RIFF WAVE image: every chunk inside the image, a PCM "fmt " chunk
// of a supported form, a non-empty "data" chunk.
Result<WaveView> parseWave(std::span<const uint8_t> image);

// A RIFF WAVE image of the samples: "fmt " then "data".
std::vector<uint8_t> buildWave(const WaveFormat& format, std::span<const uint8_t> samples);

}  // namespace rungcorese
