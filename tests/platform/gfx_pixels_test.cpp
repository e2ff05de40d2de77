/*
 * Draws small pictures through a device context and compares single pixels, colour counts and
 * return values with results worked out by hand. The blit, flood fill and text drawing tests use
 * the fixture's canvas, which starts white. The painter tests instead wrap an open QPainter in a
 * surface, select it into a context by handle, draw, and end the painter before they read the
 * page. Lines and shapes follow one rule throughout: the right, bottom or end coordinate is not
 * drawn unless a line is asked for its end pixel. The last test covers the handles themselves.
 */
#include <gtest/gtest.h>

#include <QPainter>

#include "platform/gfx/fonts.h"
#include "platform/gfx/surface.h"
#include "tests/platform/gfx_fixture.h"

using namespace qv::gfx;
using qv::test::Canvas;
using qv::test::kBlack;
using qv::test::kBlue;
using qv::test::kRed;
using qv::test::kWhite;

namespace {

// Source and destination are the same canvas and overlap, so a copy that ran in the wrong
// direction would read pixels it had already overwritten. Both directions are tried because each
// needs the opposite order. The pattern repeats every 3 pixels and the shift is 7, so an unmoved
// picture cannot pass for a moved one.
TEST(GfxBlit, CopyOntoItselfMovesThePictureEitherWay) {
    for (const int32_t shift : {-7, 7}) {
        Canvas canvas(40, 10);
        for (int32_t x = 0; x < 40; ++x) canvas.dc().setPixel(x, 5, x % 3 == 0 ? kRed : kBlue);
        // The expected colours must come from a deep copy, since the blit overwrites its own
        // source.
        const QImage before = canvas.image().copy();
        // For 7 the copy runs from column 7 to 0, for -7 from 0 to 7; either way 33 of the 40
        // columns fit.
        const int32_t from = shift > 0 ? shift : 0;
        const int32_t to = shift > 0 ? 0 : -shift;
        canvas.dc().bitBlt(to, 0, 40 - 7, 10, &canvas.dc(), from, 0, BlitOp::SourceCopy);
        for (int32_t x = 0; x < 33; ++x)
            EXPECT_EQ(canvas.at(to + x, 5), qv::test::colourAt(before, from + x, 5));
    }
}

// The classic two-step sprite: AND with the mask, then XOR with the dots. White in the mask keeps
// the target and black clears it; black in the dots then changes nothing, and red on the cleared
// pixel gives pure red. The other 63 of 64 pixels stay blue.
TEST(GfxBlit, MaskAndDotsLeaveOtherPixelsAlone) {
    Canvas target(8, 8), mask(8, 8), dots(8, 8);
    target.clear(kBlue);
    dots.clear(kBlack);
    mask.dc().setPixel(3, 3, kBlack);
    dots.dc().setPixel(3, 3, kRed);
    target.dc().bitBlt(0, 0, 8, 8, &mask.dc(), 0, 0, BlitOp::SourceAnd);
    target.dc().bitBlt(0, 0, 8, 8, &dots.dc(), 0, 0, BlitOp::SourceInvert);
    EXPECT_EQ(target.at(3, 3), kRed);
    EXPECT_EQ(target.count(kBlue), 63);
}

TEST(GfxFloodFill, FourOrEightNeighbours) {
    for (const bool eight : {false, true}) {
        Canvas canvas(12, 12);
        // A diagonal wall: four-connected fills stop at it, eight-connected
        // ones slip through its corners.
        for (int32_t i = 0; i < 12; ++i) canvas.dc().setPixel(i, 11 - i, kBlack);
        canvas.dc().setBrush({BrushStyle::Solid, kRed});
        // The fill starts in the upper left corner and the opposite corner lies beyond the wall,
        // so (11, 11) turns red only with eight neighbours. The wall keeps its 12 black pixels in
        // both runs, as the border colour is never painted over.
        EXPECT_TRUE(canvas.dc().floodFill(0, 0, kBlack, FloodKind::Border, eight));
        EXPECT_EQ(canvas.at(11, 11) == kRed, eight);
        EXPECT_EQ(canvas.at(0, 0), kRed);
        EXPECT_EQ(canvas.count(kBlack), 12);
    }
}

// A line on a white canvas that runs into a blue block: a limit stops the
// fill as the border colour does, and a limit that shuts out the start
// fills nothing.
TEST(GfxFloodFill, ALimitStopsTheFillLikeTheBorder) {
    struct Case {
        const char* name;
        DeviceContext::FloodLimit within;
        bool filled;
        int32_t red;
    };
    // The line leaves out its end, so it is 10 pixels, x 0 to 9, and touches the block at x 10.
    // The block is 4 by 4, or 16 pixels.
    const Case cases[] = {
        {"no limit", {}, true, 10 + 16},
        {"the line only", [](int32_t x, int32_t) { return x < 10; }, true, 10},
        {"all but the start", [](int32_t x, int32_t y) { return x != 0 || y != 5; }, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Canvas canvas(20, 10);
        canvas.dc().line({PenStyle::Solid, 1, kBlack}, 0, 5, 10, 5);
        canvas.dc().fillRect({10, 3, 14, 7}, {BrushStyle::Solid, kBlue});
        canvas.dc().setBrush({BrushStyle::Solid, kRed});
        // White is the border here, so the fill crosses from the black line into the blue block:
        // in this kind, whatever is not the border colour gets filled.
        EXPECT_EQ(canvas.dc().floodFill(0, 5, kWhite, FloodKind::Border, false, c.within), c.filled);
        EXPECT_EQ(canvas.count(kRed), c.red);
    }
}

// The outline takes columns and rows 2 and 7, which leaves a black inside of 4 by 4, the 16 pixels
// filled. A start on another colour, here white, or outside the canvas returns false.
TEST(GfxFloodFill, SurfaceKindFillsOneColourOnly) {
    Canvas canvas(10, 10);
    canvas.dc().setBrush({BrushStyle::Solid, kBlack});
    canvas.dc().setPen({PenStyle::Solid, 1, kBlue});
    canvas.dc().rectangle(2, 2, 8, 8);
    canvas.dc().setBrush({BrushStyle::Solid, kRed});
    EXPECT_TRUE(canvas.dc().floodFill(4, 4, kBlack, FloodKind::Surface));
    EXPECT_EQ(canvas.count(kRed), 16);
    EXPECT_FALSE(canvas.dc().floodFill(0, 0, kBlack, FloodKind::Surface));
    EXPECT_FALSE(canvas.dc().floodFill(50, 0, kBlack, FloodKind::Surface));
}

// Names match whatever their case. QFontInfo tells which font Qt really found, not the one asked
// for, so this also needs the Liberation fonts installed. A height of -12 becomes a pixel size of
// 12.
TEST(GfxText, FontsResolveToTheMetricCompatibleFamilies) {
    qv::test::ensureGuiApplication();
    EXPECT_EQ(fontFamilyFor("Arial"), "Liberation Sans");
    EXPECT_EQ(fontFamilyFor("times new roman"), "Liberation Serif");
    EXPECT_EQ(fontFamilyFor("Courier New"), "Liberation Mono");
    EXPECT_EQ(fontFamilyFor("Small Fonts"), "Liberation Sans Narrow");
    const QFont font = qtFont({"Arial", -12, 400});
    EXPECT_EQ(QFontInfo(font).family(), QString("Liberation Sans"));
    EXPECT_EQ(font.pixelSize(), 12);
}

TEST(GfxText, DrawsInsideItsRectangleAndMeasures) {
    qv::test::ensureGuiApplication();
    Canvas canvas(120, 40);
    canvas.dc().setFont({"Arial", -16, 400});
    canvas.dc().setTextColour(kRed);
    Rect box{10, 5, 110, 35};
    canvas.dc().drawText("Quellorvane", box, TextCenter | TextVCenter | TextSingleLine);
    canvas.save("gfx_text");
    const int32_t red = canvas.count(kRed);
    EXPECT_GT(red, 40);
    EXPECT_EQ(qv::test::countColour(canvas.image(), kRed, 0, 0, 9, 39), 0);
    const Size extent = canvas.dc().textExtent("Quellorvane");
    EXPECT_GT(extent.width, 60);
    EXPECT_GT(extent.height, 14);
    // With TextCalcRect the empty box is given the text's size and nothing is drawn, which is why
    // the red count must stay as it was.
    Rect measured{0, 0, 0, 0};
    canvas.dc().drawText("Quellorvane", measured, TextCalcRect | TextSingleLine);
    EXPECT_EQ(measured.right, extent.width);
    EXPECT_EQ(measured.bottom, extent.height);
    EXPECT_EQ(canvas.count(kRed), red);
}

// The test owns the painter and the surface only draws through it, so the painter must stay open
// until the last drawing call. The rectangle's far corner is therefore (29, 19), and (30, 20)
// stays white.
TEST(GfxPainterSurface, DrawsThroughAPainterHeldOpenElsewhere) {
    QImage page(60, 40, QImage::Format_ARGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    const int32_t surfaceId = createPainterSurface(&painter, 60, 40);
    const int32_t dcId = createDc();
    selectBitmap(dcId, surfaceId);
    DeviceContext& dc = *deviceContext(dcId);
    dc.setPen({PenStyle::Solid, 1, kRed});
    dc.setBrush({BrushStyle::Hollow, 0});
    dc.rectangle(5, 5, 30, 20);
    dc.moveTo(0, 30);
    dc.lineTo(50, 30);
    painter.end();
    qv::test::saveImage(page, "gfx_painter_surface");
    EXPECT_EQ(qv::test::colourAt(page, 5, 5), kRed);
    EXPECT_EQ(qv::test::colourAt(page, 29, 19), kRed);
    EXPECT_EQ(qv::test::colourAt(page, 30, 20), kWhite);
    EXPECT_EQ(qv::test::colourAt(page, 25, 30), kRed);
    deleteObject(dcId);
    deleteObject(surfaceId);
}

// A one-pixel pen through a painter's mapping: as wide as the mapping makes
// it, but never thinner than one device pixel, in its full colour (a page's
// thumbnail is drawn at 5 %).
TEST(GfxPainterSurface, AOnePixelPenKeepsAtLeastOneDevicePixel) {
    const struct {
        double scale;
        int width;
    } cases[] = {{0.05, 1}, {0.5, 1}, {1.0, 1}, {4.0, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        QImage page(80, 60, QImage::Format_ARGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setWorldTransform(QTransform::fromScale(c.scale, c.scale));
        // The surface's size is in units before scaling: at 0.05 the line runs to x 1400, far past
        // the page's 80 pixels.
        const int32_t surfaceId = createPainterSurface(&painter, 32767, 32767);
        const int32_t dcId = createDc();
        selectBitmap(dcId, surfaceId);
        DeviceContext& dc = *deviceContext(dcId);
        dc.setPen({PenStyle::Solid, 1, kRed});
        // Across the page at device row 20.
        const int32_t y = static_cast<int32_t>(20 / c.scale);
        dc.moveTo(0, y);
        dc.lineTo(static_cast<int32_t>(70 / c.scale), y);
        painter.end();
        int red = 0;
        // Only 60 columns are checked because the end is rounded down: at 4.0 it is 17, which is
        // device column 68.
        for (int x = 0; x < 60; ++x) red += qv::test::colourAt(page, x, 20) == kRed ? 1 : 0;
        EXPECT_EQ(red, 60) << "the line runs unbroken in its colour";
        int rows = 0;
        // Counting red down one column gives the line's thickness: 1 up to full size, 4 at a scale
        // of 4.
        for (int row = 0; row < page.height(); ++row) rows += qv::test::colourAt(page, 30, row) == kRed ? 1 : 0;
        EXPECT_EQ(rows, c.width);
        deleteObject(dcId);
        deleteObject(surfaceId);
    }
}

// Through a painter that scales (a page), a pixel is the square its
// coordinates name, and one-unit lines cover their pixels' squares: the end
// pixel that a line sets lies on the line, and a line that ends where the
// next one starts (the lines of neighbouring cells) joins it without a notch.
TEST(GfxPainterSurface, LinesThroughAScalingPainterCoverTheirPixelsSquares) {
    for (const int scale : {2, 3, 4, 6}) {
        SCOPED_TRACE(scale);
        QImage page(60 * scale, 40 * scale, QImage::Format_ARGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setWorldTransform(QTransform::fromScale(scale, scale));
        const int32_t surfaceId = createPainterSurface(&painter, 32767, 32767);
        const int32_t dcId = createDc();
        selectBitmap(dcId, surfaceId);
        DeviceContext& dc = *deviceContext(dcId);
        const Pen pen{PenStyle::Solid, 1, kRed};
        // Row 10: pixels 5..14 with the end, then 15..29 and 30..40.
        dc.line(pen, 5, 10, 14, 10, true);
        dc.line(pen, 15, 10, 30, 10);
        // line() is handed its pen, while lineTo() draws with the selected one, so the pen has to
        // be set before this part of the row.
        dc.setPen(pen);
        dc.moveTo(30, 10);
        dc.lineTo(40, 10);
        // lineTo() stops at pixel 39, so this pixel closes the row at 40.
        dc.setPixel(40, 10, kRed);
        // Column 50: pixels 20..29 with the end.
        dc.line(pen, 50, 20, 50, 29, true);
        painter.end();
        deleteObject(dcId);
        deleteObject(surfaceId);
        qv::test::saveImage(page, "gfx_painter_scaled_lines_" + std::to_string(scale));
        const auto red = [&](int x, int y) { return qv::test::colourAt(page, x, y) == kRed; };
        // Device pixels that differ from the squares of row 10 (x 5..40)
        // and of column 50 (y 20..29), with the first of them.
        int wrong = 0;
        QPoint first;
        // Mismatches are counted rather than reported one by one, so a bad scale gives a single
        // failure that names the first wrong pixel.
        const auto expect = [&](int x, int y, bool inked) {
            if (red(x, y) == inked) return;
            if (wrong++ == 0) first = QPoint(x, y);
        };
        // The check takes in two units above and below the row, so ink that spills over is found
        // as well as gaps. At scale 2 it covers device rows 16 to 25, of which only 20 and 21 may
        // be red.
        for (int x = 5 * scale; x < 41 * scale; ++x)
            for (int y = 8 * scale; y < 13 * scale; ++y) expect(x, y, y >= 10 * scale && y < 11 * scale);
        for (int y = 20 * scale; y < 30 * scale; ++y)
            for (int x = 48 * scale; x < 53 * scale; ++x) expect(x, y, x >= 50 * scale && x < 51 * scale);
        EXPECT_EQ(wrong, 0) << "first at device pixel " << first.x() << "," << first.y();
        EXPECT_FALSE(red(5 * scale - 1, 10 * scale)) << "nothing before the first pixel";
        EXPECT_FALSE(red(41 * scale + 1, 10 * scale)) << "nothing past the last pixel";
    }
}

// Selecting returns the bitmap that was selected before, or 0 for none, so a caller can put it
// back. The context takes its width from the selected bitmap and has width 0 without one.
TEST(GfxHandles, SelectingGivesBackThePreviousBitmap) {
    const int32_t a = createBitmap(4, 4);
    const int32_t b = createBitmap(5, 5);
    const int32_t dc = createDc();
    EXPECT_EQ(selectBitmap(dc, a), 0);
    EXPECT_EQ(selectBitmap(dc, b), a);
    EXPECT_EQ(deviceContext(dc)->width(), 5);
    EXPECT_EQ(selectBitmap(dc, 0), b);
    EXPECT_EQ(deviceContext(dc)->width(), 0);
    // A bitmap's handle is not accepted as a context's, though deleteObject() takes both kinds.
    EXPECT_EQ(deviceContext(a), nullptr);
    EXPECT_EQ(createBitmap(0, 5), 0);
    // Both bitmaps have been deselected by now. A second delete of the same handle returns false.
    EXPECT_TRUE(deleteObject(a));
    EXPECT_FALSE(deleteObject(a));
    EXPECT_TRUE(deleteObject(b));
    EXPECT_TRUE(deleteObject(dc));
}

}  // namespace
