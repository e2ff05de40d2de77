#include "tests/engine/edit/edit_fixture.h"

namespace {

using EmptyCells = edittest::EmptyGrid;

struct Found {
    int32_t rungs[4]{}, layers[4]{}, cols[4]{};
};

TEST_F(EmptyCells, ContingentRunsAlongARungOrDownAColumn) {
    Found f;
    ASSERT_EQ(GETEMPTYCONTINGENTCELLS(3, 1, 2, 7, f.rungs, f.layers, f.cols), -1);
    // No run of three starts at column 7 of eight, so the search goes on
    // before the start: rungs 1..2, runs starting at columns 1..5.
    EXPECT_EQ(f.rungs[1], 1);
    EXPECT_EQ(f.cols[1], 1);
    EXPECT_EQ(f.layers[1], 0);
    ASSERT_EQ(GETEMPTYCONTINGENTCELLS(3, 0, 2, 3, f.rungs, f.layers, f.cols), -1);
    EXPECT_EQ(f.rungs[1], 2);
    EXPECT_EQ(f.rungs[3], 4);
    EXPECT_EQ(f.cols[2], 3);
    EXPECT_EQ(f.layers[2], 1);
}

TEST_F(EmptyCells, AnOccupiedCellPushesTheRunOn) {
    SETLADINDEXSYMBOLPTR(1, 0, 2, 7);
    SETLADINDEXLTLINE(1, 0, 4, 1);  // line ends alone do not occupy a cell
    Found f;
    ASSERT_EQ(GETEMPTYCONTINGENTCELLS(2, 1, 1, 1, f.rungs, f.layers, f.cols), -1);
    EXPECT_EQ(f.cols[1], 3);
    EXPECT_EQ(f.cols[2], 4);
}

TEST_F(EmptyCells, AnyEmptyCellsScanRungsThenLayers) {
    for (int32_t c = 1; c <= 7; ++c) SETLADINDEXSYMBOLPTR(1, 0, c, -1);
    Found f;
    ASSERT_EQ(GETANYEMPTYCELLS(3, f.rungs, f.layers, f.cols), -1);
    EXPECT_EQ(f.cols[1], 8);
    EXPECT_EQ(f.layers[1], 0);
    EXPECT_EQ(f.cols[2], 1);
    EXPECT_EQ(f.layers[2], 1);
}

TEST_F(EmptyCells, NextEmptyCellHonoursTheLayerHint) {
    int32_t r = 0, l = 0, c = 0;
    ASSERT_EQ(GETNEXTEMPTYCELL(3, 1, 4, &r, &l, &c), -1);
    EXPECT_EQ(r, 3);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(c, 4);
    ASSERT_EQ(GETNEXTEMPTYCELL(3, 0, 4, &r, &l, &c), -1);
    EXPECT_EQ(l, 0);
}

}  // namespace
