#include "app/core/widgets/box_tip.h"

#include <QEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <algorithm>

namespace qv::app {

namespace {

const QString kTipName = QStringLiteral("boxTip");

// As long as Qt shows a tool tip of a few words.
constexpr int kShownMilliseconds = 10000;
constexpr int kWidest = 420;

// A tool tip window of the box's own: Qt's tool tip goes at the release of
// the key that was refused, before it could be read.
class BoxTip : public QLabel {
public:
    explicit BoxTip(QWidget& box) : QLabel(&box, Qt::ToolTip | Qt::BypassGraphicsProxyWidget), box_(box) {
        setObjectName(kTipName);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setForegroundRole(QPalette::ToolTipText);
        setBackgroundRole(QPalette::ToolTipBase);
        setAutoFillBackground(true);
        setFrameStyle(QFrame::Box | QFrame::Plain);
        setMargin(3);
        setTextFormat(Qt::PlainText);
        setWordWrap(true);
        expiry_.setSingleShot(true);
        connect(&expiry_, &QTimer::timeout, this, &QWidget::hide);
        if (auto* line = qobject_cast<QLineEdit*>(&box)) connect(line, &QLineEdit::textChanged, this, &QWidget::hide);
        box.installEventFilter(this);
    }

    void tell(const QString& words) {
        setText(words);
        // One line as long as the words need, wrapped where it would pass
        // the width of a short sentence.
        const int frame = 2 * (margin() + frameWidth());
        const int wide = std::min(fontMetrics().horizontalAdvance(words) + frame + 1, std::max(box_.width(), kWidest));
        resize(wide, heightForWidth(wide));
        QPoint at = box_.mapToGlobal(QPoint(0, box_.height() + 2));
        if (const QScreen* screen = box_.screen()) {
            const QRect room = screen->availableGeometry();
            if (at.y() + height() > room.bottom()) at.setY(box_.mapToGlobal(QPoint(0, 0)).y() - height() - 2);
            at.setX(std::clamp(at.x(), room.left(), std::max(room.left(), room.right() - width())));
        }
        move(at);
        show();
        raise();
        expiry_.start(kShownMilliseconds);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &box_ && (event->type() == QEvent::FocusOut || event->type() == QEvent::Hide)) hide();
        return QLabel::eventFilter(watched, event);
    }

private:
    QWidget& box_;
    QTimer expiry_;
};

}  // namespace

void ShowBoxTip(QWidget& box, const QString& words) {
    if (!box.isVisible() || words.isEmpty()) return;
    auto* tip = dynamic_cast<BoxTip*>(box.findChild<QLabel*>(kTipName, Qt::FindDirectChildrenOnly));
    if (!tip) tip = new BoxTip(box);
    tip->tell(words);
}

}  // namespace qv::app
