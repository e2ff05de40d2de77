#include "app/core/widgets/progress_window.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>

namespace qv::app {

ProgressWindow::ProgressWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint), bar_(kBarWidth, kBarHeight, QImage::Format_RGB32) {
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
    picture_ = new QLabel(raised);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setGeometry(11, 27, kBarWidth, kBarHeight);
    ResetDisplay();
}

void ProgressWindow::Center(const QWidget& form) {
    const QRect f = form.frameGeometry();
    move(f.x() + (f.width() - width()) / 2, f.y() + (f.height() - height()) / 2);
}

void ProgressWindow::ResetDisplay() {
    percent_ = 0;
    drawBar(QStringLiteral("0%"), 0);
}

void ProgressWindow::SetPercent(int32_t percent) {
    if (percent == percent_) return;
    percent_ = percent;
    drawBar(QStringLiteral("%1%").arg(percent), 2 * percent);
}

void ProgressWindow::drawBar(const QString& text, int32_t filled) {
    ++drawCount_;
    const QColor background = palette().color(QPalette::Window);
    bar_.fill(background);
    QPainter p(&bar_);
    if (filled > 0) p.fillRect(0, 0, std::min(filled, kBarWidth), kBarHeight, barColour_);
    p.setPen(textColour_);
    const QFontMetrics metrics(font());
    const int x = (kBarWidth - metrics.horizontalAdvance(text)) / 2;
    const int y = (kBarHeight - metrics.height()) / 2 + metrics.ascent();
    p.setFont(font());
    p.drawText(x, y, text);
    p.end();
    picture_->setPixmap(QPixmap::fromImage(bar_));
    picture_->repaint();
}

}  // namespace qv::app
