#include <gtest/gtest.h>

#include <tuple>

#include "engine/rungcore.h"

namespace {

// Window 2 at zoom 1: cells 60 x 50 pixels (pitch 59 x 49), margins 95,
// symbols 31 pixels with lines of 14 and 9 and a centre offset of 15.
class GridReferences : public ::testing::Test {
protected:
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        const DIAGRAMSIZE size{8, 8};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(8, 8);
        const DISPLAY display{60, 50, 0, 0, 95, 95, 95, 95, 1};
        const SYMBOLSIZE symbol{31, 14, 9, 15};
        SETDLLDISPLAYSTRUCTURE(&display, 2);
        SETDLLSYMBOLSIZESTRUCTURE(&symbol, 2);
        SIZEDRAWINGOBJECTARRAY(0, 1);
        SYMBOLDRAWEDIT box{};
        box.Type = DOT_RECTANGLE;
        SETDRAWINGOBJECTSTRUCTURE(0, 1, &box);
    }
    static void setReference(int k, int32_t rung, int32_t layer, int32_t col, int32_t dx, int32_t dy) {
        DRAWINGOBJECTGRIDREFERENCE ref{};
        GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(1, &ref);
        ref.Rung[k] = rung;
        ref.Layer[k] = layer;
        ref.Col[k] = col;
        ref.XOffset[k] = dx;
        ref.YOffset[k] = dy;
        SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(1, &ref);
    }
    static std::tuple<int32_t, int32_t, int32_t, int32_t> corners() {
        SYMBOLDRAWEDIT o{};
        GETDRAWINGOBJECTSTRUCTURE(0, 1, &o);
        return {o.X1, o.Y1, o.X2, o.Y2};
    }
};

TEST_F(GridReferences, CornersComeFromTheAnchoringCells) {
    setReference(0, 2, 0, 3, 5, 7);  // vertical cell: left 95 + 2 x 59, top 95 + 9 + 49
    setReference(1, 1, 1, 1, 0, 0);  // horizontal cell: left 95 + 14 + 15, top 95 + 49 - 15
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2);
    EXPECT_EQ(corners(), std::make_tuple(218, 160, 124, 129));
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(3);  // no such window
    EXPECT_EQ(corners(), std::make_tuple(218, 160, 124, 129));
}

TEST_F(GridReferences, APointIsAnchoredToTheNearestCell) {
    struct Case {
        int32_t x, y;
        int32_t rung, layer, col, dx, dy;
    };
    // Cells are tried rung by rung, column by column, vertical first, each box
    // grown by one pixel; the first at the least distance wins.
    for (const Case k : {Case{218, 160, 2, 0, 3, 5, 7}, Case{124, 129, 1, 0, 1, 29, 25},
                         Case{95, 104, 1, 0, 1, 0, 0}, Case{250, 150, 1, 1, 3, 8, 21},
                         Case{246, 170, 2, 0, 3, 33, 17}}) {
        int32_t rung = -1, layer = -1, col = -1, dx = -1, dy = -1;
        EXPECT_EQ(GETSYMBOLGRIDREFERENCEFROMPOINT(2, k.x, k.y, 0, 0, &rung, &layer, &col, &dx, &dy), 0);
        EXPECT_EQ(std::make_tuple(rung, layer, col, dx, dy), std::make_tuple(k.rung, k.layer, k.col, k.dx, k.dy))
            << k.x << "," << k.y;
    }
}

TEST_F(GridReferences, APointOutsideTheGridIsAnchoredToTheNearestEdgeCell) {
    // Eight columns end near x = 95 + 8 x 59; far to the right the estimate
    // lies past the last column, far to the left before the first.
    struct Case {
        int32_t x, y;
        int32_t rung, layer, col;
    };
    for (const Case k : {Case{12631, 2, 1, 1, 8}, Case{-3000, 104, 1, 0, 1}, Case{218, 9000, 8, 1, 2},
                         Case{12631, 9000, 8, 1, 8}, Case{30032, 28781, 8, 1, 8}}) {
        int32_t rung = 0, layer = -1, col = 0, dx = 0, dy = 0;
        GETSYMBOLGRIDREFERENCEFROMPOINT(2, k.x, k.y, 0, 0, &rung, &layer, &col, &dx, &dy);
        EXPECT_EQ(std::make_tuple(rung, layer, col), std::make_tuple(k.rung, k.layer, k.col)) << k.x << "," << k.y;
        // Placing the anchored point gives the point back.
        setReference(0, rung, layer, col, dx, dy);
        setReference(1, rung, layer, col, dx, dy);
        SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2);
        EXPECT_EQ(std::get<0>(corners()), k.x);
        EXPECT_EQ(std::get<1>(corners()), k.y);
    }
}

TEST_F(GridReferences, AnchoringAndPlacingAgreeInWindowTwo) {
    setReference(0, 3, 1, 2, 4, -6);
    setReference(1, 4, 0, 5, 12, 20);
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2);
    const auto placed = corners();
    SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2);
    EXPECT_EQ(corners(), placed);
    DRAWINGOBJECTGRIDREFERENCE ref{};
    GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(1, &ref);
    EXPECT_EQ(std::make_tuple(ref.Rung[1], ref.Layer[1], ref.Col[1]), std::make_tuple(4, 0, 5));
}

TEST_F(GridReferences, ZoomingOutAndBackKeepsTheCorners) {
    setReference(0, 2, 0, 3, 5, 7);
    setReference(1, 3, 1, 4, 10, 2);
    SETSCREENZOOMVALUE(0, 1.0f);
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(0);
    const auto full = corners();
    SETSCREENZOOMVALUE(0, 0.5f);
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(0);
    EXPECT_NE(corners(), full);
    SETSCREENZOOMVALUE(0, 1.0f);
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(0);
    EXPECT_EQ(corners(), full);
}

}  // namespace
