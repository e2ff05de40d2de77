#include <QImage>

#include "tests/engine/render/render_fixture.h"

using namespace qv::test;

namespace {

constexpr int32_t kH = 0x0000C0;           // horizontal line colour
constexpr int32_t kV = 0x00C000;           // vertical line colour
constexpr int32_t kBack = 0xF0F0F0;        // background
constexpr int32_t kWhite = 0xFFFFFF;

// --- the settings -----------------------------------------------------------

struct Offer {
    int32_t connection, noConnection;
    int32_t maxSelections;
    int32_t kinds[2];
};

class CrossoverSelections : public RenderTest, public ::testing::WithParamInterface<Offer> {};

TEST_P(CrossoverSelections, FollowFromTheTwoStyles) {
    const Offer& o = GetParam();
    SETXOVERCONNECTION(o.connection);
    SETXOVERNOCONNECTION(o.noConnection);
    SETXOVERSELECTIONS();
    EXPECT_EQ(GETXOVERCONNECTION(), o.connection);
    EXPECT_EQ(GETXOVERNOCONNECTION(), o.noConnection);
    EXPECT_EQ(GETXOVERMAXSELECTIONS(), o.maxSelections);
    XOVER x{};
    GETDLLXOVERSTRUCTURE(&x);
    EXPECT_EQ(x.Selection[0], o.kinds[0]);
    EXPECT_EQ(x.Selection[1], o.kinds[1]);
}

// (0, 1) gets kinds too, so that no crossing is left without one.
INSTANTIATE_TEST_SUITE_P(Pairs, CrossoverSelections,
                         ::testing::Values(Offer{0, 0, 2, {0, 2}}, Offer{1, 0, 2, {1, 2}},
                                           Offer{1, 1, 1, {1, 4}}, Offer{0, 1, 1, {0, 4}}));

TEST_F(RenderTest, CrossoverSelectionsKeepTheThirdKindAndIgnoreUnknownPairs) {
    SETXOVERCONNECTION(0);
    SETXOVERNOCONNECTION(0);
    SETXOVERSELECTIONS();  // 0, 2, 3
    SETXOVERCONNECTION(1);
    SETXOVERNOCONNECTION(1);
    SETXOVERSELECTIONS();  // 1, 4 and the third kept
    SETXOVERCONNECTION(7);
    SETXOVERSELECTIONS();  // unknown: nothing changes
    EXPECT_EQ(GETXOVERMAXSELECTIONS(), 1);
    XOVER x{};
    GETDLLXOVERSTRUCTURE(&x);
    EXPECT_EQ(x.Selection[0], 1);
    EXPECT_EQ(x.Selection[1], 4);
    SETXOVERMAXSELECTIONS(2);
    EXPECT_EQ(GETXOVERMAXSELECTIONS(), 2);
}

TEST_F(RenderTest, CrossoverBoxSizeFollowsTheZoom) {
    EXPECT_EQ(GETXOVERBOXSIZE(0), 15);
    SETSCREENZOOMVALUE(1, 0.5f);
    EXPECT_EQ(GETXOVERBOXSIZE(1), 8);  // 7.5 rounds to even
    EXPECT_EQ(GETXOVERBOXSIZE(2), 0);
    EXPECT_EQ(GETXOVERBOXSIZE(-1), 0);
}

// --- one kind in a box ---------------------------------------------------------

class CrossoverKinds : public RenderTest {
protected:
    // Kind k in a box of size n at (10 + 24k, 10).
    RUNGCORE_RECT draw(TestBitmap& bitmap, int32_t kind, int32_t n, float zoom) {
        const RUNGCORE_RECT b{10 + 24 * kind, 10, 10 + 24 * kind + n - 1, 10 + n - 1};
        DRAWLARGEXOVER(bitmap.dc, n, kind, &b, kH, kV, kBack, zoom);
        return b;
    }
};

TEST_F(CrossoverKinds, EachKindAtZoomOne) {
    TestBitmap bitmap(160, 36);
    RUNGCORE_RECT b[6];
    for (int32_t k = 0; k <= 5; ++k) b[k] = draw(bitmap, k, 15, 1.0f);
    const auto at = [&](int32_t k, int32_t dx, int32_t dy) { return bitmap.at(b[k].Left + dx, b[k].Top + dy); };
    // Kind 0: both lines in the horizontal colour, ends left out.
    EXPECT_EQ(at(0, 1, 7), kH);
    EXPECT_EQ(at(0, 13, 7), kH);
    EXPECT_EQ(at(0, 7, 1), kH);
    EXPECT_EQ(at(0, 7, 13), kH);
    EXPECT_EQ(at(0, 2, 2), kBack);  // the box is cleared
    // Kind 1: and a filled dot.
    EXPECT_EQ(at(1, 6, 6), kH);
    EXPECT_EQ(at(1, 8, 8), kH);
    EXPECT_EQ(at(1, 10, 10), kBack);
    // Kind 2: the horizontal line rises 4 pixels between L + 3 and L + 11,
    // open from L + 6 to L + 9 where the vertical line passes at L + 7.
    for (int32_t dx : {3, 4, 5, 9, 10, 11}) EXPECT_EQ(at(2, dx, 3), kH) << dx;
    EXPECT_EQ(at(2, 6, 3), kBack);
    EXPECT_EQ(at(2, 7, 3), kV);
    EXPECT_EQ(at(2, 8, 3), kBack);
    EXPECT_EQ(at(2, 7, 7), kV);
    EXPECT_EQ(at(2, 5, 7), kBack);
    EXPECT_EQ(at(2, 12, 7), kH);
    // Kind 3: the vertical line steps 4 pixels to the right.
    for (int32_t dy : {3, 4, 5, 9, 10, 11}) EXPECT_EQ(at(3, 11, dy), kV) << dy;
    EXPECT_EQ(at(3, 11, 7), kH);
    EXPECT_EQ(at(3, 7, 7), kH);
    EXPECT_EQ(at(3, 7, 5), kBack);
    // Kind 4: a background pixel each side of the vertical line.
    EXPECT_EQ(at(4, 6, 7), kBack);
    EXPECT_EQ(at(4, 7, 7), kV);
    EXPECT_EQ(at(4, 8, 7), kBack);
    EXPECT_EQ(at(4, 5, 7), kH);
    // Kind 5: the dot alone, nothing cleared.
    EXPECT_EQ(at(5, 7, 7), kH);
    EXPECT_EQ(at(5, 1, 7), kWhite);
    saveImage(bitmap.image().scaled(160 * 6, 36 * 6), "render_crossover_kinds_100");
}

TEST_F(CrossoverKinds, EachKindAtHalfZoom) {
    TestBitmap bitmap(160, 36);
    RUNGCORE_RECT b[6];
    for (int32_t k = 0; k <= 5; ++k) b[k] = draw(bitmap, k, 8, 0.5f);
    const auto at = [&](int32_t k, int32_t dx, int32_t dy) { return bitmap.at(b[k].Left + dx, b[k].Top + dy); };
    EXPECT_EQ(at(0, 1, 4), kH);
    EXPECT_EQ(at(0, 4, 6), kH);
    EXPECT_EQ(at(2, 4, 4), kV);
    EXPECT_EQ(at(3, 1, 4), kH);
    // The gap stays one pixel wide each side however small the zoom.
    EXPECT_EQ(at(4, 3, 4), kBack);
    EXPECT_EQ(at(4, 4, 4), kV);
    EXPECT_EQ(at(4, 5, 4), kBack);
    EXPECT_EQ(at(5, 4, 4), kH);
    saveImage(bitmap.image().scaled(160 * 6, 36 * 6), "render_crossover_kinds_50");
}

TEST_F(CrossoverKinds, BoxOutlineIsOpenWhereTheLinesPass) {
    TestBitmap bitmap(40, 40);
    const RUNGCORE_RECT b{10, 10, 24, 24};
    DRAWLARGEXOVERBOX(bitmap.dc, 15, &b, 4);
    const int32_t red = colours::palette(4);
    EXPECT_EQ(bitmap.at(10, 10), red);
    EXPECT_EQ(bitmap.at(16, 10), red);
    EXPECT_EQ(bitmap.at(17, 10), kWhite);
    EXPECT_EQ(bitmap.at(18, 10), red);
    EXPECT_EQ(bitmap.at(24, 17), kWhite);
    EXPECT_EQ(bitmap.at(17, 24), kWhite);
    EXPECT_EQ(bitmap.at(10, 17), kWhite);
    EXPECT_EQ(bitmap.at(24, 24), red);
}

// --- the pass over the grid -----------------------------------------------------

class CrossoverPass : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        registerWindow(0, 400, 400);
        // Four lines meet right of horizontal cell (2, 1, 2).
        placeCell(2, 1, 2, -1);
        placeCell(2, 1, 3, -1);
        placeCell(2, 0, 3, -1);
        placeCell(3, 0, 3, -1);
        SETGLBDISPLAYGRIDLAYER(1);
    }

    void styles(int32_t connection, int32_t noConnection) {
        SETXOVERCONNECTION(connection);
        SETXOVERNOCONNECTION(noConnection);
        SETXOVERSELECTIONS();
    }

    RUNGCORE_RECT crossing(int32_t rung = 2, int32_t col = 2) {
        const SYMBOLSIZE s = symbolSize();
        const RUNGCORE_RECT symbol = box(rung, 1, col);
        RUNGCORE_RECT b{};
        GETXOVERXYFROMSYMXY(&s, GETXOVERBOXSIZE(0), &symbol, &b);
        return b;
    }

    void drawPass(int32_t firstRung = 1, int32_t lastRung = 4, int32_t showBoxes = 0) {
        buffer().image().fill(Qt::white);
        const RUNGCORE_RECT all{0, 0, 400, 400};
        DISPLAYDRAWXOVERS(buffer().dc, 0, firstRung, lastRung, 1, 4, 0, 0, showBoxes, &all, 0);
    }

    int32_t centre(int32_t dx = 0, int32_t dy = 0) {
        const RUNGCORE_RECT b = crossing();
        return buffer().at(b.Left + 7 + dx, b.Top + 7 + dy);
    }
};

TEST_F(CrossoverPass, DotOrGapByTheMarkOfTheGridPoint) {
    styles(1, 1);
    drawPass();
    EXPECT_EQ(centre(-1, -1), colours::kLine);  // entry 0: a dot
    SETLADXOVER(2, 2, 1);
    drawPass();
    EXPECT_EQ(centre(-1, 0), colours::kBackground);  // entry 1: the gap
    EXPECT_EQ(centre(0, 0), colours::kLine);
    EXPECT_EQ(centre(-1, -1), colours::kBackground);
    saveImage(buffer().image(), "render_crossover_pass_gap");
}

TEST_F(CrossoverPass, PlainKindDrawsNothing) {
    styles(0, 0);
    drawPass();
    EXPECT_EQ(countColour(buffer().image(), colours::kLine), 0);
    SETLADXOVER(2, 2, 2);  // kind 3, the vertical line jogs
    drawPass();
    EXPECT_EQ(centre(4, -3), colours::kLine);
}

TEST_F(CrossoverPass, JunctionDotOnlyInTheDotStyle) {
    SETLADINDEXRBLINE(3, 0, 3, 0);
    SETLADINDEXLTLINE(3, 0, 3, 0);
    ASSERT_EQ(CELLINTERSECTRB(2, 1, 2), 3);
    styles(0, 0);
    drawPass();
    EXPECT_EQ(centre(-1, -1), kWhite);
    styles(1, 0);
    drawPass();
    EXPECT_EQ(centre(-1, -1), colours::kLine);
}

TEST_F(CrossoverPass, LeftRailJunctionIsComputedNotRead) {
    // Column 1's left line meets the rail and the vertical cells above and
    // below it: three lines at the rail.
    placeCell(2, 1, 1, -1);
    placeCell(2, 0, 1, -1, 0, 1);
    placeCell(3, 0, 1, -1, 1, 0);
    ASSERT_EQ(CELLINTERSECTLT(2, 1, 1), 3);
    styles(1, 0);
    drawPass();
    const SYMBOLSIZE s = symbolSize();
    const RUNGCORE_RECT symbol = box(2, 1, 0);
    RUNGCORE_RECT b{};
    GETXOVERXYFROMSYMXY(&s, 15, &symbol, &b);
    EXPECT_EQ(buffer().at(b.Left + 6, b.Top + 6), colours::kLine);
}

TEST_F(CrossoverPass, BoxOutlinesOnlyWhileEditingAtCrossings) {
    styles(0, 0);
    drawPass(1, 4, 1);
    const RUNGCORE_RECT b = crossing();
    EXPECT_EQ(buffer().at(b.Left, b.Top), colours::palette(4));
    SETGLBPOWERSWITCH(1);
    drawPass(1, 4, 1);
    EXPECT_EQ(buffer().at(b.Left, b.Top), kWhite);
}

TEST_F(CrossoverPass, MarksTwoRungsBeyondTheRangeAreDrawn) {
    styles(1, 1);
    drawPass(4, 6);
    EXPECT_EQ(centre(-1, -1), colours::kLine);
    drawPass(5, 6);
    EXPECT_EQ(centre(-1, -1), kWhite);
}

TEST_F(CrossoverPass, RunningJogShowsEachLineInItsFlowColour) {
    POWERPOINT points[3]{};
    SIZEPOWERPOINTARRAY(2);
    points[1].ColorIndex = 9;
    points[2].ColorIndex = 10;
    SETPOWERPOINTSTRUCTURE(1, &points[1]);
    SETPOWERPOINTSTRUCTURE(2, &points[2]);
    RESETFLOWMAPTESTARRAY();
    int32_t r = 0, c = 0;
    LADDERTOMAPPOS(9, 2, 0, 2, &r, &c);
    SETFLOWMAPTESTS(r, c - 1, 1 << 1);  // left of the crossing: power point 1
    SETFLOWMAPTESTS(r - 1, c, 1 << 2);  // above it: power point 2
    SETGLBPOWERSWITCH(1);
    styles(0, 0);
    SETLADXOVER(2, 2, 1);  // kind 2, the horizontal line jogs
    drawPass();
    EXPECT_EQ(centre(-4, -4), colours::palette(9));
    EXPECT_EQ(centre(0, 0), colours::palette(10));
    styles(1, 0);
    SETLADXOVER(2, 2, 0);  // the dot: all in the horizontal line's colour
    drawPass();
    EXPECT_EQ(centre(-1, -1), colours::palette(9));
    EXPECT_EQ(centre(0, -5), colours::palette(9));
}

}  // namespace

namespace {

// The pass copies marks it has drawn before; the pixels are those of each
// grid point drawn on its own.
TEST_F(RenderTest, RecordedMarksMatchMarksDrawnOneByOne) {
    setDiagram(12, 12);
    for (int32_t r = 1; r <= 12; ++r)
        for (int32_t c = 1; c <= 12; ++c)
            for (int32_t l = 0; l <= 1; ++l) placeCell(r, l, c, -1);
    SETXOVERCONNECTION(1);
    SETXOVERNOCONNECTION(0);
    SETXOVERSELECTIONS();
    for (int32_t r = 1; r <= 12; ++r)
        for (int32_t c = 1; c <= 12; ++c) SETLADXOVER(r, c, (r * 5 + c) % 3);
    for (const float zoom : {1.0f, 0.5f, 0.3f}) {
        SETSCREENZOOMVALUE(0, zoom);
        TestBitmap pass(700, 700), single(700, 700);
        const RUNGCORE_RECT clip{3, 5, 650, 640};
        DISPLAYDRAWXOVERS(pass.dc, 0, 1, 12, 1, 12, 7, 3, 1, &clip, 0);
        for (int32_t r = 1; r <= 12; ++r)
            for (int32_t c = 1; c <= 12; ++c) DRAWCELLXOVERS(single.dc, 0, r, c, 7, 3, 1, &clip, 0);
        EXPECT_GT(countColour(pass.image(), colours::kLine), 100) << zoom;
        EXPECT_TRUE(pass.image() == single.image()) << zoom;
    }
}

}  // namespace
