/*
 * Checks three conversions on ladder cells: folding orientation bits, mapping the six points of a
 * line code to stub bits and line ends, and marking unused text boxes absent. Each case starts
 * from a zeroed cell, so a bit found afterwards came from the call under test.
 */
#include <gtest/gtest.h>

#include "app/symbols/library/symbol_cell_lines.h"

namespace {

using qv::app::MapSymbolLineCode;
using qv::app::NormalizeOrientationBits;

TEST(OrientationBits, CombinationsFoldToOneBit) {
    const struct {
        // Two of the bits 1, 4 and 8 fold to the third: 4 and 8 give 1. All three together stay as
        // they are, and other bits pass through, so 0x1C becomes 0x11.
        int32_t in, out;
    } rows[] = {{0x0C, 0x01}, {0x05, 0x08}, {0x09, 0x04}, {0x0D, 0x0D}, {0x00, 0x00},
                {0x01, 0x01}, {0x04, 0x04}, {0x08, 0x08}, {0x1C, 0x11}, {0x02, 0x02}};
    for (const auto& row : rows) EXPECT_EQ(NormalizeOrientationBits(row.in), row.out) << std::hex << row.in;
}

// The stub bit of each corner point by orientation and layer, and which
// line byte the left-middle point (5) writes.
TEST(LineCodeMapping, CornerStubsAndLineEndsFollowOrientationAndLayer) {
    const struct {
        int32_t rotated, layer;
        // Shift counts, not masks. The layer matters for 0x04 and 0x08 only, which swap their rows
        // when it changes. Row 0x05 equals row 0x01, so bit 0 decides before bit 4 and nothing is
        // folded here.
        int32_t stubs[4];
        bool point5OnRb;
    } rows[] = {
        {0x00, 1, {0, 2, 4, 6}, false}, {0x00, 0, {0, 2, 4, 6}, false}, {0x01, 1, {6, 4, 2, 0}, true},
        {0x01, 0, {6, 4, 2, 0}, true},  {0x04, 1, {2, 0, 6, 4}, false}, {0x04, 0, {4, 6, 0, 2}, true},
        {0x08, 1, {4, 6, 0, 2}, true},  {0x08, 0, {2, 0, 6, 4}, false}, {0x05, 1, {6, 4, 2, 0}, true},
    };
    for (const auto& row : rows) {
        for (int32_t k = 0; k < 4; ++k) {
            SYMBOLLINECODE code{};
            code.Point[k] = 3;
            LADINDEX cell{};
            cell.Rotated = row.rotated;
            MapSymbolLineCode(cell, code, row.layer);
            EXPECT_EQ(cell.LineShortBits, 1 << row.stubs[k])
                << "rotated " << row.rotated << " layer " << row.layer << " point " << k + 1;
            EXPECT_EQ(cell.LtLine, 0);
            EXPECT_EQ(cell.RbLine, 0);
        }
        // Point 5 gives byte 1, point 6 byte 3 (bits 1..4 of 0b111).
        SYMBOLLINECODE code{};
        // Bit 0 marks the point present and the bits above it are the line byte: 3 >> 1 is 1, 7 >>
        // 1 is 3.
        code.Point[4] = 3;
        code.Point[5] = 7;
        LADINDEX cell{};
        cell.Rotated = row.rotated;
        MapSymbolLineCode(cell, code, row.layer);
        EXPECT_EQ(cell.LtLine, row.point5OnRb ? 3 : 1) << "rotated " << row.rotated << " layer " << row.layer;
        EXPECT_EQ(cell.RbLine, row.point5OnRb ? 1 : 3) << "rotated " << row.rotated << " layer " << row.layer;
    }
}

TEST(LineCodeMapping, AbsentPointsLeaveTheCellWithoutLines) {
    SYMBOLLINECODE code{};
    code.Point[4] = 2;  // dashable but no line end
    LADINDEX cell{};
    cell.LtLine = 0;
    MapSymbolLineCode(cell, code, 1);
    EXPECT_EQ(cell.LineShortBits, 0);
    EXPECT_EQ(cell.LtLine, 0);
    EXPECT_EQ(cell.RbLine, 0);
}

TEST(TextBoxUsage, UnusedBoxesBecomeAbsent) {
    LADINDEX cell{};
    qv::app::ApplyTextBoxUsage(cell, 0);
    EXPECT_EQ(cell.LtWirePtr, -1);
    EXPECT_EQ(cell.RbWirePtr, -1);
    EXPECT_EQ(cell.LtTerminalPtr, -1);
    EXPECT_EQ(cell.RbTerminalPtr, -1);
    EXPECT_EQ(cell.DescriptionPtr, -1);
    LADINDEX some{};
    // Bits 0 and 4 are set, so those two pointers stay 0 and the other three become -1.
    qv::app::ApplyTextBoxUsage(some, 0x11);  // left wire id and description
    EXPECT_EQ(some.LtWirePtr, 0);
    EXPECT_EQ(some.RbWirePtr, -1);
    EXPECT_EQ(some.LtTerminalPtr, -1);
    EXPECT_EQ(some.RbTerminalPtr, -1);
    EXPECT_EQ(some.DescriptionPtr, 0);
}

}  // namespace
