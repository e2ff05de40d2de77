/*
 * These tests pin the byte layout of the global data file by encoding a GlobalData and comparing
 * it with bytes built by hand, then decode it again. The layout mixes names stored with a two-byte
 * length and names in fixed, blank-padded fields, so the offsets of later parts depend on the
 * names before them. The tests therefore take their offsets from the size of the expected bytes
 * built so far. Decoding returns 0 or a runtime error number.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "app/core/context/global_data_file.h"
#include "platform/files/runtime_errors.h"
#include "tests/support/byte_builder.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;
using qv::test::ByteBuilder;

namespace {

TEST(GlobalDataFile, AnEmptyTableSetHasTheLengthOfTheLayout) {
    GlobalData data;
    // 4 + 10 + 21 x (2 + 4) + 180 + 10 + 21 x 2 + 18664 + 300 + 4.
    EXPECT_EQ(EncodeGlobalDataFile(data).size(), 19340u);
}

TEST(GlobalDataFile, FieldsLieWhereTheLayoutSays) {
    GlobalData data;
    data.Unused = {1, 2, 3, 4, 5};
    data.ClassTypeTable[1] = {"Inactive", 0, 7};
    data.ClassTypeTable[2] = {"Switch", 15, 1};
    data.HotAreaNames[2] = "Description";
    data.DrawingObjectStyleDefaults[1] = {1, 0};
    data.DrawingObjectTypeNames[2] = "Line";
    data.DisplayLayouts.CustomSet = -1;
    data.DisplayLayouts.Layouts[1].SymbolSize = {31, 10, 10, 15};
    data.DisplayLayouts.Layouts[1].Description.FontSize = 8.0f;
    data.DisplayLayouts.Layouts[1].DescriptionFont = "Arial";
    data.ToolWindowPlacements[1].Left = 9000;
    data.ToolWindowPlacements[1].Visible = -1;
    const std::vector<uint8_t> bytes = EncodeGlobalDataFile(data);

    ByteBuilder expected;
    expected.addF32(1.3f);
    for (int16_t v = 1; v <= 5; ++v) expected.addI16(v);
    // Each entry is a length, the letters and two numbers. An empty entry thus takes 6 bytes, and
    // "Inactive" takes 6 + 8 = 14.
    expected.addI16(0).addI16(0).addI16(0);                            // element 0
    expected.addI16(8).addText("Inactive").addI16(0).addI16(7);
    expected.addI16(6).addText("Switch").addI16(15).addI16(1);
    for (int i = 3; i <= 20; ++i) expected.addI16(0).addI16(0).addI16(0);
    const size_t hotAreas = expected.size();
    // 14 bytes of version and unused numbers, 21 entries of 6 bytes, and the 8 + 6 letters of the
    // two names make 154.
    ASSERT_EQ(hotAreas, 14u + 21 * 6 + 14);
    // Twelve names of 15 characters with no lengths: two blank ones, "Description" padded to 15,
    // then nine blank ones.
    expected.addText(std::string(30, ' ')).addText("Description    ").addText(std::string(9 * 15, ' '));
    expected.addU8(0).addU8(0).addU8(1).addU8(0).addZeros(6);
    expected.addI16(0).addI16(0).addI16(4).addText("Line");
    for (int i = 3; i <= 20; ++i) expected.addI16(0);
    const size_t layouts = expected.size();
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + static_cast<long>(layouts)), expected.str());

    int32_t set = 0;
    std::memcpy(&set, bytes.data() + layouts, 4);
    EXPECT_EQ(set, -1);
    // Eight bytes come before the layouts, and element 0 takes 352. With 53 elements the block is
    // 8 + 53 x 352 = 18664 bytes, the step to the placements below.
    const size_t layout1 = layouts + 8 + 352;
    int32_t size = 0;
    std::memcpy(&size, bytes.data() + layout1, 4);
    EXPECT_EQ(size, 31);
    float fontSize = 0;
    // The four symbol sizes take 16 bytes, and the font size lies 4 bytes into the description
    // that follows them.
    std::memcpy(&fontSize, bytes.data() + layout1 + 16 + 4, 4);
    EXPECT_EQ(fontSize, 8.0f);
    EXPECT_EQ(std::string(bytes.begin() + static_cast<long>(layout1 + 16 + 92),
                          bytes.begin() + static_cast<long>(layout1 + 16 + 112)),
              "Arial               ");
    const size_t placements = layouts + 18664;
    int32_t left = 0, visible = 0;
    std::memcpy(&left, bytes.data() + placements + 40, 4);
    std::memcpy(&visible, bytes.data() + placements + 56, 4);
    EXPECT_EQ(left, 9000);
    EXPECT_EQ(visible, -1);
    EXPECT_EQ(bytes.size(), placements + 300 + 4);
    EXPECT_EQ(std::vector<uint8_t>(bytes.end() - 4, bytes.end()), (std::vector<uint8_t>{0x2C, 0xE6, 0x40, 0x46}));
}

TEST(GlobalDataFile, ReadsBackAndRefusesShortFiles) {
    GlobalData data;
    data.ClassTypeTable[19] = {"Multi-Position Switch Control Head", 15, 3};
    data.DisplayLayouts.Layouts[52].TerminalIdFont = "Courier New";
    const std::vector<uint8_t> bytes = EncodeGlobalDataFile(data);
    GlobalData read;
    ASSERT_EQ(DecodeGlobalDataFile(bytes, read), 0);
    EXPECT_EQ(read.ClassTypeTable[19].Name, "Multi-Position Switch Control Head");
    EXPECT_EQ(read.ClassTypeTable[19].BackColor, 3);
    // Fixed fields come back with their padding, 11 letters and 9 blanks here, while the class
    // name above, stored with its length, comes back exact.
    EXPECT_EQ(read.DisplayLayouts.Layouts[52].TerminalIdFont, "Courier New         ");
    EXPECT_EQ(read.CheckValue, 12345.543f);
    // The cuts fall inside the version, inside the tables and one byte before the end of the check
    // value.
    for (size_t cut : {size_t{3}, size_t{200}, bytes.size() - 1}) {
        GlobalData shortRead;
        EXPECT_EQ(DecodeGlobalDataFile(std::span(bytes.data(), cut), shortRead), qv::kErrInputPastEnd);
    }
    std::vector<uint8_t> negative = bytes;
    // Bytes 14 and 15 are the length of the first class name, right after the 4 + 10 bytes at the
    // start. FF FF reads as -1, which must be refused as a length.
    negative[14] = 0xFF;
    negative[15] = 0xFF;
    EXPECT_EQ(DecodeGlobalDataFile(negative, read), qv::kErrSubscriptOutOfRange);
}

}  // namespace
