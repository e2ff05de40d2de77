/*
 * Keeps a bitmap selected into a private device context so that the engine's calls can draw on it,
 * and shows that bitmap in a fixed-size widget. DcCanvas owns both handles; CanvasWidget holds one
 * canvas, copies its image to the screen on paint and passes mouse events on as signals. Drawing
 * into the context does not repaint the widget, so a call to update() has to follow it.
 */
#include "app/symbol_editor/editor_canvas.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>

#include "app/core/util/drawing_utils.h"
#include "app/core/util/qb_colors.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/gfx_handles.h"

namespace qv::app {

DcCanvas::DcCanvas(int32_t width, int32_t height) {
    // The context must exist before resize(), which selects the first bitmap into it.
    dc_ = gfx::createDc();
    resize(width, height);
}

DcCanvas::~DcCanvas() {
    // The bitmap is taken out of the context first, so neither handle is deleted while the other
    // still uses it.
    gfx::selectBitmap(dc_, 0);
    gfx::deleteObject(dc_);
    if (bitmap_ != 0) gfx::deleteObject(bitmap_);
}

QImage* DcCanvas::image() const { return gfx::dcImage(dc_); }

int32_t DcCanvas::width() const {
    const QImage* img = image();
    return img ? img->width() : 0;
}

int32_t DcCanvas::height() const {
    const QImage* img = image();
    return img ? img->height() : 0;
}

void DcCanvas::resize(int32_t width, int32_t height) {
    width = std::max(1, width);
    height = std::max(1, height);
    // An unchanged size keeps the bitmap and its pixels. Any other size starts a new bitmap and
    // nothing is copied across, so the picture has to be drawn again.
    if (const QImage* img = image(); img && img->width() == width && img->height() == height) return;
    const int32_t fresh = gfx::createBitmap(width, height);
    // The new bitmap goes in before the old one is deleted, so the context never holds a deleted
    // bitmap.
    gfx::selectBitmap(dc_, fresh);
    if (bitmap_ != 0) gfx::deleteObject(bitmap_);
    bitmap_ = fresh;
}

void DcCanvas::fill(int32_t colour) {
    // This writes the image directly, so the inverting mode has no effect on it.
    if (QImage* img = image()) img->fill(BgrRgb(colour));
}

void DcCanvas::setInverting(bool inverting) {
    if (gfx::DeviceContext* dc = gfx::deviceContext(dc_))
        dc->setRasterOp(inverting ? gfx::RasterOp::Invert : gfx::RasterOp::Copy);
}

CanvasWidget::CanvasWidget(int32_t width, int32_t height, QWidget* parent)
    : QWidget(parent), canvas_(width, height) {
    // Qt does not clear the background of an opaque widget, so paintEvent has to cover it all; the
    // picture is kept at the widget's size for that.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // With tracking on, moves are reported even while no button is down.
    setMouseTracking(true);
    setFixedSize(width, height);
}

void CanvasWidget::setPictureSize(int32_t width, int32_t height) {
    canvas_.resize(width, height);
    setFixedSize(width, height);
}

void CanvasWidget::drawSwatches(const SwatchLayout& layout) {
    canvas_.setInverting(false);
    canvas_.fill(QBColor(7));
    DrawColorSwatches(canvas_.dc(), layout);
    update();
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (const QImage* img = canvas_.image()) painter.drawImage(0, 0, *img);
}

void CanvasWidget::mousePressEvent(QMouseEvent* event) {
    emit pressed(event->position().toPoint(), event->button(), event->modifiers());
}

void CanvasWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    // A second press in quick succession is a press like any other.
    emit pressed(event->position().toPoint(), event->button(), event->modifiers());
}

void CanvasWidget::mouseMoveEvent(QMouseEvent* event) {
    emit moved(event->position().toPoint(), event->buttons(), event->modifiers());
}

void CanvasWidget::mouseReleaseEvent(QMouseEvent* event) {
    emit released(event->position().toPoint(), event->button(), event->modifiers());
}

}  // namespace qv::app
