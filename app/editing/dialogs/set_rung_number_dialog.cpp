/*
 * Edits the Property1 number of one cell, where 0 stands for automatic numbering, along with the
 * engine's font size and justification for rung numbers. The constructor builds the widgets and
 * loads the font settings; Setup then names the cell and loads its number, so it has to run before
 * the dialog is used. Whether the number box is enabled carries the choice of mode: the range
 * check, the focus handling and the storing read that, not the radio buttons. The engine's values
 * are changed only in okClicked, so Cancel leaves them as they were.
 */
#include "app/editing/dialogs/set_rung_number_dialog.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "app/core/context/app_context.h"
#include "app/core/util/messages.h"
#include "app/core/widgets/box_value_taking.h"
#include "app/core/widgets/number_box.h"
#include "app/editing/dialogs/dialog_support.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// The leading space counts: optionClicked compares the box with this exact text to know that no
// number has been entered yet.
const QString kAutoText = QStringLiteral(" <Auto>");
// Serves both the number box's own range and the message in numberAllowed, so its figure has to
// agree with kMaximumRungNumber.
constexpr const char* kTooLarge = "The maximum number allowed is 98000.";

}  // namespace

SetRungNumberDialog::SetRungNumberDialog(AppContext& app, QWidget* parent) : QDialog(parent), app_(app) {
    setObjectName(QStringLiteral("frmSetRungNumber"));
    setWindowTitle(QStringLiteral("Rung Number Options"));
    auto_ = new QRadioButton(QStringLiteral(" Auto  (Use Grid Number)"), this);
    auto_->setObjectName(QStringLiteral("SSOption1(0)"));
    specific_ = new QRadioButton(QStringLiteral("Specific Number (Maximum 98000)"), this);
    specific_->setObjectName(QStringLiteral("SSOption1(1)"));
    number_ = new QLineEdit(kAutoText, this);
    number_->setObjectName(QStringLiteral("Text1"));
    number_->setEnabled(false);
    number_->setFixedWidth(70);
    number_->installEventFilter(this);
    // At most five digits, pasted or typed (the box's " <Auto>" and a
    // number the cell held are shown whole).
    MakeNumberBox(*number_, NumberBoxKind::Whole, 5, RangeInWords(kTooLarge));

    auto* font = new QGroupBox(QStringLiteral("Font"), this);
    font->setObjectName(QStringLiteral("SSFrame1"));
    auto* sizeLabel = new QLabel(QStringLiteral("Size:"), font);
    sizes_ = new QComboBox(font);
    sizes_->setObjectName(QStringLiteral("cmbTextSize"));
    sizes_->setToolTip(QStringLiteral("Font Sizes"));
    for (int size = 7; size <= 12; ++size) sizes_->addItem(QString::number(size));
    left_ = new QRadioButton(QStringLiteral("Left Justified"), font);
    left_->setObjectName(QStringLiteral("SSOption2(0)"));
    right_ = new QRadioButton(QStringLiteral("Right Justified"), font);
    right_->setObjectName(QStringLiteral("SSOption2(1)"));
    auto* sizeRow = new QHBoxLayout;
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(sizes_);
    sizeRow->addStretch(1);
    auto* fontLayout = new QVBoxLayout(font);
    fontLayout->addLayout(sizeRow);
    fontLayout->addWidget(left_);
    fontLayout->addWidget(right_);

    auto* ok = new QPushButton(QStringLiteral("Ok"), this);
    ok->setObjectName(QStringLiteral("SSCommand1(0)"));
    // Push buttons in a QDialog are auto-default unless told otherwise. With that off on both,
    // Enter in the number box is left to eventFilter.
    ok->setAutoDefault(false);
    cancel_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancel_->setObjectName(QStringLiteral("SSCommand1(1)"));
    cancel_->setAutoDefault(false);

    auto* numberRow = new QHBoxLayout;
    numberRow->addSpacing(20);
    numberRow->addWidget(number_);
    numberRow->addStretch(1);
    auto* options = new QVBoxLayout;
    options->addWidget(auto_);
    options->addWidget(specific_);
    options->addLayout(numberRow);
    options->addStretch(1);
    auto* top = new QHBoxLayout;
    top->addLayout(options);
    top->addWidget(font);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The two groups of options are separate choices.
    auto* numberGroup = new QButtonGroup(this);
    numberGroup->addButton(auto_, 0);
    numberGroup->addButton(specific_, 1);
    auto_->setChecked(true);
    // idClicked comes from the user's clicks, not from setChecked, so Setup has to enable the
    // number box itself when it selects the specific option.
    connect(numberGroup, &QButtonGroup::idClicked, this, &SetRungNumberDialog::optionClicked);
    connect(ok, &QPushButton::clicked, this, &SetRungNumberDialog::okClicked);
    connect(cancel_, &QPushButton::clicked, this, &QDialog::reject);

    // Loading: the engine's font size and justification.
    const int found = sizes_->findText(QString::number(GETRUNGNUMBERFONTSIZE()));
    // A size outside 7 to 12 is not in the list: findText gives -1 and the box stays on its first
    // entry, 7.
    if (found >= 0) sizes_->setCurrentIndex(found);
    (GETRUNGNUMBERJUSTIFICATION() != 0 ? right_ : left_)->setChecked(true);
}

// Expects a freshly built dialog: a cell with number 0 keeps the Auto state the constructor set,
// and nothing here switches back to it.
void SetRungNumberDialog::Setup(int32_t rung, int32_t layer, int32_t col) {
    rung_ = rung, layer_ = layer, col_ = col;
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    // Property1 is rounded to the nearest whole number, so 1250.0 shows as 1250 while 0.4 counts
    // as 0 and means Auto.
    const auto n = static_cast<int64_t>(std::llround(cell.Property1));
    if (n != 0) {
        specific_->setChecked(true);
        number_->setText(QString::number(n));
        number_->setEnabled(true);
        number_->selectAll();
    }
}

void SetRungNumberDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    HideLibraryToolTip(app_);
    if (number_->isEnabled()) number_->setFocus();
}

// Takes the button ids given to the group, 0 for Auto and 1 for a specific number. Auto only
// disables the box, so a number typed earlier is still there when the user switches back.
void SetRungNumberDialog::optionClicked(int32_t option) {
    if (option == 0) {
        number_->setEnabled(false);
        return;
    }
    if (number_->text() == kAutoText) number_->clear();
    number_->setEnabled(true);
    number_->selectAll();
    if (number_->isVisible()) number_->setFocus();
}

// A disabled box passes whatever it shows. Empty text reads as 0 and passes too; 98000 is accepted
// and 98001 refused, a check the five-digit limit alone cannot make as it admits 99999.
bool SetRungNumberDialog::numberAllowed() {
    if (!number_->isEnabled() || number_->text().toLongLong() <= kMaximumRungNumber) return true;
    ShowMessage(kTooLarge, mb::kOk | mb::kIconInformation);
    number_->setFocus();
    number_->selectAll();
    return false;
}

bool SetRungNumberDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == number_ && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            okClicked();
            // The key is consumed here, so neither the line edit nor the dialog acts on it a
            // second time.
            return true;
        }
    }
    if (watched == number_ && event->type() == QEvent::FocusOut) {
        // Leaving for Cancel is no reason to complain either.
        if (LeavingTakesValue(*number_, *static_cast<QFocusEvent*>(event)) && QApplication::focusWidget() != cancel_)
            QTimer::singleShot(0, this, [this] {
                // Runs from the event loop once the focus change is over, because the check shows
                // a message and pulls the focus back. By then the dialog may be closed or Cancel
                // may hold the focus, so both are tested again.
                if (isVisible() && QApplication::focusWidget() != cancel_) numberAllowed();
            });
    }
    return QDialog::eventFilter(watched, event);
}

void SetRungNumberDialog::okClicked() {
    // Checked before the first write, so a refused number leaves the font settings untouched as
    // well.
    if (!numberAllowed()) return;
    // A float holds whole numbers exactly up to 16777216, so no number up to 98000 is altered. An
    // empty box stores 0, which is Auto.
    const float value = number_->isEnabled() ? static_cast<float>(number_->text().toLongLong()) : 0.0f;
    SETLADINDEXPROPERTY1(rung_, layer_, col_, value);
    SETRUNGNUMBERFONTSIZE(sizes_->currentText().toInt());
    SETRUNGNUMBERJUSTIFICATION(right_->isChecked() ? 1 : 0);
    accept();
}

}  // namespace qv::app
