#include "app/shell/window/poll_tick.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QScrollBar>
#include <QWidget>

#include "app/core/context/qt_host.h"
#include "app/core/widgets/diagram_window.h"
#include "app/editing/drawing/drawing_options_updates.h"
#include "app/shell/panes/hover_info.h"
#include "app/shell/panes/key_state.h"
#include "app/shell/panes/lens_pane.h"
#include "app/shell/panes/loupe_cursor.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/poll_pace.h"
#include "app/shell/window/toolbar_commands.h"
#include "engine/rungcore.h"
#include "platform/input/input_state.h"

namespace qv::app {

namespace {

constexpr double kArrowRepeatDelay = 0.15;

double now(Application& app) {
    if (app.interaction.Clock) return app.interaction.Clock();
    static QElapsedTimer clock;
    if (!clock.isValid()) clock.start();
    return static_cast<double>(clock.nsecsElapsed()) / 1e9 + 1.0;  // never 0: 0 means idle
}

bool diagramWindowHasFocus(MainWindow& main) {
    // While no window of the program is active (no window manager gave it
    // the focus yet), the main window's own focus child stands for it.
    QWidget* focus = QApplication::focusWidget();
    if (!focus && !QApplication::activeWindow()) focus = main.focusWidget();
    return focus && (focus == main.diagramWindow(0) || focus == main.diagramWindow(1));
}

bool anythingSelected(Application& app) {
    return app.editing.CurrentHighlightArea[0].Flag != 0 ||
           AskHook<int32_t>(app.editingHooks.TotalResizeFlagsSet, 0) > 0;
}

// What a command acts on once the document is at rest: also an object a
// move or resize holds (status 8), selected again once dropped.
bool anythingSelectedOnceDropped(Application& app) {
    return anythingSelected(app) || AskHook<int32_t>(app.editingHooks.FindObjectWithStatus, 0, 8) != 0;
}

// The drawing objects a command steps or selects from once the document is
// at rest (an object a move holds is selected again); none while cells are
// highlighted.
bool objectsSelectedOnceDropped(Application& app, int32_t statuses) {
    return app.editing.CurrentHighlightArea[0].Flag == 0 &&
           AskHook<int32_t>(app.editingHooks.FindObjectWithStatus, 0, statuses | 8) != 0;
}

bool canSelectNextObject(Application& app) { return GETUBDRAWINGOBJECTS(0) >= 2 && objectsSelectedOnceDropped(app, 1 | 2); }

void arrowMoves(Application& app) {
    PollState& poll = app.interaction.Poll;
    const int32_t arrow = GetArrowKey();
    if (arrow == 0 || !(IsShiftKeyDown() || IsControlKeyDown())) {
        poll.KeyRepeatTimer = 0;
        return;
    }
    MainWindow& main = *app.mainWindow();
    if (!main.diagramWindow(0)->hasFocus()) main.diagramWindow(0)->setFocus();
    const auto step = [&] {
        RunCommandIf(app, [&] { return objectsSelectedOnceDropped(app, 1 | 4); },
                     [&] { CallHook(app.editingHooks.NudgeDrawingObjects, arrow); });
    };
    if (poll.KeyRepeatTimer == 0) {
        step();
        poll.KeyRepeatTimer = now(app);
    } else if (poll.KeyRepeatTimer > 0) {
        if (now(app) - poll.KeyRepeatTimer >= kArrowRepeatDelay) {
            step();
            poll.KeyRepeatTimer = -1;
        }
    } else {
        step();
    }
}

bool tickKeyHeld() {
    return IsShiftKeyDown() || IsControlKeyDown() || IsTabKeyDown() || IsDeleteKeyDown() || IsEscapeKeyDown() ||
           GetArrowKey() != 0;
}

// Two timer ticks in a row without input, a button or a key held: the
// pointer rests, its shape and texts are set and its rest action ran.
void slowDownAtRest(Application& app) {
    PollState& poll = app.interaction.Poll;
    const bool still = poll.InputEvents == poll.LastInputEvents && GETMOUSEBUTTON() == 0 && !tickKeyHeld();
    poll.LastInputEvents = poll.InputEvents;
    poll.QuietTicks = still ? poll.QuietTicks + 1 : 0;
    if (poll.QuietTicks >= 2) SetPollPace(*app.mainWindow()->pollTimer(), kRestingPollIntervalMs);
}

}  // namespace

Qt::CursorShape PointerShapeOf(int32_t code, Qt::CursorShape unchanged) {
    switch (code) {
    case 0: return Qt::CrossCursor;
    case 1: case 3: return Qt::SizeFDiagCursor;
    case 2: case 4: return Qt::SizeBDiagCursor;
    case 5: case 7: return Qt::SizeVerCursor;
    case 6: case 8: return Qt::SizeHorCursor;
    case 9: return Qt::SizeAllCursor;
    case 10: case 11: return Qt::ArrowCursor;
    default: return unchanged;
    }
}

Qt::CursorShape SetWindowPointer(QWidget& window, int32_t code) {
    const Qt::CursorShape current = window.cursor().shape();
    const Qt::CursorShape wanted = PointerShapeOf(code, current);
    // A symbol armed for placing shows in place of the cross hair.
    if (const QVariant armed = window.property("armedCursor"); armed.isValid() && wanted == Qt::CrossCursor) {
        if (current != Qt::BitmapCursor) window.setCursor(armed.value<QCursor>());
        return wanted;
    }
    if (wanted != current) window.setCursor(wanted);
    return wanted;
}

void SetCrosshairPointers(Application& app) {
    for (int32_t w = 0; w < 2; ++w) SetWindowPointer(*app.mainWindow()->diagramWindow(w), kPointerCrosshair);
}

void PollDiagramWindows(Application& app) {
    QPoint global = QCursor::pos();
    // A press not yet handed over is handed over where it happened.
    const PollState& poll = app.interaction.Poll;
    if (GETMOUSEBUTTON() != 0 && (poll.LastButton == 0 || PressCount() != poll.LastPressCount)) global = LastPressPoint();
    PollDiagramWindowsAt(app, global, QApplication::widgetAt(global));
    if (app.mainWindow()) slowDownAtRest(app);
}

void PollKeyboard(Application& app) {
    MainWindow& main = *app.mainWindow();
    // A modal dialog disables the main window for the user: the keys typed
    // into it are the dialog's. (Those typed into a box for text, a cell's
    // text typed in place or the drawing options' text, are the box's: the
    // input state never holds them.)
    if (!main.isEnabled() || QApplication::activeModalWidget() || main.lens()->Busy()) return;
    PollState& poll = app.interaction.Poll;
    EditingHooks& hooks = app.editingHooks;
    // A key that acted once acts again only after it was let go.
    if (poll.WaitKeyRelease != 0) {
        if (qvInputKeyDown(poll.WaitKeyRelease)) return;
        poll.WaitKeyRelease = 0;
    }
    if (IsControlKeyDown() && IsTabKeyDown()) {
        RunCommandIf(app, [&] { return canSelectNextObject(app); },
                     [&] { CallHook(hooks.SelectNextDrawingObject, IsShiftKeyDown()); });
        poll.WaitKeyRelease = 9;
        return;
    }
    if (IsEscapeKeyDown()) {
        // A drag held on a pane is given up, not dropped, before anything
        // else Escape does: nothing moves, and its release finds nothing.
        if (AskHook<bool>(hooks.PaneGestureUnderWay, false)) {
            CallHook(hooks.GiveUpHeldDrag);
            ForgetHover(app);
            SetCrosshairPointers(app);
            poll.WaitKeyRelease = 27;
        }
        if (app.interaction.BitmapClipMode != 0) {
            EndBitmapClipMode(app);
            poll.WaitKeyRelease = 27;
        } else if (anythingSelected(app)) {
            CallHook(hooks.UnselectAll);
            SetCrosshairPointers(app);
            poll.WaitKeyRelease = 27;
        } else if (app.editing.CurrentDrawingTool.Type > 0) {
            CancelDrawingTool(app, 1);
            CallHook(hooks.UpdateDrawingToolOptions, false);
            SetDrawingToolButtons(app, 0);
            poll.WaitKeyRelease = 27;
        } else if (!AskHook<std::string>(hooks.ArmedSymbolStatus, std::string()).empty()) {
            CallHook(hooks.DisarmSymbol);
            poll.WaitKeyRelease = 27;
        }
        main.loupe()->Refresh();
    }
    if (IsDeleteKeyDown() && anythingSelectedOnceDropped(app)) {
        // A block held in a drag is deleted where it is dropped.
        RunCommand(app, [&] {
            if (anythingSelected(app)) EditMenuCommand(app, 5);
        });
        poll.WaitKeyRelease = 46;
        return;
    }
    arrowMoves(app);
}

void PollDiagramWindowsAt(Application& app, QPoint global, QWidget* under) {
    MainWindow* mainPtr = app.mainWindow();
    if (!mainPtr || app.interaction.InTick) return;
    MainWindow& main = *mainPtr;
    InteractionState& state = app.interaction;
    const int32_t button = GETMOUSEBUTTON();
    const uint32_t presses = PressCount();
    // A press not handed over yet: the button went down since the last tick,
    // or was let go and pressed again between two ticks. A press of another
    // button under the held left is none (PressCount): it begins nothing.
    const bool newPress = button != 0 && (state.Poll.LastButton == 0 || presses != state.Poll.LastPressCount);
    // The open zoom window has the pointer, the buttons and the keys to
    // itself; a press it took is handed on once it closed. A press that
    // reached a pane instead is the pane's (the view was not up yet where it
    // lies under the pointer, or the press was outside it and let go before
    // the view looked again): it closes the view and is handed on at once.
    LensPane& lens = *main.lens();
    const bool onPane = under == main.diagramWindow(0) || under == main.diagramWindow(1);
    if (newPress && lens.isOpen() && onPane) lens.Close();
    // Text typed into the drawing options is theirs before a press on a
    // pane can select other objects.
    if (newPress && onPane) StoreDrawingOptionsText(app);
    if (lens.Busy()) return;
    EditingHooks& hooks = app.editingHooks;
    state.InTick = true;
    state.Poll.NewPress = newPress;
    state.Poll.LastPressCount = presses;
    if (button != 0 && !diagramWindowHasFocus(main)) {
        state.Poll.LastButton = button;
        state.InTick = false;
        return;
    }
    PollKeyboard(app);

    state.PointerWindow = -1;
    for (int32_t w = 0; w < 2; ++w)
        if (under == main.diagramWindow(w)) state.PointerWindow = w;
    const int32_t w = state.PointerWindow;
    main.loupe()->TrackPointer(global, under);
    if (w != -1) {
        DiagramWindow& pane = *main.diagramWindow(w);
        const bool shift = IsShiftKeyDown();
        const QPoint pos = pane.mapFromGlobal(global);
        const bool highlighted = app.editing.CurrentHighlightArea[0].Flag != 0;
        if (app.editing.CurrentDrawingTool.Type > 0) {
            SETLASTWINDOWUSEDINDEX(w);
            CallHook(hooks.PlaceDrawingObject, w, 0, pos, button, -1);
        } else {
            int32_t code = shift ? kPointerArrow : -1;
            bool handlePress = false;
            const bool drawingShown = GETGLBDISPLAYDRAWINGLAYER() != 0;
            if (drawingShown && GETLASTWINDOWUSEDINDEX() == w && AskHook<int32_t>(hooks.FindObjectWithStatus, 0, 5) != 0) {
                if (shift) {
                    code = kPointerArrow;
                } else if (highlighted) {
                    if (AskHook<int32_t>(hooks.HitTestHighlightedArea, 0, w, pos) != 0) code = kPointerMove;
                } else {
                    const int32_t handle = AskHook<int32_t>(hooks.ResizeHandleAt, 0, w, pos);
                    if (handle > 0) {
                        code = handle;
                        handlePress = true;
                        SetPopupCell(app, -1, 0, 0, 0, 0);
                        const int32_t object = AskHook<int32_t>(hooks.FindObjectWithStatus, 0, 5);
                        ShowHoverInfo(app, hooks.DrawingObjectTypeName ? hooks.DrawingObjectTypeName(object).toStdString() : "", 0, 0);
                    }
                }
            }
            if (code == -1 && highlighted && AskHook<int32_t>(hooks.HitTestHighlightedArea, 0, w, pos) != 0)
                code = kPointerMove;
            if (code == -1 && drawingShown) {
                const int32_t object = AskHook<int32_t>(hooks.DrawingObjectAt, 0, w, pos);
                if (object != 0) {
                    code = kPointerArrow;
                    SetPopupCell(app, -1, 0, 0, 0, 0);
                    ShowHoverInfo(app, hooks.DrawingObjectTypeName ? hooks.DrawingObjectTypeName(std::abs(object)).toStdString() : "", 0, 0);
                }
            }
            if (code == -1 && GETGLBDISPLAYGRIDLAYER() != 0) code = ShowCellInfo(app, w, pos, true);
            if (code == -1) {
                ClearHoverInfo(app);
                code = kPointerCrosshair;
            }
            if (state.BitmapClipMode == 0) SetWindowPointer(pane, code);

            if (newPress) {
                SETLASTWINDOWUSEDINDEX(w);
                if (state.BitmapClipMode != 0) CallHook(hooks.SaveDisplayAreaAsBitmap, w);
                else if (handlePress) CallHook(hooks.PlaceDrawingObject, w, code, pos, button, code);
                else if (!highlighted || shift) CallHook(hooks.DiagramMouseDown, w, pos, button, shift);
                else CallHook(hooks.HighlightMouseDown, w, pos, button,
                              AskHook<int32_t>(hooks.HitTestHighlightedArea, 0, w, pos));
                main.loupe()->Refresh();
            } else if (button != 0) {
                // The press goes on; the editing follows it by itself.
            } else if (pos.x() == state.Poll.LastX && pos.y() == state.Poll.LastY) {
                if (!state.Poll.Rested) {
                    state.Poll.Rested = true;
                    ShowHotAreaInfo(app, w, pos);
                }
            } else {
                state.Poll.Rested = false;
            }
            state.Poll.LastX = pos.x();
            state.Poll.LastY = pos.y();
        }
    }
    state.Poll.LastButton = button;
    CallHook(hooks.CheckSymbolLibraryUpdate);
    if (state.PositionWindowHandle < 0) ClosePositionWindow(app);
    if (app.settings.AutoSaveEnabled != 0) CallHook(hooks.AutoSaveTick);
    state.InTick = false;
}

void ClosePositionWindow(Application& app) {
    if (app.interaction.PositionWindowHandle >= 0) return;
    app.interaction.PositionWindowHandle = 0;
}

}  // namespace qv::app
