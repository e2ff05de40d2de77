/*
 * Keeps a drawing surface as large as the widget, lets its owner draw on it in pixel coordinates
 * and copies it to the screen when painting. The surface is a bitmap selected into a gfx device
 * context, which ensureImageSize replaces when the size changes. The drawing methods change only
 * the surface and do not call update(), so the screen follows at the next paint. Mouse and wheel
 * events are passed on as signals.
 */
#include "app/symbols/window/library_cell_picture.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>
#include <algorithm>

#include "platform/gfx/gfx_handles.h"

#include "app/core/util/qb_colors.h"

namespace qv::app {

QRgb PixelOfColour(int32_t colour) { return BgrRgb(colour); }

LibraryCellPicture::LibraryCellPicture(QWidget* parent) : QWidget(parent) {
    // paintEvent covers the whole widget with the image, so Qt need not erase the background
    // first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    dc_ = gfx::createDc();
    ensureImageSize();
}

LibraryCellPicture::~LibraryCellPicture() {
    // The bitmap is selected out before the context is deleted, and goes last, when the context no
    // longer refers to it.
    gfx::selectBitmap(dc_, 0);
    gfx::deleteObject(dc_);
    if (bitmap_ != 0) gfx::deleteObject(bitmap_);
}

QImage* LibraryCellPicture::image() const { return gfx::dcImage(dc_); }

void LibraryCellPicture::ensureImageSize() {
    // At least one pixel each way, so a widget of zero size still has a surface.
    const int w = std::max(1, width());
    const int h = std::max(1, height());
    if (QImage* current = image(); current && current->width() == w && current->height() == h)
        return;
    const int32_t fresh = gfx::createBitmap(w, h);
    // The new bitmap is selected before the old one is deleted, so the context does not hold a
    // deleted one. The old drawing is not carried over.
    gfx::selectBitmap(dc_, fresh);
    if (bitmap_ != 0) gfx::deleteObject(bitmap_);
    bitmap_ = fresh;
}

void LibraryCellPicture::clear(int32_t colour) {
    ensureImageSize();
    if (QImage* img = image()) img->fill(PixelOfColour(colour));
}

void LibraryCellPicture::fillRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                  int32_t colour) {
    QImage* img = image();
    // Both edges are included: left 2 and right 4 fill three columns, and equal edges fill one.
    if (!img || right < left || bottom < top) return;
    QPainter painter(img);
    painter.fillRect(QRect(QPoint(left, top), QPoint(right, bottom)), QColor(PixelOfColour(colour)));
}

void LibraryCellPicture::frameRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                   int32_t colour, int32_t penWidth) {
    // Each pass draws a one-pixel outline one step further in and stops when the sides have met: a
    // box from 0 to 4 takes three passes, however wide the pen.
    for (int32_t i = 0; i < penWidth && left + i <= right - i && top + i <= bottom - i; ++i) {
        fillRect(left + i, top + i, right - i, top + i, colour);
        fillRect(left + i, bottom - i, right - i, bottom - i, colour);
        fillRect(left + i, top + i, left + i, bottom - i, colour);
        fillRect(right - i, top + i, right - i, bottom - i, colour);
    }
}

void LibraryCellPicture::invertRect(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    QImage* img = image();
    if (!img) return;
    // The loop writes straight into the image memory, so the edges must be cut to the image first.
    // A rectangle wholly outside leaves nothing to loop over.
    left = std::max(0, left);
    top = std::max(0, top);
    right = std::min(img->width() - 1, right);
    bottom = std::min(img->height() - 1, bottom);
    for (int32_t y = top; y <= bottom; ++y) {
        auto* line = reinterpret_cast<QRgb*>(img->scanLine(y));
        // Flips the colour bits and keeps the pixel opaque, so inverting the same rectangle again
        // restores it.
        for (int32_t x = left; x <= right; ++x) line[x] = 0xFF000000u | (~line[x] & 0xFFFFFFu);
    }
}

void LibraryCellPicture::sunkenFrame(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    constexpr int32_t kShadow = 0x808080, kDark = 0x000000, kLight = 0xFFFFFF, kFace = 0xC0C0C0;
    fillRect(left, top, right, top, kShadow);
    fillRect(left, top, left, bottom, kShadow);
    fillRect(left + 1, top + 1, right - 1, top + 1, kDark);
    fillRect(left + 1, top + 1, left + 1, bottom - 1, kDark);
    // The light lines come after the shadow lines and so own the bottom left and top right corner
    // pixels.
    fillRect(left, bottom, right, bottom, kLight);
    fillRect(right, top, right, bottom, kLight);
    fillRect(left + 1, bottom - 1, right - 1, bottom - 1, kFace);
    fillRect(right - 1, top + 1, right - 1, bottom - 1, kFace);
}

void LibraryCellPicture::scrollRows(int32_t top, int32_t height, int32_t width, int32_t distance) {
    QImage* img = image();
    if (!img || height <= 0) return;
    // The rows are copied out first because source and target may overlap. Rows uncovered by the
    // move keep their old pixels until they are drawn again.
    const QImage block = img->copy(0, top, width, height);
    QPainter painter(img);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, top + distance, block);
}

void LibraryCellPicture::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (const QImage* img = image()) painter.drawImage(0, 0, *img);
}

void LibraryCellPicture::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    const QImage* before = image();
    // The size is noted before ensureImageSize, which may delete the bitmap behind this pointer.
    // The signal goes out only when the surface was replaced and needs drawing again.
    const QSize old = before ? before->size() : QSize();
    ensureImageSize();
    if (const QImage* now = image(); now && now->size() != old) emit resized();
}

void LibraryCellPicture::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit pressed(at.x(), at.y(), event->button(), event->modifiers());
}

void LibraryCellPicture::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit moved(at.x(), at.y(), event->buttons(), event->modifiers());
}

void LibraryCellPicture::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit released(at.x(), at.y(), event->button(), event->modifiers());
}

void LibraryCellPicture::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    emit doubleClicked(at.x(), at.y());
}

void LibraryCellPicture::wheelEvent(QWheelEvent* event) {
    // Qt reports 120 for one wheel notch, so 240 gives 2 and -120 gives -1; smaller turns give 0
    // and send no signal.
    const int notches = event->angleDelta().y() / 120;
    if (notches != 0) emit wheelTurned(notches);
    event->accept();
}

}  // namespace qv::app
