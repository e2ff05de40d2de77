/*
 * Draws lines on small canvases and reads the pixels back to pin down which ones a line sets,
 * under different pens, a clip and a raster operation. Each test sets its pen, calls moveTo for
 * the start and then lineTo, which moves the position to the line's end so that a further lineTo
 * carries on from there.
 */
#include <gtest/gtest.h>

#include "tests/platform/gfx_fixture.h"

using namespace qv::gfx;
using qv::test::Canvas;
using qv::test::kBlack;
using qv::test::kRed;
using qv::test::kWhite;

namespace {

struct LineCase {
    Point from, to;
    std::vector<Point> drawn;  // every pixel set, in any order
};

TEST(GfxLines, LeaveOutTheEndPoint) {
    const std::vector<LineCase> cases = {
        {{2, 5}, {6, 5}, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
        {{6, 5}, {2, 5}, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
        {{4, 1}, {4, 4}, {{4, 1}, {4, 2}, {4, 3}}},
        {{1, 1}, {4, 4}, {{1, 1}, {2, 2}, {3, 3}}},
        {{3, 3}, {3, 3}, {}},
    };
    for (const LineCase& c : cases) {
        Canvas canvas(10, 10);
        canvas.dc().setPen({PenStyle::Solid, 1, kRed});
        canvas.dc().moveTo(c.from.x, c.from.y);
        canvas.dc().lineTo(c.to.x, c.to.y);
        // The total together with the pixel checks below proves that no other pixel turned red.
        EXPECT_EQ(canvas.count(kRed), static_cast<int32_t>(c.drawn.size()));
        for (const Point& p : c.drawn) EXPECT_EQ(canvas.at(p.x, p.y), kRed) << p.x << "," << p.y;
        EXPECT_EQ(canvas.dc().position().x, c.to.x);
    }
}

// The first line stops after pixel 6, one pixel into the second dash, and the next line finishes
// it with 7 and 8. A pattern restarted at 7 would also set pixel 9 and fail.
TEST(GfxLines, DottedPenRunsThreeOnThreeOffAndContinuesAcrossLines) {
    Canvas canvas(40, 4);
    canvas.dc().setPen({PenStyle::Dot, 1, kBlack});
    canvas.dc().moveTo(0, 1);
    canvas.dc().lineTo(7, 1);
    canvas.dc().lineTo(13, 1);
    canvas.save("gfx_dotted_line");
    const std::string expected = "###...###...#";
    for (int32_t x = 0; x < 13; ++x)
        EXPECT_EQ(canvas.at(x, 1) == kBlack, expected[static_cast<size_t>(x)] == '#') << x;
}

TEST(GfxLines, ClipKeepsPixelsInside) {
    Canvas canvas(20, 5);
    const Rect clip{5, 0, 10, 5};
    canvas.dc().setClip(&clip);
    canvas.dc().setPen({PenStyle::Solid, 1, kRed});
    canvas.dc().moveTo(0, 2);
    canvas.dc().lineTo(20, 2);
    // The clip's right edge is exclusive: columns 5 to 9 are drawn, column 10 stays white.
    EXPECT_EQ(canvas.count(kRed), 5);
    EXPECT_EQ(canvas.at(4, 2), kWhite);
    EXPECT_EQ(canvas.at(10, 2), kWhite);
}

TEST(GfxLines, WidePenCoversItsWidthAcrossTheLine) {
    Canvas canvas(30, 15);
    canvas.dc().setPen({PenStyle::Solid, 3, kRed});
    canvas.dc().moveTo(5, 7);
    canvas.dc().lineTo(20, 7);
    canvas.save("gfx_wide_line");
    for (int32_t y : {6, 7, 8}) EXPECT_EQ(canvas.at(12, y), kRed);
    EXPECT_EQ(canvas.at(12, 5), kWhite);
    EXPECT_EQ(canvas.at(12, 9), kWhite);
}

TEST(GfxLines, XorTwiceGivesThePictureBack) {
    Canvas canvas(30, 30);
    canvas.dc().setPen({PenStyle::Solid, 1, kRed});
    canvas.dc().moveTo(0, 0);
    canvas.dc().lineTo(29, 17);
    const QImage before = canvas.image().copy();
    canvas.dc().setRasterOp(RasterOp::Xor);
    for (int i = 0; i < 2; ++i) {
        // lineTo moves the position, so each pass has to go back to the start to cover the same
        // pixels.
        canvas.dc().moveTo(3, 25);
        canvas.dc().lineTo(25, 2);
    }
    EXPECT_EQ(canvas.image(), before);
}

}  // namespace
