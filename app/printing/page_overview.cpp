/*
 * Keeps one picture of all the page thumbnails and shows it as a widget that slides about inside a
 * smaller frame. After a new split SetThumbnailSizes has to run first, because it sizes the table
 * of rendered thumbnails; DrawOverview then rebuilds the picture with blank pages and has the ones
 * in view rendered. A changed scroll bar value moves the widget and renders whatever came into
 * view. Frames and inversions are painted straight into the picture, so the print selection and
 * the picture have to change together.
 */
#include "app/printing/page_overview.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>
#include <algorithm>

#include "app/core/context/app_context.h"
#include "app/core/util/qb_colors.h"
#include "app/printing/page_layout.h"
#include "app/printing/printer_services.h"

namespace qv::app {

namespace {

constexpr int kBarThickness = 16;

}  // namespace

// The bars and the corner are children of the frame, not of the overview, so they stay put while
// the overview moves under them.
PageOverview::PageOverview(AppContext& app, PageLayout& layout, QWidget* frame)
    : QWidget(frame), app_(app), layout_(layout), frame_(frame) {
    setObjectName(QStringLiteral("picOverview(1)"));
    hbar_ = new QScrollBar(Qt::Horizontal, frame);
    hbar_->setObjectName(QStringLiteral("HScroll1(1)"));
    vbar_ = new QScrollBar(Qt::Vertical, frame);
    vbar_->setObjectName(QStringLiteral("VScroll1(1)"));
    corner_ = new QLabel(frame);
    corner_->setObjectName(QStringLiteral("SSPanel6"));
    corner_->setAutoFillBackground(true);
    for (QScrollBar* bar : {hbar_, vbar_}) {
        bar->setSingleStep(5);
        bar->setPageStep(25);
        bar->hide();
        connect(bar, &QScrollBar::valueChanged, this, &PageOverview::scrolled);
    }
    corner_->hide();
    frame->installEventFilter(this);
}

// The part of the frame that the bars leave free. Qt's isVisible() is also false while a parent is
// hidden, so in a hidden frame the bars take no room here.
QSize PageOverview::viewport() const {
    return QSize(frame_->width() - (vbar_->isVisible() ? vbar_->width() : 0),
                 frame_->height() - (hbar_->isVisible() ? hbar_->height() : 0));
}

void PageOverview::SetThumbnailSizes() {
    ThumbWidth = RoundPixel(layout_.PageWidth * kThumbnailZoom);
    ThumbHeight = RoundPixel(layout_.PageHeight * kThumbnailZoom);
    // A gap of -1 lets neighbours share one outline pixel: 3 columns of width 40 make 2 * 39 + 40
    // = 118. With a gap of 3 they make 2 * 43 + 40 = 126.
    ThumbGap = app_.settings.PageUsage == 1 ? -1 : 3;
    const int32_t cols = std::max(layout_.TotalCols, 1), rows = std::max(layout_.TotalRows, 1);
    OverviewWidth = (cols - 1) * (ThumbWidth + ThumbGap) + ThumbWidth;
    OverviewHeight = (rows - 1) * (ThumbHeight + ThumbGap) + ThumbHeight;
    // One mark per page, row by row. Unlike the sizes above it uses the real counts, so an empty
    // layout has no marks.
    drawn_.assign(static_cast<size_t>(std::max(layout_.TotalRows, 0) * std::max(layout_.TotalCols, 0)), 0);
}

QRect PageOverview::GetThumbnailRect(int32_t row, int32_t col) const {
    return QRect((col - 1) * (ThumbWidth + ThumbGap), (row - 1) * (ThumbHeight + ThumbGap), ThumbWidth,
                 ThumbHeight);
}

void PageOverview::SetOverviewScrollBars() {
    bool needV = false, needH = false;
    int w = 0, h = 0;
    // One bar takes room and can make the other necessary. Frame 200 x 100, overview 190 x 150:
    // pass one asks for the vertical bar, pass two finds 184 < 190 and asks for the horizontal
    // one, pass three measures 184 x 84 with both settled.
    for (int i = 0; i < 3; ++i) {
        w = frame_->width() - (needV ? kBarThickness : 0);
        h = frame_->height() - (needH ? kBarThickness : 0);
        needV = needV || h < OverviewHeight;
        needH = needH || w < OverviewWidth;
    }
    hbar_->setGeometry(0, frame_->height() - kBarThickness, w, kBarThickness);
    vbar_->setGeometry(frame_->width() - kBarThickness, 0, kBarThickness, h);
    corner_->setGeometry(w, h, kBarThickness, kBarThickness);
    hbar_->setVisible(needH);
    vbar_->setVisible(needV);
    hbar_->setRange(0, std::max(OverviewWidth - w, 0));
    vbar_->setRange(0, std::max(OverviewHeight - h, 0));
    corner_->setVisible(needH && needV);
    corner_->raise();
    hbar_->raise();
    vbar_->raise();
}

void PageOverview::DrawOverview() {
    image_ = QImage(std::max(OverviewWidth, 1), std::max(OverviewHeight, 1), QImage::Format_RGB32);
    image_.fill(palette().color(QPalette::Button));
    resize(image_.size());
    move(-hbar_->value(), -vbar_->value());
    SetOverviewScrollBars();
    // Setting the ranges can clamp a bar's value and so run scrolled(), which already renders into
    // the new picture. The blank pages below paint over that, so the marks are cleared only now.
    std::fill(drawn_.begin(), drawn_.end(), 0);
    {
        // The block ends this painter before the calls below open their own on the same picture.
        QPainter p(&image_);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        for (int32_t r = 1; r <= layout_.TotalRows; ++r)
            for (int32_t c = 1; c <= layout_.TotalCols; ++c) {
                const QRect t = GetThumbnailRect(r, c);
                p.drawRect(t.adjusted(0, 0, -1, -1));
            }
    }
    RenderVisibleThumbnails();
    FrameThumbnail(layout_.CurrentPageRow, layout_.CurrentPageCol, true);
    update();
}

void PageOverview::RenderVisibleThumbnails() {
    // Under 3 pixels nothing is left inside the outline.
    if (ThumbWidth < 3 || ThumbHeight < 3) return;
    QImage work(ThumbWidth - 1, ThumbHeight - 1, QImage::Format_RGB32);
    for (int32_t r = 1; r <= layout_.TotalRows; ++r) {
        for (int32_t c = 1; c <= layout_.TotalCols; ++c) {
            uint8_t& done = drawn_[static_cast<size_t>((r - 1) * layout_.TotalCols + (c - 1))];
            if (done || GetThumbnailVisibility(r, c) == 0) continue;
            done = 1;
            ++rendered_;
            work.fill(palette().color(QPalette::Button));
            if (RenderPage) RenderPage(work, r, c);
            const QRect t = GetThumbnailRect(r, c);
            QPainter p(&image_);
            // Copies only the inside, so an outline drawn earlier, red or black, survives a late
            // rendering.
            p.drawImage(QPoint(t.left() + 1, t.top() + 1), work, QRect(1, 1, ThumbWidth - 2, ThumbHeight - 2));
            // invertThumbnail opens its own painter on the picture, so this one has to end first.
            p.end();
            const PageTable<int16_t>& selection = app_.print.PageSelection;
            if (selection.contains(r, c) && selection.at(r, c) == kPagePrinted) invertThumbnail(r, c);
        }
    }
    update();
}

void PageOverview::FrameThumbnail(int32_t row, int32_t col, bool current) {
    if (row < 1 || col < 1 || row > layout_.TotalRows || col > layout_.TotalCols) return;
    QPainter p(&image_);
    p.setPen(current ? QBQColor(12) : QColor(Qt::black));
    p.setBrush(Qt::NoBrush);
    p.drawRect(GetThumbnailRect(row, col).adjusted(0, 0, -1, -1));
    update();
}

void PageOverview::invertThumbnail(int32_t row, int32_t col) {
    const QRect t = GetThumbnailRect(row, col);
    // The inside within the outline and the pixel next to it.
    const QRect inside(QPoint(t.left() + 2, t.top() + 2), QPoint(t.right() - 2, t.bottom() - 2));
    QPainter p(&image_);
    // This mode flips the pixels already there and ignores the fill colour. A second call restores
    // them, so it must run exactly once per change of a page's selection.
    p.setCompositionMode(QPainter::RasterOp_NotDestination);
    p.fillRect(inside, Qt::black);
}

void PageOverview::TogglePageSelection(int32_t row, int32_t col) {
    PageTable<int16_t>& selection = app_.print.PageSelection;
    if (!selection.contains(row, col)) return;
    // The complement swaps 0 and -1. A thumbnail not rendered yet is flipped too, but its
    // rendering paints over that and reads the table again.
    selection.at(row, col) = static_cast<int16_t>(~selection.at(row, col));
    invertThumbnail(row, col);
    update();
}

void PageOverview::SetAllPageSelections(int16_t value) {
    PageTable<int16_t>& selection = app_.print.PageSelection;
    for (int32_t r = 1; r <= selection.rows(); ++r)
        for (int32_t c = 1; c <= selection.cols(); ++c)
            if (selection.at(r, c) != value) {
                // Pages that already have the value are left alone, since flipping them would show
                // the opposite of their selection.
                selection.at(r, c) = value;
                invertThumbnail(r, c);
            }
    update();
}

int32_t PageOverview::GetThumbnailVisibility(int32_t row, int32_t col) const {
    const QSize view = viewport();
    const QRect t = GetThumbnailRect(row, col).translated(-hbar_->value(), -vbar_->value());
    // QRect's right and bottom are the last pixels inside, so -1 is just out of view.
    if (t.right() < 0 || t.bottom() < 0 || t.left() >= view.width() || t.top() >= view.height()) return 0;
    const bool whole = t.left() >= 0 && t.right() < view.width() && t.top() >= 0 && t.bottom() < view.height();
    return whole ? 2 : 1;
}

void PageOverview::CenterOverviewOnPage(int32_t row, int32_t col) {
    const QSize view = viewport();
    // Brings the thumbnail's middle to the view's middle as far as the bar's range allows: column
    // 3, width 40, gap 3 and a view of 100 give 86 + 20 - 50 = 56. The ranges must have been set
    // by SetOverviewScrollBars; a changed value scrolls through the bar's signal.
    hbar_->setValue(std::clamp((col - 1) * (ThumbWidth + ThumbGap) + ThumbWidth / 2 - view.width() / 2, 0,
                               hbar_->maximum()));
    vbar_->setValue(std::clamp((row - 1) * (ThumbHeight + ThumbGap) + ThumbHeight / 2 - view.height() / 2, 0,
                               vbar_->maximum()));
}

// Takes the first hit row by row, so an outline pixel shared by two pages goes to the upper or
// left one. Pages are numbered along the rows: row 2, column 3 of 4 columns is 7.
int32_t PageOverview::GetPageAtOverviewPoint(int32_t x, int32_t y, int32_t& row, int32_t& col) const {
    for (int32_t r = 1; r <= layout_.TotalRows; ++r)
        for (int32_t c = 1; c <= layout_.TotalCols; ++c)
            if (GetThumbnailRect(r, c).contains(x, y)) {
                row = r;
                col = c;
                return (r - 1) * layout_.TotalCols + c;
            }
    row = col = 0;
    return 0;
}

void PageOverview::scrolled() {
    move(-hbar_->value(), -vbar_->value());
    RenderVisibleThumbnails();
}

void PageOverview::paintEvent(QPaintEvent*) { QPainter(this).drawImage(0, 0, image_); }

void PageOverview::mousePressEvent(QMouseEvent* event) {
    int32_t row = 0, col = 0;
    // The position is relative to the overview widget, which scrolling moves as a whole, so it is
    // a picture coordinate and needs no scroll added.
    const QPoint at = event->position().toPoint();
    if (GetPageAtOverviewPoint(at.x(), at.y(), row, col) == 0) return;
    if (event->button() == Qt::LeftButton) {
        if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier)) {
            TogglePageSelection(row, col);
            return;
        }
        if (row == layout_.CurrentPageRow && col == layout_.CurrentPageCol) return;
        // Black goes first: where pages share an outline, the other order would blacken one side
        // of the new frame.
        FrameThumbnail(layout_.CurrentPageRow, layout_.CurrentPageCol, false);
        FrameThumbnail(row, col, true);
        if (PageChosen) PageChosen(row, col);
    } else if (event->button() == Qt::RightButton && AskPageMenu) {
        const PageTable<int16_t>& selection = app_.print.PageSelection;
        const bool selected = selection.contains(row, col) && selection.at(row, col) == kPagePrinted;
        // A menu closed without a choice does nothing.
        switch (AskPageMenu(selected)) {
            case 1: TogglePageSelection(row, col); break;
            case 2: SetAllPageSelections(kPagePrinted); break;
            case 3: SetAllPageSelections(kPageSkipped); break;
            default: break;
        }
    }
}

bool PageOverview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == frame_ && event->type() == QEvent::Wheel) {
        auto* wheel = static_cast<QWheelEvent*>(event);
        // An ordinary wheel notch is 120, positive when turned away from the user, so 240 goes
        // back two page steps, 50 pixels.
        const int steps = wheel->angleDelta().y() / 120;
        if (vbar_->isVisible() && vbar_->isEnabled() && steps != 0)
            vbar_->setValue(vbar_->value() - steps * vbar_->pageStep());
        // The event is used up even when nothing scrolls.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace qv::app
