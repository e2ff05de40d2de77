/*
 * Builds sound files as byte strings, from the integers up. le16, le32 and padded make the fields;
 * waveFile and recordHeader put them together, and libraryFile joins finished headers and waves
 * into one library. Sizes and counts are taken from the data given, but the length of a header is
 * not checked.
 */
#include "tests/support/sound_bytes.h"

#include <cmath>

namespace qv::test {

std::string le16(uint16_t value) {
    // The braces make a string of exactly two characters, so zero bytes are kept: 1 becomes 01 00.
    return {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
}

std::string le32(int32_t value) {
    // Unsigned, so the shifts bring in zeros for negative values too: -2 becomes FE FF FF FF.
    const auto u = static_cast<uint32_t>(value);
    return {static_cast<char>(u & 0xFF), static_cast<char>((u >> 8) & 0xFF),
            static_cast<char>((u >> 16) & 0xFF), static_cast<char>(u >> 24)};
}

std::string padded(std::string_view text, std::size_t size) {
    std::string out(text.substr(0, size));
    out.resize(size, ' ');
    return out;
}

std::string waveFile(uint16_t formatTag, uint16_t channels, uint32_t rate, uint16_t bits,
                     const std::string& samples) {
    const uint16_t blockAlign = static_cast<uint16_t>(channels * bits / 8);
    // The RIFF size leaves out its own 8 bytes: 4 for "WAVE", 24 for the format chunk and 8 for
    // the data header make 36, so 1000 sample bytes give 1036.
    std::string out = "RIFF" + le32(static_cast<int32_t>(36 + samples.size())) + "WAVE";
    out += "fmt " + le32(16) + le16(formatTag) + le16(channels) + le32(static_cast<int32_t>(rate)) +
           le32(static_cast<int32_t>(rate * blockAlign)) + le16(blockAlign) + le16(bits);
    out += "data" + le32(static_cast<int32_t>(samples.size())) + samples;
    return out;
}

std::string sineSamples16(int frames, int rate, double hz, int amplitude) {
    std::string out;
    for (int i = 0; i < frames; ++i) {
        // The amplitude must stay within 32767, or the narrowing to 16 bits changes the value.
        const double v = amplitude * std::sin(2.0 * M_PI * hz * i / rate);
        out += le16(static_cast<uint16_t>(static_cast<int16_t>(std::lround(v))));
    }
    return out;
}

std::string recordHeader(std::string_view soundName, std::string_view classList,
                         std::string_view description) {
    return padded(soundName, 52) + padded(classList, 100) + padded(description, 100) +
           padded("", 100) + padded("", 52);
}

std::string libraryFile(const std::vector<FixtureRecord>& records, int32_t type) {
    std::string out = le32(type) + le32(static_cast<int32_t>(records.size()));
    for (const FixtureRecord& record : records) out += record.header;
    out += "QVSD" + le32(1);
    // Sounds follow in the order of the headers, which is all that ties them to their record.
    for (const FixtureRecord& record : records) {
        out += le32(static_cast<int32_t>(record.sounds.size()));
        for (const FixtureSound& sound : record.sounds) {
            out += le32(static_cast<int32_t>(sound.flags)) +
                   le32(static_cast<int32_t>(sound.wave.size())) + sound.wave;
        }
    }
    return out;
}

}  // namespace qv::test
