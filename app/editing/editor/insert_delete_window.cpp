/*
 * Lets the user insert or delete one rung or column by its number, in a modeless dialog. Setup
 * loads the remembered choices into the controls, and clicks on the options write them back and
 * reword the button and the maximum. The button and Enter in the number box both lead to
 * actionChosen, which goes through the shell's command hook when there is one; runAction then
 * checks the number against the kind chosen at that moment and performs the edit. The maximum is
 * worked out from the document's size each time it is asked for.
 */
#include "app/editing/editor/insert_delete_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <optional>
#include <string>

#include "app/core/context/app_context.h"
#include "app/core/widgets/box_number.h"
#include "app/core/widgets/number_box.h"
#include "app/editing/cells/rung_column_edits.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// The refusal of a rung (column) number outside the window's range, naming
// the numbers it takes.
std::string numberOutsideRange(bool column, int32_t maximum) {
    const std::string kind = column ? "column" : "rung";
    // A diagram with a single rung or column has maximum 0, so a range "1 to 0" would make no
    // sense and the text says why instead.
    if (maximum < 1) return "The diagram has only one " + kind + ": there is no " + kind + " number to enter.";
    return NumberRangeRefusal(kind, 1, maximum);
}

}  // namespace

InsertDeleteWindow::InsertDeleteWindow(AppContext& app, InsertDeleteChoices& choices, QWidget* parent)
    : QDialog(parent), app_(app), choices_(choices) {
    setObjectName(QStringLiteral("frmGetPosition"));
    setWindowTitle(QStringLiteral("Insert/Delete Rungs And Columns"));
    setModal(false);

    auto* hint = new QLabel(this);
    // Setup finds this label by its object name to fill in the text; a changed name has to be
    // changed there too, or the hint stays empty.
    hint->setObjectName(QStringLiteral("SSPanel1(0)"));
    hint->setWordWrap(true);
    hint->setFrameShape(QFrame::Panel);
    hint->setFrameShadow(QFrame::Sunken);
    hint->setMargin(4);

    // Radio buttons exclude each other within one parent, so each pair needs a frame of its own:
    // choosing Column must not clear Insert or Delete.
    auto* actionFrame = new QGroupBox(this);
    actionFrame->setObjectName(QStringLiteral("SSFrame2"));
    insert_ = new QRadioButton(QStringLiteral("Insert"), actionFrame);
    insert_->setObjectName(QStringLiteral("optInsertDelete(0)"));
    remove_ = new QRadioButton(QStringLiteral("Delete"), actionFrame);
    remove_->setObjectName(QStringLiteral("optInsertDelete(1)"));
    auto* actionLayout = new QVBoxLayout(actionFrame);
    actionLayout->addWidget(insert_);
    actionLayout->addWidget(remove_);

    auto* kindFrame = new QGroupBox(this);
    kindFrame->setObjectName(QStringLiteral("SSFrame1"));
    rung_ = new QRadioButton(QStringLiteral("Rung"), kindFrame);
    rung_->setObjectName(QStringLiteral("optColRung(0)"));
    column_ = new QRadioButton(QStringLiteral("Column"), kindFrame);
    column_->setObjectName(QStringLiteral("optColRung(1)"));
    auto* kindLayout = new QVBoxLayout(kindFrame);
    kindLayout->addWidget(rung_);
    kindLayout->addWidget(column_);

    auto* numberLabel = new QLabel(QStringLiteral("Number:"), this);
    numberLabel->setObjectName(QStringLiteral("SSPanel1(1)"));
    number_ = new QLineEdit(this);
    number_->setObjectName(QStringLiteral("Text1"));
    // The range told is the one of the kind chosen when it is told.
    MakeNumberBox(*number_, NumberBoxKind::Whole, 0,
                  [this] { return numberOutsideRange(column_->isChecked(), maximum()); });
    number_->setFixedWidth(60);
    number_->installEventFilter(this);
    maximumLabel_ = new QLabel(this);
    maximumLabel_->setObjectName(QStringLiteral("SSPanel1(2)"));
    moveObjects_ = new QCheckBox(QStringLiteral("Update Drawing Object Positions"), this);
    moveObjects_->setObjectName(QStringLiteral("SSCheck1"));
    action_ = new QPushButton(this);
    action_->setObjectName(QStringLiteral("SSCommand1(0)"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter on another
    // control could then click one. Enter in the number box is handled by eventFilter.
    action_->setAutoDefault(false);
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setObjectName(QStringLiteral("SSCommand1(1)"));
    close->setAutoDefault(false);

    auto* choicesRow = new QHBoxLayout;
    choicesRow->addWidget(actionFrame);
    choicesRow->addWidget(kindFrame);
    auto* numberRow = new QHBoxLayout;
    numberRow->addWidget(numberLabel);
    numberRow->addWidget(number_);
    numberRow->addWidget(maximumLabel_, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(action_);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(hint);
    layout->addLayout(choicesRow);
    layout->addLayout(numberRow);
    layout->addWidget(moveObjects_);
    layout->addLayout(buttons);
    setMinimumWidth(360);

    const auto remember = [this] {
        choices_.PositionInsertDelete = remove_->isChecked() ? 1 : 0;
        choices_.PositionRungColumn = column_->isChecked() ? 1 : 0;
        refreshCaptions();
    };
    // clicked comes from the user, not from setChecked, and Setup relies on that. With toggled,
    // checking Column during Setup would run remember before Delete is checked, and a remembered
    // PositionInsertDelete of 1 would be overwritten with 0.
    for (QRadioButton* option : {insert_, remove_, rung_, column_}) connect(option, &QRadioButton::clicked, this, remember);
    // Kept with the application's editing state, not with the window's choices, as -1 or 0; Setup
    // shows any nonzero value as checked.
    connect(moveObjects_, &QCheckBox::clicked, this,
            [this](bool checked) { app_.editing.MoveDrawingObjectsWithCells = checked ? -1 : 0; });
    connect(action_, &QPushButton::clicked, this, &InsertDeleteWindow::actionChosen);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
}

void InsertDeleteWindow::Setup() {
    if (auto* hint = findChild<QLabel*>(QStringLiteral("SSPanel1(0)")))
        hint->setText(QStringLiteral("Enter the rung or column number that is displayed on the status bar at the "
                                     "bottom of the screen while the mouse pointer is over the desired location."));
    (choices_.PositionRungColumn == 1 ? column_ : rung_)->setChecked(true);
    (choices_.PositionInsertDelete == 1 ? remove_ : insert_)->setChecked(true);
    moveObjects_->setChecked(app_.editing.MoveDrawingObjectsWithCells != 0);
    // Needed here because setChecked does not run the clicked handler that otherwise rewords the
    // captions.
    refreshCaptions();
}

void InsertDeleteWindow::FocusNumber() {
    // Also the control an inactive window gives the keyboard to as it
    // becomes active; the focus coming selects the text.
    number_->setFocus(Qt::OtherFocusReason);
}

// The highest number taken is one below the size: 50 rungs give 49. The caption, the refusal text
// and the check in takenNumber all use this, so they follow the same limit.
int32_t InsertDeleteWindow::maximum() const {
    const DIAGRAMSIZE& size = app_.document.DiagramSize;
    return (column_->isChecked() ? size.MaxCols : size.MaxRungs) - 1;
}

void InsertDeleteWindow::refreshCaptions() {
    action_->setText(QStringLiteral("%1 %2").arg(insert_->isChecked() ? QStringLiteral("Insert") : QStringLiteral("Delete"),
                                                  rung_->isChecked() ? QStringLiteral("Rung") : QStringLiteral("Column")));
    maximumLabel_->setText(QStringLiteral("(Maximum = %1)").arg(maximum()));
}

bool InsertDeleteWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == number_ && event->type() == QEvent::FocusIn) {
        // Queued because the filter sees the focus event before the box does: the selection is
        // made after the box has dealt with the focus, and with a mouse press that brought it,
        // either of which could change the selection.
        QMetaObject::invokeMethod(number_, &QLineEdit::selectAll, Qt::QueuedConnection);
    } else if (watched == number_ && event->type() == QEvent::KeyPress) {
        // Enter runs the action. The digits stand as typed, however many
        // (the box keeps to digits and has no length of its own): a number
        // outside the range is told by the action, never cut short into
        // another one that the action would take ("00012" into "0001").
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            actionChosen();
            // Swallows the key, so neither the box nor the dialog's own Enter handling acts on it
            // a second time.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void InsertDeleteWindow::actionChosen() {
    // The window may stay open beside a pane where a drag is held: the
    // action runs on the diagram at rest, as a command of the main window.
    if (app_.shellHooks.RunCommand) {
        // The command holds a guarded pointer: if the window is destroyed before the command runs,
        // the pointer reads null and nothing happens.
        const QPointer<InsertDeleteWindow> self(this);
        app_.shellHooks.RunCommand([self] {
            if (self) self->runAction();
        });
    } else {
        runAction();
    }
}

std::optional<int32_t> InsertDeleteWindow::takenNumber() {
    // Judged against the maximum of the kind chosen now: it may have changed
    // since the number was typed.
    const WrittenWhole written = ReadWrittenWhole(number_->text(), 1, maximum());
    if (written.reading == WrittenNumber::Within) return static_cast<int32_t>(written.value);
    RefuseBoxNumber(*number_, written.reading == WrittenNumber::Nothing
                                  ? std::string("Please enter a valid number.")
                                  : numberOutsideRange(column_->isChecked(), maximum()));
    return std::nullopt;
}

// The options and the number are read here, when the command runs, not when the button was
// pressed. The wait cursor is set only after the number is accepted, so a refusal never appears
// under it; override cursors stack, so a return added between setting and restoring would leave it
// on.
void InsertDeleteWindow::runAction() {
    const std::optional<int32_t> n = takenNumber();
    if (!n) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    RunInsertDelete(app_, insert_->isChecked(), column_->isChecked(), *n);
    app_.Redraw();
    QApplication::restoreOverrideCursor();
}

}  // namespace qv::app
