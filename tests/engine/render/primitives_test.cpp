/*
 * Draws with the engine's line, rectangle, ellipse and arc calls on a small white bitmap, then
 * checks the result by probing single pixels and counting those of one colour. Counts cover the
 * whole bitmap, so a test that draws several pictures wipes it to white between them or adds up
 * what is already there. The later tests cover rectangle arithmetic, stored drawing objects and
 * the copying of a window's back buffer to its screen.
 */
#include "tests/engine/render/render_fixture.h"

using namespace qv::test;

namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kWhite = 0xFFFFFF;

class Primitives : public RenderTest {
protected:
    // Built anew and white for each test, but before SetUp runs, so its handles must stay valid
    // through the engine reset made there.
    TestBitmap canvas{40, 40};
    int32_t count(int32_t colour) { return countColour(canvas.image(), colour); }
};

TEST_F(Primitives, LineIncludesBothEnds) {
    // A line whose ends coincide still sets its one pixel.
    LINEABS(canvas.dc, 3, 3, 3, 3, kRed, 0, 1);
    EXPECT_EQ(count(kRed), 1);
    EXPECT_EQ(canvas.at(3, 3), kRed);
    LINEABS(canvas.dc, 10, 20, 15, 20, kRed, 0, 1);
    EXPECT_EQ(canvas.at(10, 20), kRed);
    EXPECT_EQ(canvas.at(15, 20), kRed);
    // The single pixel from the first line is still there; x 10 to 15 adds six.
    EXPECT_EQ(count(kRed), 1 + 6);
    saveImage(canvas.image(), "render_lineabs");
}

TEST_F(Primitives, StraightLinesInDashesAndGaps) {
    struct Case {
        int32_t dash, gap;
        std::string row;  // pixels x 0..23 of y 5
    };
    // Both ends count, so a solid line from 0 to 20 has 21 pixels. With 3 on and 1 off the pattern
    // repeats every 4, which makes x = 20 the start of a new dash. A dash longer than the line
    // gives a solid line, and a dash of 0 draws nothing.
    const Case cases[] = {
        {4, 4, "####....####....####...."},
        {32000, 0, "#####################..."},
        {3, 1, "###.###.###.###.###.#..."},
        {0, 4, "........................"},
    };
    for (const Case& c : cases) {
        canvas.image().fill(Qt::white);
        // The ends are given right to left, yet the expected rows start their first dash at x = 0:
        // the pattern runs from the smaller coordinate.
        STRAIGHTLINEABS(canvas.dc, 20, 5, 0, 5, kRed, 1, c.dash, c.gap);
        std::string row;
        for (int32_t x = 0; x < 24; ++x) row += canvas.at(x, 5) == kRed ? '#' : '.';
        EXPECT_EQ(row, c.row) << c.dash << "/" << c.gap;
    }
    // Vertical at x1; x2 is not looked at.
    canvas.image().fill(Qt::white);
    STRAIGHTLINEABS(canvas.dc, 7, 2, 30, 9, kRed, 1, 32000, 0);
    EXPECT_EQ(count(kRed), 8);
    EXPECT_EQ(canvas.at(7, 9), kRed);
}

TEST_F(Primitives, RectanglesCoverBothCornersInAnyOrder) {
    RECTANGLEABS(canvas.dc, 10, 10, 5, 20, kRed, 0, 1);
    const QImage first = canvas.image().copy();
    canvas.image().fill(Qt::white);
    RECTANGLEABS(canvas.dc, 5, 20, 10, 10, kRed, 0, 1);
    EXPECT_EQ(canvas.image(), first);
    EXPECT_EQ(canvas.at(5, 10), kRed);
    EXPECT_EQ(canvas.at(10, 20), kRed);
    EXPECT_EQ(canvas.at(11, 20), kWhite);
    EXPECT_EQ(canvas.at(7, 15), kWhite);
    // The top and bottom rows have 6 pixels each (x 5 to 10); the two sides add 9 each (y 11 to
    // 19), the corners being counted already.
    EXPECT_EQ(count(kRed), 2 * 6 + 2 * 9);
}

TEST_F(Primitives, FillsSolidOrHatchedOnlyInRectangles) {
    RECTANGLEFILLABS(canvas.dc, 0, 0, 15, 15, kRed, 255, 0, 1);
    EXPECT_EQ(count(kRed), 16 * 16);
    canvas.image().fill(Qt::white);
    // A negative fill value asks for a hatch in the colour of its absolute value.
    RECTANGLEFILLABS(canvas.dc, 0, 0, 15, 15, kRed, -255, 0, 1);
    saveImage(canvas.image(), "render_hatch_fill");
    EXPECT_EQ(canvas.at(8, 8), kRed);  // on both diagonals of the hatch
    EXPECT_EQ(canvas.at(5, 3), kWhite);
    EXPECT_GT(count(kWhite), 16 * 16 / 2);
    // Ellipses and rounded rectangles take the value as a solid colour.
    for (const bool ellipse : {true, false}) {
        canvas.image().fill(Qt::white);
        if (ellipse) {
            ELLIPSEFILLABS(canvas.dc, 0, 0, 30, 30, 0, -255, 0, 1);
        } else {
            ROUNDRECTFILLABS(canvas.dc, 0, 0, 30, 30, 7, 7, 0, -255, 0, 1);
        }
        // Equal neighbours across and down show that there is no hatch; the exact colour drawn for
        // -255 is left open.
        const int32_t inside = canvas.at(15, 15);
        EXPECT_EQ(canvas.at(16, 15), inside);
        EXPECT_EQ(canvas.at(15, 16), inside);
        EXPECT_NE(inside, kWhite);
    }
}

TEST_F(Primitives, ArcCornersOrderedOnlyWithoutKeepCorners) {
    // A whole ellipse (equal rays) shows the box it was drawn in.
    auto extent = [&] {
        // Finds the rightmost and lowest red pixels. The arc's end pixel at (30, 15) lies outside
        // the ellipse and would hide its true right edge, so it is left out.
        int32_t right = -1, bottom = -1;
        for (int32_t y = 0; y < 40; ++y)
            for (int32_t x = 0; x < 40; ++x)
                if (canvas.at(x, y) == kRed && !(x == 30 && y == 15)) {
                    right = std::max(right, x);
                    bottom = std::max(bottom, y);
                }
        return std::pair{right, bottom};
    };
    // The corners are passed in reverse. With a last argument of 1 they stay so and the outline
    // stops at 19; with 0 they are ordered and it reaches 20.
    ARCABS(canvas.dc, 20, 20, 10, 10, 30, 15, 30, 15, kRed, 0, 1, 1);
    EXPECT_EQ(extent(), std::pair(19, 19));
    canvas.image().fill(Qt::white);
    ARCABS(canvas.dc, 20, 20, 10, 10, 30, 15, 30, 15, kRed, 0, 1, 0);
    EXPECT_EQ(extent(), std::pair(20, 20));
    EXPECT_EQ(canvas.at(30, 15), kRed);  // the end pixel is set
}

TEST_F(Primitives, LeaveTheDeviceContextAsTheyFoundIt) {
    qv::gfx::DeviceContext& dc = *qv::gfx::deviceContext(canvas.dc);
    // The pen and brush differ from everything the calls below use, so a selection left behind
    // would show.
    dc.setPen({qv::gfx::PenStyle::Dash, 1, 0x123456});
    dc.setBrush({qv::gfx::BrushStyle::Solid, 0x654321});
    RECTANGLEFILLABS(canvas.dc, 1, 1, 5, 5, kRed, -kRed, 0, 2);
    ELLIPSEABS(canvas.dc, 1, 1, 5, 5, kRed, 2, 1);
    LINEABS(canvas.dc, 1, 1, 5, 5, kRed, 99, 1);  // an unknown style keeps the selected pen
    EXPECT_EQ(dc.pen().colour, 0x123456);
    EXPECT_EQ(dc.pen().style, qv::gfx::PenStyle::Dash);
    EXPECT_EQ(dc.brush().colour, 0x654321);
    EXPECT_EQ(dc.rasterOp(), qv::gfx::RasterOp::Copy);
}

TEST_F(Primitives, CornersAndSharedPixels) {
    int32_t l = 0, t = 0, r = 0, b = 0;
    // The corners are sorted and the far edges moved one further: right is 10 + 1, bottom 20 + 1.
    ADJUSTRECTSIZE(10, 20, 5, 8, &l, &t, &r, &b);
    EXPECT_EQ(l, 5);
    EXPECT_EQ(t, 8);
    EXPECT_EQ(r, 11);
    EXPECT_EQ(b, 21);
    struct Case {
        RUNGCORE_RECT a, b;
        int32_t result;
    };
    // Edges are inclusive: boxes that share only the pixel (10, 10) intersect, while a box
    // starting at 11 does not. Reversed corners count as the same box, and a single pixel is a
    // valid one.
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 10, 20, 20}, -1},
        {{0, 0, 10, 10}, {11, 0, 20, 10}, 0},
        {{10, 10, 0, 0}, {20, 20, 10, 10}, -1},
        {{0, 0, 10, 10}, {3, 11, 4, 12}, 0},
        {{5, 5, 5, 5}, {0, 0, 10, 10}, -1},
    };
    for (const Case& c : cases) EXPECT_EQ(INTERSECTRECTSHORT(&c.a, &c.b), c.result);
}

TEST_F(Primitives, FilledTypeSwitchOfADrawingObject) {
    SIZEDRAWINGOBJECTARRAY(0, 2);
    SYMBOLDRAWEDIT object{};
    object.Type = 3;  // rectangle
    SETDRAWINGOBJECTSTRUCTURE(0, 1, &object);
    object.Type = 2;  // line
    SETDRAWINGOBJECTSTRUCTURE(0, 2, &object);
    EXPECT_EQ(CONVERTDRAWINGOBJECTFILLEDTYPEBYOBJECTNUM(1, 1, 0x112233), 4);
    GETDRAWINGOBJECTSTRUCTURE(0, 1, &object);
    EXPECT_EQ(object.Type, 4);
    EXPECT_EQ(object.FillColor, 0x112233);
    // Switching back to unfilled ignores the colour passed in and keeps the stored one.
    EXPECT_EQ(CONVERTDRAWINGOBJECTFILLEDTYPEBYOBJECTNUM(1, 0, 0x445566), 3);
    GETDRAWINGOBJECTSTRUCTURE(0, 1, &object);
    EXPECT_EQ(object.FillColor, 0x112233);
    // A line has no filled form, so the call returns 0 and leaves the type alone; an object number
    // past the array also gives 0.
    EXPECT_EQ(CONVERTDRAWINGOBJECTFILLEDTYPEBYOBJECTNUM(2, 1, 5), 0);
    GETDRAWINGOBJECTSTRUCTURE(0, 2, &object);
    EXPECT_EQ(object.Type, 2);
    EXPECT_EQ(CONVERTDRAWINGOBJECTFILLEDTYPEBYOBJECTNUM(9, 1, 5), 0);
}

TEST_F(Primitives, InvalidatedBoxReachesTheScreenAndTheHost) {
    registerWindow(0, 60, 40);
    // The whole back buffer is red, so red on the screen marks exactly what was copied.
    RECTANGLEFILLABS(buffer().dc, 0, 0, 59, 39, kRed, kRed, 0, 1);
    const RUNGCORE_RECT box{5, 6, 14, 16};
    INVALIDATEDISPLAYRECT(0, &box, 1);
    // Both edges of the box are included: x 5 to 14 is 10 columns, y 6 to 16 is 11 rows.
    EXPECT_EQ(countColour(screen().image(), kRed), 10 * 11);
    EXPECT_EQ(screen().at(5, 6), kRed);
    EXPECT_EQ(screen().at(14, 16), kRed);
    EXPECT_EQ(screen().at(15, 16), kWhite);
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_EQ(host.presented()[0].left, 5);
    EXPECT_EQ(host.presented()[0].bottom, 16);
    INVALIDATEDISPLAYRECT(2, &box, 0);  // no buffer registered: nothing
    EXPECT_EQ(host.presented().size(), 1u);
}

TEST_F(Primitives, UnknownDeviceContextsDrawNothing) {
    LINEABS(0, 0, 0, 5, 5, kRed, 0, 1);
    RECTANGLEABS(987654, 0, 0, 5, 5, kRed, 0, 1);
    RECTANGLEABS(canvas.bitmap, 0, 0, 5, 5, kRed, 0, 1);  // a bitmap id is not a device context
    // The bitmap id belongs to the canvas itself, so a call that accepted it would leave red here.
    EXPECT_EQ(count(kRed), 0);
}

}  // namespace
