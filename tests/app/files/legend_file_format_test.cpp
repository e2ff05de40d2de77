/*
 * Tests the legend file format in memory, without files or message boxes. A small legend laid out
 * by hand is parsed field by field, and the same data encoded again must give the same bytes. The
 * other tests change or cut those bytes to pin down which result the parser gives for each kind of
 * damage, and what becomes of pictures that are not whole.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/files/legend_file_format.h"
#include "tests/app/files/legend_test_support.h"

using namespace qv::app;
using qv::test::ByteBuilder;
using qv::test::smallLegendFile;

namespace {

// The span borrows the string's bytes, so a temporary passed here is good just until the end of
// the calling statement.
std::span<const uint8_t> spanOf(const std::string& s) {
    return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

// Copied with memcpy because a record may start at an odd offset such as 247, where a pointer to
// it could be misaligned.
SYMBOLDRAWEDIT_PACKED objectAt(const std::string& file, size_t at) {
    SYMBOLDRAWEDIT_PACKED object{};
    std::memcpy(&object, file.data() + at, sizeof object);
    return object;
}

}  // namespace

TEST(LegendFileFormat, ReadsTheSmallLegendFieldByField) {
    const std::string file = smallLegendFile();
    // 440 bytes up to the end of the picture directory and the 5 bytes of the picture "BMxyz".
    ASSERT_EQ(file.size(), 445u);
    LegendFileData data;
    ASSERT_EQ(ParseLegendFile(spanOf(file), data), LegendParse::Loaded);
    EXPECT_EQ(data.FlagText, "1" + std::string(49, ' '));
    EXPECT_EQ(data.Bounds.Left, 10);
    EXPECT_EQ(data.Bounds.Top, 5);
    EXPECT_EQ(data.Bounds.Width, 131);
    EXPECT_EQ(data.Bounds.Height, 56);
    ASSERT_EQ(data.Objects.size(), 3u);
    EXPECT_EQ(data.Objects[1].Type, 10);
    EXPECT_EQ(data.Objects[1].X2, 90);
    EXPECT_EQ(data.Objects[2].TextIndex, 2);
    EXPECT_EQ(data.Objects[2].FillColor, 0xFFFFFF);
    EXPECT_EQ(data.Texts, std::vector<std::string>{"Pump"});
    EXPECT_EQ(data.Fonts, std::vector<std::string>{"Arial"});
    EXPECT_TRUE(data.HasDirectory);
    // Pictures counts from zero, so index 1 is slot 2, the one object 3 names in TextIndex.
    EXPECT_EQ(std::string(data.Pictures[1].begin(), data.Pictures[1].end()), "BMxyz");
    for (size_t slot = 0; slot < 9; ++slot) {
        EXPECT_FALSE(data.PictureBroken[slot]);
        if (slot != 1) {
            EXPECT_TRUE(data.Pictures[slot].empty());
        }
    }
}

TEST(LegendFileFormat, WritesExactlyTheHandLaidBytes) {
    const std::string file = smallLegendFile();
    LegendFileData data;
    data.FlagText = "1";
    // The objects lie 36 bytes apart from 247 on. Bounds are worked out from them rather than
    // copied, so the comparison also checks LegendBoundsOf.
    data.Objects = {objectAt(file, 247), objectAt(file, 283), objectAt(file, 319)};
    data.Texts = {"Pump"};
    data.Fonts = {"Arial"};
    data.Bounds = LegendBoundsOf(data.Objects);
    data.Pictures[1].assign(qv::test::kLegendPicture.begin(), qv::test::kLegendPicture.end());
    std::string written;
    ASSERT_TRUE(EncodeLegendFile(data, written));
    EXPECT_EQ(written, file);
}

TEST(LegendFileFormat, NoObjectsGiveAZeroBoundingBox) {
    const LegendBounds none = LegendBoundsOf({});
    EXPECT_EQ(none.Left, 0);
    EXPECT_EQ(none.Top, 0);
    EXPECT_EQ(none.Width, 0);
    EXPECT_EQ(none.Height, 0);
    // Lines drawn right to left and bottom to top are ordered.
    SYMBOLDRAWEDIT_PACKED backwards{};
    backwards.X1 = 50, backwards.Y1 = 40, backwards.X2 = 20, backwards.Y2 = 10;
    const LegendBounds one = LegendBoundsOf({backwards});
    // Both end points count: from 20 to 50 is 50 - 20 + 1 = 31 wide.
    EXPECT_EQ(one.Left, 20);
    EXPECT_EQ(one.Top, 10);
    EXPECT_EQ(one.Width, 31);
    EXPECT_EQ(one.Height, 31);
}

TEST(LegendFileFormat, RefusesWhatIsNotAWholeLegend) {
    const std::string good = smallLegendFile();
    struct Case {
        const char* name;
        std::string bytes;
        LegendParse expected;
    };
    std::string wrongCheck = good;
    wrongCheck[132] = 0x47;
    std::string otherKind = good;
    otherKind.replace(0, 133, qv::test::legendHeaderBytes(7));
    std::string newer = good;
    newer.replace(0, 133, qv::test::legendHeaderBytes(6, 1.01f));
    std::string negativeTexts = good;
    // Two FF bytes make a 16-bit -1, a count below zero.
    negativeTexts[185] = char(0xFF), negativeTexts[186] = char(0xFF);
    std::string hugeObjects = good;
    // FF 7F is 32767; that many objects of 36 bytes would need 1179612 bytes, so the count has to
    // be held against the file's length.
    hugeObjects[183] = char(0xFF), hugeObjects[184] = char(0x7F);
    std::string textTooLong = good;
    textTooLong[355] = char(0x40);
    // The cuts fall inside a part: 186 splits the text count, 300 the second object (283 to 318),
    // 400 the directory (368 to 439). Kind and version have results of their own, other damage
    // behind the header is a ReadFailure.
    const Case cases[] = {
        {"shorter than the header", good.substr(0, 132), LegendParse::NotLegend},
        {"wrong check value", wrongCheck, LegendParse::NotLegend},
        {"another kind", otherKind, LegendParse::NotLegend},
        {"version 1.01", newer, LegendParse::NewerVersion},
        {"ends in the counts", good.substr(0, 186), LegendParse::ReadFailure},
        {"ends in an object", good.substr(0, 300), LegendParse::ReadFailure},
        {"negative text count", negativeTexts, LegendParse::ReadFailure},
        {"object count beyond the file", hugeObjects, LegendParse::ReadFailure},
        {"text longer than the file", textTooLong, LegendParse::ReadFailure},
        {"ends in the directory", good.substr(0, 400), LegendParse::ReadFailure},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LegendFileData data;
        EXPECT_EQ(ParseLegendFile(spanOf(c.bytes), data), c.expected);
    }
}

TEST(LegendFileFormat, AFileEndingAfterTheFontsHasNoDirectory) {
    LegendFileData data;
    ASSERT_EQ(ParseLegendFile(spanOf(smallLegendFile(false)), data), LegendParse::Loaded);
    // Ending exactly behind the fonts is a whole legend without pictures, whereas ending inside
    // the directory is a failure.
    EXPECT_FALSE(data.HasDirectory);
    EXPECT_EQ(data.Objects.size(), 3u);
}

TEST(LegendFileFormat, APictureCutShortIsBrokenWithTheSlotsAfterIt) {
    ByteBuilder b;
    b.text(0, smallLegendFile(false));
    const size_t dir = qv::test::kLegendDirectoryAt;
    // The directory is nine 32-bit positions followed by nine 32-bit lengths, hence the 36 between
    // a slot's two entries. Positions count from one: 441 is the byte at offset 440.
    b.fill(dir, 72, 0);
    // Slot 1 holds 3 bytes, slot 4 claims 100 of the 4 left, slot 6 follows.
    b.i32(dir, 441).i32(dir + 36, 3);
    b.i32(dir + 12, 444).i32(dir + 36 + 12, 100);
    b.i32(dir + 20, 544).i32(dir + 36 + 20, 1);
    b.text(440, "abcdefg");
    LegendFileData data;
    ASSERT_EQ(ParseLegendFile(b.bytes(), data), LegendParse::Loaded);
    EXPECT_EQ(std::string(data.Pictures[0].begin(), data.Pictures[0].end()), "abc");
    EXPECT_FALSE(data.PictureBroken[0]);
    EXPECT_TRUE(data.PictureBroken[3]);
    // Slot 6 would start at 444 + 100 = 544, behind the end of the file, so it is lost with slot
    // 4.
    EXPECT_TRUE(data.PictureBroken[5]);
    EXPECT_TRUE(data.Pictures[3].empty());
    // A slot with length zero holds no picture and is not counted as broken, even behind a broken
    // one.
    EXPECT_FALSE(data.PictureBroken[8]);
}
