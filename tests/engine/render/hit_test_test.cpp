/*
 * Checks what lies under the mouse: the kind of part, its cell and its rectangle, and the
 * conversions between coordinates and rungs, columns or power points. The fixture builds a small
 * diagram with power points, a symbol and a crossing, then stores the visible range that the hit
 * search depends on. Most hit checks move the host's cursor and ask for the hot area, once as in
 * editing and sometimes again with the power argument set to 1. The remaining tests call the
 * conversion functions directly, without the cursor.
 */
#include "tests/engine/render/render_fixture.h"

using namespace qv::test;

namespace {

class HitTest : public RenderTest {
protected:
    // The power point array gets its size before entries are stored, and the range is computed
    // once the cells are in place. No screen is drawn here, so nothing else would store that
    // range.
    void SetUp() override {
        RenderTest::SetUp();
        registerWindow(0, 600, 420);
        loadSymbol(8, 10, 24, {step(3, 0, 0, 30, 30)});
        // Power points: a supply at (1, 1, 1), a transformer secondary at (2, 1, 1).
        SIZEPOWERPOINTARRAY(6);
        POWERPOINT supply{};
        supply.PowerType = 1;
        supply.Rung = 1, supply.Layer = 1, supply.Col = 1;
        SETPOWERPOINTSTRUCTURE(1, &supply);
        POWERPOINT secondary{};
        secondary.PowerType = 4;
        secondary.Rung = 2, secondary.Layer = 1, secondary.Col = 1;
        SETPOWERPOINTSTRUCTURE(5, &secondary);
        // Three symbol values that lead to three different parts below: 1 in the supply's cell, -2
        // in the transformer's and the loaded symbol 8 in (1, 1, 2).
        placeCell(1, 1, 1, 1);
        placeCell(2, 1, 1, -2);
        placeCell(1, 1, 2, 8);
        // A four-way crossing at the right end of (3, 1, 2).
        placeCell(3, 1, 2, 8, 0, 1);
        // Together with the cell before it, each of these lines adds one arm, so four line ends
        // meet at one point. CELLINTERSECTRB counts them as 4 further down.
        placeCell(3, 1, 3, 0, 1, 0);
        placeCell(3, 0, 3, 0, 0, 1);
        placeCell(4, 0, 3, 0, 1, 0);
        const RUNGCORE_RECT whole{0, 0, 600, 420};
        DISPLAYSTARTSTOP range{};
        GETDISPLAYSTARTEND(0, 0, 0, 0, &whole, &range, 1.0f);
        SETDISPLAYSTARTSTOPSTRUCTURE(0, &range);
    }

    struct Result {
        int32_t part, rung, layer, col;
        RUNGCORE_RECT rect;
    };
    // Asks for the hot area at a point of window 0, whose handle is 1000. The outputs start at -1,
    // so a value the call fails to write stands out, and the returned part must equal the one
    // written through the pointer.
    Result hitAt(int32_t x, int32_t y, int32_t power = 0) {
        host.setCursor(x, y);
        Result r{-1, -1, -1, -1, {-1, -1, -1, -1}};
        const int32_t part = GETHOTAREA(1000, 0, power, &r.rung, &r.layer, &r.col, &r.part, &r.rect, 0, 0);
        EXPECT_EQ(part, r.part);
        return r;
    }
    // The centre is returned in Left and Top; the other two fields are just filler.
    static RUNGCORE_RECT centre(const RUNGCORE_RECT& b) { return {(b.Left + b.Right) / 2, (b.Top + b.Bottom) / 2, 0, 0}; }
};

// The supply's cell answers 10, the transformer secondary's 11 and others 1, including (1, 0, 3)
// and (5, 1, 5), where the fixture places nothing. The rectangle returned is the full symbol box.
TEST_F(HitTest, SymbolBoxesByWhatTheCellHolds) {
    const struct {
        int32_t rung, layer, col, part;
    } cases[] = {{1, 1, 1, 10}, {2, 1, 1, 11}, {1, 1, 2, 1}, {1, 0, 3, 1}, {5, 1, 5, 1}};
    for (const auto& c : cases) {
        const RUNGCORE_RECT b = box(c.rung, c.layer, c.col);
        const RUNGCORE_RECT p = centre(b);
        const Result r = hitAt(p.Left, p.Top);
        EXPECT_EQ(r.part, c.part) << c.rung << "," << c.layer << "," << c.col;
        EXPECT_EQ(r.rung, c.rung);
        EXPECT_EQ(r.layer, c.layer);
        EXPECT_EQ(r.col, c.col);
        EXPECT_EQ(r.rect, b);
        EXPECT_EQ(hitAt(p.Left, p.Top, 1).part, c.part);  // symbol boxes stay hot while running
    }
}

// The description box needs three things to be hot: outlines switched on, power 0 and a
// description pointer other than -1. Its rectangle holds the last pixel, not one past it: width 31
// gives Left + 30, and height 12 from Top - 14 gives Top - 3.
TEST_F(HitTest, TextBoxesOnlyWithOutlinesWhileEditing) {
    FONTOPTIONS description{};
    description.BoxLCofs[1] = 0;
    description.BoxURofs[1] = -14;
    description.BoxWidth[1] = 31;
    description.BoxHeight[1] = 12;
    SETDLLDESCRIPTIONSTRUCTURE(0, &description);
    const RUNGCORE_RECT b = box(1, 1, 2);
    EXPECT_EQ(hitAt(b.Left + 15, b.Top - 5).part, 0);
    SETGLBDISPLAYOUTLINES();
    const Result r = hitAt(b.Left + 15, b.Top - 5);
    EXPECT_EQ(r.part, 2);
    EXPECT_EQ(r.rect, (RUNGCORE_RECT{b.Left, b.Top - 14, b.Left + 30, b.Top - 3}));
    EXPECT_EQ(hitAt(b.Left + 15, b.Top - 5, 1).part, 0);
    SETLADINDEXDESCRIPTIONPTR(1, 1, 2, -1);  // no description box
    EXPECT_EQ(hitAt(b.Left + 15, b.Top - 5).part, 0);
}

TEST_F(HitTest, OverlappingTextBoxesBelongToTheBoxDrawnOnTop) {
    // A vertical line cell beside the symbol of (1, 1, 2) whose description
    // box lies where the symbol's is: the screen draws layer 1 last.
    placeCell(1, 0, 2, -1);
    const RUNGCORE_RECT vertical = box(1, 0, 2), b = box(1, 1, 2);
    FONTOPTIONS description{};
    description.BoxLCofs[1] = 0;
    description.BoxURofs[1] = -14;
    description.BoxWidth[1] = 31;
    description.BoxHeight[1] = 12;
    // Cancels the distance between the two cells, so the line cell's description box falls exactly
    // on the symbol's and only the search order can decide.
    description.BoxLCofs[0] = b.Left - vertical.Left;
    description.BoxURofs[0] = b.Top - vertical.Top - 14;
    description.BoxWidth[0] = 31;
    description.BoxHeight[0] = 12;
    SETDLLDESCRIPTIONSTRUCTURE(0, &description);
    SETGLBDISPLAYOUTLINES();
    const Result r = hitAt(b.Left + 15, b.Top - 5);
    EXPECT_EQ(r.part, 2);
    EXPECT_EQ(r.rung, 1);
    EXPECT_EQ(r.layer, 1) << "the symbol's own box, not the line cell's under it";
    EXPECT_EQ(r.col, 2);
    EXPECT_EQ(r.rect, (RUNGCORE_RECT{b.Left, b.Top - 14, b.Left + 30, b.Top - 3}));
    SETLADINDEXDESCRIPTIONPTR(1, 1, 2, -1);  // the symbol without a box: the line cell's is on top
    const Result under = hitAt(b.Left + 15, b.Top - 5);
    EXPECT_EQ(under.part, 2);
    EXPECT_EQ(under.layer, 0);
    EXPECT_EQ(under.col, 2);
}

// The line left of a symbol is part 7 and the line right of it part 8, both cold while running.
// The crossing's box reaches 7 pixels each way from (210, 245) and wins over the line beneath it:
// x 202 is still line, x 205 already crossing.
TEST_F(HitTest, LinesAndCrossingsWhileEditingOnly) {
    const RUNGCORE_RECT b = box(1, 1, 2);
    EXPECT_EQ(hitAt(b.Left - 3, b.Top + 16).part, 7);
    EXPECT_EQ(hitAt(b.Right + 3, b.Top + 14).part, 8);
    EXPECT_EQ(hitAt(b.Left - 3, b.Top + 16, 1).part, 0);
    // The crossing at the right end of (3, 1, 2): box (203, 238)-(217, 252).
    const Result crossing = hitAt(210, 245);
    EXPECT_EQ(crossing.part, 9);
    EXPECT_EQ(crossing.rect, (RUNGCORE_RECT{203, 238, 217, 252}));
    EXPECT_EQ(hitAt(202, 245).part, 8);
    EXPECT_EQ(hitAt(205, 245).part, 9);  // the line's last half box belongs to the crossing
}

TEST_F(HitTest, VerticalCellsHaveNoCrossoverBox) {
    // (3, 0, 3) ends at the same crossing at its bottom; where a box of its
    // own would lie nothing is hot.
    EXPECT_EQ(CELLINTERSECTRB(3, 0, 3), 4);
    EXPECT_EQ(hitAt(235, 220).part, 0);
}

// A miss must overwrite all the outputs, since hitAt starts them at -1.
TEST_F(HitTest, NothingHitGivesZerosAndAnEmptyRectangle) {
    const Result r = hitAt(590, 5);
    EXPECT_EQ(r.part, 0);
    EXPECT_EQ(r.rung, 0);
    EXPECT_EQ(r.col, 0);
    EXPECT_EQ(r.rect, (RUNGCORE_RECT{0, 0, 0, 0}));
    // An end of -1 makes the stored range empty. The cell at the probed point is still there, but
    // the search no longer reaches it.
    DISPLAYSTARTSTOP none{};
    none.RungEnd = -1;
    none.ColEnd = -1;
    SETDISPLAYSTARTSTOPSTRUCTURE(0, &none);
    const RUNGCORE_RECT p = centre(box(1, 1, 2));
    EXPECT_EQ(hitAt(p.Left, p.Top).part, 0);
}

// The two directions differ at their start: y 0 is still rung 0, layer 1, while x 0 already
// belongs to column 1, layer 0. Past the far end both stay on the last cell, rung 10 or column 8,
// in layer 1.
TEST_F(HitTest, RungAndColumnUnderACoordinate) {
    const struct {
        int32_t y, rung, layer;
    } rungs[] = {{0, 0, 1},  {-10, 0, 1}, {-120, 0, 1}, {10, 1, 0},  {40, 1, 1},
                 {50, 1, 1}, {60, 2, 0},  {100, 2, 1},  {5000, 10, 1}};
    for (const auto& c : rungs) {
        int32_t layer = -1;
        EXPECT_EQ(GETRUNGNUMBERFROMY(0, c.y, &layer), c.rung) << c.y;
        EXPECT_EQ(layer, c.layer) << c.y;
    }
    const struct {
        int32_t x, col, layer;
    } cols[] = {{-5, 0, 0}, {0, 1, 0},  {31, 1, 0},  {32, 1, 1},
                {115, 2, 1}, {120, 3, 0}, {140, 3, 1}, {9000, 8, 1}};
    for (const auto& c : cols) {
        int32_t layer = -1;
        EXPECT_EQ(GETCOLNUMBERFROMX(0, c.x, &layer), c.col) << c.x;
        EXPECT_EQ(layer, c.layer) << c.x;
    }
}

TEST_F(HitTest, CentredViewOfTheUnzoomedDiagram) {
    SETDISPLAYSTRUCTURE(0, 1);
    const RUNGCORE_RECT view{0, 0, 200, 100};
    struct Out {
        int32_t firstCol, firstRung, lastCol, lastRung, x, y, xOverflow, yOverflow;
    };
    auto position = [&](RUNGCORE_POINT p) {
        // 99 is none of the expected results, so an output left unwritten shows up.
        Out o{99, 99, 99, 99, 99, 99, 99, 99};
        GETDIAGRAMPOSITIONINFOFROMPOINT(0, &p, &view, 10, 10, &o.firstCol, &o.firstRung, &o.lastCol,
                                        &o.lastRung, &o.x, &o.y, &o.xOverflow, &o.yOverflow);
        return o;
    };
    // The 200 x 100 view is centred on the point: 300 - 100 = 200 across and 200 - 50 = 150 down.
    Out o = position({300, 200});
    EXPECT_EQ(o.firstCol, 5);
    EXPECT_EQ(o.lastCol, 7);
    EXPECT_EQ(o.firstRung, 3);
    EXPECT_EQ(o.lastRung, 5);
    EXPECT_EQ(o.x, 200);
    EXPECT_EQ(o.y, 150);
    EXPECT_EQ(o.xOverflow, 0);  // written even when nothing was limited
    EXPECT_EQ(o.yOverflow, 0);
    // Centring would start the view at 590 - 100 = 490, but it is held at 396 and the missing 94
    // is reported as overflow. Down, 380 - 50 = 330 fits, so that overflow stays 0.
    o = position({590, 380});
    EXPECT_EQ(o.lastCol, 8);
    EXPECT_EQ(o.x, 396);
    EXPECT_EQ(o.xOverflow, 94);
    EXPECT_EQ(o.y, 330);
    EXPECT_EQ(o.yOverflow, 0);
}

TEST_F(HitTest, PositionQueriesOfTheEditingModel) {
    int32_t index = 0, set = 9, place = 9;
    GETPOWERPOINTNUMBER(2, 1, 1, &index, &set, &place);
    // Index 5 as set 2, place 2 agrees with groups of three counted from 1, where 4 to 6 form the
    // second set.
    EXPECT_EQ(index, 5);
    EXPECT_EQ(set, 2);
    EXPECT_EQ(place, 2);
    index = 0;
    // No power point sits in this cell, so set and place must be cleared from the 2 left by the
    // call before.
    GETPOWERPOINTNUMBER(7, 1, 7, &index, &set, &place);
    EXPECT_EQ(index, 0);
    EXPECT_EQ(set, 0);
    EXPECT_EQ(place, 0);
    EXPECT_EQ(ISCELLPOWERPOINT(1, 1, 1), 1);
    EXPECT_EQ(ISCELLXFMR(1, 1, 1), 0);
    // The answer is the power point's index, not a plain yes.
    EXPECT_EQ(ISCELLXFMR(2, 1, 1), 5);
    int32_t layer = -1;
    EXPECT_EQ(GETRUNGFROMY(0, 140, 0, &layer), 2);  // (140 + 95 - 95) div 50
    EXPECT_EQ(layer, 1);                            // inside (2, 1, 1)'s box grown by 2
    EXPECT_EQ(GETRUNGFROMY(0, 170, 0, &layer), 3);
    EXPECT_EQ(layer, 1);  // outside both boxes, nearer the horizontal one's top
    EXPECT_EQ(GETCOLUMNFROMX(0, 260, 0, &layer), 5);
    EXPECT_EQ(layer, 1);
}

}  // namespace
