/*
 * Runs whole drawing passes through a registered window: full redraws into its buffer, scrolling,
 * refreshing, the snap grid, highlights and background erasing. The display call fills the buffer
 * first and copies it to the screen only when asked, so most tests read pixels straight from the
 * buffer. A pass also stores the range of visible rungs and columns, which several tests use as
 * evidence of what ran. Where a result is hard to compute by hand, it is compared with another
 * route to the same answer: a scroll with a full redraw, a visible range with a test of each cell.
 */
#include "tests/engine/render/render_fixture.h"

using namespace qv::test;

namespace {

constexpr int32_t kDot = 0x0000FF;

class Pipeline : public RenderTest {
protected:
    // The symbol has a filled or drawn step in each of two standard colours, and the full redraw
    // test looks for colour 12 to tell that symbols reached the buffer.
    void SetUp() override {
        RenderTest::SetUp();
        SETGLBDISPLAYGRIDLAYER(1);
        loadSymbol(8, 10, 24, {step(3, 3, 3, 27, 27, colours::kStandard[12]),
                               step(2, 3, 3, 27, 27, colours::kStandard[4])});
    }

    // A diagram with a symbol or a line in every cell.
    void fillDiagram(int16_t rungs, int16_t cols) {
        setDiagram(rungs, cols);
        for (int32_t r = 1; r <= rungs; ++r)
            for (int32_t c = 1; c <= cols; ++c)
                for (int32_t l = 0; l <= 1; ++l) {
                    LADINDEX cell{};
                    // Mixes the two kinds so that neighbouring cells differ: (1, 0, 1) sums to 2
                    // and gets symbol 8, while (1, 1, 1) sums to 3 and gets the line value -1. A
                    // picture shifted by one cell would therefore not match.
                    cell.SymbolPtr = (r + c + l) % 3 == 0 ? -1 : 8;
                    cell.LtLine = cell.RbLine = 1;
                    cell.Enabled = 1;
                    SETLADINDEX(r, l, c, &cell);
                }
        SETRUNGUSAGEARRAY(0, 0);
    }

    // Prepares dots and mask for a window. Both bitmaps have dots at the same places but opposite
    // backgrounds: coloured dots on 0 for one, 0 on white for the other. Size and spacing are
    // stored before drawing because the drawing call takes neither.
    void makeSnapGrid(int32_t window, int32_t w, int32_t h) {
        dots_ = std::make_unique<TestBitmap>(w, h);
        mask_ = std::make_unique<TestBitmap>(w, h);
        const BITMAPOBJECT d = dots_->record(), m = mask_->record();
        SETSNAPGRIDBITMAPSTRUCTURE(window, &d);
        SETSNAPGRIDBITMAPMASKSTRUCTURE(window, &m);
        SETSNAPGRIDBITMAPSIZESTRUCTURE(window, w, h);
        SETSNAPGRIDVALUEX(10);
        SETSNAPGRIDVALUEY(10);
        DRAWSNAPGRIDONBITMAP(dots_->dc, window, kDot, 0);
        DRAWSNAPGRIDONBITMAP(mask_->dc, window, 0, 0xFFFFFF);
    }

    // Members rather than locals, because the window's records hold only handles to these bitmaps
    // and the tests draw through them after makeSnapGrid returns.
    std::unique_ptr<TestBitmap> dots_, mask_;
};

TEST_F(Pipeline, FullRedrawFillsTheBufferAndShowsIt) {
    registerWindow(0, 400, 300);
    fillDiagram(6, 6);
    // With 0 as the second argument the pass stops at the buffer: nothing is presented and the
    // screen has no symbol colour yet. With 1, the finished buffer is copied to the screen.
    DISPLAYSCREEN(0, 0, nullptr);
    EXPECT_TRUE(host.presented().empty());
    EXPECT_GT(countColour(buffer().image(), colours::palette(12)), 100);
    EXPECT_EQ(countColour(screen().image(), colours::palette(12)), 0);
    DISPLAYSCREEN(0, 1, nullptr);
    saveImage(buffer().image(), "render_display_screen");
    ASSERT_EQ(host.presented().size(), 1u);
    // The presented rectangle names its last pixel, so a 400 x 300 window ends at 399 and 299.
    EXPECT_EQ(host.presented()[0].right, 399);
    EXPECT_EQ(host.presented()[0].bottom, 299);
    EXPECT_EQ(screen().image(), buffer().image());
    DISPLAYSTARTSTOP range{};
    // The pass leaves its visible range behind for the window; other calls, such as the hit
    // search, work from it.
    GETDISPLAYSTARTSTOPSTRUCTURE(0, &range);
    EXPECT_EQ(range.RungStart, 1);
    EXPECT_EQ(range.ColStart, 1);
    EXPECT_EQ(range.ColEnd, 6);
    EXPECT_EQ(GETDLLDISPLAYSTARTSTOPRUNGSTART(0), 1);
}

// The expected ends come from asking for each cell whether it is visible and keeping the last that
// is, columns along rung 1 and rungs along column 1. At zoom 0.2 a cell is 10 wide, so a plain
// division gives 1920 / 10 = 192, and the true end lies more than 4 columns further.
TEST_F(Pipeline, VisibleRangeReachesTheLastColumnAtSmallZoom) {
    setDiagram(200, 250);
    SETSCREENZOOMVALUE(0, 0.2f);
    const DISPLAY d = display(0);
    const SYMBOLSIZE s = symbolSize(0);
    ASSERT_EQ(d.CellSizeX, 10);
    const RUNGCORE_RECT window{0, 0, 1920, 1200};
    DISPLAYSTARTSTOP range{};
    GETDISPLAYSTARTEND(0, 0, 0, 0, &window, &range, 0.2f);
    int32_t lastCol = 0, lastRung = 0;
    for (int32_t c = 1; c <= 250; ++c)
        for (int32_t l = 0; l <= 1; ++l)
            if (ISCELLVISIBLE(0, &d, &s, 1, l, c, 0, 0, &window)) lastCol = c;
    for (int32_t r = 1; r <= 200; ++r)
        for (int32_t l = 0; l <= 1; ++l)
            if (ISCELLVISIBLE(0, &d, &s, r, l, 1, 0, 0, &window)) lastRung = r;
    EXPECT_EQ(range.ColEnd, lastCol);
    EXPECT_EQ(range.RungEnd, lastRung);
    EXPECT_GT(lastCol, 1920 / 10 + 4);  // dividing by the cell size would stop short
}

TEST_F(Pipeline, RangeBeyondTheLastColumnIsEmpty) {
    setDiagram(4, 3);
    const RUNGCORE_RECT margin{600, 0, 800, 300};
    DISPLAYSTARTSTOP range{};
    // Preset to 9 to show that an empty result still replaces the old start.
    range.ColStart = 9;
    GETDISPLAYSTARTEND(0, 0, 0, 0, &margin, &range, 1.0f);
    // Start 0 with end -1 makes a loop from start to end run zero times. The rungs are emptied as
    // well, although only the columns are out of reach.
    EXPECT_EQ(range.ColStart, 0);
    EXPECT_EQ(range.ColEnd, -1);
    EXPECT_EQ(range.RungEnd, -1);
}

// Scrolling moves the picture already in the buffer and draws what comes into view, so it must
// match a full redraw pixel for pixel. The cases include no movement, both directions, and jumps
// such as 0 to 1000 in a window 360 wide, where none of the old picture can be reused.
TEST_F(Pipeline, ScrollingMatchesAFullRedraw) {
    struct Case {
        bool horizontal;
        int32_t from, to;
    };
    const Case cases[] = {{true, 0, 37},  {true, 120, 60},  {true, 0, 0},   {false, 0, 45},
                          {false, 90, 12}, {true, 0, 1000}, {false, 0, 900}, {false, 500, 30}};
    for (const Case& c : cases) {
        registerWindow(0, 360, 260);
        fillDiagram(20, 16);
        SETDLLHSCROLLGLOBALS(c.horizontal ? c.from : 0, 0);
        SETDLLVSCROLLGLOBALS(c.horizontal ? 0 : c.from, 0);
        // Fills the buffer at the old position, which is the picture the scroll then works from.
        DISPLAYSCREEN(0, 0, nullptr);
        // The distance keeps its sign: 120 to 60 gives -60, and the calls for right and down
        // receive that negative number.
        const int32_t a = c.to - c.from;
        if (c.horizontal) {
            // The new position is stored before the scroll call, and the full redraw afterwards
            // uses the same one.
            SETDLLHSCROLLGLOBALS(c.to, 0);
            if (a >= 0) SCROLLSCREENLEFT(0, a, c.to, 0, nullptr);
            else SCROLLSCREENRIGHT(0, a, c.to, 0, nullptr);
        } else {
            SETDLLVSCROLLGLOBALS(c.to, 0);
            if (a >= 0) SCROLLSCREENUP(0, a, 0, c.to, nullptr);
            else SCROLLSCREENDOWN(0, a, 0, c.to, nullptr);
        }
        // A real copy is needed, because the redraw below paints over the same buffer.
        const QImage scrolled = buffer().image().copy();
        DISPLAYSTARTSTOP afterScroll{};
        GETDISPLAYSTARTSTOPSTRUCTURE(0, &afterScroll);
        DISPLAYSCREEN(0, 0, nullptr);
        DISPLAYSTARTSTOP afterRedraw{};
        GETDISPLAYSTARTSTOPSTRUCTURE(0, &afterRedraw);
        EXPECT_TRUE(scrolled == buffer().image()) << c.horizontal << " " << c.from << " -> " << c.to;
        // The stored range has to follow the scroll too, or later calls would search cells of the
        // old view.
        EXPECT_EQ(afterScroll.ColEnd, afterRedraw.ColEnd);
        EXPECT_EQ(afterScroll.RungStart, afterRedraw.RungStart);
        if (c.horizontal && c.from == 120) saveImage(scrolled, "render_scrolled_right");
    }
}

// Where the cells are not drawn (the symbol grid hidden, as on a legend's
// page), a frame in the empty cells' colour just outside the room drawing
// objects keep to (the margin to the total size less the margin) shows
// where the diagram ends; with the cells shown there is none. It moves with
// the scroll, and a scroll draws it as a full redraw does.
TEST_F(Pipeline, WithTheGridHiddenAFrameShowsWhereTheDiagramEnds) {
    struct Case {
        bool grid;
        int32_t xScroll, yScroll;
    };
    const Case cases[] = {{false, 0, 0}, {false, 37, 21}, {true, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << " scroll " << c.xScroll << "," << c.yScroll);
        setDiagram(2, 3);
        const DISPLAY d = display(0);
        // Twenty pixels larger than the diagram, so that at scroll 0 the frame and the pixels just
        // past it are inside the buffer.
        registerWindow(0, d.TotalSizeX + 20, d.TotalSizeY + 20);
        SETGLBDISPLAYGRIDLAYER(c.grid ? 1 : 0);
        SETDLLHSCROLLGLOBALS(c.xScroll, 0);
        SETDLLVSCROLLGLOBALS(c.yScroll, 0);
        DISPLAYSCREEN(0, 0, nullptr);
        const int32_t m = d.OverlapSize;
        // The room starts at m and ends before the total size less m, so the frame lies at m - 1
        // on the near side and exactly at total - m on the far side, both moved back by the
        // scroll.
        const int32_t left = m - 1 - c.xScroll, top = m - 1 - c.yScroll;
        const int32_t right = d.TotalSizeX - m - c.xScroll, bottom = d.TotalSizeY - m - c.yScroll;
        const int32_t midX = (left + right) / 2, midY = (top + bottom) / 2;
        // With the grid shown the expected colour is the plain background, which turns the same
        // four probes into a check that no frame is there.
        const int32_t edge = c.grid ? colours::kBackground : colours::kEmptyBox;
        EXPECT_EQ(buffer().at(right, midY), edge) << "the right end";
        EXPECT_EQ(buffer().at(midX, bottom), edge) << "the bottom end";
        EXPECT_EQ(buffer().at(left, top), edge);
        EXPECT_EQ(buffer().at(right, bottom), edge);
        // The room itself and what lies past it keep the background.
        EXPECT_EQ(buffer().at(right - 1, midY), colours::kBackground);
        EXPECT_EQ(buffer().at(right + 1, midY), colours::kBackground);
        EXPECT_EQ(buffer().at(midX, bottom - 1), colours::kBackground);
        EXPECT_EQ(buffer().at(midX, bottom + 1), colours::kBackground);
        if (!c.grid && c.xScroll == 0) saveImage(buffer().image(), "render_diagram_edge");
    }
    // Scrolled by a part of the window, as a full redraw.
    const DISPLAY d = display(0);
    for (const bool horizontal : {true, false}) {
        registerWindow(0, d.TotalSizeX + 20, d.TotalSizeY + 20);
        SETDLLHSCROLLGLOBALS(0, 0);
        SETDLLVSCROLLGLOBALS(0, 0);
        DISPLAYSCREEN(0, 0, nullptr);
        if (horizontal) {
            SETDLLHSCROLLGLOBALS(45, 0);
            SCROLLSCREENLEFT(0, 45, 45, 0, nullptr);
        } else {
            SETDLLVSCROLLGLOBALS(33, 0);
            SCROLLSCREENUP(0, 33, 0, 33, nullptr);
        }
        const QImage scrolled = buffer().image().copy();
        DISPLAYSCREEN(0, 0, nullptr);
        EXPECT_TRUE(scrolled == buffer().image()) << (horizontal ? "across" : "down");
    }
    SETDLLHSCROLLGLOBALS(0, 0);
    SETDLLVSCROLLGLOBALS(0, 0);
}

// Without a split only window 0 is refreshed, even though window 1 is registered. The host's list
// keeps growing: one entry from the first call and two from the second make 3, the last being
// window 1.
TEST_F(Pipeline, RefreshingAllScreensFollowsTheSplit) {
    registerWindow(0, 100, 80);
    registerWindow(1, 100, 80);
    REFRESHALLSCREENS();
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_EQ(host.presented()[0].window, 0);
    SETDLLSPLITSCREENTYPE(1);
    REFRESHALLSCREENS();
    ASSERT_EQ(host.presented().size(), 3u);
    EXPECT_EQ(host.presented()[2].window, 1);
}

TEST_F(Pipeline, WindowIndexFromItsHandle) {
    registerWindow(0, 10, 10);
    registerWindow(1, 10, 10);
    EXPECT_EQ(GETINDEXFROMHWND(1000), 0);
    EXPECT_EQ(GETINDEXFROMHWND(1001), 1);
    EXPECT_EQ(GETINDEXFROMHWND(4242), -1);
    // Handle 1000 is now stored under index 1 as well; the lookup still answers with the lower
    // index.
    SETDLLPICTUREBOXARRAY(1, 0, 1000, 10, 10);
    EXPECT_EQ(GETINDEXFROMHWND(1000), 0);
}

// The grid shows for power values 0 and 3 but not 1 or 2, only in the window used last, and not
// when the spacing has shrunk to 2. Each case changes one of these against the first.
TEST_F(Pipeline, SnapGridByPowerStateAndWindow) {
    registerWindow(0, 200, 150);
    registerWindow(1, 200, 150);
    makeSnapGrid(0, 200, 150);
    SETGLBDISPLAYDRAWINGLAYER(1);
    SETSNAPGRIDVISIBLE(1);
    struct Case {
        int32_t power, lastWindow, spacing;
        bool shown;
    };
    const Case cases[] = {{0, 0, 10, true}, {3, 0, 10, true}, {1, 0, 10, false},
                          {2, 0, 10, false}, {0, 1, 10, false}, {0, 0, 2, false}};
    for (const Case& c : cases) {
        SETGLBPOWERSWITCH(c.power);
        SETLASTWINDOWUSEDINDEX(c.lastWindow);
        SETSNAPGRIDVALUEX(c.spacing);
        DISPLAYSCREEN(0, 0, nullptr);
        // (95, 95) is the grid's first point and its right neighbour must stay background, so a
        // dot covers a single pixel across.
        EXPECT_EQ(buffer().at(95, 95) == kDot, c.shown) << c.power << " " << c.lastWindow;
        EXPECT_EQ(buffer().at(96, 95), colours::kBackground);
    }
    // The last case left the spacing at 2, which hides the grid, so the state is put back before
    // the picture is drawn.
    SETGLBPOWERSWITCH(0);
    SETSNAPGRIDVALUEX(10);
    SETLASTWINDOWUSEDINDEX(0);
    DISPLAYSCREEN(0, 0, nullptr);
    saveImage(buffer().image(), "render_snap_grid");
    // Laying it again changes nothing.
    const QImage once = buffer().image().copy();
    DISPLAYSNAPGRIDPROCEDURE(0, 0, 0);
    EXPECT_EQ(buffer().image(), once);
    EXPECT_EQ(buffer().at(105, 115), kDot);
}

// Both windows get the same rectangles; the only difference is PaneFlag[1], and with it set window
// 1 shows no highlight.
TEST_F(Pipeline, HighlightedBlockPerWindow) {
    registerWindow(0, 200, 150);
    registerWindow(1, 200, 150);
    HIGHLIGHTAREA area{};
    area.Flag = 1;
    area.Rect[0] = area.Rect[1] = {20, 20, 60, 50};
    area.MovedRect[0] = area.MovedRect[1] = {10, 10, 70, 60};
    area.PaneFlag[1] = 1;
    DISPLAYSCREEN(0, 0, &area);
    DISPLAYSCREEN(1, 0, &area);
    saveImage(buffer(0).image(), "render_highlight_block");
    EXPECT_EQ(buffer(0).at(40, 30), 0x000000);  // white inverted
    EXPECT_EQ(buffer(0).at(10, 30), 0x000000);  // the 3-pixel frame
    // A frame 3 wide centred on x 10 covers 9 to 11, so 12 is the first pixel left alone.
    EXPECT_EQ(buffer(0).at(12, 30), colours::kBackground);
    EXPECT_EQ(countColour(buffer(1).image(), 0x000000), 0);
    // Drawing both parts again takes them off.
    DRAWCELLHIGHLIGHTRECTANGLE(0, &area, 0, 0);
    DRAWCELLHIGHLIGHTFRAME(0, &area, 0, 0);
    EXPECT_EQ(countColour(buffer(0).image(), colours::kBackground), 200 * 150);
}

TEST_F(Pipeline, DrawingPassLeavesTheWholeWindowClipped) {
    registerWindow(0, 200, 150);
    const RUNGCORE_RECT small{0, 0, 10, 10};
    DISPLAYDRAW(buffer().dc, 0, 1, 1, 1, 1, 1, &small, 0, 0, nullptr, 0, 0, 0);
    // Start and end coincide, so this is a single pixel far outside the 10 x 10 rectangle of the
    // pass. It appears only if that narrow clip was widened again before returning.
    LINEABS(buffer().dc, 150, 100, 150, 100, 0x0000FF, 0, 1);
    EXPECT_EQ(buffer().at(150, 100), 0x0000FF);
}

TEST_F(Pipeline, BackgroundAroundARange) {
    TestBitmap canvas(600, 500);
    // Black to begin with, so that erased pixels can be told from untouched ones.
    canvas.image().fill(Qt::black);
    FONTOPTIONS terminal{}, wire{};
    terminal.BoxWidth[1] = 12;
    wire.BoxWidth[1] = 7;
    const DISPLAY d = display();
    const SYMBOLSIZE s = symbolSize();
    DISPLAYERASEBACKGROUND(canvas.dc, &d, &s, &terminal, &wire, 2, 3, 2, 4, 0, 0, 1.0f);
    const RUNGCORE_RECT first = box(2, 0, 2), last = box(3, 1, 4);
    // The erased area reaches past the cells to take in their text: 12 for the terminal box on the
    // left and 7 for the wire box on the right, with 10 more on each side. Right and bottom are
    // one past the last pixel, hence the probes at right - 1 and at right.
    const int32_t left = first.Left - 12 - 10, top = first.Top - 10 - 10;
    const int32_t right = 10 + last.Right + 7 + 10, bottom = last.Bottom + 10;
    EXPECT_EQ(canvas.at(left, top), colours::kBackground);
    EXPECT_EQ(canvas.at(right - 1, bottom - 1), colours::kBackground);
    EXPECT_EQ(canvas.at(left - 1, top), 0);
    EXPECT_EQ(canvas.at(right, bottom - 1), 0);
}

// No window is registered here, so full draw, scroll and refresh must each return without
// presenting anything.
TEST_F(Pipeline, UnregisteredWindowsDrawNothing) {
    DISPLAYSCREEN(0, 1, nullptr);
    SCROLLSCREENLEFT(1, 20, 20, 0, nullptr);
    DISPLAYREFRESH(2);
    EXPECT_TRUE(host.presented().empty());
}

}  // namespace

namespace {

// The stored range serves as the witness: the repaint replaces it when it does its work and leaves
// it alone when it does not. At zoom 0.8 the marker 42 survives; at 1.0 it gives way to the range
// of the rectangle passed in.
TEST_F(Pipeline, TestSpotsAreRepaintedOnlyAtFullSize) {
    registerWindow(0, 300, 200);
    fillDiagram(6, 6);
    const DISPLAY d = display(0);
    const SYMBOLSIZE s = symbolSize(0);
    const RUNGCORE_RECT part{0, 0, 120, 120};
    DISPLAYSTARTSTOP marker{};
    marker.RungStart = 42;
    SETDISPLAYSTARTSTOPSTRUCTURE(0, &marker);
    SETSCREENZOOMVALUE(0, 0.8f);
    DISPLAYUPDATESYMBOLTESTSPOTS(buffer().dc, 0, &part, &d, &s, 0, 0, 1);
    DISPLAYSTARTSTOP range{};
    GETDISPLAYSTARTSTOPSTRUCTURE(0, &range);
    EXPECT_EQ(range.RungStart, 42);
    SETSCREENZOOMVALUE(0, 1.0f);
    DISPLAYUPDATESYMBOLTESTSPOTS(buffer().dc, 0, &part, &d, &s, 0, 0, 1);
    GETDISPLAYSTARTSTOPSTRUCTURE(0, &range);
    EXPECT_EQ(range.RungStart, 1);  // the range of the rectangle it was given
    // The 120 x 120 part reaches only the first column of six, so after this call the stored range
    // describes the part and no longer the whole window.
    EXPECT_EQ(range.ColEnd, 1);
}

}  // namespace
