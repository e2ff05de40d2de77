/*
 * Tests the 540-byte layout format file in three stages: decoding and encoding records in memory,
 * reading a file into the caller's options, and writing one to disk. The bytes laid by hand in
 * handMadeFile are the reference for the first two. Reading and writing also go through the
 * engine's global font table, so those tests set it up first where they check font numbers or
 * names.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <cstring>
#include <fstream>

#include "app/core/util/fixed_text.h"
#include "app/core/util/record_converters.h"
#include "app/files/layout_format_file.h"
#include "engine/rungcore.h"
#include "tests/support/byte_builder.h"
#include "tests/support/scripted_host.h"
#include "tests/support/temp_folder.h"
#include "tests/support/unreadable_file.h"

namespace {

using namespace qv::app;

// 540 bytes as the file's table lays them out, from bytes written by hand.
std::string handMadeFile() {
    qv::test::ByteBuilder b;
    std::string signature = "The Quellorvane Diagram Layout Format File";
    signature.resize(70, ' ');
    b.text(0, signature).u8(70, 13).u8(71, 10).u8(72, 26).i16(73, 2).f32(75, 1.0f);
    b.text(79, std::string(50, ' ')).u8(129, 0x2C).u8(130, 0xE6).u8(131, 0x40).u8(132, 0x46);
    b.text(133, "Wide" + std::string(46, ' '));
    b.text(183, "Arial" + std::string(30, ' '));
    b.text(218, "Courier New" + std::string(24, ' '));
    b.text(253, "Arial" + std::string(30, ' '));
    // Three formats of 48 bytes start at 288, 336 and 384, and end at 432, where the symbol sizes
    // begin. Size and colour grow with the format's number, so a record read from the wrong place
    // shows.
    for (int f = 0; f < 3; ++f) {
        const size_t at = 288 + 48 * static_cast<size_t>(f);
        b.i16(at, 1).f32(at + 2, 8.0f + static_cast<float>(f)).i16(at + 6, static_cast<int16_t>(f + 1)).i16(at + 8, 16);
        // The boxes are stored field by field, not box by box: four values of the first field at
        // 10 to 16, then four of the next from 18. Box 3 of format 0 thus has its first value,
        // -13, at 288 + 16 = 304.
        for (int box = 0; box < 4; ++box) {
            b.i16(at + 10 + 2 * static_cast<size_t>(box), static_cast<int16_t>(-10 - box));
            b.i16(at + 18 + 2 * static_cast<size_t>(box), static_cast<int16_t>(5 + box));
            b.i16(at + 26 + 2 * static_cast<size_t>(box), 30);
            b.i16(at + 34 + 2 * static_cast<size_t>(box), 12);
        }
        b.i16(at + 42, 6).i16(at + 44, 12).i16(at + 46, 14);
    }
    // Four 16-bit values fill 432 to 439; the 100 blanks from 440 bring the file to 540 bytes.
    b.i16(432, 47).i16(434, 40).i16(436, 25).i16(438, 23);
    b.text(440, std::string(100, ' '));
    return b.str();
}

TEST(LayoutFormatFile, EncodesTheHandMadeBytes) {
    const std::string expected = handMadeFile();
    ASSERT_EQ(expected.size(), kLayoutFormatFileSize);
    LayoutFormatRecords r;
    ASSERT_TRUE(DecodeLayoutFormatFile({reinterpret_cast<const uint8_t*>(expected.data()), expected.size()}, r));
    // Packed fields are copied out first: a reference to one may be misaligned.
    const float fontSize = r.Formats[1].FontSize;
    const int16_t fontColour = r.Formats[2].FontColor, boxLeft = r.Formats[0].BoxLCofs[3],
                  horizontalLine = r.SymbolSize.HorizLine;
    // Format 1 has size 8 + 1 = 9, format 2 has colour 2 + 1 = 3, and 40 is the second of the
    // symbol sizes.
    EXPECT_EQ(fontSize, 9.0f);
    EXPECT_EQ(fontColour, 3);
    EXPECT_EQ(boxLeft, -13);
    EXPECT_EQ(horizontalLine, 40);
    // The header of the files the program writes begins "The Quellorvane".
    const std::vector<uint8_t> written = EncodeLayoutFormatFile(r);
    ASSERT_EQ(written.size(), 540u);
    // Decoding and encoding must give back the same bytes behind the header. The signature's
    // wording may differ from the hand-made one, so the comparison starts at 133.
    EXPECT_EQ(std::string(written.begin() + 133, written.end()), expected.substr(133));
    EXPECT_EQ(written[73], 2);
}

TEST(LayoutFormatFile, TheTrailingBlanksAreNeverRead) {
    const std::string whole = handMadeFile();
    LayoutFormatRecords a, b;
    // 440 bytes are enough, as the last value read ends at 439. One byte less cuts that value in
    // half, and the decoder refuses the file.
    ASSERT_TRUE(DecodeLayoutFormatFile({reinterpret_cast<const uint8_t*>(whole.data()), 440}, a));
    ASSERT_TRUE(DecodeLayoutFormatFile({reinterpret_cast<const uint8_t*>(whole.data()), 540}, b));
    EXPECT_EQ(std::memcmp(&a.Formats, &b.Formats, sizeof a.Formats), 0);
    EXPECT_FALSE(DecodeLayoutFormatFile({reinterpret_cast<const uint8_t*>(whole.data()), 439}, a)) << "cut short";
    std::string otherKind = whole;
    // Byte 73 is the low byte of the kind: 6 instead of 2 is refused although everything else
    // fits.
    otherKind[73] = 6;
    EXPECT_FALSE(DecodeLayoutFormatFile({reinterpret_cast<const uint8_t*>(otherKind.data()), otherKind.size()}, a));
}

TEST(LayoutFormatFile, ReadingEntersTheFontsAndReportsFailures) {
    qv::test::ScriptedHost host;
    qv::test::TempFolder folder;
    // The font table is global and numbered from one. Emptying it first makes Arial number 1, on
    // which the expected indexes below rest.
    SIZEFONTTABLEARRAY(0);
    ADDFONTNAMETOFONTTABLE("Arial");
    const auto path = folder.path() / "wide.dlf";
    // The unnamed stream closes at the end of this statement, so the file is complete before it is
    // read.
    std::ofstream(path, std::ios::binary) << handMadeFile().substr(0, 440);
    int32_t code = -1;
    std::string description;
    FONTOPTIONS d{}, w{}, t{};
    SYMBOLSIZE size{};
    ReadLayoutFormatFile(code, path.string(), description, d, w, t, size, "Arial");
    ASSERT_EQ(code, 0);
    // The file pads the description to 50 characters; the reader hands it back without the blanks.
    EXPECT_EQ(description, "Wide");
    EXPECT_EQ(d.FontIndex, 1) << "Arial was there";
    EXPECT_EQ(t.FontIndex, 1) << "two formats naming one font share it";
    EXPECT_EQ(w.FontIndex, 2);
    EXPECT_EQ(size.HorizLine, 40);
    EXPECT_EQ(size.CenterOfs, 23);

    FONTOPTIONS untouched{};
    // 77 stands in no file here, so finding it afterwards proves that a failed read left the
    // record alone.
    untouched.FontSize = 77.0f;
    ReadLayoutFormatFile(code, (folder.path() / "none.dlf").string(), description, untouched, w, t, size, "Arial");
    // Code 2 is a file that is not there; a file that is there but cannot be used gives 1, as the
    // five bytes of bad.dlf do.
    EXPECT_EQ(code, 2);
    EXPECT_EQ(untouched.FontSize, 77.0f);
    ASSERT_FALSE(host.messageBoxes().empty());
    EXPECT_EQ(host.messageBoxes().back().text, "The Diagram Layout Format (DLF) file, '" +
                                                   (folder.path() / "none.dlf").string() +
                                                   "', could not be found. Default values will be used.");
    std::ofstream(folder.path() / "bad.dlf", std::ios::binary) << "short";
    ReadLayoutFormatFile(code, (folder.path() / "bad.dlf").string(), description, untouched, w, t, size, "Arial");
    EXPECT_EQ(code, 1);
    EXPECT_EQ(host.messageBoxes().back().caption, "The Quellorvane 8.0 [Error]");
}

// A name that holds no layout to read is told why, never as a file in use,
// and the records stay as they were.
TEST(LayoutFormatFile, ANameThatCannotBeReadIsToldItsReason) {
    using qv::test::Unreadable;
    for (const Unreadable kind : qv::test::kUnreadableKinds) {
        SCOPED_TRACE(qv::test::nameOf(kind));
        // A new host and folder for each kind keep the count of boxes, asserted to be one, to this
        // round.
        qv::test::ScriptedHost host;
        qv::test::TempFolder folder;
        const std::string path = (folder.path() / "wide.dlf").string();
        qv::test::UnreadableFile file(path, kind);
        ASSERT_TRUE(file.made());
        int32_t code = -1;
        std::string description = "kept";
        FONTOPTIONS d{}, w{}, t{};
        d.FontSize = 77.0f;
        SYMBOLSIZE size{};
        ReadLayoutFormatFile(code, path, description, d, w, t, size, "Arial");
        EXPECT_EQ(code, 1);
        EXPECT_EQ(d.FontSize, 77.0f);
        EXPECT_EQ(description, "kept");
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        // The general sentence comes first and the reason follows after two carriage returns, both
        // with the full path.
        EXPECT_EQ(host.messageBoxes()[0].text,
                  "An unknown error has occured while loading the Diagram Layout Format (DLF) file '" + path +
                      "'. Default values will be used.\r\rThe file '" + path +
                      "' cannot be read: " + qv::test::reasonOf(kind, "diagram layout file") + ".");
        EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
        EXPECT_EQ(host.messageBoxes()[0].style, 48);
        EXPECT_TRUE(file.noReaderWaited());
    }
}

TEST(LayoutFormatFile, WritingGoesThroughATemporaryFile) {
    qv::test::ScriptedHost host;
    qv::test::TempFolder folder;
    SIZEFONTTABLEARRAY(0);
    // The file holds font names from 183 on, so index 1 can become "Arial" there only if the table
    // has the name by then.
    ADDFONTNAMETOFONTTABLE("Arial");
    FONTOPTIONS format{};
    format.FontIndex = 1;
    format.FontSize = 10.0f;
    const FONTOPTIONS_PACKED packed = PackFontOptionsRecord(format);
    const SYMBOLSIZE_PACKED size = PackSymbolSizeRecord({47, 30, 30, 23});
    ASSERT_EQ(WriteLayoutFormatFile(folder.path().string(), "out.dlf", "Mine", packed, packed, packed, size), 0);
    EXPECT_EQ(std::filesystem::file_size(folder.path() / "out.dlf"), 540u);
    int files = 0;
    // true counts as 1, so the sum is the number of regular files in the folder.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) files += entry.is_regular_file();
    EXPECT_EQ(files, 1) << "no temporary file left";
    std::ifstream in(folder.path() / "out.dlf", std::ios::binary);
    // Without the extra parentheses round the first iterator this line would declare a function
    // instead of a string.
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(bytes.substr(133, 4), "Mine");
    EXPECT_EQ(bytes.substr(183, 5), "Arial");
    EXPECT_EQ(bytes.substr(440), std::string(100, ' '));
}

}  // namespace
