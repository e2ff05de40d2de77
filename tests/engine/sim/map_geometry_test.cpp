/*
 * Checks how ladder cells and places inside them turn into map rows and columns, and how a cell's
 * rotation bits reorder its six test point pointers. Each test walks a table of inputs with
 * hand-worked results. None sizes a diagram first: inputs go in as arguments or in a local cell,
 * so the cases do not depend on each other or on order.
 */
#include <gtest/gtest.h>

#include "engine/rungcore.h"

namespace {

struct NamedCase {
    int32_t code, rung, layer, col;
    int32_t r, c;
};

TEST(MapGeometry, NamedPointsOfHorizontalAndVerticalCells) {
    // Rung 2 gives row base 8 and column 3 gives column base 16. Code 9 is the exception to the
    // layer rule: it gives (16, 27) for the vertical cell too.
    const NamedCase cases[] = {
        {1, 2, 1, 3, 16, 23},  // the body centre of horizontal cell (2, 1, 3)
        {7, 2, 1, 3, 16, 20},  {12, 2, 1, 3, 16, 21}, {8, 2, 1, 3, 16, 26},
        {13, 2, 1, 3, 16, 25}, {9, 2, 1, 3, 16, 27},  {14, 2, 1, 3, 18, 21},
        {15, 2, 1, 3, 14, 21}, {16, 2, 1, 3, 18, 25}, {17, 2, 1, 3, 14, 25},
        {1, 2, 0, 3, 12, 19},  {7, 2, 0, 3, 9, 19},   {12, 2, 0, 3, 10, 19},
        {8, 2, 0, 3, 15, 19},  {13, 2, 0, 3, 14, 19}, {9, 2, 0, 3, 16, 27},
        {14, 2, 0, 3, 10, 17}, {15, 2, 0, 3, 10, 21}, {16, 2, 0, 3, 14, 17},
        {17, 2, 0, 3, 14, 21},
    };
    for (const NamedCase& k : cases) {
        // No expected value is negative, so an output left unwritten fails the comparison.
        int32_t r = -7, c = -7;
        LADDERTOMAPPOS(k.code, k.rung, k.layer, k.col, &r, &c);
        EXPECT_EQ(r, k.r) << "code " << k.code << " layer " << k.layer;
        EXPECT_EQ(c, k.c) << "code " << k.code << " layer " << k.layer;
    }
}

TEST(MapGeometry, UnknownCodeLeavesTheOutputs) {
    for (int32_t code : {0, 2, 6, 10, 11, 18, -1}) {
        // Two different start values also show outputs that were swapped or copied into each
        // other.
        int32_t r = -7, c = -9;
        LADDERTOMAPPOS(code, 2, 1, 3, &r, &c);
        EXPECT_EQ(r, -7);
        EXPECT_EQ(c, -9);
    }
}

struct PositionCase {
    int32_t a, b, layer, rotated;
    int32_t r, c;
};

// A half turn maps (a, b) to (8 - a, 6 - b). Bit 2 mirrors map rows and bit 3 map columns in both
// layers, so which local coordinate flips depends on the layer.
TEST(MapGeometry, LocalPositionsWithEachRotation) {
    // Cell (2, layer, 3): rung base 8, column base 16.
    const PositionCase cases[] = {
        // horizontal: r = 8 + 11 - b, c = 16 + a + 3
        {2, 1, 1, 0, 18, 21},
        {2, 1, 1, 1, 14, 25},   // half turn: (6, 5)
        {2, 1, 1, 4, 14, 21},   // bit 2 flips across: (2, 5)
        {2, 1, 1, 8, 18, 25},   // bit 3 flips along: (6, 1)
        {2, 1, 1, 2, 18, 21},   // bit 1: no turn
        {2, 1, 1, 3, 18, 21},   // bit 1 wins over bit 0
        {2, 1, 1, 15, 18, 21},  // bit 1 wins over all
        {2, 1, 1, 5, 14, 25},   // bit 0 before bit 2
        {2, 1, 1, 12, 14, 21},  // bit 2 before bit 3
        // vertical: r = 8 + a, c = 16 + b
        {2, 1, 0, 0, 10, 17},
        {2, 1, 0, 1, 14, 21},   // half turn: (6, 5)
        {2, 1, 0, 4, 14, 17},   // bit 2 flips along: (6, 1)
        {2, 1, 0, 8, 10, 21},   // bit 3 flips across: (2, 5)
        {2, 1, 0, 2, 10, 17},
        {2, 1, 0, 3, 10, 17},
    };
    for (const PositionCase& k : cases) {
        int32_t r = 0, c = 0;
        LADDERTOMAPBYPOSITION(k.a, k.b, 2, k.layer, 3, k.rotated, &r, &c);
        EXPECT_EQ(r, k.r) << "layer " << k.layer << " rotated " << k.rotated;
        EXPECT_EQ(c, k.c) << "layer " << k.layer << " rotated " << k.rotated;
    }
}

TEST(MapGeometry, LastFlowBit) {
    // The result is the index of the highest set bit: 34 is 32 + 2, so 5. Zero also gives 0, so
    // the result alone cannot tell no flow from bit 0.
    const std::pair<int32_t, int32_t> cases[] = {
        {0, 0}, {1, 0}, {2, 1}, {34, 5}, {0x40000000, 30}, {-1, 31}, {6, 2}};
    for (const auto& [flow, bit] : cases) EXPECT_EQ(GETLASTFLOWBIT(flow), bit) << flow;
}

struct PointerCase {
    int32_t rotated, layer;
    int32_t pointers[6];
};

TEST(MapGeometry, TestPointPointersFollowTheRotatedBits) {
    const PointerCase cases[] = {
        {0, 1, {1, 2, 3, 4, 5, 6}}, {1, 1, {4, 3, 2, 1, 6, 5}}, {4, 1, {2, 1, 4, 3, 5, 6}},
        {8, 1, {3, 4, 1, 2, 6, 5}}, {0, 0, {1, 2, 3, 4, 5, 6}}, {1, 0, {4, 3, 2, 1, 6, 5}},
        {4, 0, {3, 4, 1, 2, 6, 5}}, {8, 0, {2, 1, 4, 3, 5, 6}},
        // bit 1 means no turn, as in the symbol drawing
        {2, 1, {1, 2, 3, 4, 5, 6}}, {3, 1, {1, 2, 3, 4, 5, 6}}, {3, 0, {1, 2, 3, 4, 5, 6}},
        {5, 1, {4, 3, 2, 1, 6, 5}},
    };
    for (const PointerCase& k : cases) {
        // Pointers start at zero, which no case expects, so a skipped entry fails.
        LADINDEX_PACKED cell{};
        cell.Rotated = static_cast<uint8_t>(k.rotated);
        SETTESTPOINTPTRS(&cell, k.layer);
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(cell.TestPointPtr[i], k.pointers[i])
                << "rotated " << k.rotated << " layer " << k.layer << " pointer " << i + 1;
    }
}

}  // namespace
