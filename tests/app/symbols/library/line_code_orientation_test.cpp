#include <gtest/gtest.h>

#include "app/symbols/library/symbol_cell_lines.h"

using qv::app::MapSymbolLineCode;

namespace {

// All four corners present; point 5 carries line bits 1010, point 6 0101.
SYMBOLLINECODE fullCode() {
    SYMBOLLINECODE code{};
    for (int k = 0; k < 4; ++k) code.Point[k] = 1;
    code.Point[4] = 0x0A << 1 | 1;
    code.Point[5] = 0x05 << 1 | 1;
    return code;
}

TEST(MapSymbolLineCode, OrientationAndLayerPickStubsAndLineEnds) {
    struct Case {
        int32_t rotated;
        int32_t layer;
        int32_t firstCornerStub;  // the stub bit point 1 sets
        bool swapped;             // point 5 on the right/bottom line end
    };
    const Case cases[] = {
        {0, 1, 0, false}, {0, 0, 0, false}, {1, 1, 6, true},  {1, 0, 6, true},
        {4, 1, 2, false}, {4, 0, 4, true},  {8, 1, 4, true},  {8, 0, 2, false},
        {5, 1, 6, true},  // bit 0 decides before bit 2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rotated << " layer " << c.layer);
        LADINDEX cell{};
        cell.Rotated = c.rotated;
        cell.LineShortBits = 0xFF;
        SYMBOLLINECODE code = fullCode();
        code.Point[1] = code.Point[2] = code.Point[3] = 0;
        MapSymbolLineCode(cell, code, c.layer);
        EXPECT_EQ(cell.LineShortBits, 1 << c.firstCornerStub);
        EXPECT_EQ(cell.LtLine, c.swapped ? 0x05 : 0x0A);
        EXPECT_EQ(cell.RbLine, c.swapped ? 0x0A : 0x05);
    }
}

TEST(MapSymbolLineCode, AnUprightVerticalCellTakesEveryCornerInOrder) {
    LADINDEX cell{};
    MapSymbolLineCode(cell, fullCode(), 0);
    EXPECT_EQ(cell.LineShortBits, 0x55);  // bits 0, 2, 4, 6
    EXPECT_EQ(cell.LtLine, 0x0A);
    EXPECT_EQ(cell.RbLine, 0x05);

    // Without line ends in the code the cell keeps its own.
    SYMBOLLINECODE none{};
    MapSymbolLineCode(cell, none, 1);
    EXPECT_EQ(cell.LineShortBits, 0);
    EXPECT_EQ(cell.LtLine, 0x0A);
    EXPECT_EQ(cell.RbLine, 0x05);
}

}  // namespace
