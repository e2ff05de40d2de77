#include <gtest/gtest.h>

#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <vector>

#include "platform/gfx/device_context.h"
#include "platform/gfx/gfx_handles.h"
#include "tests/support/gui_support.h"

// Calls through a painter that someone else holds open (a printed page):
// what each call asks of the painter's clip, and what it draws.
using namespace qv::gfx;

namespace {

constexpr int32_t kRed = 0x0000FF;
constexpr int32_t kWhite = 0xFFFFFF;

// A paint device that draws nothing and counts how often the painter hands
// it a new clip, as a PDF page writes its drawing state out each time.
class ClipCountingEngine : public QPaintEngine {
public:
    ClipCountingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& changed) override {
        if (changed.state() & (DirtyClipPath | DirtyClipRegion | DirtyClipEnabled)) ++clipChanges;
        // A pen given up for none or taken up again: a PDF page writes its
        // whole drawing state out at each.
        if (changed.state() & DirtyPen) {
            const bool withPen = changed.pen().style() != Qt::NoPen;
            if (withPen != withPen_) ++penSwaps;
            withPen_ = withPen;
        }
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { ++draws; }
    void drawLines(const QLineF*, int) override { ++draws; }
    void drawRects(const QRectF*, int) override { ++draws; }
    void drawEllipse(const QRectF&) override { ++draws; }
    void drawPath(const QPainterPath&) override { ++draws; }
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override { ++draws; }
    void drawTextItem(const QPointF&, const QTextItem&) override { ++draws; }
    Type type() const override { return QPaintEngine::User; }

    int clipChanges = 0;
    int penSwaps = 0;
    int draws = 0;

private:
    bool withPen_ = true;
};

class ClipCountingDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
            case PdmWidth: return 400;
            case PdmHeight: return 300;
            case PdmDpiX:
            case PdmDpiY:
            case PdmPhysicalDpiX:
            case PdmPhysicalDpiY: return 96;
            case PdmDepth: return 32;
            case PdmDevicePixelRatio: return 1;
            case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
            default: return 0;
        }
    }
    mutable ClipCountingEngine engine;
};

// A device context drawing through `painter`, as a printed page's canvas
// sets it up.
class PainterDc {
public:
    explicit PainterDc(QPainter& painter, int32_t width, int32_t height) {
        surface_ = createPainterSurface(&painter, width, height);
        id_ = createDc();
        selectBitmap(id_, surface_);
    }
    ~PainterDc() {
        selectBitmap(id_, 0);
        deleteObject(id_);
        deleteObject(surface_);
    }
    PainterDc(const PainterDc&) = delete;
    PainterDc& operator=(const PainterDc&) = delete;
    DeviceContext& dc() { return *deviceContext(id_); }
    // Where the holder keeps the drawing, in device pixels.
    void keepTo(const QRect& device) { setPainterSurfaceClip(surface_, &device); }

private:
    int32_t surface_ = 0;
    int32_t id_ = 0;
};

void drawCellLikeItems(DeviceContext& dc, int32_t x, int32_t y) {
    dc.setPen({PenStyle::Solid, 1, 0});
    dc.setBrush({BrushStyle::Hollow, 0});
    dc.line({PenStyle::Solid, 1, 0}, x, y + 15, x + 10, y + 15, true);
    dc.line({PenStyle::Solid, 1, 0}, x + 20, y + 15, x + 30, y + 15);
    dc.ellipse(x + 8, y + 8, x + 22, y + 22);
    dc.rectangle(x + 2, y + 2, x + 28, y + 28);
    dc.setPixel(x + 15, y + 15, 0);
    Rect box{x, y + 30, x + 30, y + 45};
    dc.drawText("M12", box, TextSingleLine | TextCenter);
}

// A page's items lie inside the page: drawn one after the other they leave
// the clip that the page's holder set alone.
TEST(GfxPainterCalls, ItemsInsideTheClipLeaveThePaintersClipAlone) {
    qv::test::ensureGuiApplication();
    ClipCountingDevice device;
    QPainter painter(&device);
    painter.setClipRect(QRect(0, 0, 400, 300));
    PainterDc canvas(painter, 32767, 32767);
    canvas.dc().setFont({"Arial", -11});
    const int before = device.engine.clipChanges;
    for (int32_t i = 0; i < 10; ++i) drawCellLikeItems(canvas.dc(), 10 + 35 * i, 20);
    painter.end();
    EXPECT_GE(device.engine.draws, 10 * 6 + 10);  // with a text each
    EXPECT_EQ(device.engine.clipChanges - before, 0);
}

// An item past the device context's clip, or a text past its box, is kept
// within it by a clip of its own.
TEST(GfxPainterCalls, AnItemReachingPastItsClipIsClippedAlone) {
    struct Case {
        const char* what;
        void (*draw)(DeviceContext&);
    };
    const Case cases[] = {
        {"a line past the clip", [](DeviceContext& dc) { dc.line({PenStyle::Solid, 1, 0}, 0, 50, 300, 50); }},
        {"a rectangle past the clip", [](DeviceContext& dc) { dc.rectangle(150, 40, 260, 60); }},
        {"a text past its box", [](DeviceContext& dc) {
             Rect box{60, 60, 66, 75};
             dc.drawText("Motor starter", box, TextSingleLine | TextLeft);
         }},
        {"a text at its box's edge", [](DeviceContext& dc) {
             Rect box{60, 60, 120, 75};
             dc.drawText("Motor", box, TextSingleLine | TextLeft);
         }},
    };
    qv::test::ensureGuiApplication();
    for (const Case& c : cases) {
        ClipCountingDevice device;
        QPainter painter(&device);
        PainterDc canvas(painter, 32767, 32767);
        canvas.dc().setFont({"Arial", -11});
        const Rect clip{20, 20, 200, 200};
        canvas.dc().setClip(&clip);
        drawCellLikeItems(canvas.dc(), 30, 30);
        const int before = device.engine.clipChanges;
        c.draw(canvas.dc());
        drawCellLikeItems(canvas.dc(), 100, 100);
        painter.end();
        EXPECT_GT(device.engine.clipChanges - before, 0) << c.what;
    }
}

// Texts past their boxes, one after the other, each set the clip they need
// once, and the items after them that lie inside the holder's area take the
// clip off once: no restore that sets every clip of the state again.
TEST(GfxPainterCalls, TextsPastTheirBoxesChangeTheClipOnceEach) {
    qv::test::ensureGuiApplication();
    ClipCountingDevice device;
    QPainter painter(&device);
    PainterDc canvas(painter, 32767, 32767);
    canvas.keepTo(QRect(0, 0, 400, 300));
    canvas.dc().setFont({"Arial", -11});
    const int before = device.engine.clipChanges;
    for (int32_t i = 0; i < 10; ++i) {
        Rect box{10 + 35 * i, 60, 16 + 35 * i, 75};
        canvas.dc().drawText("Motor starter", box, TextSingleLine | TextLeft);
    }
    EXPECT_EQ(device.engine.clipChanges - before, 10);
    for (int32_t i = 0; i < 10; ++i) drawCellLikeItems(canvas.dc(), 10 + 35 * i, 100);
    painter.end();
    EXPECT_EQ(device.engine.clipChanges - before, 11);
}

// What reaches past the holder's area is cut off at its edge, in device
// pixels whatever the mapping; what lies inside is drawn whole without a
// clip of its own.
TEST(GfxPainterCalls, WhatReachesPastTheHoldersAreaIsCutOffThere) {
    QImage page(240, 120, QImage::Format_ARGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        painter.setWorldTransform(QTransform::fromScale(2, 2));
        PainterDc canvas(painter, 32767, 32767);
        canvas.keepTo(QRect(20, 0, 181, 120));
        canvas.dc().line({PenStyle::Solid, 1, kRed}, 0, 10, 120, 10);
        canvas.dc().line({PenStyle::Solid, 1, kRed}, 20, 20, 80, 20);
        canvas.dc().fillRect({90, 30, 120, 40}, {BrushStyle::Solid, kRed});
        canvas.dc().setPixel(5, 50, kRed);
        canvas.dc().setPixel(50, 50, kRed);
    }
    qv::test::saveImage(page, "gfx_painter_calls_holder");
    EXPECT_EQ(qv::test::colourAt(page, 19, 20), kWhite);
    EXPECT_EQ(qv::test::colourAt(page, 20, 20), kRed);
    EXPECT_EQ(qv::test::colourAt(page, 200, 20), kRed);
    EXPECT_EQ(qv::test::colourAt(page, 201, 20), kWhite);
    EXPECT_EQ(qv::test::colourAt(page, 40, 40), kRed);
    EXPECT_EQ(qv::test::colourAt(page, 159, 40), kRed);
    EXPECT_EQ(qv::test::colourAt(page, 200, 65), kRed);
    EXPECT_EQ(qv::test::colourAt(page, 201, 65), kWhite);
    EXPECT_EQ(qv::test::colourAt(page, 11, 101), kWhite);
    EXPECT_EQ(qv::test::colourAt(page, 101, 101), kRed);
}

// Measures kept for a text are the font's: the same words that a box holds
// in a small font reach past it in a large one, and are clipped there.
TEST(GfxPainterCalls, TheSameTextInALargerFontIsClippedToItsBox) {
    qv::test::ensureGuiApplication();
    ClipCountingDevice device;
    QPainter painter(&device);
    PainterDc canvas(painter, 32767, 32767);
    canvas.dc().setFont({"Arial", -11});
    Rect box{60, 60, 120, 90};
    canvas.dc().drawText("Motor", box, TextSingleLine | TextCenter);
    EXPECT_EQ(device.engine.clipChanges, 0);
    canvas.dc().setFont({"Arial", -40});
    box = {60, 60, 120, 90};
    canvas.dc().drawText("Motor", box, TextSingleLine | TextCenter);
    painter.end();
    EXPECT_GT(device.engine.clipChanges, 0);
}

// A run of lines with their end pixels: the pixels are fills, for which the
// painter puts the lines' pen aside; it does so once for the run, not once
// for every line.
TEST(GfxPainterCalls, LinesWithTheirEndsSetThePenAsideOnce) {
    qv::test::ensureGuiApplication();
    ClipCountingDevice device;
    QPainter painter(&device);
    PainterDc canvas(painter, 32767, 32767);
    std::vector<DeviceContext::Segment> segments;
    for (int32_t i = 0; i < 10; ++i) segments.push_back({10 + 20 * i, 10, 10 + 20 * i, 40});
    canvas.dc().lines({PenStyle::Solid, 1, kRed}, segments.data(), segments.size(), true);
    painter.end();
    EXPECT_EQ(device.engine.draws, 20);
    EXPECT_LE(device.engine.penSwaps, 2);
}

// The same run drawn line by line, each with its end pixel: the same pixels,
// ends and crossings included.
TEST(GfxPainterCalls, LinesWithTheirEndsDrawWhatOneLineAtATimeDraws) {
    const auto draw = [](bool asRun) {
        QImage page(200, 120, QImage::Format_ARGB32);
        page.fill(Qt::white);
        QPainter painter(&page);
        painter.setWorldTransform(QTransform::fromScale(2, 2));
        PainterDc canvas(painter, 32767, 32767);
        const std::vector<DeviceContext::Segment> segments{
            {5, 5, 40, 5}, {40, 5, 40, 30}, {10, 50, 60, 20}, {60, 20, 90, 50}, {20, 40, 80, 40}};
        const Pen pen{PenStyle::Solid, 1, kRed};
        if (asRun) {
            canvas.dc().lines(pen, segments.data(), segments.size(), true);
        } else {
            for (const DeviceContext::Segment& s : segments) canvas.dc().line(pen, s.x1, s.y1, s.x2, s.y2, true);
        }
        painter.end();
        return page;
    };
    const QImage run = draw(true);
    const QImage oneByOne = draw(false);
    qv::test::saveImage(run, "gfx_painter_calls_line_run");
    EXPECT_EQ(qv::test::colourAt(run, 81, 11), kRed);  // the first line's end pixel alone
    EXPECT_TRUE(run == oneByOne);
}

// Through a painter on a picture: what an item draws past its clip is cut
// off at the clip, what lies inside is drawn whole.
TEST(GfxPainterCalls, WhatReachesPastTheClipIsCutOffThere) {
    QImage page(120, 60, QImage::Format_ARGB32);
    page.fill(Qt::white);
    {
        QPainter painter(&page);
        PainterDc canvas(painter, 120, 60);
        const Rect clip{10, 0, 100, 60};
        canvas.dc().setClip(&clip);
        canvas.dc().line({PenStyle::Solid, 1, kRed}, 0, 20, 120, 20);
        canvas.dc().line({PenStyle::Solid, 1, kRed}, 20, 40, 90, 40);
    }
    qv::test::saveImage(page, "gfx_painter_calls_clip");
    EXPECT_EQ(qv::test::colourAt(page, 9, 20), kWhite);
    EXPECT_EQ(qv::test::colourAt(page, 10, 20), kRed);
    EXPECT_EQ(qv::test::colourAt(page, 99, 20), kRed);
    EXPECT_EQ(qv::test::colourAt(page, 100, 20), kWhite);
    EXPECT_EQ(qv::test::colourAt(page, 20, 40), kRed);
    EXPECT_EQ(qv::test::colourAt(page, 89, 40), kRed);
}

}  // namespace
