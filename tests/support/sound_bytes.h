#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace qv::test {

// Byte builders for sound-library fixtures, written straight from the file
// layouts so tests never lean on the library's own writer.
std::string le16(uint16_t value);
std::string le32(int32_t value);
// Text blank padded to `size` bytes (cut when longer).
std::string padded(std::string_view text, std::size_t size);

// A RIFF WAVE file: "fmt " of 16 bytes, then "data" with the samples.
std::string waveFile(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits,
                     const std::string& samples);
// 16-bit mono PCM of a sine at `hz`, `frames` long, peak `amplitude`.
std::string sineSamples16(int frames, int rate, double hz, int amplitude);

// A 404-byte record header.
std::string recordHeader(std::string_view soundName, std::string_view classList,
                         std::string_view description = "");

struct FixtureSound {
    uint32_t flags;
    std::string wave;
};
struct FixtureRecord {
    std::string header;  // 404 bytes
    std::vector<FixtureSound> sounds;
};

// A whole library: type, count, headers, "QVSD", version 1, then each
// record's sound count and sounds.
std::string libraryFile(const std::vector<FixtureRecord>& records, int32_t type = 1);

}  // namespace qv::test
