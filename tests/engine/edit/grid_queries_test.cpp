/*
 * Asks the engine what occupies an 8 by 8 grid and checks the numbers it answers with. The grid
 * tests place symbols, line ends, transformers or drawing anchors through the exports and then
 * query rungs, columns, names or pixels. Many answers are counts or positions rather than plain
 * yes or no, so the exact value matters. The rectangle tests at the end need no grid and work on
 * arrays counted from 1.
 */
#include <cstring>

#include "tests/engine/edit/edit_fixture.h"

namespace {

using GridQueries = edittest::EmptyGrid;

TEST_F(GridQueries, AnEmptyGridHasNoUsedArea) {
    SETRUNGUSAGEARRAY(0, 0);
    // Both start at 7 so that the zeros below show the engine wrote them.
    int32_t layer = 7, col = 7;
    EXPECT_EQ(GETFIRSTUSEDRUNG(&layer, &col), 0);
    EXPECT_EQ(layer, 0);
    EXPECT_EQ(col, 0);
    EXPECT_EQ(GETLASTUSEDRUNG(&layer, &col), 0);
    EXPECT_EQ(GETFIRSTUSEDCOL(&layer, &col), 0);
    EXPECT_EQ(GETLASTUSEDCOL(&layer, &col), 0);
    EXPECT_EQ(GETRUNGUSAGESTART(0, 0), 0);
    EXPECT_EQ(GETRUNGUSAGESTART(0, 1), 0);
    // An end of -1 below a start of 0 makes a loop from start to end run no times.
    EXPECT_EQ(GETRUNGUSAGEEND(0, 0), -1);
    EXPECT_EQ(GETRUNGUSAGEEND(0, 1), -1);
    EXPECT_EQ(ISRUNGOCCUPIED(3, 1, 1), 0);
}

TEST_F(GridQueries, LineEndsAloneOccupyACellButLeaveItEmpty) {
    SETLADINDEXRBLINE(3, 1, 5, 1);
    EXPECT_EQ(ISRUNGOCCUPIED(3, 1, 0), 1);
    EXPECT_EQ(ISRUNGOCCUPIED(3, 0, 0), 0);
    EXPECT_EQ(ISCOLUMNOCCUPIED(1, 5, 0), 1);
    int32_t r = 0, l = 0, c = 0;
    ASSERT_EQ(GETNEXTEMPTYCELL(3, 1, 5, &r, &l, &c), -1);
    EXPECT_EQ(c, 5);  // still empty for a placement
}

TEST_F(GridQueries, DrawingObjectAnchorsCountWhenAsked) {
    SIZEDRAWINGOBJECTARRAY(0, 1);
    DRAWINGOBJECTGRIDREFERENCE reference{};
    // Three corners lie on rung 4 and one on rung 5, all in column 2. Rung 4 then counts one
    // symbol and three anchors, 4 in all, and column 2 counts the four anchors.
    for (int k = 0; k < 4; ++k) reference.Rung[k] = k < 3 ? 4 : 5, reference.Col[k] = 2;
    SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(1, &reference);
    SETLADINDEXSYMBOLPTR(4, 0, 1, -1);
    EXPECT_EQ(ISRUNGOCCUPIED(4, 0, 0), 1);
    EXPECT_EQ(ISRUNGOCCUPIED(4, 0, 1), 4);
    EXPECT_EQ(ISCOLUMNOCCUPIED(0, 2, 1), 4);
}

TEST_F(GridQueries, TransformersAcrossRungsAndColumns) {
    int32_t r = 0, c = 0;
    ASSERT_EQ(SETXFMR(6, 0, 2, 0, 3, 0, 0, &r, &c), 0);  // down column 3, rungs 2..4
    // The answer is the rung's place within the transformer, 1 to 3. One that lies along a single
    // rung gives 0 for that rung, but its columns are numbered the same way.
    EXPECT_EQ(DOESRUNGINTERSECTXFMRS(2), 1);
    EXPECT_EQ(DOESRUNGINTERSECTXFMRS(3), 2);
    EXPECT_EQ(DOESRUNGINTERSECTXFMRS(4), 3);
    EXPECT_EQ(DOESRUNGINTERSECTXFMRS(5), 0);
    EXPECT_EQ(DOESCOLUMNINTERSECTXFMRS(3), 0);
    ASSERT_EQ(SETXFMR(6, 0, 7, 1, 5, 0, 0, &r, &c), 0);  // along rung 7, columns 5..7
    EXPECT_EQ(DOESRUNGINTERSECTXFMRS(7), 0);
    EXPECT_EQ(DOESCOLUMNINTERSECTXFMRS(6), 2);
}

TEST_F(GridQueries, SymbolsByPointerAndByName) {
    EXPECT_EQ(SYMBOLPTREXIST(0), 0);
    EXPECT_EQ(SYMBOLPTREXIST(-1), 0);
    SETLADINDEXSYMBOLPTR(1, 1, 1, 2);
    SETLADINDEXSYMBOLPTR(8, 0, 8, 2);
    SETLADINDEXSYMBOLPTR(2, 0, 8, -1);
    EXPECT_EQ(SYMBOLPTREXIST(2), 2);
    SIZELADSYMBOLARRAY(2);
    LADSYMBOL s{};
    // The stored name is padded with blanks, and the lookup below differs in case and outer blanks
    // yet still finds symbol 2.
    std::memcpy(s.LibraryName, "Relays  ", 8);
    std::memcpy(s.SymbolName, "Coil", 4);
    s.ClassType = 4;
    SETLADSYMBOLSTRUCTURE(2, &s);
    EXPECT_EQ(ISSYMBOLLOADEDINLADSYMBOLARRAY(" relays", "COIL  "), 2);
    EXPECT_EQ(ISSYMBOLLOADEDINLADSYMBOLARRAY("Relays", "Coils"), 0);
    SETRUNGUSAGEARRAY(0, 0);
    // Class type 4 reaches the cells through symbol 2. The cell with pointer -1 names no such
    // symbol and keeps 0.
    SETALLPROPERTY1(4, 2.5f);
    float value = 0;
    GETLADINDEXPROPERTY1(8, 0, 8, &value);
    EXPECT_EQ(value, 2.5f);
    GETLADINDEXPROPERTY1(2, 0, 8, &value);
    EXPECT_EQ(value, 0.0f);
}

TEST_F(GridQueries, SoundEffectClassTypes) {
    for (int32_t t = 0; t <= 21; ++t) {
        const bool supports = t == 2 || t == 3 || t == 4 || t == 7 || t == 8 || t == 9 || t == 14 || t >= 17;
        EXPECT_EQ(SYMBOLCLASSTYPESUPPORTSSOUNDEFFECTS(t), supports && t <= 20 ? 1 : 0) << t;
    }
}

TEST_F(GridQueries, DiagramPixelsToRungsAndColumns) {
    const DISPLAY d = useGeometry();
    // The pitch is one less than the cell size because neighbouring cells share a border pixel.
    // Rung 1 covers the margin plus 1 up to the margin plus one pitch.
    const int32_t pitchY = d.CellSizeY - 1, pitchX = d.CellSizeX - 1;
    EXPECT_EQ(GETRUNGFROMDIAGRAMY(d.UpperMargin), 0);
    EXPECT_EQ(GETRUNGFROMDIAGRAMY(d.UpperMargin + 1), 1);
    EXPECT_EQ(GETRUNGFROMDIAGRAMY(d.UpperMargin + pitchY), 1);
    EXPECT_EQ(GETRUNGFROMDIAGRAMY(d.UpperMargin + pitchY + 1), 2);
    EXPECT_EQ(GETCOLFROMDIAGRAMX(d.LeftMargin + 2 * pitchX + 1), 3);
}

TEST(OverlappedRects, FirstOfAPairAmongTheFirstTen) {
    RUNGCORE_RECT rects[13] = {};
    for (int32_t i = 1; i <= 12; ++i) rects[i] = {100 * i, 0, 100 * i + 50, 50};
    EXPECT_EQ(OVERLAPPEDRECTS(rects, 12), 0);
    rects[3].Right = 400;  // up to rect 4's left edge: they meet once grown
    EXPECT_EQ(OVERLAPPEDRECTS(rects, 12), 3);
    rects[3].Right = 350;
    rects[12] = {1150, 0, 1160, 10};  // meets 11, but 11 is not among the first ten
    EXPECT_EQ(OVERLAPPEDRECTS(rects, 12), 0);
}

TEST(OverlappedRects, TheLastValidPointShrinksOnlyTheGivenRectangle) {
    // Rectangles 1 and 2 share the rows 90 to 100, so the top of rectangle 2 has to move from 90
    // to 101.
    RUNGCORE_RECT rects[4] = {{}, {0, 0, 100, 100}, {0, 90, 100, 200}, {300, 300, 310, 310}};
    GETLASTVALIDPOINT(1, rects, &rects[2], 3);
    EXPECT_EQ(rects[2].Top, 101);  // one pixel clear of rect 1's bottom edge
    GETLASTVALIDPOINT(3, rects, &rects[3], 3);  // meets nothing: unchanged
    EXPECT_EQ(rects[3].Right, 310);
    // A rectangle outside the array that cannot get free ends empty.
    RUNGCORE_RECT stray{10, 10, 20, 20};
    GETLASTVALIDPOINT(4, rects, &stray, 3);
    EXPECT_EQ(stray.Left, 20);
    // Index 9 lies far past the count of 3, and the rectangle stays as it was.
    GETLASTVALIDPOINT(9, rects, &rects[1], 3);
    EXPECT_EQ(rects[1].Bottom, 100);
}

}  // namespace
