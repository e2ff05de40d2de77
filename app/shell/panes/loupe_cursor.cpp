/*
 * Copies the pixels around one spot of a diagram window into picture_, each enlarged to a square
 * block, and paints that copy. TrackPointer settles the window and the spot, render builds the
 * picture from the window's back buffer, and paintEvent puts it on the screen. Setters that change
 * the look go through Refresh; those for windows and text boxes only store, and take effect at the
 * next render.
 */
#include "app/shell/panes/loupe_cursor.h"

#include <QEvent>
#include <QPainter>

#include "app/core/widgets/diagram_window.h"

namespace qv::app {

namespace {

// Rounds towards minus infinity: with b = 3, a = -1 gives -1 and -4 gives -2. Plain division would
// put -2..2 all in block 0 and make the middle block too wide.
int32_t floorDiv(int32_t a, int32_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); }

// Inverted pixels stay visible over any colour of the diagram.
void invert(QImage& image, int x, int y) {
    if (!image.rect().contains(x, y)) return;
    image.setPixel(x, y, image.pixel(x, y) ^ 0x00FFFFFFu);
}

}  // namespace

LoupeCursor::LoupeCursor(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    render();
}

void LoupeCursor::SetBackColor(QColor colour) {
    backColor_ = colour;
    Refresh();
}

void LoupeCursor::SetOutsideColor(QColor colour) {
    outsideColor_ = colour;
    Refresh();
}

void LoupeCursor::SetCrosshairWidth(int32_t pixels) {
    crosshairWidth_ = std::max(pixels, 0);
    Refresh();
}

void LoupeCursor::SetShowCrosshair(bool show) {
    showCrosshair_ = show;
    Refresh();
}

void LoupeCursor::SetFirstWindow(DiagramWindow* window) { windows_[0] = window; }
void LoupeCursor::SetSecondWindow(DiagramWindow* window) { windows_[1] = window; }
void LoupeCursor::SetFirstTextBox(QWidget* box) { textBoxes_[0] = box; }
void LoupeCursor::SetSecondTextBox(QWidget* box) { textBoxes_[1] = box; }
void LoupeCursor::SetFollowPointer(int32_t follow) { followPointer_ = follow; }

void LoupeCursor::TrackPointer(QPoint global, QWidget* under) {
    if (!under) return;
    for (int32_t k = 0; k < 2; ++k) {
        DiagramWindow* window = windows_[k];
        if (!window) continue;
        const bool over = under == window || under == textBoxes_[k] || window->isAncestorOf(under);
        if (!over) continue;
        const QPoint spot = window->mapFromGlobal(global);
        if (k == trackedWindow_ && spot == spot_) return;
        // Kept even while following is off, so that a later Refresh shows the pointer's last
        // place.
        trackedWindow_ = k;
        spot_ = spot;
        if (followPointer_ != 0) Refresh();
        return;
    }
}

void LoupeCursor::Refresh() {
    render();
    update();
}

QPoint LoupeCursor::centre() const { return {width() / 2, height() / 2}; }

QPoint LoupeCursor::sourcePixelOf(QPoint picturePixel) const {
    // The spot's pixel takes the middle block of the picture.
    const QPoint first = centre() - QPoint(kMagnification / 2, kMagnification / 2);
    // In a picture 33 wide the centre is 16 and the middle block 15..17; 14 shows the pixel left
    // of the spot, 18 the one right of it.
    return {spot_.x() + floorDiv(picturePixel.x() - first.x(), kMagnification),
            spot_.y() + floorDiv(picturePixel.y() - first.y(), kMagnification)};
}

void LoupeCursor::render() {
    const QSize size = this->size().expandedTo(QSize(1, 1));
    if (picture_.size() != size) picture_ = QImage(size, QImage::Format_RGB32);
    picture_.fill(backColor_);
    DiagramWindow* window = trackedWindow_ >= 0 ? windows_[trackedWindow_].data() : nullptr;
    if (!isEnabled() || !window) return;
    const QImage* buffer = window->backBufferImage();
    // Without a buffer the rectangle is empty and contains nothing, so the loop below never reads
    // through the null pointer.
    const QRect shown = buffer ? buffer->rect().intersected(window->rect()) : QRect();
    const QRgb outside = outsideColor_.rgb();
    for (int y = 0; y < picture_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture_.scanLine(y));
        for (int x = 0; x < picture_.width(); ++x) {
            const QPoint source = sourcePixelOf(QPoint(x, y));
            line[x] = shown.contains(source) ? (buffer->pixel(source) | 0xFF000000u) : outside;
        }
    }
    // Width 0 must leave here: from and to would both be 0 and still draw one line.
    if (!showCrosshair_ || crosshairWidth_ == 0) return;
    // The lines stop short of the spot's own block, which stays visible.
    const QPoint c = centre();
    const int gap = kMagnification;
    // Width 1 gives 0..0, 2 gives 0..1 and 3 gives -1..1: an even width has its extra line below
    // and to the right.
    const int from = -(crosshairWidth_ - 1) / 2, to = crosshairWidth_ / 2;
    for (int t = from; t <= to; ++t) {
        for (int x = 0; x < picture_.width(); ++x)
            if (std::abs(x - c.x()) > gap) invert(picture_, x, c.y() + t);
        for (int y = 0; y < picture_.height(); ++y)
            if (std::abs(y - c.y()) > gap) invert(picture_, c.x() + t, y);
    }
}

void LoupeCursor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Both branches cover the whole widget, because WA_OpaquePaintEvent keeps Qt from clearing it
    // first.
    if (picture_.size() == size()) painter.drawImage(0, 0, picture_);
    else painter.fillRect(rect(), backColor_);
}

void LoupeCursor::changeEvent(QEvent* event) {
    if (event->type() == QEvent::EnabledChange) Refresh();
    QWidget::changeEvent(event);
}

void LoupeCursor::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    render();
}

}  // namespace qv::app
