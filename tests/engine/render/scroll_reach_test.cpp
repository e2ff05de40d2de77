#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/render/render_fixture.h"

// What reaches beyond a cell's own box (corner stubs, contact-location
// lists) is drawn wherever it shows: a scroll gives the picture of a full
// redraw, and a full redraw of a scrolled window the picture of the
// unscrolled one moved.

using namespace qv::test;

namespace {

constexpr int32_t kContact = 8;
constexpr int32_t kCoil = 10;
constexpr int32_t kContactLocation = 11;

class ScrollReach : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        SETGLBDISPLAYGRIDLAYER(1);
        loadSymbol(kContact, 10, 24, {step(3, 3, 3, 27, 27, colours::kStandard[12]),
                                      step(2, 3, 3, 27, 27, colours::kStandard[4])});
        loadSymbol(kCoil, 7, 7, {step(5, 5, 5, 25, 25)});
        loadSymbol(kContactLocation, 13, 26, {step(3, 5, 5, 25, 25)});
    }

    // Symbols and lines in every cell, every symbol with corner stubs, some
    // of them shortened or dotted.
    void fillWithStubs(int16_t rungs, int16_t cols) {
        setDiagram(rungs, cols);
        for (int32_t r = 1; r <= rungs; ++r)
            for (int32_t c = 1; c <= cols; ++c)
                for (int32_t l = 0; l <= 1; ++l) {
                    LADINDEX cell{};
                    cell.SymbolPtr = (r + c + l) % 4 == 0 ? -1 : kContact;
                    cell.LtLine = cell.RbLine = 1;
                    cell.Enabled = 1;
                    cell.LineShortBits = (r + c) % 3 == 0 ? 0xFF : 0x55;
                    cell.DashedLines = (r * c) % 5 == 0 ? 0x05 : 0;
                    SETLADINDEX(r, l, c, &cell);
                }
        SETRUNGUSAGEARRAY(0, 0);
    }

    void scrollTo(bool horizontal, int32_t from, int32_t to) {
        const int32_t a = to - from;
        if (horizontal) {
            SETDLLHSCROLLGLOBALS(to, 0);
            if (a >= 0) SCROLLSCREENLEFT(0, a, to, GETDLLVSCROLL(0), nullptr);
            else SCROLLSCREENRIGHT(0, a, to, GETDLLVSCROLL(0), nullptr);
        } else {
            SETDLLVSCROLLGLOBALS(to, 0);
            if (a >= 0) SCROLLSCREENUP(0, a, GETDLLHSCROLL(0), to, nullptr);
            else SCROLLSCREENDOWN(0, a, GETDLLHSCROLL(0), to, nullptr);
        }
    }

    // A coil with a group of `children` contacts in column 3, one a rung
    // from `firstRung` on, every other one normally closed.
    void coilWithContacts(int32_t rung, int32_t layer, int32_t col, int32_t children,
                          int32_t firstRung) {
        SIZELADASSIGNMENTARRAY(children);
        for (int32_t i = 0; i < children; ++i) {
            LADASSIGNMENT c{};
            c.Rung = firstRung + i;
            c.Layer = 1;
            c.Col = 3;
            c.ChildClass = i % 2 ? 23 : 24;
            SETLADASSIGNMENTSTRUCTURE(i + 1, &c);
            placeCell(firstRung + i, 1, 3, kContact);
        }
        SIZELADASSIGNMENTPTRSARRAY(1);
        const LADASSIGNMENTPTRS range{1, static_cast<int16_t>(children)};
        SETLADASSIGNMENTPTRSSTRUCTURE(1, &range);
        placeCell(rung, layer, col, kCoil);
        SETLADINDEXASSIGNMENTPTR(rung, layer, col, 1);
    }

    // Scrolls from `from` to `to` and compares with a full redraw there.
    void expectScrollMatchesRedraw(bool horizontal, int32_t from, int32_t to,
                                   const std::string& what) {
        SETDLLHSCROLLGLOBALS(horizontal ? from : 0, 0);
        SETDLLVSCROLLGLOBALS(horizontal ? 0 : from, 0);
        DISPLAYSCREEN(0, 0, nullptr);
        scrollTo(horizontal, from, to);
        const QImage scrolled = buffer().image().copy();
        DISPLAYSCREEN(0, 0, nullptr);
        const QImage& redrawn = buffer().image();
        int32_t differing = 0, firstX = -1, firstY = -1;
        for (int32_t y = 0; y < redrawn.height(); ++y)
            for (int32_t x = 0; x < redrawn.width(); ++x)
                if (scrolled.pixel(x, y) != redrawn.pixel(x, y)) {
                    if (differing++ == 0) firstX = x, firstY = y;
                }
        EXPECT_EQ(differing, 0) << what << (horizontal ? " across " : " down ") << from << " -> "
                                << to << ", first at (" << firstX << "," << firstY << ")";
        if (differing != 0) saveImage(scrolled, "render_scroll_reach_failed");
    }
};

TEST_F(ScrollReach, StubsOfEveryLineSizeMatchAFullRedrawInEveryDirection) {
    struct Move {
        bool horizontal;
        int32_t from, to;
    };
    const Move moves[] = {{true, 0, 50},   {true, 0, 7},     {true, 30, 131}, {true, 120, 70},
                          {true, 300, 297}, {true, 400, 240}, {false, 0, 45},  {false, 0, 9},
                          {false, 20, 140}, {false, 150, 100}, {false, 300, 296}, {false, 400, 230}};
    for (const int32_t line : {22, 40, 80, 150}) {
        setGeometry({31, line, line, 15});
        registerWindow(0, 436, 300);
        fillWithStubs(14, 12);
        for (const Move& m : moves)
            expectScrollMatchesRedraw(m.horizontal, m.from, m.to, "line " + std::to_string(line));
    }
    saveImage(buffer().image(), "render_scroll_reach_stubs");
}

TEST_F(ScrollReach, ABoxEndingAtTheWindowEdgeKeepsItsStubs) {
    setGeometry({31, 40, 40, 15});
    registerWindow(0, 436, 500);
    setDiagram(4, 4);
    placeCell(2, 1, 2, kContact, 0, 0);
    LADINDEX cell{};
    GETLADINDEX(2, 1, 2, &cell);
    cell.LineShortBits = 0x55;
    SETLADINDEX(2, 1, 2, &cell);
    const RUNGCORE_RECT atZero = box(2, 1, 2);
    // The box's right column lands on x = 0.
    SETDLLHSCROLLGLOBALS(atZero.Right, 0);
    DISPLAYSCREEN(0, 0, nullptr);
    const RUNGCORE_RECT b = box(2, 1, 2);
    ASSERT_EQ(b.Right, 0);
    for (const int32_t y : {b.Top, b.Bottom}) {
        EXPECT_EQ(buffer().at(1, y), colours::palette(0)) << y;
        EXPECT_EQ(buffer().at(40, y), colours::palette(0)) << y;
        EXPECT_EQ(buffer().at(41, y), colours::kBackground) << y;
    }
}

TEST_F(ScrollReach, ColumnListWhoseFirstCellIsScrolledOffIsDrawnWhereItShows) {
    // A coil in the vertical cell (1, 0, 2) and four contact-location
    // symbols below it.
    setGeometry({31, 10, 10, 15});
    setDiagram(45, 4);
    coilWithContacts(1, 0, 2, 36, 7);
    for (int32_t r = 2; r <= 5; ++r) placeCell(r, 0, 2, kContactLocation);
    GENERATECONTACTLOCATIONS();
    ASSERT_GT(GETCONTACTLOCATIONTEXTLENGTH(1), 0);
    SETGLBPOWERSWITCH(1);
    const RUNGCORE_RECT head = box(2, 0, 2), last = box(5, 0, 2);
    const int32_t y = head.Bottom + 11;  // the first cell and its lines are off
    registerWindow(0, 400, 300 + y);
    DISPLAYSCREEN(0, 0, nullptr);
    const QImage whole = buffer().image().copy();
    const RUNGCORE_RECT area{head.Left, head.Top, head.Left + 42, last.Bottom + 1};
    // The list runs on below its first cell.
    ASSERT_GT(countColour(whole, 0, area.Left, y, area.Right, area.Bottom), 20);
    saveImage(whole, "render_column_list");
    registerWindow(0, 400, 300);
    SETDLLVSCROLLGLOBALS(y, 0);
    DISPLAYSCREEN(0, 0, nullptr);
    ASSERT_LT(head.Bottom + 10 - y, 0);
    int32_t differing = 0;
    for (int32_t py = 0; py < std::min(300, area.Bottom - y); ++py)
        for (int32_t px = area.Left; px <= area.Right; ++px)
            if (buffer().at(px, py) != colourAt(whole, px, py + y)) ++differing;
    EXPECT_EQ(differing, 0);
    // And a scroll down across it matches a full redraw.
    expectScrollMatchesRedraw(false, y + 40, y - 20, "column list");
}

// Running: a coil at (2, 1, 1) with a long list of contacts shown by the
// five contact-location symbols to its right.
class RunningList : public ScrollReach {
protected:
    void SetUp() override {
        ScrollReach::SetUp();
        setDiagram(30, 9);
        coilWithContacts(2, 1, 1, 24, 4);
        for (int32_t c = 2; c <= 6; ++c) placeCell(2, 1, c, kContactLocation);
        placeCell(2, 1, 7, -1);
        GENERATECONTACTLOCATIONS();
        SETGLBPOWERSWITCH(1);
    }

    // The list's area at the current scroll, as the cell pass lays it out.
    RUNGCORE_RECT listArea() {
        const RUNGCORE_RECT first = box(2, 1, 2), last = box(2, 1, 6);
        return {first.Left, first.Top, last.Right + 1, first.Top + 32};
    }
};

TEST_F(RunningList, ListWhoseFirstCellIsScrolledOffIsDrawnWhereItShows) {
    setGeometry({31, 22, 22, 15});
    // The unscrolled picture, wide enough to hold what the scrolled window
    // shows.
    const RUNGCORE_RECT head = box(2, 1, 2);
    const int32_t x = box(2, 1, 3).Left - 2;  // the first cell and its lines are off
    registerWindow(0, 436 + x, 300);
    DISPLAYSCREEN(0, 0, nullptr);
    const QImage whole = buffer().image().copy();
    const RUNGCORE_RECT area = listArea();
    ASSERT_GT(countColour(whole, 0, area.Left, area.Top, area.Right, area.Bottom), 60);
    registerWindow(0, 436, 300);
    SETDLLHSCROLLGLOBALS(x, 0);
    DISPLAYSCREEN(0, 0, nullptr);
    ASSERT_LT(head.Right + 22 - x, 0);
    saveImage(buffer().image(), "render_running_list_scrolled");
    int32_t differing = 0;
    for (int32_t py = area.Top; py <= area.Bottom; ++py)
        for (int32_t px = 0; px < area.Right - x; ++px)
            if (buffer().at(px, py) != colourAt(whole, px + x, py)) ++differing;
    EXPECT_EQ(differing, 0);
    EXPECT_GT(countColour(buffer().image(), 0, 0, area.Top, area.Right - x, area.Bottom), 40);
}

TEST_F(RunningList, ScrollingAcrossAListMatchesAFullRedraw) {
    for (const int32_t line : {22, 40, 80, 150}) {
        setGeometry({31, line, 22, 15});
        registerWindow(0, 300, 300);
        const std::string what = "line " + std::to_string(line);
        expectScrollMatchesRedraw(true, 0, 60, what);
        expectScrollMatchesRedraw(true, 40, 100, what);
        expectScrollMatchesRedraw(true, 200, 140, what);
        expectScrollMatchesRedraw(true, 100, 95, what);
    }
}

}  // namespace
