/*
 * Checks the arithmetic that turns a cell's rung, layer and column into pixel rectangles for its
 * symbol, connecting lines and text boxes, and the visibility tests built on those rectangles.
 * Layer 1 cells lie horizontally and layer 0 cells vertically, and lines of neighbouring cells
 * meet on a shared grid pixel. Rectangles are inclusive: Right and Bottom are the last pixels of a
 * box. Some functions take their sizes and formats as arguments; others read text formats, grid
 * lines or test spots from tables the engine shares, so their tests fill those tables first.
 */
#include "tests/engine/render/render_fixture.h"
#include "tests/support/byte_builder.h"
#include "tests/support/temp_folder.h"

using namespace qv::test;

namespace {

class CellGeometry : public RenderTest {};

TEST_F(CellGeometry, SymbolBoxesAtFullSize) {
    EXPECT_EQ(display().CellSizeX, 51);
    EXPECT_EQ(display().LeftMargin, 95);
    struct Case {
        int32_t rung, layer, col;
        RUNGCORE_RECT box;
    };
    // Columns and rungs are 50 pixels apart; across, that is one less than CellSizeX, so adjacent
    // cells share an edge pixel. Layer 1 sits 25 pixels right of and below layer 0: (3, 1, 4)
    // starts at x 95 + 3 * 50 + 25 = 270 and y 105 + 2 * 50 + 25 = 230.
    const Case cases[] = {
        {1, 0, 1, {95, 105, 125, 135}},
        {1, 1, 1, {120, 130, 150, 160}},
        {2, 0, 2, {145, 155, 175, 185}},
        {3, 1, 4, {270, 230, 300, 260}},
    };
    const DISPLAY d = display();
    const SYMBOLSIZE s = symbolSize();
    for (const Case& c : cases) {
        EXPECT_EQ(box(c.rung, c.layer, c.col), c.box) << c.rung << "," << c.layer << "," << c.col;
        EXPECT_EQ(GETSYMBOLLC(&d, &s, c.col, c.layer), c.box.Left);
        EXPECT_EQ(GETSYMBOLRC(&d, &s, c.col, c.layer), c.box.Right);
        EXPECT_EQ(GETSYMBOLUR(&d, &s, c.rung, c.layer), c.box.Top);
        EXPECT_EQ(GETSYMBOLLR(&d, &s, c.rung, c.layer), c.box.Bottom);
    }
    RUNGCORE_RECT scrolled{};
    // The scroll position is subtracted: 120 - 20 and 130 - 30 both give 100.
    GETSYMBOLBOXXY(&d, &s, 1, 1, 1, &scrolled, 20, 30);
    EXPECT_EQ(scrolled, (RUNGCORE_RECT{100, 100, 130, 130}));
}

TEST_F(CellGeometry, LinesAndCrossoverBoxFromASymbolBox) {
    const SYMBOLSIZE s = symbolSize();
    const RUNGCORE_RECT h = box(1, 1, 1);
    struct Case {
        int32_t layer, rb, half;
        RUNGCORE_RECT symbol, line;
    };
    // A line starts one pixel outside the symbol box and is ten pixels long. The half width is
    // added on both sides of the centre, so 2 makes a horizontal line five pixels thick, y 143 to
    // 147 around 145.
    const Case cases[] = {
        {1, 1, 0, h, {151, 145, 160, 145}},  // ends on column line 2, the centre of (2, 0, 2)
        {1, 0, 0, h, {110, 145, 119, 145}},
        {1, 1, 2, h, {151, 143, 160, 147}},
        {0, 0, 0, {95, 105, 125, 135}, {110, 95, 110, 104}},
        {0, 1, 2, {95, 105, 125, 135}, {108, 136, 112, 145}},
    };
    for (const Case& c : cases) {
        RUNGCORE_RECT line{};
        GETLINEXYFROMSYMXY(&s, c.layer, c.rb, &c.symbol, &line, c.half);
        EXPECT_EQ(line, c.line);
    }
    EXPECT_EQ(box(2, 0, 2).Left + s.CenterOfs, 160);
    RUNGCORE_RECT crossover{};
    // The 15 is the side of the box, centred on the right line's end (160, 145): 160 - 7 to 160 +
    // 7.
    GETXOVERXYFROMSYMXY(&s, 15, &h, &crossover);
    EXPECT_EQ(crossover, (RUNGCORE_RECT{153, 138, 167, 152}));
}

TEST_F(CellGeometry, TextBoxesFromTheFormats) {
    FONTOPTIONS f{};
    // Each slot gets its own numbers, so reading a wrong slot gives a wrong box.
    for (int i = 0; i < 4; ++i) {
        f.BoxLCofs[i] = 10 * i - 5;
        f.BoxURofs[i] = -3 * i;
        f.BoxWidth[i] = 20 + i;
        f.BoxHeight[i] = 8;
    }
    const RUNGCORE_RECT symbol{100, 200, 130, 230};
    RUNGCORE_RECT out{};
    // Descriptions have one slot per layer. Labels have two, 2 * layer for the left or top end and
    // one more for the right or bottom end.
    const struct {
        void (*get)(const FONTOPTIONS*, int32_t, const RUNGCORE_RECT*, RUNGCORE_RECT*);
        int32_t layer, k;
    } cases[] = {{GETDESCBOXXYFROMSYMXY, 0, 0}, {GETDESCBOXXYFROMSYMXY, 1, 1},
                 {GETLTBOXIDXYFROMSYMXY, 0, 0}, {GETLTBOXIDXYFROMSYMXY, 1, 2},
                 {GETRBBOXIDXYFROMSYMXY, 0, 1}, {GETRBBOXIDXYFROMSYMXY, 1, 3}};
    for (const auto& c : cases) {
        c.get(&f, c.layer, &symbol, &out);
        // For slot 3 this is x 125 to 147 and y 191 to 198; the - 1 and the 7 come from the
        // inclusive edges.
        const RUNGCORE_RECT expected{100 + 10 * c.k - 5, 200 - 3 * c.k, 100 + 10 * c.k - 5 + 20 + c.k - 1,
                                     200 - 3 * c.k + 7};
        EXPECT_EQ(out, expected) << c.k;
    }
}

TEST_F(CellGeometry, BoxesUseTheWindowRuleLinesTheInclusiveOne) {
    const DISPLAY d = display();
    const SYMBOLSIZE s = symbolSize();
    FONTOPTIONS f{};
    f.BoxLCofs[0] = 40;
    f.BoxURofs[0] = 0;
    f.BoxWidth[0] = 20;
    f.BoxHeight[0] = 10;  // description box of (1, 0, 1): x 135..154, y 105..114
    RUNGCORE_RECT out{};
    // A clip that starts on the box's last column does not count as meeting it, while one column
    // earlier does. The box is filled in even when the answer is 0.
    const RUNGCORE_RECT onlyLastColumn{154, 0, 300, 300};
    EXPECT_EQ(ISDESCBOXAREAVISIBLE(&f, &d, &s, 1, 0, 1, 0, 0, &onlyLastColumn, &out), 0);
    EXPECT_EQ(out, (RUNGCORE_RECT{135, 105, 154, 114}));
    const RUNGCORE_RECT twoColumns{153, 0, 300, 300};
    EXPECT_EQ(ISDESCBOXAREAVISIBLE(&f, &d, &s, 1, 0, 1, 0, 0, &twoColumns, &out), -1);
    // The right line of (1, 1, 1) ends at x 160: a clip starting there sees it.
    const RUNGCORE_RECT lastPixel{160, 0, 300, 300};
    const RUNGCORE_RECT symbol = box(1, 1, 1);
    EXPECT_EQ(ISRBCONNECTINGLINEVISIBLE(&s, 1, &lastPixel, &symbol, &out), -1);
    EXPECT_EQ(ISLTCONNECTINGLINEVISIBLE(&s, 1, &lastPixel, &symbol, &out), 0);
    const RUNGCORE_RECT symbolEdge{150, 0, 300, 300};
    EXPECT_EQ(ISSYMBOLAREAVISIBLE(&d, &s, 1, 1, 1, 0, 0, &symbolEdge, &out), 0);
    // The symbol misses this clip, but the right line at x 151 to 160 lies in it, and one visible
    // part is enough for the cell.
    EXPECT_EQ(ISCELLVISIBLE(0, &d, &s, 1, 1, 1, 0, 0, &symbolEdge), -1);
}

TEST_F(CellGeometry, WholeCellsOnlyInWindowsZeroAndOne) {
    // Ten-pixel boxes at offset zero lie within the symbol, so only the symbol and its lines
    // decide the result.
    FONTOPTIONS inside{};
    for (int i = 0; i < 4; ++i) inside.BoxWidth[i] = inside.BoxHeight[i] = 10;
    SETDLLDESCRIPTIONSTRUCTURE(0, &inside);
    SETDLLWIREIDSTRUCTURE(0, &inside);
    SETDLLTERMINALIDSTRUCTURE(0, &inside);
    const DISPLAY d = display();
    const SYMBOLSIZE s = symbolSize();
    const RUNGCORE_RECT everything{0, 0, 2000, 2000};
    EXPECT_EQ(ISENTIRECELLVISIBLE(0, &d, &s, 2, 1, 2, 0, 0, &everything), 1);
    EXPECT_EQ(ISENTIRECELLVISIBLE(2, &d, &s, 2, 1, 2, 0, 0, &everything), 0);
    // The clip ends exactly on the last pixel of the right line, which still counts as whole.
    const RUNGCORE_RECT half{0, 0, 160, 2000};
    EXPECT_EQ(ISENTIRECELLVISIBLE(0, &d, &s, 1, 1, 1, 0, 0, &half), 1);
    const RUNGCORE_RECT cut{0, 0, 145, 2000};  // the right line lies beyond it
    EXPECT_EQ(ISENTIRECELLVISIBLE(0, &d, &s, 1, 1, 1, 0, 0, &cut), 0);
    // Text boxes that do not exist (zero size) never meet a clip.
    const FONTOPTIONS none{};
    // Descriptions and terminal ids keep their boxes; one kind without a box is enough to fail the
    // test for a whole cell.
    SETDLLWIREIDSTRUCTURE(0, &none);
    EXPECT_EQ(ISENTIRECELLVISIBLE(0, &d, &s, 2, 1, 2, 0, 0, &everything), 0);
    const RUNGCORE_RECT far{1000, 1000, 1100, 1100};
    EXPECT_EQ(ISCELLVISIBLE(0, &d, &s, 1, 1, 1, 0, 0, &far), 0);
}

TEST_F(CellGeometry, LinesMeetingAtCellEnds) {
    setDiagram(4, 4);
    auto line = [](int32_t r, int32_t l, int32_t c, int32_t lt, int32_t rb) {
        SETLADINDEXLTLINE(r, l, c, lt);
        SETLADINDEXRBLINE(r, l, c, rb);
    };
    // A crossing at the right end of (2, 1, 2): grid point (2, 3).
    line(2, 1, 2, 0, 1);
    line(2, 1, 3, 1, 0);
    line(2, 0, 3, 0, 1);
    line(3, 0, 3, 1, 0);
    // The right line of (2, 1, 2), the left line of (2, 1, 3), the bottom line of (2, 0, 3) and
    // the top line of (3, 0, 3) end at this point. The count is the same from whichever cell it is
    // asked.
    EXPECT_EQ(CELLINTERSECTRB(2, 1, 2), 4);
    EXPECT_EQ(CELLINTERSECTLT(2, 1, 3), 4);
    EXPECT_EQ(CELLINTERSECTRB(2, 0, 3), 4);
    line(3, 0, 3, 0x09, 0);  // shortened at its end: no longer counts
    EXPECT_EQ(CELLINTERSECTRB(2, 1, 2), 3);
    // Only the cell's own top line at the top of the grid.
    line(1, 0, 2, 1, 0);
    line(1, 1, 1, 1, 1);
    // The right line of (1, 1, 1) ends at the lower end of (1, 0, 2), so it must not be counted at
    // the top.
    EXPECT_EQ(CELLINTERSECTLT(1, 0, 2), 1);
    // Only its own right line in the last column.
    line(1, 1, 4, 0, 1);
    line(1, 0, 4, 1, 1);
    // The lines of (1, 0, 4) belong to the left end of (1, 1, 4), not to its right end.
    EXPECT_EQ(CELLINTERSECTRB(1, 1, 4), 1);
    EXPECT_EQ(CELLINTERSECTRB(4, 1, 4), 0);
}

TEST_F(CellGeometry, RoomOfHorizontalCellTexts) {
    EXPECT_EQ(GETHORIZONTALCELLUPPERHEIGHT(0), 15);
    EXPECT_EQ(GETHORIZONTALCELLLOWERHEIGHT(0), 15);
    FONTOPTIONS terminal{}, wire{}, description{};
    terminal.BoxURofs[2] = -12;
    description.BoxURofs[1] = -20;
    wire.BoxURofs[3] = 25;
    wire.BoxHeight[3] = 15;
    SETDLLTERMINALIDSTRUCTURE(0, &terminal);
    SETDLLDESCRIPTIONSTRUCTURE(0, &description);
    SETDLLWIREIDSTRUCTURE(0, &wire);
    // The highest box decides: the description reaches 20 above the symbol, 15 + 20 = 35 from its
    // centre, against 27 for the terminal id.
    EXPECT_EQ(GETHORIZONTALCELLUPPERHEIGHT(0), 35);
    // The wire id's last row is 25 + 15 - 1 = 39 below the symbol's top, which is 24 below its
    // centre.
    EXPECT_EQ(GETHORIZONTALCELLLOWERHEIGHT(0), 24);
    EXPECT_EQ(GETHORIZONTALCELLUPPERHEIGHT(1), 15);
}

TEST_F(CellGeometry, TestSpotsOfPresentConnectionsOnly) {
    // A global data file with test spots for windows 0..0, layers 0..1.
    ByteBuilder file;
    file.addF32(1.0f).addI32(0).addI32(1).addI32(6);
    for (int layer = 0; layer < 2; ++layer)
        for (int spot = 1; spot <= 6; ++spot) file.addI16(static_cast<int16_t>(spot * 5)).addI16(static_cast<int16_t>(layer * 3 + 1));
    file.addI32(0).addZeros(49).addI32(0).addI16(0).addI32(0).addZeros(24).addF32(12345.54321f);
    TempFolder folder;
    writeBytes(folder.file("TQXXYDLL.DAT"), file.str());
    ASSERT_EQ(LOADDLLDATAFILE(folder.file("TQXXYDLL.DAT").c_str()), 1);

    LADINDEX_PACKED cell{};
    TESTSPOT spots[6];
    // The marker -1 shows which spots were left unwritten.
    for (TESTSPOT& s : spots) s = {-1, -1, 7};
    const RUNGCORE_RECT symbol{100, 200, 130, 230};
    GETSYMBOLTESTSPOTS(0, 1, &symbol, &cell, spots, 1.0f);
    for (const TESTSPOT& s : spots) EXPECT_EQ(s.X, -1);
    // The two stub bits select spots 0 and 3, and the right line selects spot 5.
    cell.LineShortBits = 0x01 | 0x40;
    cell.RbLine = 1;
    GETSYMBOLTESTSPOTS(0, 1, &symbol, &cell, spots, 0.5f);
    EXPECT_EQ(spots[0].X, 102);  // 100 + 2.5, halves to even
    EXPECT_EQ(spots[0].Y, 202);
    EXPECT_EQ(spots[1].X, -1);
    // The fourth spot has x 4 * 5 = 20 in the file, halved by the zoom to 10.
    EXPECT_EQ(spots[3].X, 110);
    EXPECT_EQ(spots[5].X, 115);
    EXPECT_EQ(spots[4].X, -1);
    EXPECT_EQ(spots[5].ColorIndex, 7);
}

}  // namespace
