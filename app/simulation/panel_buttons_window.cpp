/*
 * Shows a grid of twenty buttons and routes a press by the power state: with power on it operates
 * the assigned devices, when tripped it does nothing, and otherwise it opens the assignment
 * dialog. A PanelButton signals MouseDown, which guards against re-entry and calls
 * PressPanelButton or openAssignment. Captions and visibility are read afresh from the engine's
 * records, so they must be refreshed after a record changes.
 */
#include "app/simulation/panel_buttons_window.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <algorithm>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/editing/cells/undo_redo.h"
#include "app/simulation/panel_button_assignment_dialog.h"
#include "app/simulation/panel_button_lines.h"
#include "app/simulation/run_interface.h"
#include "app/simulation/tool_windows.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// strnlen bounds the read, so a field filled to its last byte needs no terminator. Only blanks are
// trimmed, and an all-blank field gives an empty string.
std::string trimmed(const char* text, size_t size) {
    std::string s(text, strnlen(text, size));
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

}  // namespace

PanelButton::PanelButton(int32_t index, QWidget* parent) : QPushButton(parent), index_(index) {
    setObjectName(QStringLiteral("pnlPanelButton(%1)").arg(index));
    // Captions of up to 60 characters on a narrow button.
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    setFont(small);
}

// The base handler is not called, so the pressed look is set by hand. The connected slot runs
// inside the emit, which keeps the button down until the whole operation or dialog has ended.
void PanelButton::mousePressEvent(QMouseEvent* event) {
    const int32_t button = event->button() == Qt::LeftButton    ? 1
                           : event->button() == Qt::RightButton ? 2
                           : event->button() == Qt::MiddleButton ? 4
                                                                 : 0;
    setDown(true);
    emit pressedWith(index_, button);
    setDown(false);
    event->accept();
}

void PanelButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        emit pressedWith(index_, 1);
        event->accept();
        return;
    }
    QPushButton::keyPressEvent(event);
}

// A stored caption wins over the count. Without one, button 4 reads "(Panel Button 5)" when it has
// no assignments, since n counts from zero.
QString PanelButtonCaption(int32_t n, const char* caption64, int32_t count) {
    const std::string caption = trimmed(caption64, 64);
    if (!caption.empty()) return QString::fromLatin1(caption.c_str());
    if (count > 0) return QStringLiteral("[No Description Set]");
    return QStringLiteral("(Panel Button %1)").arg(n + 1);
}

PanelButtonsWindow::PanelButtonsWindow(AppContext& app, RunInterface& run, QWidget* owner)
    : QWidget(owner, Qt::Tool | Qt::MSWindowsFixedSizeDialogHint), app_(app), run_(run) {
    setObjectName(QStringLiteral("frmPanelButtons"));
    setWindowTitle(QStringLiteral("Panel Buttons"));
    for (int32_t n = 0; n < kButtons; ++n) {
        auto* b = new PanelButton(n, this);
        // Four buttons to a row: n = 6 falls in column 2 of row 1, at x = 2 * 118 = 236 and y = 1
        // + 29 = 30.
        b->setGeometry((n % 4) * kButtonWidth, 1 + (n / 4) * kButtonHeight, kButtonWidth, kButtonHeight);
        connect(b, &PanelButton::pressedWith, this, &PanelButtonsWindow::MouseDown);
        buttons_[static_cast<size_t>(n)] = b;
    }
    openAssignment = [this](int32_t button) {
        PanelButtonAssignmentDialog dialog(app_, this);
        dialog.Setup(button);
        // The press that opened it must not reach the dialog's lists.
        while (GETMOUSEBUTTON() != 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        // The buttons' assignments are the diagram's and its file keeps
        // them: Ok is an edit without an undo step.
        bool stored = false;
        // The dialog runs inside the edit, so whatever Ok stores belongs to that edit. The
        // captions are read again only after an accepted dialog.
        RunEdit(app_, kUndoNone, [&] { stored = dialog.exec() == QDialog::Accepted; });
        if (stored) UpdatePanelButtonCaptions();
    };
    // Its size is its buttons'; only the place is kept. It is placed when
    // first shown, at the size its captions give it.
    SetDisplayMode(0);
    UpdatePanelButtonCaptions();
}

void PanelButtonsWindow::SetDisplayMode(int32_t mode) {
    // Five rows of four hold all twenty buttons. In mode 1 the count starts at one row, so the
    // window keeps a height even when nothing is assigned.
    int32_t lastRow = 5;
    if (mode == 1) {
        lastRow = 1;
        for (int32_t n = 0; n < kButtons; ++n) {
            PBASSIGNMENT record{};
            GETPANELBUTTONSTRUCTURE(n, &record);
            buttons_[static_cast<size_t>(n)]->setVisible(record.Count > 0);
            // n rises, so the last assigned button sets the height: button 9 gives 9 / 4 + 1 = 3
            // rows, or 3 * 29 + 2 = 89 pixels. Unassigned buttons leave gaps, as the others keep
            // their places.
            if (record.Count > 0) lastRow = n / 4 + 1;
        }
    } else {
        for (PanelButton* b : buttons_) b->setVisible(true);
    }
    setFixedSize(4 * kButtonWidth, lastRow * kButtonHeight + 2);
}

void PanelButtonsWindow::UpdatePanelButtonCaptions() {
    for (int32_t n = 0; n < kButtons; ++n) {
        PBASSIGNMENT record{};
        GETPANELBUTTONSTRUCTURE(n, &record);
        buttons_[static_cast<size_t>(n)]->setText(PanelButtonCaption(n, record.Caption, record.Count));
    }
}

// Accepts only the left button and a valid index. The power state and the busy flags are read
// after a Yield, because either may change while it runs.
void PanelButtonsWindow::MouseDown(int32_t index, int32_t button) {
    if (button != 1 || index < 0 || index >= kButtons) return;
    RunInterface::Yield();
    auto& busy = app_.run.PanelButtonBusy;
    if (busy[static_cast<size_t>(index)] != 0 || run_.holding()) return;
    PBASSIGNMENT record{};
    GETPANELBUTTONSTRUCTURE(index, &record);
    // An unassigned button is ignored only while power is on. With power off it must get through,
    // or its first assignment could never be made.
    if (GETGLBPOWERSWITCH() == 1 && record.Count == 0) return;
    RunInterface::Yield();
    // Marks all twenty buttons, not just this one, so a press arriving during a Yield or while the
    // dialog is open cannot start a second operation.
    busy.fill(1);
    RunInterface::Yield();
    // Read again because the Yield calls above may have seen the power switched. State 2 enters
    // this branch but does nothing, which keeps the dialog closed while the breaker is tripped.
    const int32_t state = GETGLBPOWERSWITCH();
    if (state == 1 || state == 2) {
        if (state == 1) {
            PressPanelButton(index);
            // Holding the right button repeats the operation.
            while (GETGLBPOWERSWITCH() == 1 && GETMOUSEBUTTON() == 2) {
                PressPanelButton(index);
                RunInterface::Yield();
            }
        }
    } else if (openAssignment) {
        openAssignment(index);
    }
    RunInterface::Yield();
    busy.fill(0);
}

// Carries out the entries in order and stops at once when power leaves the on state or an
// operation trips the breaker, so later entries may stay undone.
void PanelButtonsWindow::PressPanelButton(int32_t index) {
    PBASSIGNMENT record{};
    GETPANELBUTTONSTRUCTURE(index, &record);
    std::vector<int32_t> groupsDone;
    // Entries are numbered 1 to 10 in the record's arrays. A class type of 0 marks an unused one,
    // and gaps between used entries are allowed.
    for (int32_t i = 1; i <= 10; ++i) {
        if (record.ClassType[i] <= 0) continue;
        if (GETGLBPOWERSWITCH() != 1) return;
        const int32_t rung = record.Rung[i], layer = record.Layer[i], col = record.Col[i];
        const int32_t action = record.Action[i];
        const int32_t type = record.ClassType[i];
        const int32_t group = GETLADINDEXASSIGNMENT2PTR(rung, layer, col);
        int32_t result = 0;
        // A switch outside any group (group below 1) is stepped alone, like a contact. Grouped
        // switches are left for the last branch.
        if (ISSYMBOLACLASSOF(11, type) || (ISSYMBOLACLASSOF(8, type) && group < 1)) {
            int32_t stepped = 0;
            if (action == 0) {
                // Toggle tries the next frame and steps back only if there was none.
                stepped = SYMBOLNEXTFRAME(rung, layer, col);
                if (stepped == 0) stepped = SYMBOLPREVIOUSFRAME(rung, layer, col);
            } else if (action == 1) {
                stepped = SYMBOLPREVIOUSFRAME(rung, layer, col);
            } else if (action == 2) {
                stepped = SYMBOLNEXTFRAME(rung, layer, col);
            }
            // A zero step means the device did not move, for example on Activate with no next
            // frame, so neither redraw nor contact evaluation is needed.
            if (stepped != 0) {
                UPDATESYMBOLBYLOCATION(rung, layer, col);
                result = CONTACTSTATECHANGED(rung, layer, col);
            }
        } else if (ISSYMBOLACLASSOF(6, type)) {
            run_.OperatePushbutton(rung, layer, col, result);
            if (GETGLBPOWERSWITCH() != 1) return;  // the hold tripped the breaker
        } else if (ISSYMBOLACLASSOF(4, type)) {
            MULTIPOSITIONCONTROLHEADPOSITIONCHANGED(action, rung, layer, col, &result);
        } else if (ISSYMBOLACLASSOF(8, type)) {
            // Each group is operated at most once per press. Without the list, two entries for
            // switches of one group would press it twice. The group is noted before its action is
            // checked, so the first entry decides for the group.
            if (std::find(groupsDone.begin(), groupsDone.end(), group) == groupsDone.end()) {
                groupsDone.push_back(group);
                LADINDEX cell{};
                GETLADINDEX(rung, layer, col, &cell);
                // The group call takes no direction, so Deactivate presses only a switch at frame
                // 1 and Activate only one at frame 0. Toggle presses in either case.
                if (action == 0 || (action == 1 && cell.Frame == 1) || (action == 2 && cell.Frame == 0))
                    SWITCHGROUPPRESSED(rung, layer, col, &result);
            }
        }
        // Checked after each entry, so a fault caused by one device trips the breaker before the
        // next is operated.
        if (result == -1 || TESTALL() == -1) {
            run_.TripMainBreaker();
            return;
        }
    }
}

void PanelButtonsWindow::closeEvent(QCloseEvent* event) {
    // Closing only hides: the window and its contents live on.
    event->ignore();
    // The hook, when set, takes over the closing. Otherwise the run interface hides the window
    // itself.
    if (run_.hooks.closeToolWindow)
        run_.hooks.closeToolWindow(kToolPanelButtons);
    else
        run_.ShowPanelButtons(false);
}

void PanelButtonsWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    StoreToolWindowPlacement(app_, kToolPanelButtons, *this);
}

}  // namespace qv::app
