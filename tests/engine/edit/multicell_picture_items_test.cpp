#include <gtest/gtest.h>

#include <array>
#include <cstdint>

#include "engine/rungcore.h"

namespace {

// Items of a covered cell: base, first side, second side, both sides.
struct Items {
    int32_t base, first, second, both;
};

class PictureItems : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        const DIAGRAMSIZE size{8, 8};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(8, 8);
    }
    static void place(int32_t col, int32_t rung, int32_t width, int32_t height) {
        SIZEMULTICELLSYMBOLARRAY(1);
        MULTICELLSYMBOL symbol{};
        symbol.ColStart = col;
        symbol.RungStart = rung;
        symbol.Width = width;
        symbol.Height = height;
        SETMULTICELLSYMBOLSTRUCTURE(1, &symbol);
    }
    static void items(int32_t rung, int32_t layer, int32_t col, Items i, int32_t shown = 0) {
        LADINDEX cell{};
        GETLADINDEX(rung, layer, col, &cell);
        cell.SymbolPtr = CELL_MULTICELL_COVERED;
        cell.TestPointPtr[0] = shown;
        cell.TestPointPtr[1] = i.base;
        cell.TestPointPtr[2] = i.first;
        cell.TestPointPtr[3] = i.second;
        cell.TestPointPtr[4] = i.both;
        SETLADINDEX(rung, layer, col, &cell);
    }
    static int32_t shown(int32_t rung, int32_t layer, int32_t col) {
        LADINDEX cell{};
        GETLADINDEX(rung, layer, col, &cell);
        return cell.TestPointPtr[0];
    }
};

// A one-cell-wide symbol: its left column is reached on either side.
TEST_F(PictureItems, EitherSideRuleOnALeftColumn) {
    struct Case {
        int32_t left, right;  // RbLine of the left neighbour, LtLine of the right one
        int32_t expected;
    };
    for (const Case k : {Case{0, 0, 1}, Case{1, 0, 2}, Case{0, 1, 3}, Case{1, 1, 4}, Case{1 | 8, 1, 3},
                         Case{2, 0, 1}}) {
        place(3, 2, 1, 0);
        items(2, 1, 3, {1, 2, 3, 4});
        SETLADINDEXRBLINE(2, 1, 2, k.left);
        SETLADINDEXLTLINE(2, 1, 4, k.right);
        EXPECT_EQ(SETALLMULTICELLSYMBOLPICTUREITEMPTRS(), 0);
        EXPECT_EQ(shown(2, 1, 3), k.expected) << k.left << " " << k.right;
    }
}

TEST_F(PictureItems, PartialItemSetsFallBackToTheBase) {
    struct Case {
        Items given;
        int32_t left, right, before, expected;
    };
    for (const Case k : {Case{{1, 2, 0, 0}, 1, 1, 9, 2}, Case{{1, 2, 0, 0}, 0, 1, 9, 1},
                         Case{{1, 0, 3, 0}, 1, 1, 9, 3}, Case{{1, 0, 3, 0}, 1, 0, 9, 1},
                         Case{{5, 0, 0, 0}, 1, 1, 9, 5}, Case{{0, 0, 0, 0}, 1, 1, 9, 9},
                         Case{{0, 2, 3, 0}, 1, 1, 9, 0}}) {
        place(3, 2, 1, 0);
        items(2, 1, 3, k.given, k.before);
        SETLADINDEXRBLINE(2, 1, 2, k.left);
        SETLADINDEXLTLINE(2, 1, 4, k.right);
        SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
        EXPECT_EQ(shown(2, 1, 3), k.expected);
    }
}

TEST_F(PictureItems, ASymbolInColumnOneNeverShowsItsFirstSide) {
    place(1, 2, 1, 0);
    items(2, 1, 1, {1, 2, 3, 4});
    SETLADINDEXRBLINE(2, 1, 0, 1);  // column 0 is no neighbour
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    EXPECT_EQ(shown(2, 1, 1), 1);
}

TEST_F(PictureItems, RightColumnAndRowsOfALargerSymbol) {
    // Width 2, height 2 at (rung 2, column 2): horizontal cells of rungs 2..4
    // in columns 2..3, vertical cells of rungs 3..4 in columns 2..4.
    place(2, 2, 2, 2);
    for (int32_t r = 2; r <= 4; ++r) {
        items(r, 1, 2, {1, 2, 3, 4});
        items(r, 1, 3, {1, 2, 3, 4});
    }
    for (int32_t c = 2; c <= 4; ++c) {
        items(3, 0, c, {1, 2, 3, 4});
        items(4, 0, c, {1, 2, 3, 4});
    }
    SETLADINDEXLTLINE(3, 1, 4, 1);  // reaches the right column on rung 3
    SETLADINDEXRBLINE(2, 1, 1, 1);  // reaches the left column on rung 2
    SETLADINDEXRBLINE(2, 0, 3, 1);  // reaches the top of column 3
    SETLADINDEXLTLINE(5, 0, 4, 1);  // reaches the bottom of column 4
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    EXPECT_EQ(shown(2, 1, 2), 2);
    EXPECT_EQ(shown(3, 1, 2), 1);
    EXPECT_EQ(shown(3, 1, 3), 3);
    EXPECT_EQ(shown(2, 1, 3), 1);
    EXPECT_EQ(shown(3, 0, 3), 2);
    EXPECT_EQ(shown(3, 0, 2), 1);
    EXPECT_EQ(shown(4, 0, 4), 3);
    EXPECT_EQ(shown(4, 0, 3), 1);
}

// A symbol of one row of horizontal cells covers no vertical cell, so the
// vertical cells below it keep their own test-spot bytes.
TEST_F(PictureItems, ASingleRowSymbolLeavesTheCellsBelowAlone) {
    place(2, 2, 2, 0);
    LADINDEX below{};
    below.SymbolPtr = 3;
    below.TestPointPtr[0] = 7;
    below.TestPointPtr[1] = 11;
    SETLADINDEX(3, 0, 2, &below);
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    EXPECT_EQ(shown(3, 0, 2), 7);
}

TEST_F(PictureItems, AHugeSymbolOnlyVisitsTheGrid) {
    place(1, 1, 2000000000, 2000000000);
    items(8, 1, 1, {1, 2, 3, 4});
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    EXPECT_EQ(shown(8, 1, 1), 1);
    // Anchors and sizes at the ends of their range name no cell at all.
    for (const int32_t edge : {INT32_MAX, INT32_MIN, -1}) {
        place(edge, edge, edge, edge);
        SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
        place(edge, 2, 1, 1);
        SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
        place(2, edge, 1, 1);
        SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    }
    EXPECT_EQ(shown(8, 1, 1), 1);
}

}  // namespace
