/*
 * Checks that the frame and connection point names encode to an exact byte sequence and decode
 * back from it, and that truncated input is refused. A name is stored as a 16-bit length and its
 * text, an empty one as the length 0 alone.
 */
#include <gtest/gtest.h>

#include "app/symbols/library/editor_names_file.h"
#include "platform/files/runtime_errors.h"
#include "tests/support/byte_builder.h"

using namespace qv::app;
using qv::test::ByteBuilder;

namespace {

TEST(EditorNamesFile, TextsGoClassByClassFrameAfterFrame) {
    SymbolEditorNames names;
    names.FrameNames[1][1] = "Off";
    names.FrameNames[2][1] = "Rest";
    names.FrameNames[61][8] = "Last";
    names.ConnectionPointNames[1][1] = "P";
    names.ConnectionPointNames[61][6] = "Right";
    const std::vector<uint8_t> bytes = EncodeSymbolEditorNames(names);

    ByteBuilder expected;
    expected.addZeros(10);
    expected.addI16(3).addText("Off").addI16(4).addText("Rest");
    // There are 61 * 8 = 488 frame names and the first index runs fastest, so [2][1] is number 2,
    // [61][8] is number 488, and 485 empty ones lie between.
    for (int i = 3; i <= 61 * 8 - 1; ++i) expected.addI16(0);
    expected.addI16(4).addText("Last");
    expected.addI16(1).addText("P");
    for (int i = 2; i <= 61 * 6 - 1; ++i) expected.addI16(0);
    expected.addI16(5).addText("Right");
    // The closing check value 12345.543 as a little-endian float.
    expected.addU8(0x2C).addU8(0xE6).addU8(0x40).addU8(0x46);
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), expected.str());

    SymbolEditorNames read;
    ASSERT_EQ(DecodeSymbolEditorNames(bytes, read), 0);
    EXPECT_EQ(read.FrameNames[61][8], "Last");
    EXPECT_EQ(read.ConnectionPointNames[61][6], "Right");
    EXPECT_EQ(read.CheckValue, 12345.543f);
}

TEST(EditorNamesFile, AShortFileIsAnError) {
    const SymbolEditorNames empty;
    const std::vector<uint8_t> bytes = EncodeSymbolEditorNames(empty);
    SymbolEditorNames read;
    // One byte less cuts into the check value; 9 bytes end inside the ten leading ones.
    EXPECT_EQ(DecodeSymbolEditorNames(std::span(bytes.data(), bytes.size() - 1), read), qv::kErrInputPastEnd);
    EXPECT_EQ(DecodeSymbolEditorNames(std::span(bytes.data(), 9), read), qv::kErrInputPastEnd);
}

}  // namespace
