/*
 * Checks the sizes, margins and limits worked out from a window's zoom, and the small conversion
 * functions beside them. Most tests store unzoomed formats or geometry, call the function that
 * recomputes, and read the results back. Storing alone is not relied on to update derived values,
 * so the recomputing call has to come between the store and the check.
 */
#include "tests/engine/render/render_fixture.h"

using namespace qv::test;

namespace {

class Zoom : public RenderTest {};

TEST_F(Zoom, HalfSizeRoundsHalvesToEven) {
    // Returns the zoom that was in force before, here 1. For window 3, at the end of the test, it
    // returns 0.
    EXPECT_FLOAT_EQ(SETSCREENZOOMVALUE(0, 0.5f), 1.0f);
    EXPECT_FLOAT_EQ(GETSCREENZOOMVALUE(0), 0.5f);
    const SYMBOLSIZE s = symbolSize(0);
    EXPECT_EQ(s.Size, 16);  // 15.5
    EXPECT_EQ(s.CenterOfs, 8);  // 7.5
    EXPECT_EQ(s.HorizLine, 5);
    const DISPLAY d = display(0);
    EXPECT_EQ(d.LeftMargin, 48);  // 47.5
    EXPECT_EQ(d.UpperMargin, 48);
    EXPECT_EQ(d.OverlapSize, 48);
    EXPECT_EQ(d.CellSizeX, 26);
    XOVER xover{};
    GETDLLXOVERSTRUCTURE(&xover);
    EXPECT_EQ(xover.BoxSize[0], 8);  // 7.5
    EXPECT_EQ(xover.BoxSize[1], 15);
    EXPECT_FLOAT_EQ(SETSCREENZOOMVALUE(3, 0.5f), 0.0f);
}

TEST_F(Zoom, ZoomingWindowOneRecomputesWindowZero) {
    DISPLAY stale = display(0);
    // A wrong margin is planted in window 0. Zooming window 1 must restore it to 95 as well as
    // give window 1 its own 95 x 0.8 = 76.
    stale.LeftMargin = 1;
    SETDLLDISPLAYSTRUCTURE(&stale, 0);
    SETSCREENZOOMVALUE(1, 0.8f);
    EXPECT_EQ(display(0).LeftMargin, 95);
    EXPECT_EQ(display(1).LeftMargin, 76);
}

TEST_F(Zoom, MarginsFollowTheTextBoxes) {
    FONTOPTIONS terminal{}, wire{};
    terminal.BoxLCofs[0] = -40;
    terminal.BoxLCofs[1] = 5;
    wire.BoxURofs[3] = 100;
    wire.BoxHeight[3] = 20;
    SETDLLTERMINALIDZOOM100STRUCTURE(&terminal);
    SETDLLWIREIDZOOM100STRUCTURE(&wire);
    SETSCREENZOOMVALUE(0, 1.0f);
    // A box reaching 40 pixels to the left widens the margin to 95 + 40 = 135. Below, the wire box
    // ends at 100 + 20 = 120, which exceeds 95 and becomes the margin.
    EXPECT_EQ(display(0).LeftMargin, 135);
    EXPECT_EQ(display(0).LowerMargin, 120);
    terminal.BoxLCofs[0] = 3;
    wire.BoxURofs[3] = 30;
    SETDLLTERMINALIDZOOM100STRUCTURE(&terminal);
    SETDLLWIREIDZOOM100STRUCTURE(&wire);
    // Setting the same zoom again still recomputes. The boxes now need less room (30 + 20 = 50),
    // so both margins return to their minimum of 95.
    SETSCREENZOOMVALUE(0, 1.0f);
    EXPECT_EQ(display(0).LeftMargin, 95);
    EXPECT_EQ(display(0).LowerMargin, 95);
}

TEST_F(Zoom, TotalsAndLimits) {
    setGeometry({31, 20, 10, 15});
    SETDISPLAYSTRUCTURE(0, 1);
    // A column takes 31 + 2 x 20 - 1 = 70 pixels and the fixed part of the width is 95 + 15 + 95 +
    // 1 = 206, so (32767 - 206) div 70 = 465.
    EXPECT_EQ(GETMAXCOLS(), 442);  // 0.95 x 465 = 441.75
    const DISPLAY d = display(2);
    EXPECT_EQ(d.TotalSizeX, 8 * 70 + 95 + 15 + 95 + 1);
    EXPECT_EQ(d.TotalSizeY, 10 * 50 + 95 + 95 + 22);
    EXPECT_EQ(GETMAXRUNGS(), 618);  // 0.95 x ((32767 - 212) div 50) = 0.95 x 651 = 618.45
    EXPECT_EQ(GETTOTALSIZEXFROMCONNECTINGLINESIZE(20), d.TotalSizeX);
    EXPECT_EQ(GETTOTALSIZEYFROMCONNECTINGLINESIZE(10), 10 * 50 + 95 + 95 + 22);
}

TEST_F(Zoom, TextBoxFormatsAndSmallConversions) {
    FONTOPTIONS unzoomed{}, zoomed{};
    unzoomed.FontSize = 9.0f;
    unzoomed.BoxWidth[2] = 25;
    unzoomed.CharHeight = 13;
    unzoomed.FontIndex = 4;
    zoomed.FontIndex = 2;
    ZOOMTEXTBOXSTRUCTURE(&zoomed, &unzoomed, 0.5f);
    EXPECT_FLOAT_EQ(zoomed.FontSize, 4.5f);
    // 25 x 0.5 = 12.5 goes down to 12 and 13 x 0.5 = 6.5 to 6, both to the even neighbour.
    // FontIndex is not taken over from the unzoomed format.
    EXPECT_EQ(zoomed.BoxWidth[2], 12);
    EXPECT_EQ(zoomed.CharHeight, 6);
    EXPECT_EQ(zoomed.FontIndex, 2);
    RUNGCORE_RECT r{5, 7, 9, 11};
    ZOOMRECT(&r, 0.5f);
    // Halves go either way to reach an even number: 2.5 to 2, 3.5 to 4, 4.5 to 4, 5.5 to 6.
    EXPECT_EQ(r, (RUNGCORE_RECT{2, 4, 4, 6}));
    EXPECT_EQ(ZOOMINDRAWINGOBJECTXY(25, 0.2f), 5);
    SETSCREENZOOMVALUE(0, 0.5f);
    EXPECT_EQ(ZOOMOUTVALUE(0, 21), 42);
    EXPECT_EQ(ZOOMOUTVALUE(2, 21), 21);
}

TEST_F(Zoom, RoomAroundVerticalCells) {
    EXPECT_EQ(GETVERTICALCELLRIGHTWIDTH(0), 15);
    EXPECT_EQ(GETVERTICALCELLLEFTWIDTH(0), 15);
    FONTOPTIONS terminal{}, wire{}, description{};
    terminal.BoxLCofs[1] = -22;
    wire.BoxLCofs[1] = 10;
    wire.BoxWidth[1] = 40;
    description.BoxWidth[0] = 45;
    SETDLLTERMINALIDSTRUCTURE(0, &terminal);
    SETDLLWIREIDSTRUCTURE(0, &wire);
    SETDLLDESCRIPTIONSTRUCTURE(0, &description);
    // The terminal box reaching 22 pixels left adds to the basic 15, giving 37. On the right the
    // wire box ends at 10 + 40 = 50, less 16 is 34.
    EXPECT_EQ(GETVERTICALCELLLEFTWIDTH(0), 37);
    EXPECT_EQ(GETVERTICALCELLRIGHTWIDTH(0), 50 - 16);
}

TEST_F(Zoom, PrintExtentsOfTheUsedDiagram) {
    placeCell(3, 1, 4, -1);
    const SYMBOLSIZE s = symbolSize(0);
    // Up to column 4's horizontal cell: the box of column 3's cell, then one cell on.
    EXPECT_EQ(GETDIAGRAMTOTALSIZEX(0, 4, 1), box(1, 1, 3).Left + s.Size + s.HorizLine - 1);
    // Zero limits mean the extent in use, found from the cell placed at rung 3, column 4; its
    // symbol number -1 still counts as used.
    EXPECT_EQ(GETDIAGRAMTOTALSIZEX(0, 0, 0), GETDIAGRAMTOTALSIZEX(0, 4, 1));
    EXPECT_EQ(GETDIAGRAMTOTALSIZEY(0, 3, 0), box(2, 0, 1).Top + s.Size + s.VertLine - 1);
    EXPECT_EQ(GETDIAGRAMTOTALSIZEY(0, 0, 0), box(2, 1, 1).Top + s.Size - 1);
}

}  // namespace
