/*
 * Tests how a symbol's drawing steps become pixels: mapped into a turned or zoomed cell, coloured,
 * masked, or written as text. The coordinate tests go through rotated(), which packs a step and
 * runs ROTATEDRAWDATA without a canvas. The drawing tests paint steps into a bitmap, then read
 * single pixels back or count a colour. Where a test draws again on the same bitmap it fills it
 * with white first, because earlier ink would otherwise satisfy or spoil the next check.
 */
#include <cstring>

#include "tests/engine/render/render_fixture.h"

using namespace qv::test;

namespace {

class SymbolDrawing : public RenderTest {
protected:
    SYMBOLDRAW_PACKED packed(const SYMBOLDRAW& s) {
        SYMBOLDRAW_PACKED p{};
        LONGTOSHORTSYMBOLDRAW(&s, &p);
        return p;
    }
    // Packs the step, then maps it into a cell whose top left corner is x, y. The cell is 31
    // pixels wide, so step coordinates run from 0 to 30 with the middle at 15.
    SYMBOLDRAW_PACKED rotated(const SYMBOLDRAW& s, int32_t layer, int32_t rotation, int32_t x,
                              int32_t y, float zoom = 1.0f, int32_t neverTurn = 0) {
        const SYMBOLDRAW_PACKED in = packed(s);
        SYMBOLDRAW_PACKED out{};
        ROTATEDRAWDATA(layer, &out, &in, x, y, rotation, neverTurn, 31, zoom);
        return out;
    }
};

TEST_F(SymbolDrawing, StepsTurnForTheirCell) {
    const SYMBOLDRAW line = step(2, 0, 15, 30, 15);
    struct Case {
        int32_t layer, rotation, neverTurn;
        int32_t x1, y1, x2, y2;
    };
    // The line lies on the cell's middle row, so turns and flips keep it on a middle line and the
    // order of its ends tells opposite directions apart. A clockwise quarter turn takes (x, y) to
    // (30 - y, x): (0, 15) becomes (15, 0), which is 115, 200 from the origin 100, 200.
    const Case cases[] = {
        {0, 0, 0, 115, 200, 115, 230},  // a quarter turn clockwise in a vertical cell
        {1, 0, 0, 100, 215, 130, 215},  // as designed in a horizontal cell
        {1, 1, 0, 130, 215, 100, 215},  // half turn
        {0, 2, 0, 100, 215, 130, 215},  // bit 1: as designed
        {1, 2, 0, 100, 215, 130, 215},
        {0, 0, 1, 100, 215, 130, 215},  // the step's own never-turn bit
        {0, 1, 0, 115, 230, 115, 200},  // counter-clockwise
        {0, 5, 0, 115, 230, 115, 200},  // bits 0 and 2: bit 0 wins, no flip
        {1, 4, 0, 100, 215, 130, 215},  // a vertical flip of a horizontal line
        {1, 8, 0, 130, 215, 100, 215},  // a horizontal flip
        {0, 8, 0, 115, 200, 115, 230},  // turned, then flipped across x
    };
    for (const Case& c : cases) {
        const SYMBOLDRAW_PACKED out = rotated(line, c.layer, c.rotation, 100, 200, 1.0f, c.neverTurn);
        EXPECT_EQ(out.X1, c.x1) << c.layer << " " << c.rotation;
        EXPECT_EQ(out.Y1, c.y1) << c.layer << " " << c.rotation;
        EXPECT_EQ(out.X2, c.x2) << c.layer << " " << c.rotation;
        EXPECT_EQ(out.Y2, c.y2) << c.layer << " " << c.rotation;
    }
}

TEST_F(SymbolDrawing, ZoomedPointsRoundHalvesToEven) {
    const SYMBOLDRAW s = step(2, 15, 5, 5, 15);
    SYMBOLDRAW_PACKED out = rotated(s, 1, 0, 100, 100, 0.5f);
    EXPECT_EQ(out.X1, 108);  // 107.5
    EXPECT_EQ(out.X2, 102);  // 102.5
    // Moving the origin by one shows that the sum is rounded, not the zoomed offset: 101 + 7.5 =
    // 108.5 goes to 108, while rounding 7.5 first would give 101 + 8 = 109.
    out = rotated(s, 1, 0, 101, 100, 0.5f);
    EXPECT_EQ(out.X1, 108);  // 108.5
}

TEST_F(SymbolDrawing, ArcsMapAllFourPointsTextsKeepTheirSize) {
    SYMBOLDRAW arc = step(7, 0, 0, 30, 30);
    arc.X3 = 30, arc.Y3 = 15, arc.X4 = 15, arc.Y4 = 0;
    // Mirroring reverses the direction in which an arc runs, so its ends must change places to
    // keep the same piece of the curve. The start (30, 15) flips to (30, 15) and lands in X4, Y4
    // as 40, 25; the end (15, 0) flips to (15, 30) and lands in X3, Y3 as 25, 40.
    SYMBOLDRAW_PACKED out = rotated(arc, 1, 4, 10, 10);  // flipped: start and end swap
    EXPECT_EQ(out.X3, 25);
    EXPECT_EQ(out.Y3, 40);
    EXPECT_EQ(out.X4, 40);
    EXPECT_EQ(out.Y4, 25);
    SYMBOLDRAW text = step(10, 0, 0, 30, 30);
    text.Y3 = 12;
    // Y3 of a text step is its point size, not a coordinate, so it stays 12 while X2 becomes 10 +
    // 30 x 0.5 = 25. The zoom is applied to the font separately, in DRAWSYMBOLTEXT.
    out = rotated(text, 1, 0, 10, 10, 0.5f);
    EXPECT_EQ(out.Y3, 12);
    EXPECT_EQ(out.X2, 25);
}

TEST_F(SymbolDrawing, ColoursComeFromTheScheme) {
    TestBitmap canvas(40, 40);
    const SYMBOLDRAW steps[] = {step(2, 0, 15, 30, 15, colours::kStandard[4]),
                                step(4, 5, 0, 10, 5, colours::kStandard[1], colours::kStandard[2]),
                                step(2, 0, 25, 30, 25, 0x123456)};
    // The range 0 to 2 includes its last step. A standard colour is matched by value and replaced
    // by the palette entry of the same index.
    DRAWSYMBOLFROMDATALONG(canvas.dc, 1, steps, 0, 2, 0, 0, 0, 1, -1, 0, 1.0f);
    saveImage(canvas.image(), "render_symbol_colours");
    EXPECT_EQ(canvas.at(20, 15), colours::palette(4));
    EXPECT_EQ(canvas.at(5, 0), colours::palette(1));
    EXPECT_EQ(canvas.at(7, 2), colours::palette(2));
    EXPECT_EQ(canvas.at(20, 25), 0x123456);  // not a standard colour: drawn as it is
    canvas.image().fill(Qt::white);
    // Steps 0 and 1 again, now disabled: line and outline both give up their own colours for the
    // disabled one, and the box's fill gives way to the background colour.
    DRAWSYMBOLFROMDATALONG(canvas.dc, 1, steps, 0, 1, 0, 0, 0, 0, -1, 0, 1.0f);
    EXPECT_EQ(canvas.at(20, 15), colours::kDisabledSymbol);
    EXPECT_EQ(canvas.at(5, 0), colours::kDisabledSymbol);
    EXPECT_EQ(canvas.at(7, 2), colours::kBackground);
}

TEST_F(SymbolDrawing, MaskBitsHideSteps) {
    TestBitmap canvas(40, 40);
    SYMBOLDRAW steps[] = {step(2, 0, 10, 30, 10), step(2, 0, 20, 30, 20)};
    steps[1].DisplayBits = 0x02;  // hidden while the power is on
    auto drawn = [&](int32_t mask) {
        canvas.image().fill(Qt::white);
        DRAWSYMBOLFROMDATALONG(canvas.dc, 1, steps, 0, 1, 0, 0, 0, 1, mask, 0, 1.0f);
        return std::pair(canvas.at(15, 10) != 0xFFFFFF, canvas.at(15, 20) != 0xFFFFFF);
    };
    // Mask 1 hides the step with DisplayBits 0x02, mask 0 hides neither. -1 has all its bits set
    // and still hides neither, so it means no masking rather than a set of bits.
    EXPECT_EQ(drawn(1), std::pair(true, false));
    EXPECT_EQ(drawn(0), std::pair(true, true));
    EXPECT_EQ(drawn(-1), std::pair(true, true));
    canvas.image().fill(Qt::white);
    // A first step beyond the last makes an empty range, which must leave the canvas untouched.
    DRAWSYMBOLFROMDATALONG(canvas.dc, 1, steps, 1, 0, 0, 0, 0, 1, -1, 0, 1.0f);
    EXPECT_EQ(countColour(canvas.image(), 0xFFFFFF), 40 * 40);
}

TEST_F(SymbolDrawing, ArcGeometryDoesNotDependOnTheScheme) {
    SYMBOLDRAW arc = step(7, 2, 2, 28, 28);
    arc.X3 = 28, arc.Y3 = 15, arc.X4 = 15, arc.Y4 = 2;
    TestBitmap screenPicture(40, 40), printPicture(40, 40);
    DRAWSYMBOLFROMDATALONG(screenPicture.dc, 1, &arc, 0, 0, 0, 0, 0, 1, -1, 0, 1.0f);
    // The two calls differ only in the argument before the zoom, 0 against 1. Whole images are
    // compared, so the arc's colour must match as well as its shape.
    DRAWSYMBOLFROMDATALONG(printPicture.dc, 1, &arc, 0, 0, 0, 0, 0, 1, -1, 1, 1.0f);
    saveImage(screenPicture.image(), "render_symbol_arc");
    EXPECT_EQ(screenPicture.image(), printPicture.image());
    EXPECT_EQ(screenPicture.at(28, 15), colours::palette(0));  // the arc reaches the widened corner
}

TEST_F(SymbolDrawing, SmallZoomKeepsOnePixelPensAndSevenPixelCorners) {
    TestBitmap canvas(40, 40);
    const SYMBOLDRAW round = step(8, 0, 0, 30, 30);
    DRAWSYMBOLFROMDATALONG(canvas.dc, 1, &round, 0, 0, 0, 0, 0, 1, -1, 0, 0.2f);
    // 0..6 square with corners of 7: the corner pixel stays empty, the sides one pixel wide.
    EXPECT_EQ(canvas.at(0, 0), 0xFFFFFF);
    EXPECT_EQ(canvas.at(3, 0), colours::palette(0));
    EXPECT_EQ(canvas.at(3, 1), 0xFFFFFF);
    // The square's last column is 30 x 0.2 = 6, so column 7 lies just outside it.
    EXPECT_EQ(canvas.at(7, 3), 0xFFFFFF);
}

TEST_F(SymbolDrawing, CellSymbolsAndCellsWithoutOne) {
    registerWindow(0, 300, 300);
    loadSymbol(8, 10, 24, {step(3, 0, 0, 30, 30, colours::kStandard[12])});
    placeCell(1, 1, 1, 8);
    placeCell(1, 1, 2, -1);
    placeCell(2, 1, 1, 0);
    placeCell(2, 1, 2, 99);  // names no loaded symbol
    for (const auto& c : {std::tuple(1, 1), std::tuple(1, 2), std::tuple(2, 1), std::tuple(2, 2)}) {
        const RUNGCORE_RECT b = box(std::get<0>(c), 1, std::get<1>(c));
        DRAWSYMBOL(buffer().dc, std::get<0>(c), 1, std::get<1>(c), &b, 0, 0, 1.0f);
    }
    // The outline of a 31 pixel square has 4 x 30 = 120 pixels when each corner is counted once.
    // The second count shows that the cells holding -1, 0 and 99 left no ink in some other colour
    // either.
    EXPECT_EQ(countColour(buffer().image(), colours::palette(12)), 4 * 30);
    EXPECT_EQ(countColour(buffer().image(), 0xFFFFFF), 300 * 300 - 4 * 30);
}

TEST_F(SymbolDrawing, TextCodesAndClassDigits) {
    char buffer[8];
    // Characters are packed low byte first. The zero third byte ends the text, so the 67 in the
    // fourth is not reached.
    EXPECT_EQ(GETSTRINGFROMLONGASCIICODE(65 | (66 << 8) | (67 << 24), buffer), 2);
    EXPECT_STREQ(buffer, "AB");
    // The code holds C, B and two blanks. This call drops the trailing blanks and returns 2; the
    // one below keeps them and returns 4.
    EXPECT_EQ(GETASCIIZSTRINGFROMLONGASCIICODE(0x20204243, buffer), 2);
    EXPECT_STREQ(buffer, "CB");
    EXPECT_EQ(GETSTRINGFROMLONGASCIICODE(0x20204243, buffer), 4);
    const struct {
        // The last two decimal digits are the minor number. The sign stays with the leading part:
        // -1234 gives -12 and 34, not the -34 that C++'s % would give, while -5 has no major part
        // and keeps its sign in the minor.
        int32_t n, major, minor;
    } cases[] = {{2301, 23, 1}, {5, 0, 5}, {-5, 0, -5}, {-1234, -12, 34}, {0, 0, 0}, {99, 0, 99}};
    for (const auto& c : cases) {
        EXPECT_EQ(GETCLASSMAJORID(c.n), c.major) << c.n;
        EXPECT_EQ(GETCLASSMINORID(c.n), c.minor) << c.n;
    }
}

TEST_F(SymbolDrawing, TextStepsDrawTheirCharacters) {
    TestBitmap canvas(80, 40);
    SYMBOLDRAW text = step(10, 0, 0, 30, 30, colours::kStandard[4]);
    text.Y3 = 12;
    // For a text step Color2 carries the packed characters, and the first colour is the ink.
    text.Color2 = 'C' | ('R' << 8);
    DRAWSYMBOLFROMDATALONG(canvas.dc, 1, &text, 0, 0, 5, 5, 0, 1, -1, 0, 1.0f);
    saveImage(canvas.image(), "render_symbol_text");
    const int32_t ink = countColour(canvas.image(), colours::palette(4));
    EXPECT_GT(ink, 20);
    EXPECT_EQ(countColour(canvas.image(), colours::palette(4), 0, 0, 79, 4), 0);
    EXPECT_EQ(countColour(canvas.image(), colours::palette(4), 37, 0, 79, 39), 0);
}

}  // namespace

namespace {

// The font of a text step: "Small Fonts" below 8 points, else "Arial", of
// character height MulDiv(points, 96, 72) x zoom, halves to even.
TEST_F(SymbolDrawing, TextStepFontsBySizeAndZoom) {
    const struct {
        int32_t points;
        float zoom;
        const char* face;
        int32_t height;
    } cases[] = {{8, 0.5f, "Arial", -6}, {7, 1.0f, "Small Fonts", -9}, {12, 1.0f, "Arial", -16}};
    for (const auto& c : cases) {
        TestBitmap step(70, 40), expected(70, 40);
        DRAWSYMBOLTEXT(step.dc, 5, 5, 60, 30, 0, c.points, 0x0000FF, 'A' | ('B' << 8), c.zoom);
        qv::gfx::DeviceContext& dc = *qv::gfx::deviceContext(expected.dc);
        dc.setFont({c.face, c.height});
        dc.setTextColour(0x0000FF);
        // The box given to DRAWSYMBOLTEXT includes its right and bottom pixels, 60 and 30, while
        // this rectangle excludes them, hence 61 and 31.
        qv::gfx::Rect rect{5, 5, 61, 31};
        dc.drawText("AB", rect, qv::gfx::TextCenter | qv::gfx::TextVCenter | qv::gfx::TextSingleLine);
        // Without this check two blank pictures would pass as equal.
        EXPECT_GT(countColour(step.image(), 0x0000FF), 0) << c.points;
        EXPECT_TRUE(step.image() == expected.image()) << c.points << " " << c.zoom;
    }
}

}  // namespace
