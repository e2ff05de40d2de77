/*
 * Tests the drawing of transformers, which span three neighbouring cells and put lines, jumpers
 * and labels outside the middle one. place() stores one transformer and its cells, then drawAll()
 * or a single drawing call paints the window's buffer, and the tests probe pixels at offsets from
 * the middle cell's box. Those literal offsets hold at zoom one; where a test changes the zoom, it
 * sets it before reading sizes and boxes.
 */
#include <cstring>

#include "tests/engine/render/render_fixture.h"

using namespace qv::test;

namespace {

constexpr int32_t kWhite = 0xFFFFFF;

class Transformers : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        registerWindow(0, 420, 420);
        SETGLBDISPLAYGRIDLAYER(1);
        // Two windings and a core, drawn in the middle cell.
        loadSymbol(8, 16, 40,
                   {step(8, 2, 3, 10, 27, colours::kStandard[0]), step(8, 20, 3, 28, 27, colours::kStandard[0]),
                    step(2, 15, 0, 15, 30, colours::kStandard[0])});
    }

    // A transformer over the horizontal cells of rungs 2..4 in column 3, or
    // over the vertical cells of columns 2..4 in rung 3.
    XFMR place(int32_t layer, int32_t style, int32_t winding, int32_t rotated = 0) {
        XFMR t{};
        t.Rung = 3;
        t.Layer = layer;
        t.Col = 3;
        t.Style = style;
        t.PrimaryWindingType = winding;
        t.Rotated = rotated;
        t.Enabled = 1;
        const char* labels[7] = {"H1", "H2", "H3", "H4", "X1", "X2", "X3"};
        // Copies two characters without a terminator; the rest of the record was zeroed above.
        for (int i = 0; i < 7; ++i) std::memcpy(t.Label[i], labels[i], 2);
        SIZEXFMRARRAY(1);
        SETXFMRSTRUCTURE(1, &t);
        for (int32_t k = -1; k <= 1; ++k) {
            const int32_t rung = layer != 0 ? 3 + k : 3, col = layer != 0 ? 3 : 3 + k;
            placeCell(rung, layer, col, k == 0 ? 8 : -4, 0, 0);
        }
        return t;
    }

    // Clears the buffer and draws the whole window, so place() and any change to the cells must
    // come first.
    void drawAll() {
        buffer().image().fill(Qt::white);
        const RUNGCORE_RECT all{0, 0, 420, 420};
        DISPLAYDRAW(buffer().dc, 0, 1, 8, 1, 6, 0, &all, 0, 0, nullptr, 0, 0, 0);
    }

    int32_t at(int32_t x, int32_t y) { return buffer().at(x, y); }
};

// One range of cells and the expected answer: bit 0 for the cell before the middle, bit 1 for the
// middle, bit 2 for the cell after it. The range first..last runs over rungs for layer 1 and over
// columns for layer 0.
struct Visibility {
    int32_t layer, first, last;
    int32_t bits;
};

TEST_F(Transformers, VisibleCellsOfTheRange) {
    // The transformer covers 2, 3 and 4 along its own direction. The range 4..9 meets just the
    // last of them and gives 4, 1..2 gives 1, and 5..9 misses all three and gives 0.
    const Visibility cases[] = {
        {1, 1, 9, 7}, {1, 3, 3, 2}, {1, 4, 9, 4}, {1, 1, 2, 1}, {0, 1, 9, 7}, {0, 4, 4, 4}, {0, 5, 9, 0},
    };
    for (const Visibility& v : cases) {
        XFMR t{};
        t.Rung = 3;
        t.Col = 3;
        t.Layer = v.layer;
        const int32_t bits = v.layer != 0 ? ISXFMRVISIBLE(&t, v.first, v.last, 1, 9)
                                          : ISXFMRVISIBLE(&t, 1, 9, v.first, v.last);
        EXPECT_EQ(bits, v.bits) << v.layer << " " << v.first << ".." << v.last;
    }
    XFMR t{};
    t.Rung = 3;
    t.Col = 3;
    t.Layer = 1;
    EXPECT_EQ(ISXFMRVISIBLE(&t, 1, 9, 4, 9), 0);  // its column outside
    EXPECT_EQ(ISXFMRVISIBLE(nullptr, 1, 9, 1, 9), 0);
}

TEST_F(Transformers, SeriesJumperAndPrimaryLinesAtZoomOne) {
    place(1, 5, 2);
    drawAll();
    const RUNGCORE_RECT b = box(3, 1, 3);
    const int32_t L = b.Left, T = b.Top;
    // The series jumper is a bracket left of the cell: out along row T + 4, down column L - 6, and
    // back along row T + 26. A line leaves out its end pixel, so the way back stops at L - 3.
    for (int32_t x = L - 5; x <= L - 2; ++x) EXPECT_EQ(at(x, T + 4), colours::kLine) << x;
    for (int32_t y = T + 4; y <= T + 26; ++y) EXPECT_EQ(at(L - 6, y), colours::kLine) << y;
    EXPECT_EQ(at(L - 3, T + 26), colours::kLine);
    EXPECT_NE(at(L - 2, T + 26), colours::kLine);  // the bracket's end is left out
    // Primary line from T - C - p up to, not including, T - C - 2 VL - e.
    for (int32_t y = T - 35; y <= T - 30; ++y) EXPECT_EQ(at(L, y), colours::kLine) << y;
    EXPECT_NE(at(L, T - 36), colours::kLine);
    saveImage(buffer().image(), "render_transformer_series");
}

TEST_F(Transformers, DisabledTransformerInTheDisabledColour) {
    place(1, 4, 1);
    // Switches off the middle cell while the transformer's own Enabled stays 1: the cell's flag is
    // enough to grey the jumper and the primary line.
    SETLADINDEXENABLED(3, 1, 3, 0);
    drawAll();
    const RUNGCORE_RECT b = box(3, 1, 3);
    EXPECT_EQ(at(b.Left - 6, b.Top), colours::kDisabledSymbol);  // parallel jumper
    EXPECT_EQ(at(b.Left, b.Top - 32), colours::kDisabledSymbol);
}

// Which of the seven label boxes hold ink, from the labels alone.
int32_t labelsDrawn(Transformers& t, TestBitmap& bitmap, const XFMR& x, const RUNGCORE_RECT& b) {
    bitmap.image().fill(Qt::white);
    DRAWXFMRCONNECTIONLABELS(bitmap.dc, 0, &b, &x, 0);
    (void)t;
    int32_t mask = 0;
    const int32_t L = b.Left, T = b.Top, R = b.Right;
    // In label order, four boxes down the left side and three down the right. Their right and
    // bottom edges are inclusive, hence the + 1 in the count below. Bit i of the mask answers for
    // label i + 1.
    const RUNGCORE_RECT boxes[7] = {
        {L - 21, T - 39, L - 4, T - 28}, {L - 21, T - 7, L - 4, T + 16}, {L - 21, T + 15, L - 4, T + 38},
        {L - 21, T + 60, L - 4, T + 71}, {R + 4, T - 39, R + 21, T - 28}, {R + 2, T + 4, R + 19, T + 15},
        {R + 4, T + 60, R + 21, T + 71}};
    for (int i = 0; i < 7; ++i)
        if (countColour(bitmap.image(), colours::kLine, boxes[i].Left, boxes[i].Top, boxes[i].Right + 1,
                        boxes[i].Bottom + 1) > 0)
            mask |= 1 << i;
    return mask;
}

TEST_F(Transformers, TerminalLabelsByStyle) {
    TestBitmap bitmap(300, 300);
    const RUNGCORE_RECT b{120, 120, 150, 150};
    XFMR x = place(1, 6, 0);
    // Read the masks from the right: the lowest bit is label 1. Here bit 2 is clear, so the third
    // label is missing; in the next case bit 5 is clear, so the sixth is.
    EXPECT_EQ(labelsDrawn(*this, bitmap, x, b), 0b1111011);  // 1, 2, 4, 5, 6, 7
    x = place(1, 4, 2);
    EXPECT_EQ(labelsDrawn(*this, bitmap, x, b), 0b1011111);  // 1, 2, 3, 4, 5, 7
    x = place(1, 5, 0);
    EXPECT_EQ(labelsDrawn(*this, bitmap, x, b), 0b1111001);  // no 2 and 3 for one winding
}

TEST_F(Transformers, AreaReachesBeyondTheMiddleCell) {
    place(1, 6, 0);
    const RUNGCORE_RECT middle = box(3, 1, 3);
    // A clip over the upper cells only, ending just above the middle box.
    const RUNGCORE_RECT clip{0, 0, 420, middle.Top - 1};
    buffer().image().fill(Qt::white);
    DISPLAYDRAWXFMRCONNECTINGLINES(buffer().dc, 0, &clip, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(at(middle.Left, middle.Top - 32), colours::kLine);
}

TEST_F(Transformers, OrientationMarksOnlyWhileEditing) {
    place(1, 6, 0);
    const RUNGCORE_RECT b = box(3, 1, 3);
    // The window starts at Left + 4, clear of the primary line in column Left, so that line cannot
    // be mistaken for a mark.
    const RUNGCORE_RECT marks{b.Left + 4, b.Top - 41, b.Right + 1, b.Top - 31};
    drawAll();
    EXPECT_GT(countColour(buffer().image(), colours::kLine, marks.Left, marks.Top, marks.Right, marks.Bottom), 0);
    SETGLBPOWERSWITCH(1);
    buffer().image().fill(Qt::white);
    // Draws the orientation labels by themselves, so with the power on the entire buffer must stay
    // free of ink.
    DISPLAYDRAWXFMRORIENTATIONLABELS(buffer().dc, 0, 1, 8, 1, 6, 0, 0);
    EXPECT_EQ(countColour(buffer().image(), colours::kLine), 0);
}

TEST_F(Transformers, TerminalSpotsFilledOnlyAtZoomOne) {
    place(1, 6, 0);
    POWERPOINT point{};
    point.ColorIndex = 9;
    SIZEPOWERPOINTARRAY(1);
    SETPOWERPOINTSTRUCTURE(1, &point);
    RESETFLOWMAPTESTARRAY();
    int32_t r = 0, c = 0;
    LADDERTOMAPPOS(7, 2, 1, 3, &r, &c);
    // Bit 1 stands for power point 1, whose ColorIndex is 9. With the power switched on, the line
    // must then appear in palette colour 9 instead of the plain line colour.
    SETFLOWMAPTESTS(r, c, 1 << 1);
    SETGLBPOWERSWITCH(1);
    for (const float zoom : {1.0f, 0.5f}) {
        SETSCREENZOOMVALUE(0, zoom);
        const SYMBOLSIZE zs = symbolSize();
        const RUNGCORE_RECT b = box(3, 1, 3);
        // The distance p is zoomed like the rest: 15 x 0.5 = 7.5, rounded to 8.
        const int32_t p = zoom == 1.0f ? 15 : 8;
        const int32_t startY = b.Top - zs.CenterOfs - p;
        buffer().image().fill(Qt::white);
        // A terminal spot of the picture, touching the line's start.
        buffer().image().setPixel(b.Left, startY + 1, 0xFF000000u);
        DRAWXFMRPRIMARYCONNECTINGLINES(buffer().dc, 0, &zs, 3, 1, 3, &b, 1, 1, 1, 0);
        EXPECT_EQ(at(b.Left, startY - 1), colours::palette(9)) << zoom;
        EXPECT_EQ(at(b.Left, startY + 1), zoom == 1.0f ? colours::palette(9) : 0) << zoom;
    }
}

// Every style at both zooms, with the cell pass, for people to look at.
TEST_F(Transformers, EachStyleAtBothZooms) {
    struct Style {
        int32_t layer, style, winding, rotated;
        const char* name;
    };
    const Style styles[] = {
        {1, 4, 1, 0, "two_wire_parallel"}, {1, 5, 2, 0, "centre_tapped_series"},
        {1, 6, 0, 0, "three_phase"},        {1, 4, 2, 1, "two_wire_series_rotated"},
        {0, 4, 1, 0, "vertical_parallel"},  {0, 6, 0, 1, "vertical_three_phase_rotated"},
    };
    for (const Style& s : styles) {
        // Whole percentages keep the picture names short, ending in 100 or 50; the zoom is derived
        // from them.
        for (const int32_t percent : {100, 50}) {
            SETSCREENZOOMVALUE(0, static_cast<float>(percent) / 100.0f);
            SIZELADINDEXARRAY(10, 8);
            place(s.layer, s.style, s.winding, s.rotated);
            drawAll();
            // A loose check that something was drawn; the saved pictures carry the detail.
            EXPECT_GT(countColour(buffer().image(), colours::kLine), 20) << s.name;
            saveImage(buffer().image(), std::string("render_transformer_") + s.name + "_" +
                                            std::to_string(percent));
        }
    }
    EXPECT_EQ(at(0, 0), kWhite);
}

}  // namespace
