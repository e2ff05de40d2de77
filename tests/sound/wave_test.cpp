/*
 * Checks the wave reader and the wave writer on byte images made in memory. Images to read come
 * from waveFile or are joined field by field with le16 and le32, go through parse, and are judged
 * by the format, offset and byte count found. Images to refuse stand in one table, run through one
 * test body that expects the same error text for each. What the writer builds is compared byte for
 * byte with an image joined by hand.
 */
#include "sound/format/wave.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/sound_bytes.h"

namespace {

using qv::test::le16;
using qv::test::le32;
using qv::test::waveFile;

// The span points into the caller's string, often a temporary that is gone after the statement. So
// the tests read only numbers or the error from the result afterwards, not sample bytes.
rungcorese::Result<rungcorese::WaveView> parse(const std::string& bytes) {
    return rungcorese::parseWave(
        std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
}

TEST(Wave, Mono16) {
    const auto view = parse(waveFile(1, 1, 22050, 16, std::string(100, 'x')));
    ASSERT_TRUE(view.ok()) << view.error();
    EXPECT_EQ(view.value().format.channels, 1);
    EXPECT_EQ(view.value().format.bitsPerSample, 16);
    EXPECT_EQ(view.value().format.sampleRate, 22050);
    // 12 bytes of RIFF header with WAVE, 24 of fmt chunk and 8 of data header come before the
    // samples.
    EXPECT_EQ(view.value().dataOffset, 44u);
    EXPECT_EQ(view.value().dataBytes, 100u);
}

TEST(Wave, Stereo8DropsAPartFrame) {
    const auto view = parse(waveFile(1, 2, 11025, 8, std::string(7, '\x80')));
    ASSERT_TRUE(view.ok()) << view.error();
    EXPECT_EQ(view.value().format.blockAlign(), 2);
    // Two 8-bit channels make a frame of 2 bytes, so 7 bytes hold three whole frames and the last
    // byte is left out.
    EXPECT_EQ(view.value().dataBytes, 6u);
}

TEST(Wave, SkipsOtherChunksWithTheirPadByte) {
    // fmt, then an odd-sized LIST chunk (padded to even), then data.
    const std::string fmt =
        "fmt " + le32(16) + le16(1) + le16(1) + le32(8000) + le32(16000) + le16(2) + le16(16);
    // The size field says 3 and leaves out the pad byte, yet the chunk takes 8 + 3 + 1 = 12 bytes.
    // A reader that forgot the pad would look for the data chunk one byte early.
    const std::string list = "LIST" + le32(3) + "abc" + std::string(1, '\0');
    const std::string data = "data" + le32(4) + "\x01\x02\x03\x04";
    const std::string body = "WAVE" + fmt + list + data;
    // The RIFF size counts all that follows it, WAVE included: 4 + 24 + 12 + 12 = 52.
    const auto view = parse("RIFF" + le32(static_cast<int32_t>(body.size())) + body);
    ASSERT_TRUE(view.ok()) << view.error();
    EXPECT_EQ(view.value().dataOffset, 12u + 24u + 12u + 8u);
    EXPECT_EQ(view.value().dataBytes, 4u);
}

struct BadWave {
    const char* what;
    std::string bytes;
};

// GoogleTest finds this by its argument type and prints the case's name instead of its raw bytes.
void PrintTo(const BadWave& c, std::ostream* os) { *os << c.what; }

class RefusedWave : public ::testing::TestWithParam<BadWave> {};

TEST_P(RefusedWave, GivesTheWaveError) {
    const auto view = parse(GetParam().bytes);
    ASSERT_FALSE(view.ok());
    EXPECT_EQ(view.error(), "A sound in the library is not a PCM wave sound.");
}

// Bytes 4 to 7 hold the RIFF size. A size of -1 sets all 32 bits, the largest value when read as
// unsigned.
std::string withRiffSize(std::string bytes, int32_t size) {
    return bytes.replace(4, 4, le32(size));
}

// The replaced offsets are those of the 44-byte header: 8 the WAVE tag, 32 the block align, 40 the
// data size. Images joined by hand keep a fitting RIFF size, such as 4 + 24 = 28 without data, so
// that the named defect is what gets them refused. The wrong block align is 2 where two 16-bit
// channels need 4.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusedWave,
    ::testing::Values(
        BadWave{"empty", ""}, BadWave{"too short", "RIFF" + le32(4)},
        BadWave{"not RIFF", "RIFX" + waveFile(1, 1, 8000, 8, "ab").substr(4)},
        BadWave{"not WAVE", waveFile(1, 1, 8000, 8, "ab").replace(8, 4, "AVI ")},
        BadWave{"float samples", waveFile(3, 1, 8000, 32, "abcd")},
        BadWave{"extensible", waveFile(0xFFFE, 1, 8000, 16, "abcd")},
        BadWave{"24-bit", waveFile(1, 1, 8000, 24, "abc")},
        BadWave{"three channels", waveFile(1, 3, 8000, 8, "abc")},
        BadWave{"rate 0", waveFile(1, 1, 0, 8, "ab")},
        BadWave{"block align wrong", waveFile(1, 2, 8000, 16, "abcd").replace(32, 2, le16(2))},
        BadWave{"no data", "RIFF" + le32(28) + "WAVE" + "fmt " + le32(16) + le16(1) + le16(1) +
                               le32(8000) + le32(8000) + le16(1) + le16(8)},
        BadWave{"no fmt", "RIFF" + le32(14) + "WAVE" + "data" + le32(2) + "ab"},
        BadWave{"empty data", waveFile(1, 1, 8000, 8, "")},
        BadWave{"data past the end", waveFile(1, 1, 8000, 8, "abcd").replace(40, 4, le32(5000))},
        BadWave{"fmt too small", "RIFF" + le32(30) + "WAVE" + "fmt " + le32(8) +
                                     std::string(8, '\1') + "data" + le32(2) + "ab"},
        BadWave{"riff size past the end", withRiffSize(waveFile(1, 1, 8000, 8, "ab"), 1000)},
        BadWave{"riff size huge", withRiffSize(waveFile(1, 1, 8000, 8, "ab"), -1)},
        BadWave{"riff size 0, nothing after WAVE", "RIFF" + le32(0) + "WAVE"},
        BadWave{"riff size 3", withRiffSize(waveFile(1, 1, 8000, 8, "ab"), 3)}));

TEST(Wave, BuiltImageIsTheCanonicalLayout) {
    const std::string samples = "\x01\x02\x03\x04\x05\x06";
    const auto image = rungcorese::buildWave(
        {2, 16, 44100},
        std::span(reinterpret_cast<const uint8_t*>(samples.data()), samples.size()));
    // Derived fields: RIFF size 36 + 6 = 42, block align 2 channels x 2 bytes = 4, byte rate 44100
    // x 4 = 176400.
    const std::string expected = "RIFF" + le32(42) + "WAVE" + "fmt " + le32(16) + le16(1) +
                                 le16(2) + le32(44100) + le32(176400) + le16(4) + le16(16) +
                                 "data" + le32(6) + samples;
    EXPECT_EQ(std::string(image.begin(), image.end()), expected);
}

TEST(Wave, BuiltImageOfOddLengthIsPadded) {
    const std::string samples = "\x10\x20\x30";
    const auto image = rungcorese::buildWave(
        {1, 8, 8000}, std::span(reinterpret_cast<const uint8_t*>(samples.data()), samples.size()));
    // The pad byte counts in the RIFF size, 36 + 3 + 1 = 40, but not in the data size, which stays
    // 3.
    const std::string expected = "RIFF" + le32(40) + "WAVE" + "fmt " + le32(16) + le16(1) +
                                 le16(1) + le32(8000) + le32(8000) + le16(1) + le16(8) + "data" +
                                 le32(3) + samples + std::string(1, '\0');
    EXPECT_EQ(std::string(image.begin(), image.end()), expected);
}

}  // namespace
