/*
 * Renders a percentage bar into an image and spaces the pictures that reports cause about a frame
 * apart. SetPercent stores the number, then either renders and repaints at once or starts a timer
 * whose end draws whatever is newest. A percent_ that differs from drawnPercent_ marks a picture
 * still waiting, and each paint restarts the clock by which the next report is judged.
 */
#include "app/core/widgets/progress_window.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <algorithm>
#include <functional>
#include <utility>

namespace qv::app {

namespace {

// The bar's picture as last drawn, painted whole: nothing under it is
// painted first. Tells each painting, so the next picture keeps a frame's
// distance from it.
class BarPicture : public QWidget {
public:
    // Keeps a reference to the window's image, so a paint shows what renderBar last drew there.
    BarPicture(const QImage& bar, std::function<void()> painted, QWidget* parent)
        : QWidget(parent), bar_(bar), painted_(std::move(painted)) {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).drawImage(0, 0, bar_);
        painted_();
    }

private:
    const QImage& bar_;
    std::function<void()> painted_;
};

}  // namespace

ProgressWindow::ProgressWindow(QWidget* parent) : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint) {
    setObjectName(QStringLiteral("frmStatusBar"));
    setAttribute(Qt::WA_ShowWithoutActivating);
    resize(223, 62);  // 3345 x 930 twips
    auto* raised = new QFrame(this);
    raised->setObjectName(QStringLiteral("SSPanel1"));
    raised->setFrameStyle(QFrame::Panel | QFrame::Raised);
    raised->setGeometry(rect());
    caption_ = new QLabel(raised);
    caption_->setObjectName(QStringLiteral("pnlCaption"));
    caption_->setGeometry(6, 6, 213, 17);
    auto* frame = new QFrame(raised);
    frame->setObjectName(QStringLiteral("Image1"));
    frame->setFrameStyle(QFrame::Box | QFrame::Plain);
    frame->setGeometry(10, 26, kBarWidth + 2, kBarHeight + 2);
    picture_ = new BarPicture(
        bar_,
        [this] {
            sincePainted_.start();
            emit painted();
        },
        raised);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setGeometry(11, 27, kBarWidth, kBarHeight);
    frameEnd_.setSingleShot(true);
    // The event loop running puts a waiting percentage on the screen.
    connect(&frameEnd_, &QTimer::timeout, this, &ProgressWindow::drawWaiting);
}

// Runs while the image and its widget still exist.
ProgressWindow::~ProgressWindow() {
    // The last percentage reported is seen before the window goes.
    drawWaiting();
}

void ProgressWindow::Center(const QWidget& form) {
    const QRect f = form.frameGeometry();
    move(f.x() + (f.width() - width()) / 2, f.y() + (f.height() - height()) / 2);
}

void ProgressWindow::ResetDisplay() {
    percent_ = 0;
    // With no drawn percentage, even 0 counts as new, so a hidden window renders it when next
    // shown.
    drawnPercent_.reset();
    if (!isVisible()) return;
    renderBar();
    putOnScreen();
}

void ProgressWindow::SetPercent(int32_t percent) {
    percent_ = percent;
    // Should 41 be waiting when 40, already drawn, is reported again, nothing is left to draw.
    if (percent_ == drawnPercent_) {
        frameEnd_.stop();
        return;
    }
    if (!isVisible()) return;
    // Without a paint since the window was shown, a full frame counts as passed. A report 10 ms
    // after a paint waits the remaining 6.
    const qint64 sincePainted = sincePainted_.isValid() ? sincePainted_.elapsed() : kFrameMs;
    if (sincePainted >= kFrameMs) {
        renderBar();
        // A running timer is not restarted, or frequent reports would keep putting the picture
        // off.
        putOnScreen();
    } else if (!frameEnd_.isActive()) {
        frameEnd_.start(static_cast<int>(kFrameMs - sincePainted));
    }
}

void ProgressWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Into the picture that the window system has painted.
    if (percent_ != drawnPercent_) renderBar();
}

void ProgressWindow::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    sincePainted_.invalidate();
    frameEnd_.stop();
}

void ProgressWindow::drawWaiting() {
    if (percent_ == drawnPercent_ || !isVisible()) return;
    renderBar();
    putOnScreen();
}

void ProgressWindow::renderBar() {
    // This picture takes in any waiting percentage.
    frameEnd_.stop();
    ++drawCount_;
    drawnPercent_ = percent_;
    if (bar_.isNull()) bar_ = QImage(kBarWidth, kBarHeight, QImage::Format_RGB32);
    const QString text = QStringLiteral("%1%").arg(percent_);
    // Two pixels stand for one percent: 37 fills 74, and 120 is held to 200 though the text still
    // says 120%.
    const int32_t filled = std::clamp(2 * percent_, 0, kBarWidth);
    QPainter p(&bar_);
    if (filled > 0) p.fillRect(0, 0, filled, kBarHeight, barColour_);
    if (filled < kBarWidth) p.fillRect(filled, 0, kBarWidth - filled, kBarHeight, palette().color(QPalette::Window));
    p.setPen(textColour_);
    const QFontMetrics metrics(font());
    const int x = (kBarWidth - metrics.horizontalAdvance(text)) / 2;
    const int y = (kBarHeight - metrics.height()) / 2 + metrics.ascent();
    p.setFont(font());
    p.drawText(x, y, text);
}

void ProgressWindow::putOnScreen() {
    // repaint() paints before it returns, whereas update() would wait for an event loop that a
    // busy operation may not run.
    if (isVisible()) picture_->repaint();
}

}  // namespace qv::app
