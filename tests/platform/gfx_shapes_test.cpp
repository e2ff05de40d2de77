/*
 * Checks which pixels the shape calls of a device context set, for outlines, fills, arcs, hatches
 * and inverted drawing. The usual path is to select a pen and a brush, draw one shape on a fresh
 * white canvas, and then compare its extent, colour counts or chosen pixels. Shapes are given with
 * an exclusive right and bottom, whereas the extent helper returns the last pixel inside, so
 * expected values are often one less than the arguments.
 */
#include <gtest/gtest.h>

#include "tests/platform/gfx_fixture.h"

using namespace qv::gfx;
using qv::test::Canvas;
using qv::test::kBlack;
using qv::test::kBlue;
using qv::test::kRed;
using qv::test::kWhite;

namespace {

// The smallest box holding every pixel of the colour.
Rect extentOf(Canvas& canvas, int32_t colour) {
    // Starts inside out so that the first match sets all four sides. If the colour is absent, the
    // box comes back like this, with left greater than right.
    Rect r{1 << 20, 1 << 20, -1, -1};
    for (int32_t y = 0; y < canvas.image().height(); ++y)
        for (int32_t x = 0; x < canvas.image().width(); ++x)
            if (canvas.at(x, y) == colour) {
                r.left = std::min(r.left, x);
                r.top = std::min(r.top, y);
                r.right = std::max(r.right, x);
                r.bottom = std::max(r.bottom, y);
            }
    return r;
}

TEST(GfxShapes, RectangleCoversLeftToRightMinusOne) {
    Canvas canvas(30, 30);
    canvas.dc().setPen({PenStyle::Solid, 1, kRed});
    canvas.dc().setBrush({BrushStyle::Solid, kBlue});
    canvas.dc().rectangle(5, 10, 11, 21);
    canvas.save("gfx_rectangle");
    const Rect outline = extentOf(canvas, kRed);
    EXPECT_EQ(outline.left, 5);
    EXPECT_EQ(outline.top, 10);
    EXPECT_EQ(outline.right, 10);
    EXPECT_EQ(outline.bottom, 20);
    // The outline is 6 wide and 11 high: two full rows of 6 and two columns of the 9 rows between
    // them. The fill inside is 4 by 9.
    EXPECT_EQ(canvas.count(kRed), 2 * 6 + 2 * 9);
    EXPECT_EQ(canvas.count(kBlue), 4 * 9);
    EXPECT_EQ(canvas.at(6, 11), kBlue);
}

// Without a pen the fill does not grow into the place of the outline: a solid pen would reach
// column 7 and row 5, but the fill ends at column 6 and row 4, which makes 5 by 3 pixels.
TEST(GfxShapes, NullPenFillStopsOnePixelShort) {
    Canvas canvas(20, 20);
    canvas.dc().setPen({PenStyle::Null, 1, kRed});
    canvas.dc().setBrush({BrushStyle::Solid, kBlue});
    canvas.dc().rectangle(2, 2, 8, 6);
    const Rect fill = extentOf(canvas, kBlue);
    EXPECT_EQ(fill.right, 6);
    EXPECT_EQ(fill.bottom, 4);
    EXPECT_EQ(canvas.count(kBlue), 5 * 3);
}

TEST(GfxShapes, EllipseTouchesEveryEdgeOfItsBoxAndIsSymmetric) {
    // The boxes mix odd and even sides, 31 by 31, 20 by 11, 3 by 3 and 2 by 2, as the centre falls
    // on a pixel in one case and between two in the other.
    for (const Rect box : {Rect{2, 3, 33, 34}, Rect{1, 1, 21, 12}, Rect{4, 4, 7, 7}, Rect{0, 0, 2, 2}}) {
        Canvas canvas(40, 40);
        canvas.dc().setPen({PenStyle::Solid, 1, kRed});
        canvas.dc().setBrush({BrushStyle::Hollow, 0});
        canvas.dc().ellipse(box.left, box.top, box.right, box.bottom);
        const Rect e = extentOf(canvas, kRed);
        EXPECT_EQ(e.left, box.left);
        EXPECT_EQ(e.top, box.top);
        EXPECT_EQ(e.right, box.right - 1);
        EXPECT_EQ(e.bottom, box.bottom - 1);
        for (int32_t y = box.top; y < box.bottom; ++y)
            for (int32_t x = box.left; x < box.right; ++x) {
                // Mirrors a pixel within the box: with left 2 and right 33, column 2 pairs with 32
                // and column 17 with itself.
                const int32_t mx = box.left + box.right - 1 - x;
                const int32_t my = box.top + box.bottom - 1 - y;
                EXPECT_EQ(canvas.at(x, y), canvas.at(mx, y));
                EXPECT_EQ(canvas.at(x, y), canvas.at(x, my));
            }
    }
    Canvas big(40, 40);
    big.dc().setPen({PenStyle::Solid, 1, kRed});
    big.dc().setBrush({BrushStyle::Solid, kBlue});
    big.dc().ellipse(2, 3, 33, 34);
    big.save("gfx_ellipse");
    EXPECT_EQ(big.at(17, 18), kBlue);
    EXPECT_EQ(big.at(2, 3), kWhite);
}

TEST(GfxShapes, ArcKeepsTheCounterClockwiseSweep) {
    Canvas canvas(40, 40);
    canvas.dc().setPen({PenStyle::Solid, 1, kRed});
    // From the right (3 o'clock) to the top (12 o'clock): the upper right quarter.
    canvas.dc().arc(0, 0, 31, 31, 30, 15, 15, 0);
    canvas.save("gfx_arc_quarter");
    EXPECT_EQ(canvas.at(30, 15), kRed);
    EXPECT_EQ(canvas.at(15, 0), kRed);
    EXPECT_EQ(canvas.at(0, 15), kWhite);
    EXPECT_EQ(canvas.at(15, 30), kWhite);
    const Rect e = extentOf(canvas, kRed);
    EXPECT_GE(e.left, 15);
    EXPECT_LE(e.bottom, 15);
}

TEST(GfxShapes, DiagonalCrossHatchWithTransparentGaps) {
    Canvas canvas(24, 24);
    canvas.dc().setPen({PenStyle::Solid, 1, kRed});
    canvas.dc().setBrush({BrushStyle::DiagonalCross, kRed});
    canvas.dc().rectangle(0, 0, 24, 24);
    canvas.save("gfx_hatch");
    EXPECT_EQ(canvas.at(8, 8), kRed);     // x - y multiple of 8
    EXPECT_EQ(canvas.at(4, 3), kRed);     // x + y = 7
    // Here x + y is 8 and x - y is 2, so neither set of hatch lines passes and the canvas shows
    // through.
    EXPECT_EQ(canvas.at(5, 3), kWhite);
    EXPECT_EQ(canvas.at(10, 11), kWhite);
}

TEST(GfxShapes, InvertedShapesComeOffWhenDrawnAgain) {
    Canvas canvas(60, 60);
    canvas.dc().setPen({PenStyle::Solid, 1, kBlue});
    canvas.dc().setBrush({BrushStyle::Solid, kRed});
    canvas.dc().ellipse(10, 10, 40, 45);
    // Taken before the raster operation changes, as a deep copy that later drawing cannot touch.
    const QImage before = canvas.image().copy();
    struct Step {
        Pen pen;
        Brush brush;
        int kind;
    };
    // The last number picks the shape: 0 rectangle, 1 ellipse, 2 round rectangle. Dotted and
    // dashed pens belong here because their gaps must fall on the same pixels both times.
    const std::vector<Step> steps = {
        {{PenStyle::Solid, 3, 0}, {BrushStyle::Hollow, 0}, 0},
        {{PenStyle::Solid, 1, 0}, {BrushStyle::Solid, 0}, 0},
        {{PenStyle::Dot, 1, 0}, {BrushStyle::Hollow, 0}, 0},
        {{PenStyle::Solid, 1, 0}, {BrushStyle::Solid, 0}, 1},
        {{PenStyle::Solid, 2, 0}, {BrushStyle::Solid, 0}, 2},
        {{PenStyle::Dash, 1, 0}, {BrushStyle::Hollow, 0}, 1},
    };
    canvas.dc().setRasterOp(RasterOp::Invert);
    for (const Step& s : steps) {
        canvas.dc().setPen(s.pen);
        canvas.dc().setBrush(s.brush);
        for (int i = 0; i < 2; ++i) {
            if (s.kind == 0) canvas.dc().rectangle(5, 5, 50, 40);
            if (s.kind == 1) canvas.dc().ellipse(5, 8, 52, 41);
            if (s.kind == 2) canvas.dc().roundRect(3, 3, 55, 50, 12, 9);
            // After the first pass the picture must differ, or a shape that draws nothing would
            // pass the test.
            if (i == 0) {
                EXPECT_NE(canvas.image(), before);
            }
        }
        // All steps share one canvas, so each has to restore it fully before the next begins.
        EXPECT_EQ(canvas.image(), before);
    }
}

TEST(GfxShapes, WideRectangleFrameStraddlesTheOutline) {
    Canvas canvas(30, 30);
    canvas.dc().setPen({PenStyle::Solid, 3, kRed});
    canvas.dc().setBrush({BrushStyle::Hollow, 0});
    canvas.dc().rectangle(10, 10, 20, 20);
    canvas.save("gfx_wide_rectangle");
    const Rect e = extentOf(canvas, kRed);
    // The outline runs through pixels 10 and 19, and a pen of 3 adds one pixel on either side: 9
    // to 11 on the left and 18 to 20 on the right.
    EXPECT_EQ(e.left, 9);
    EXPECT_EQ(e.top, 9);
    EXPECT_EQ(e.right, 20);
    EXPECT_EQ(e.bottom, 20);
    EXPECT_EQ(canvas.at(11, 15), kRed);
    EXPECT_EQ(canvas.at(12, 15), kWhite);
}

TEST(GfxShapes, RoundRectangleKeepsItsCornersOpen) {
    Canvas canvas(40, 30);
    canvas.dc().setPen({PenStyle::Solid, 1, kBlack});
    canvas.dc().setBrush({BrushStyle::Solid, kBlue});
    canvas.dc().roundRect(2, 2, 38, 28, 10, 10);
    canvas.save("gfx_round_rectangle");
    // The corner pixel of the box lies outside the rounding and stays white, while the outline
    // still reaches the box in the middle of its sides, on the right at column 37.
    EXPECT_EQ(canvas.at(2, 2), kWhite);
    EXPECT_EQ(canvas.at(20, 2), kBlack);
    EXPECT_EQ(canvas.at(2, 15), kBlack);
    EXPECT_EQ(canvas.at(37, 15), kBlack);
    EXPECT_EQ(canvas.at(20, 15), kBlue);
}

}  // namespace
