/*
 * Edits one duration as four small number boxes and converts between them and a single value in
 * seconds. setSeconds splits a value over the boxes and seconds() joins them again, while the
 * object filters its boxes' events to follow focus and Enter. Gaining the focus stores a box's
 * text in saved_; losing it can run CheckBox, which puts that text back when the number is above
 * its limit. seconds() checks nothing itself, so CheckAll has to pass before its result is stored.
 */
#include "app/simulation/assignments/delay_fields.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

#include "app/core/util/messages.h"
#include "app/core/widgets/box_value_taking.h"
#include "app/core/widgets/number_box.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int kBoxWidth = 34;
constexpr int kBoxGap = 10;
constexpr int kBoxHeight = 22;
constexpr int kHeaderHeight = 18;

struct FieldLimit {
    int32_t maximum;
    const char* message;
};
// Hours, minutes and seconds; the hundredths are bounded by their two digits.
constexpr FieldLimit kLimits[3] = {
    {23, "Maximum hours is 23"}, {59, "Maximum minutes is 59"}, {59, "Maximum seconds is 59"}};

}  // namespace

// The sum is formed in double and narrowed to float once at the end, so the parts are not rounded
// one by one: 1, 2, 3 and 50 give 3600 + 120 + 3 + 0.5 = 3723.5.
float DelaySeconds(int32_t hours, int32_t minutes, int32_t seconds, int32_t hundredths) {
    return static_cast<float>(hours * 3600.0 + minutes * 60.0 + seconds + hundredths / 100.0);
}

DelayHeader::DelayHeader(const QString& caption, QWidget* parent) : QLabel(caption, parent) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
}

void DelayHeader::paintEvent(QPaintEvent* event) {
    // The frame as a label draws it, the words placed by hand.
    const QString caption = text();
    setText(QString());
    QLabel::paintEvent(event);
    setText(caption);
    QPainter painter(this);
    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QStringList words = caption.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // centres_ has four entries, so the loop stops there even if the caption has more words.
    for (int i = 0; i < words.size() && i < 4; ++i) {
        const QRect column(centres_[static_cast<size_t>(i)] - 30, 0, 60, height());
        painter.drawText(column, Qt::AlignCenter, words[i]);
    }
}

DelayFields::DelayFields(QWidget* frame, const QString& boxName, const QString& headerName, const QString& clearName,
                         int left, int top)
    : QObject(frame) {
    header_ = new DelayHeader(QStringLiteral("Hours     Min      Sec    100th's"), frame);
    header_->setObjectName(headerName);
    const int width = 4 * kBoxWidth + 3 * kBoxGap + 16;
    header_->setGeometry(left, top, width, kHeaderHeight);
    std::array<int, 4> centres{};
    for (size_t i = 0; i < boxes_.size(); ++i) {
        auto* box = new QLineEdit(QStringLiteral("0"), frame);
        box->setObjectName(QStringLiteral("%1(%2)").arg(boxName).arg(i));
        box->setAlignment(Qt::AlignCenter);
        MakeNumberBox(*box, NumberBoxKind::Whole, 2,
                      i < 3 ? RangeInWords(kLimits[i].message) : NumbersFrom(0, 99));
        const int x = left + 8 + static_cast<int>(i) * (kBoxWidth + kBoxGap);
        box->setGeometry(x, top + kHeaderHeight + 4, kBoxWidth, kBoxHeight);
        box->installEventFilter(this);
        // Measured from the header's left edge, because the header paints in its own coordinates:
        // 25, 69, 113 and 157.
        centres[i] = x - left + kBoxWidth / 2;
        boxes_[i] = box;
    }
    header_->setColumns(centres);
    clear_ = new QPushButton(QStringLiteral("Clear"), frame);
    clear_->setObjectName(clearName);
    clear_->setAutoDefault(false);
    clear_->setGeometry(left + width + 8, top + kHeaderHeight + 3, 58, kBoxHeight + 2);
    connect(clear_, &QPushButton::clicked, this, [this] { Clear(); });
}

int DelayFields::right() const { return clear_->geometry().right(); }

void DelayFields::setSeconds(float seconds) {
    int32_t parts[5] = {};
    // The sign is dropped here, so a caller that gives it a meaning must keep it elsewhere. The
    // boxes take parts[1] to parts[4]; parts[0] is not shown.
    GETFULLTIMEFROMSECONDS(seconds < 0 ? -seconds : seconds, parts);
    for (size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i]->setText(QString::number(parts[i + 1]));
        // Keeps the text to restore in step with the new value, also for a box that has not had
        // the focus since.
        saved_[i] = boxes_[i]->text();
    }
}

float DelayFields::seconds() const {
    // toInt gives 0 for an empty box, so a half-edited row still yields a number.
    return DelaySeconds(boxes_[0]->text().toInt(), boxes_[1]->text().toInt(), boxes_[2]->text().toInt(),
                        boxes_[3]->text().toInt());
}

void DelayFields::Clear() {
    // The texts change before the focus moves, so a first box that gains the focus now records "0"
    // as its text to restore.
    for (QLineEdit* box : boxes_) box->setText(QStringLiteral("0"));
    boxes_[0]->setFocus();
}

void DelayFields::setEnabled(bool enabled) {
    header_->setEnabled(enabled);
    clear_->setEnabled(enabled);
    for (QLineEdit* box : boxes_) box->setEnabled(enabled);
}

bool DelayFields::CheckBox(int i) {
    QLineEdit* box = boxes_[static_cast<size_t>(i)];
    const int32_t value = box->text().toInt();
    // An empty box or "00" becomes "0"; a text such as "07" is left as typed.
    if (value == 0 && box->text() != QStringLiteral("0")) box->setText(QStringLiteral("0"));
    // The index test must come first: kLimits has no entry for the hundredths.
    if (i > 2 || value <= kLimits[i].maximum) return true;
    // The message box takes the focus from the box, and the flag keeps that FocusOut from starting
    // a second check and a second message.
    checking_ = true;
    ShowMessage(kLimits[i].message, mb::kOk | mb::kIconInformation);
    checking_ = false;
    box->setText(saved_[static_cast<size_t>(i)]);
    // The focus is handed back once the change of focus that led here is over.
    QTimer::singleShot(0, box, [box] {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    });
    box->selectAll();
    return false;
}

// Disabled boxes are passed over, so a number out of range in one of them does not block the
// caller.
bool DelayFields::CheckAll() {
    for (int i = 0; i < 4; ++i)
        if (boxes_[static_cast<size_t>(i)]->isEnabled() && !CheckBox(i)) return false;
    return true;
}

int DelayFields::indexOf(QObject* watched) const {
    for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i] == watched) return static_cast<int>(i);
    return -1;
}

bool DelayFields::eventFilter(QObject* watched, QEvent* event) {
    const int i = indexOf(watched);
    if (i < 0) return QObject::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        saved_[static_cast<size_t>(i)] = boxes_[static_cast<size_t>(i)]->text();
        break;
    case QEvent::FocusOut:
        if (!checking_ && LeavingTakesValue(*boxes_[static_cast<size_t>(i)], *static_cast<QFocusEvent*>(event)))
            CheckBox(i);
        break;
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key != Qt::Key_Return && key != Qt::Key_Enter) break;
        // Moving the focus sends the box a FocusOut, so its check runs from there and not from
        // this branch.
        if (i < 3)
            boxes_[static_cast<size_t>(i) + 1]->setFocus(Qt::TabFocusReason);
        else if (leaveForward)
            leaveForward();
        // The key is consumed even when leaveForward is not set, so Enter does not travel on to
        // the dialog.
        return true;
    }
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace qv::app
