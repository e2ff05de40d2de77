#include <gtest/gtest.h>

#include <cstdint>

#include "convert/rungcoreconvert.h"

namespace {

TEST(convertTransformerCell, PartBySymbolPointer) {
    struct Case {
        int32_t symbolPtr, part;
    };
    const Case cases[] = {
        {-2, 1}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {6, 2}, {-3, 3},
        {0, 0},  {1, 0}, {7, 0}, {-1, 0}, {-4, 0}, {250, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.symbolPtr);
        EXPECT_EQ(ISCELLPARTOFXFMR(c.symbolPtr), c.part);
    }
}

// A transformer down column 4 with its middle cell at rung 5 (layer 1):
// cells (4, 1, 4) = -2, (5, 1, 4) = middle, (6, 1, 4) = -3.
TEST(convertTransformerCell, CellsOfOneTransformerDownAColumn) {
    EXPECT_EQ(ARECELLSPARTOFSAMEXFMR(4, 1, 4, 5, 1, 4, -2, 5), 1);
    EXPECT_EQ(ARECELLSPARTOFSAMEXFMR(6, 1, 4, 5, 1, 4, -3, 5), 1);
    EXPECT_EQ(ARECELLSPARTOFSAMEXFMR(4, 1, 4, 6, 1, 4, -2, -3), 1);
    EXPECT_EQ(ARECELLSPARTOFSAMEXFMR(5, 1, 4, 5, 1, 4, 2, 2), 1);
}

// Along rung 3 (layer 0) with the middle at column 7.
TEST(convertTransformerCell, CellsOfOneTransformerAlongARung) {
    EXPECT_EQ(ARECELLSPARTOFSAMEXFMR(3, 0, 6, 3, 0, 7, -2, 3), 1);
    EXPECT_EQ(ARECELLSPARTOFSAMEXFMR(3, 0, 8, 3, 0, 6, -3, -2), 1);
}

TEST(convertTransformerCell, NeighbouringTransformersAreApart) {
    // The last cell of one transformer (middle at rung 5) next to the first
    // cell of another (middle at rung 8).
    EXPECT_EQ(ARECELLSPARTOFSAMEXFMR(6, 1, 4, 7, 1, 4, -3, -2), 0);
    // Two middle cells, and a middle two rungs away from a first cell.
    EXPECT_EQ(ARECELLSPARTOFSAMEXFMR(5, 1, 4, 8, 1, 4, 5, 5), 0);
    EXPECT_EQ(ARECELLSPARTOFSAMEXFMR(3, 1, 4, 5, 1, 4, -2, 5), 0);
}

TEST(convertTransformerCell, OtherCellsAndOtherLayersAreApart) {
    EXPECT_EQ(ARECELLSPARTOFSAMEXFMR(4, 1, 4, 5, 1, 4, 17, 5), 0);  // a symbol
    EXPECT_EQ(ARECELLSPARTOFSAMEXFMR(4, 1, 4, 5, 1, 4, -1, 5), 0);  // a line
    EXPECT_EQ(ARECELLSPARTOFSAMEXFMR(5, 0, 4, 5, 1, 4, 5, 5), 0);   // both layers
    // The layer decides the direction: layer 0 cells one rung apart are not
    // one transformer even with matching codes.
    EXPECT_EQ(ARECELLSPARTOFSAMEXFMR(4, 0, 4, 5, 0, 4, -2, 5), 0);
}

}  // namespace
