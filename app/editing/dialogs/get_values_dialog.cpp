/*
 * Asks for one number, and for renumbering also which kind of box it applies to. Setup chooses the
 * wording, starting value and input filter from the setup type; the caller then runs the dialog
 * and reads the PRV_ fields. Both ways out end in done, which fills those fields. The renumber
 * settings are read in Setup and written back in done, so the next run starts with the last values
 * accepted.
 */
#include "app/editing/dialogs/get_values_dialog.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <cstdint>

#include "app/core/context/app_context.h"
#include "app/core/widgets/box_number.h"
#include "app/core/widgets/letter_limit.h"
#include "app/core/widgets/number_box.h"
#include "app/editing/dialogs/dialog_support.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// A counter's preset as its box shows it: a whole value without decimals.
QString numberText(float value) {
    // 250.0 is shown as 250 and 2.5 as 2.5. The bound keeps the conversion to an integer well
    // within range; larger values take the general form below.
    if (std::floor(value) == value && std::fabs(value) < 1e9f) return QString::number(static_cast<int64_t>(value));
    return QString::number(static_cast<double>(value));
}

}  // namespace

int32_t WholeNumberOf(const QString& text) {
    // The limits passed are those of int32_t, the type the result is cast to.
    return static_cast<int32_t>(BoxWholeNumber(text, INT32_MIN, INT32_MAX));
}

GetValuesDialog::GetValuesDialog(AppContext& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("frmGetValues"));
    text_ = new QLabel(this);
    text_->setObjectName(QStringLiteral("SSPanel1(1)"));
    text_->setWordWrap(true);
    text_->setFrameShape(QFrame::Panel);
    text_->setFrameShadow(QFrame::Sunken);
    text_->setMargin(6);
    text_->setFixedWidth(320);
    caption_ = new QLabel(this);
    caption_->setObjectName(QStringLiteral("SSPanel1(0)"));
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Text1(0)"));
    number_->setFixedWidth(80);
    number_->installEventFilter(this);
    // The option buttons stay hidden except for the renumber setup, which shows and labels them.
    for (int i = 0; i < 2; ++i) {
        options_[i] = new QRadioButton(this);
        options_[i]->setObjectName(QStringLiteral("SSOption1(%1)").arg(i));
        options_[i]->hide();
    }
    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("SSCommand1(0)"));
    ok->setDefault(true);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("SSCommand1(1)"));
    // Keeps Ok the default button even while Cancel has the focus.
    cancel->setAutoDefault(false);

    auto* entry = new QHBoxLayout;
    entry->addWidget(caption_);
    entry->addWidget(number_);
    entry->addStretch(1);
    auto* choices = new QHBoxLayout;
    choices->addWidget(options_[0]);
    choices->addWidget(options_[1]);
    choices->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addLayout(entry);
    layout->addLayout(choices);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Enter in the box works as the first button (its default).
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &GetValuesDialog::reject);
}

void GetValuesDialog::showNumber(const QString& text, int32_t limit) {
    // Only remembered here; the end of Setup turns the limit into the box's filter, so this has to
    // be called before that.
    typingLimit_ = limit;
    number_->setText(text);
}

void GetValuesDialog::Setup(int32_t rung, int32_t layer, int32_t col, int32_t setupType, int32_t entryType) {
    setupType_ = setupType;
    LADINDEX cell{};
    // Only the counter types refer to a cell; for the others rung, layer and col are not used.
    if (setupType == kCounterDownValue || setupType == kCounterUpValue) GETLADINDEX(rung, layer, col, &cell);
    switch (setupType) {
    case kCounterDownValue:
    case kCounterUpValue:
        setWindowTitle(QStringLiteral("Counter Value"));
        caption_->setText(QStringLiteral("Number:"));
        text_->setText(setupType == kCounterDownValue
                           ? QStringLiteral("Enter the number where the counter will begin counting down from.")
                           : QStringLiteral("Enter the number that the counter will count up to."));
        showNumber(numberText(cell.Property1), 5);
        break;
    case kLogSize:
        setWindowTitle(QStringLiteral("Log Size"));
        caption_->setText(QStringLiteral("Maximum Lines:"));
        text_->setText(QStringLiteral("Enter the number for the maximum number of lines allowed in the log."));
        showNumber(QString::number(GETLOGMAXLINES()), 5);
        break;
    case kRenumberOffset:
        setWindowTitle(QStringLiteral("Renumber"));
        caption_->setText(QStringLiteral("Offset:"));
        text_->setText(QStringLiteral(
            "Enter the value that you want each number to be offset by. For example, an offset of 5 will change the "
            "numbers 1 to 5 to the numbers 6 to 10. Enter a negative number to reduce the numbers."));
        options_[0]->setText(QStringLiteral("Wire Number Boxes"));
        options_[1]->setText(QStringLiteral("Terminal Number Boxes"));
        for (QRadioButton* option : options_) option->show();
        // Exactly 1 selects the terminal boxes; any other stored value falls back to the wire
        // boxes.
        options_[app_.settings.RenumberBoxType == 1 ? 1 : 0]->setChecked(true);
        showNumber(QString::number(app_.settings.RenumberOffset), 6);
        break;
    default:
        break;
    }
    // The filter holds for pasted text as for typed keys; the minus sign
    // only leads the number. A stored number longer than may be typed is
    // shown whole.
    if (entryType == kDigitsOnly || entryType == kSignedDigits) {
        // What its characters can write: a counter's preset and the log's
        // lines five digits, the offset six characters, a minus sign first.
        const bool signedDigits = entryType == kSignedDigits;
        // The signed range is uneven because the minus sign takes one of the six characters:
        // -99999 and 999999 are both six long.
        MakeNumberBox(*number_, signedDigits ? NumberBoxKind::Signed : NumberBoxKind::Whole, typingLimit_,
                      NumbersFrom(signedDigits ? -99999 : 0, signedDigits ? 999999 : 99999));
    } else {
        // Other entry types take free text, so a validator is removed and just the length is
        // limited, when there is a limit.
        number_->setValidator(nullptr);
        if (typingLimit_ > 0) LimitStoredLetters(*number_, typingLimit_);
    }
}

void GetValuesDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    HideLibraryToolTip(app_);
    // Giving the box the focus also triggers the event filter below, so the shown number comes up
    // selected and typing replaces it.
    number_->setFocus();
}

bool GetValuesDialog::eventFilter(QObject* watched, QEvent* event) {
    // Selecting waits until the current event is done, since a mouse click that brings the focus
    // would otherwise clear the selection again. The event itself is passed on.
    if (watched == number_ && event->type() == QEvent::FocusIn) QTimer::singleShot(0, number_, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

void GetValuesDialog::reject() {
    // Must be set before the base call, because QDialog::reject runs done, which looks at this
    // flag.
    PRV_FormCanceled = -1;
    QDialog::reject();
}

void GetValuesDialog::done(int result) {
    if (PRV_FormCanceled != 0) {
        // A cancelled dialog reports 0 and leaves the settings alone. As 0 can also be entered,
        // callers tell the two apart by PRV_FormCanceled.
        PRV_TextBox = 0;
    } else {
        PRV_TextBox = WholeNumberOf(number_->text());
        if (setupType_ == kRenumberOffset) {
            // 1 stands for the terminal boxes and 0 for the wire boxes, the same values Setup
            // reads back from the settings.
            PRV_OptionBoxSelected = options_[1]->isChecked() ? 1 : 0;
            app_.settings.RenumberOffset = PRV_TextBox;
            app_.settings.RenumberBoxType = PRV_OptionBoxSelected;
        }
    }
    QDialog::done(result);
}

}  // namespace qv::app
