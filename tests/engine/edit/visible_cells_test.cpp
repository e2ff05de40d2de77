#include "tests/engine/render/render_fixture.h"

namespace {

class VisibleCells : public qv::test::RenderTest {
protected:
    void show(int32_t window, int32_t w, int32_t h, int32_t xScroll, int32_t yScroll) {
        registerWindow(window, w, h);
        SETDLLHSCROLLGLOBALS(xScroll, window);
        SETDLLVSCROLLGLOBALS(yScroll, window);
        const RUNGCORE_RECT whole{0, 0, w - 1, h - 1};
        DISPLAYSTARTSTOP range{};
        GETDISPLAYSTARTEND(window, 0, xScroll, yScroll, &whole, &range, 1.0f);
        SETDISPLAYSTARTSTOPSTRUCTURE(window, &range);
    }
};

TEST_F(VisibleCells, TheFirstVisiblePartFromEachSide) {
    show(0, 600, 420, 0, 0);
    int32_t line = -1, area = -1;
    GETTOPVISIBLEVERTICALCELLAREA(0, &line, &area);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(area, 7);
    GETLEFTVISIBLEHORIZONTALCELLAREA(0, &line, &area);
    EXPECT_EQ(line, 1);
    EXPECT_EQ(area, 7);
    // From the far side the scan meets the right/bottom line, the symbol or
    // the left/top line of the last cells that show.
    GETBOTTOMVISIBLEVERTICALCELLAREA(0, &line, &area);
    DISPLAYSTARTSTOP range{};
    GETDISPLAYSTARTSTOPSTRUCTURE(0, &range);
    EXPECT_GE(line, range.RungStart);
    EXPECT_LE(line, range.RungEnd);
    EXPECT_TRUE(area == 8 || area == 1 || area == 7) << area;
    GETRIGHTVISIBLEHORIZONTALCELLAREA(0, &line, &area);
    EXPECT_LE(line, range.ColEnd);
    EXPECT_TRUE(area == 8 || area == 1 || area == 7) << area;
}

TEST_F(VisibleCells, ScrollingPastAVerticalCellsTopShowsItsSymbolFirst) {
    const DISPLAY d = display(0);
    const SYMBOLSIZE s = symbolSize(0);
    RUNGCORE_RECT box{};
    GETSYMBOLBOXXY(&d, &s, 3, 0, 1, &box, 0, 0);
    // The window starts just inside the symbol box of the vertical cells of
    // rung 3, so their top lines are out of sight.
    show(0, 600, 420, 0, box.Top + 2);
    int32_t line = 0, area = 0;
    GETTOPVISIBLEVERTICALCELLAREA(0, &line, &area);
    EXPECT_EQ(line, 3);
    EXPECT_EQ(area, 1);
}

TEST_F(VisibleCells, AWindowWithoutARangeShowsNothing) {
    int32_t line = -1, area = -1;
    GETTOPVISIBLEVERTICALCELLAREA(1, &line, &area);
    EXPECT_EQ(line, 0);
    EXPECT_EQ(area, 0);
}

}  // namespace
