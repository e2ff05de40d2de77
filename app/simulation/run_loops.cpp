/*
 * Holds the loops that keep a circuit running, or tripped, while the user points and clicks. Each
 * pass finds the pane under the pointer, reads the mouse button, passes the result to the hooks or
 * to the cell click handler, and yields so that events can change the switch state. The running
 * loop also tests the circuit and can trip the breaker, whereas the tripped loop only reports the
 * pointer and saves clips. RunPassesWhileHeld is a smaller loop for the time a press is held.
 */
#include <QApplication>
#include <QCursor>
#include <QScrollBar>
#include <cmath>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/widgets/diagram_window.h"
#include "app/simulation/log_window.h"
#include "app/simulation/run_interface.h"
#include "engine/rungcore.h"
#include "platform/input/input_state.h"

namespace qv::app {

namespace {
constexpr int32_t kShiftKey = 16;
}

void RunInterface::registerWindows() {
    for (int32_t w = 0; w < 2; ++w) {
        DiagramWindow* pane = window().diagramWindow(w);
        SETDLLPICTUREBOXARRAY(w, pane->screenDc(), pane->windowHandle32(), pane->width(), pane->height());
    }
}

// Fills point with coordinates local to the pane it returns, or with screen coordinates when it
// returns -1. Hidden panes are skipped.
int32_t RunInterface::windowUnderPointer(QPoint& point) const {
    const QPoint global = QCursor::pos();
    point = global;
    for (int32_t w = 0; w < 2; ++w) {
        DiagramWindow* pane = app_.window()->diagramWindow(w);
        if (!pane->isVisible()) continue;
        const QPoint local = pane->mapFromGlobal(global);
        if (pane->rect().contains(local)) {
            point = local;
            return w;
        }
    }
    return -1;
}

bool RunInterface::diagramOnTop(int32_t w, const QPoint& point) const {
    // The log, the panel buttons, an open menu or any other window over the
    // pane takes the press itself.
    QWidget* pane = app_.window()->diagramWindow(w);
    return QApplication::topLevelAt(pane->mapToGlobal(point)) == pane->window();
}

// A new position is reported at once, and rest is reported a single time on the first pass without
// movement. A pointer that stops at (40, 25) gives cell info, then hot area info on the next pass,
// then nothing until it moves.
void RunInterface::reportPointer(int32_t w, const QPoint& point) {
    if (point != lastPointer_) {
        lastPointer_ = point;
        if (w >= 0 && hooks.trackMagnifier) hooks.trackMagnifier(w, point);
        if (hooks.showCellInfo) hooks.showCellInfo(w, point);
        restReported_ = false;
    } else if (!restReported_) {
        if (hooks.showHotAreaInfo) hooks.showHotAreaInfo(w);
        restReported_ = true;
    }
}

void RunInterface::runModeLoop() {
    registerWindows();
    restReported_ = false;
    do {
        QPoint point;
        int32_t w = windowUnderPointer(point);
        // The rest of this pass still runs after a trip; the loop condition ends the run.
        if (TESTALL() == -1) TripMainBreaker();
        ++loopPasses_;
        const int32_t button = GETMOUSEBUTTON();
        const int32_t shift = qvInputKeyDown(kShiftKey) ? 1 : 0;
        // Read once per pass, so a press in the pass where Esc ends the mode still counts as a
        // clip press and does not operate a cell.
        const bool clipMode = hooks.bitmapClipMode && hooks.bitmapClipMode();
        if (clipMode && GETESCKEY() && hooks.endBitmapClipMode) hooks.endBitmapClipMode();
        // Asked only for a press: the window system's answer is not free.
        if (button != 0 && w >= 0 && !diagramOnTop(w, point)) w = -1;
        if (button == 0) {
            // The release makes the next press count again.
            runPressState_ = 0;
            reportPointer(w, point);
        } else if (clipMode) {
            if (w >= 0 && hooks.saveDisplayAreaAsBitmap) hooks.saveDisplayAreaAsBitmap(w);
        } else if (runPressState_ < 2) {
            // The handler gets the press state by reference. Once it is 2 or more, a button kept
            // down does nothing further here. The window may be -1 for a press outside the panes.
            RunModeCellClick(w, button, shift, runPressState_);
            if (hooks.refreshMagnifier) hooks.refreshMagnifier();
        }
        if (log_) log_->SyncWithEngine();
        Yield();
    } while (GETGLBPOWERSWITCH() == 1);
}

void RunInterface::trippedModeLoop() {
    registerWindows();
    restReported_ = false;
    do {
        QPoint point;
        int32_t w = windowUnderPointer(point);
        const int32_t button = GETMOUSEBUTTON();
        if (button != 0 && w >= 0 && !diagramOnTop(w, point)) w = -1;
        const bool clipMode = hooks.bitmapClipMode && hooks.bitmapClipMode();
        if (clipMode && GETESCKEY() && hooks.endBitmapClipMode) hooks.endBitmapClipMode();
        if (button == 0)
            reportPointer(w, point);
        else if (clipMode && w >= 0 && hooks.saveDisplayAreaAsBitmap)
            hooks.saveDisplayAreaAsBitmap(w);
        Yield();
    } while (GETGLBPOWERSWITCH() == 2);
}

// Marks a held press: the switch, the Run menu and panel buttons ignore
// presses that arrive through its yields.
class HoldGuard {
public:
    // A depth, not a flag, so the end of an inner hold does not end an outer one.
    explicit HoldGuard(RunInterface& run) : run_(run) { ++run_.holdDepth_; }
    ~HoldGuard() { --run_.holdDepth_; }
    HoldGuard(const HoldGuard&) = delete;
    HoldGuard& operator=(const HoldGuard&) = delete;

private:
    RunInterface& run_;
};

// Runs at least one pass, even if the button is already up. True means only that no pass tripped:
// the power may have been switched off meanwhile.
bool RunInterface::RunPassesWhileHeld() {
    HoldGuard guard(*this);
    do {
        if (TESTALL() == -1) {
            TripMainBreaker();
            return false;
        }
        if (log_) log_->SyncWithEngine();
        // The release arrives as an event: the hold must let events in.
        Yield();
    } while (GETGLBPOWERSWITCH() == 1 && GETMOUSEBUTTON() != 0);
    return true;
}

}  // namespace qv::app
