/*
 * Carries out clicks on the tool bar, the layer switches and the drawing tool ribbon, and keeps
 * the places that show one state in step: button, menu item, settings flag and engine flag. A
 * ribbon click becomes a drawing type, which stays in app.editing.CurrentDrawingTool until
 * CancelDrawingTool sets it back to 0. Editor and tool windows are reached through
 * app.editingHooks. A bitmap clip first saves and hides parts of the main window's surroundings
 * and restores them afterwards, so StartBitmapClipMode and EndBitmapClipMode have to come in
 * pairs.
 */
#include "app/shell/window/toolbar_commands.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QScrollBar>
#include <QToolButton>
#include <array>

#include "app/core/context/usage_log.h"
#include "app/core/widgets/window_buttons.h"
#include "app/core/widgets/window_utils.h"
#include "app/editing/drawing/object_creation.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/poll_tick.h"
#include "app/shell/window/zoom_controls.h"
#include "app/simulation/tool_windows.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// The order is the mapping: the entry at position i is the drawing type of ribbon button i + 1, so
// button 3 stands for type 5. The types are all different, which lets the table be searched
// backwards as well.
constexpr std::array<int32_t, 10> kRibbonTypes = {2, 17, 5, 15, 3, 19, 8, 10, 13, 14};

// The top-level menus in their state saved.
constexpr std::array<std::pair<int32_t, const char*>, 12> kMenuSlots = {{
    {3, "mnuFile"}, {4, "mnuEdit"}, {5, "mnuRun"}, {6, "mnuView"}, {7, "mnuOptions"}, {8, "mnuPowerPoints"},
    {9, "mnuDraw"}, {10, "mnuTools"}, {12, "mnuTutorial"}, {13, "mnuHelp"}, {16, "mnuTransformers"},
    {17, "mnuElectricalComponents"},
}};

// Handles pending events for at most about 20 ms, so a busy queue cannot hold up the click that
// called it.
void processEvents() { QCoreApplication::processEvents(QEventLoop::AllEvents, 20); }

// Precondition for whatever goes through here, item and ribbon included: the main window already
// exists.
MainWindow& main(Application& app) { return *app.mainWindow(); }
QAction* item(Application& app, const char* name) { return main(app).action(QString::fromLatin1(name)); }
// Null when the control is not a tool button, which is why the loops over the ribbon test each
// result.
QToolButton* ribbon(Application& app, int32_t i) {
    return qobject_cast<QToolButton*>(main(app).control(QStringLiteral("ribDrawingTool(%1)").arg(i)));
}

// Visible is a number in the settings: -1 for shown, 0 for hidden.
void setPlacementVisible(Application& app, int32_t tool, bool visible) {
    app.settings.ToolWindowPlacements[static_cast<size_t>(tool)].Visible = visible ? -1 : 0;
}

void focusMain(Application& app) { main(app).activateWindow(); }

}  // namespace

// A type without a button gives 0, which SetDrawingToolButtons takes as "no button stays down".
// Type 15 sits at position 3 and gives 4.
int32_t DrawingTypeToRibbon(int32_t type) {
    for (size_t i = 0; i < kRibbonTypes.size(); ++i)
        if (kRibbonTypes[i] == type) return static_cast<int32_t>(i) + 1;
    return 0;
}

// The reverse of DrawingTypeToRibbon, with buttons counted from 1: 4 reads position 3 and gives
// 15. Anything outside 1 to 10 gives 0, the value for no tool.
int32_t RibbonToDrawingType(int32_t ribbonIndex) {
    return ribbonIndex >= 1 && ribbonIndex <= 10 ? kRibbonTypes[static_cast<size_t>(ribbonIndex - 1)] : 0;
}

void ToolBarButtonPressed(Application& app, int32_t index) {
    QWidget* button = main(app).control(QStringLiteral("ribToolBar(%1)").arg(index));
    // Pending events, a repaint of the pressed button among them, get their turn before a command
    // that may take long.
    processEvents();
    switch (index) {
    case 0: ShowDiagramOptions(app, 2); break;
    case 1: ViewMenuCommand(app, 3); break;
    case 2: FileMenuCommand(app, 9); break;
    case 3: ViewMenuCommand(app, 4); break;
    case 4: ToolsMenuCommand(app, 2); break;
    case 5: FileMenuCommand(app, 1); break;
    case 6: FileMenuCommand(app, 5); break;
    case 7: ViewMenuCommand(app, 10); break;
    case 8: ViewMenuCommand(app, 1); break;
    case 9: ViewMenuCommand(app, 0); break;
    case 10: EditMenuCommand(app, 2); break;
    case 11: EditMenuCommand(app, 4); break;
    case 12: ViewMenuCommand(app, 2); break;
    case 14: EditMenuCommand(app, 3); break;
    // Index 13 has no command and ends here too, leaving the button as it is.
    default: return;
    }
    processEvents();
    // The button never stays down: disabled and given back its state.
    if (button) {
        // Read after the command, which may have greyed the button itself; a state read earlier
        // would enable it again.
        const bool enabled = button->isEnabled();
        button->setEnabled(false);
        button->setEnabled(enabled);
    }
    processEvents();
}

// Runs after the box has changed, so isChecked is the new state. Usage is counted only when a box
// is unticked. The display flags take -1 or 0, the lock flags 1 or 0.
void LayerSwitchClicked(Application& app, int32_t index) {
    MainWindow& window = main(app);
    auto* box = qobject_cast<QCheckBox*>(window.control(QStringLiteral("sschkLayer(%1)").arg(index)));
    if (!box) return;
    const bool ticked = box->isChecked();
    EditingHooks& hooks = app.editingHooks;
    switch (index) {
    case 0:
        SETGLBDISPLAYGRIDLAYER(ticked ? -1 : 0);
        if (ticked) {
            // The grid layer also drives the power switch: position 0 while the layer shows,
            // position 3 while it is hidden.
            window.SetPowerSwitch(0);
        } else {
            RecordUsage(app.shell.UsageStatistics, 22);
            window.SetPowerSwitch(3);
        }
        item(app, "mnuViewGrid")->setChecked(ticked);
        CallHook(hooks.ClearCellHighlight);
        break;
    case 1:
        if (!ticked) RecordUsage(app.shell.UsageStatistics, 24);
        SETGLBDISPLAYGRIDLAYERLOCK(ticked ? 1 : 0);
        CallHook(hooks.ClearCellHighlight);
        break;
    case 2:
        SETGLBDISPLAYDRAWINGLAYER(ticked ? -1 : 0);
        if (!ticked) RecordUsage(app.shell.UsageStatistics, 26);
        // Hiding the layer also ends a chosen tool; the redraw for that is the one at the end of
        // this function.
        EnableDrawingToolButtons(app, ticked);
        item(app, "mnuViewDrawingLayer")->setChecked(ticked);
        CallHook(hooks.ClearObjectSelection);
        break;
    case 3:
        if (!ticked) RecordUsage(app.shell.UsageStatistics, 28);
        SETGLBDISPLAYDRAWINGLAYERLOCK(ticked ? 1 : 0);
        CallHook(hooks.ClearObjectSelection);
        break;
    default: return;
    }
    window.SetToolBarLayerButtonsTagText();
    app.Redraw();
}

void ReferenceBoxesClicked(Application& app) {
    auto* boxes = qobject_cast<QToolButton*>(main(app).control(QStringLiteral("ribReferenceBoxes")));
    const bool pressed = boxes->isChecked();
    item(app, "mnuViewFrames")->setChecked(pressed);
    if (pressed) SETGLBDISPLAYOUTLINES();
    else RESETGLBDISPLAYOUTLINES();
    main(app).SetToolBarReferenceBoxesTagText();
    app.Redraw();
}

void LineStyleClicked(Application& app, int32_t index) { app.editing.DashedLines = index; }

void SymbolPictureClicked(Application& app) {
    // The same command as tool bar button 3, but taken only while the power switch stands at 0.
    if (GETGLBPOWERSWITCH() == 0) ViewMenuCommand(app, 4);
}

void ShowDrawingOptionsCommand(Application& app) {
    // Busy means a tool is chosen or the resize flag count is at least 1. The options are updated
    // with it before the window is shown, so the window does not open with old contents.
    const bool busy = app.editing.CurrentDrawingTool.Type >= 1 ||
                      AskHook<int32_t>(app.editingHooks.TotalResizeFlagsSet, 0) >= 1;
    CallHook(app.editingHooks.UpdateDrawingToolOptions, busy);
    SetDrawingToolOptionsWindowVisible(app, true);
}

// Keeps the window and its stored placement flag together, so callers should come here rather than
// call the hook alone. Showing the window also hides SSCommand2(0); hiding it does not bring that
// control back.
void SetDrawingToolOptionsWindowVisible(Application& app, bool visible) {
    CallHook(app.editingHooks.ShowDrawingToolOptions, visible);
    setPlacementVisible(app, kToolDrawingOptions, visible);
    if (visible) main(app).control(QStringLiteral("SSCommand2(0)"))->hide();
}

void DrawingToolClicked(Application& app, int32_t ribbonIndex, bool pressed) {
    QToolButton* button = ribbon(app, ribbonIndex);
    // A button marked oneShot is left out for press and release alike, so letting it up cancels
    // nothing.
    if (button && button->property("oneShot").toBool()) return;
    if (pressed) {
        StartDrawingTool(app, RibbonToDrawingType(ribbonIndex));
    } else {
        CancelDrawingTool(app, 1);
        CallHook(app.editingHooks.UpdateDrawingToolOptions, false);
    }
}

void StartDrawingTool(Application& app, int32_t type) {
    // A drag of the tool before it ends with it.
    AbandonObjectCreation();
    // A tool chosen ends a symbol's placing: the clicks draw now, and the
    // status line and the pointer must not go on saying "Placing".
    CallHook(app.editingHooks.DisarmSymbol);
    auto& tool = app.editing.CurrentDrawingTool;
    tool.Type = type;
    // With a fill chosen, a type that has a filled form is swapped for it. From here on tool.Type
    // can differ from the type asked for.
    if (ISDRAWINGOBJECTACONVERTABLEFILLEDTYPE(type) != 0 && tool.FillType != 0)
        tool.Type = CONVERTDRAWINGOBJECTFILLEDTYPE(type, 1);
    SetCrosshairPointers(app);
    CallHook(app.editingHooks.UnselectAll);
    // Looked up by the type asked for, not by tool.Type: a filled form need not be in the ribbon
    // table, and a lookup that gave 0 would let up the very button just pressed.
    SetDrawingToolButtons(app, DrawingTypeToRibbon(type));
    if (GETSNAPGRIDENABLED() != 0) {
        SETSNAPGRIDVISIBLE(1);
        MainWindow& window = main(app);
        // Both diagram windows get the grid, each at its own scroll position.
        for (int32_t w = 0; w < 2; ++w)
            DISPLAYSNAPGRIDPROCEDURE(w, window.hScroll(w)->value(), window.vScroll(w)->value());
    }
    ArmZoomWindowForTool(app);
    CallHook(app.editingHooks.UpdateDrawingToolOptions, true);
}

// Ends the tool but leaves the ribbon buttons and the options window alone; the callers here
// follow it with UpdateDrawingToolOptions(false). Only Type is reset, so the fill choice lasts for
// the next tool. Pass redraw 0 where the caller redraws later.
void CancelDrawingTool(Application& app, int32_t redraw) {
    // A new object's drag ends with its tool: its release makes nothing.
    AbandonObjectCreation();
    DisarmZoomWindow(app);
    app.editing.CurrentDrawingTool.Type = 0;
    // Switched off before the redraw, so that the redraw already works with the grid hidden.
    if (GETSNAPGRIDENABLED() != 0) SETSNAPGRIDVISIBLE(0);
    if (redraw != 0) app.Redraw();
    SetCrosshairPointers(app);
}

// Only lets buttons up and never presses one: the button at ribbonIndex keeps its state, and 0
// clears all ten.
void SetDrawingToolButtons(Application& app, int32_t ribbonIndex) {
    for (int32_t i = 1; i <= 10; ++i) {
        QToolButton* button = ribbon(app, i);
        if (i != ribbonIndex && button && button->isChecked()) {
            // Unchecking would otherwise emit toggled, and a listener could take that for the user
            // letting the tool up and cancel the tool just started.
            const QSignalBlocker quiet(button);
            button->setChecked(false);
        }
    }
}

void EnableDrawingToolButtons(Application& app, bool enabled) {
    // Every tool button comes up, so no tool stays chosen behind them: a
    // tool left on while the drawing layer was hidden drew again, with no
    // button pressed, once the layer showed.
    if (app.editing.CurrentDrawingTool.Type > 0) {
        CancelDrawingTool(app, 0);
        CallHook(app.editingHooks.UpdateDrawingToolOptions, false);
    }
    for (int32_t i = 1; i <= 10; ++i) {
        QToolButton* button = ribbon(app, i);
        if (!button) continue;
        {
            const QSignalBlocker quiet(button);
            button->setChecked(false);
        }
        // Set whether or not the button was down; the tool and the checks are cleared on enabling
        // as well as on disabling.
        button->setEnabled(enabled);
    }
    item(app, "mnuDraw")->setEnabled(enabled);
}

bool SymbolLibraryShown(Application& app) {
    return AskHook<bool>(app.editingHooks.SymbolLibraryVisible, false);
}

// A tool window's menu caption, the window and its placement flag (tool 0:
// the symbol library, which keeps no flag here).
static void showToolWindow(Application& app, const char* itemName, const char* showCaption, const char* hideCaption,
                    const std::function<void(bool)>& window, int32_t tool, bool show) {
    // The caption names what the next pick will do, so a window being shown gets the "Hide" text.
    item(app, itemName)->setText(QString::fromLatin1(show ? hideCaption : showCaption));
    // The main window is activated before the tool window goes, so the keyboard does not depend on
    // which window the system picks next.
    if (!show) focusMain(app);
    CallHook(window, show);
    if (tool != 0) setPlacementVisible(app, tool, show);
}

// The library window shown or hidden, as the user's choice: written at exit
// and taken at the next start.
static void showSymbolLibraryWindow(Application& app, bool show) {
    // Written at every show and hide, the temporary hide for a bitmap clip included. The restore
    // sets it back, so a clip has to end before the settings are written.
    app.settings.SymbolLibraryTag = show ? "True" : "False";
    showToolWindow(app, "mnuViewSymbolLibrary", "Display Symbol &Library", "Hide Symbol &Library",
                   app.editingHooks.ShowSymbolLibraryWindow, 0, show);
}

void ShowSymbolLibrary(Application& app, bool show) {
    showSymbolLibraryWindow(app, show);
    if (!show) return;
    // Looked up only after the show, because the hook makes the window if there is none yet. This
    // extra step is for the user's own command; the restore after a clip goes without it.
    if (QWidget* library = FindToolWindow(app, "frmSymbolLibrary")) ShowAskedFor(*library);
}

void ShowSimulationLog(Application& app, bool show) {
    showToolWindow(app, "mnuToolsLog", "Display Circuit Simulation &Log", "Hide Circuit Simulation &Log",
                   app.editingHooks.ShowLogWindow, kToolLog, show);
}

void ShowVolumeControls(Application& app, bool show) {
    showToolWindow(app, "mnuViewVolume", "Display Volume Controls", "Hide Volume Controls",
                   app.editingHooks.ShowVolumeWindow, kToolVolume, show);
}

void ShowPanelButtons(Application& app, bool show) {
    if (show) RecordUsage(app.shell.UsageStatistics, 19);
    // Written without an accelerator, unlike the caption at start.
    showToolWindow(app, "mnuViewPanelButtons", "Display Panel Buttons", "Hide Panel Buttons",
                   app.editingHooks.ShowPanelButtonsWindow, kToolPanelButtons, show);
}

void ShowDiagramOptions(Application& app, int32_t tab) {
    CallHook(app.editingHooks.UnselectAll);
    CallHook(app.editingHooks.ShowDiagramOptionsDialog, tab);
    focusMain(app);
}

// Mode -1 restores, any other value saves. Slots 0 to 2 hold the library, the position window and
// the tool bar, the later ones the menus. Two saves in a row would overwrite the real state with
// the hidden and greyed one, and a restore would then leave the menus disabled.
void SaveOrRestoreUiState(Application& app, int32_t mode) {
    MainWindow& window = main(app);
    auto& saved = app.interaction.SavedUiState;
    if (mode != -1) {
        CallHook(app.editingHooks.CommitTextEdits);
        CancelDrawingTool(app, 1);
        CallHook(app.editingHooks.UpdateDrawingToolOptions, false);
        // Its button comes back with the tool bar let up, as the tool is.
        SetDrawingToolButtons(app, 0);
        saved[0] = SymbolLibraryShown(app) ? -1 : 0;
        if (saved[0]) showSymbolLibraryWindow(app, false);
        saved[1] = app.interaction.PositionWindowHandle != 0 ? -1 : 0;
        saved[2] = app.settings.ToolBarDisplay != 0 ? -1 : 0;
        if (saved[2]) {
            window.SetToolBarPosition(0);
            window.ResizeDiagramWindows(0, 0, 1);
            app.Redraw();
        }
        for (const auto& [slot, name] : kMenuSlots) {
            QAction* menu = item(app, name);
            // Each menu's state is read before it is greyed. A menu that was already disabled, say
            // mnuRun in slot 5, is saved as 0 and so stays disabled after the restore.
            saved[static_cast<size_t>(slot)] = menu->isEnabled() ? -1 : 0;
            menu->setEnabled(false);
        }
    } else {
        // Shown again as it was, the library leaves the keyboard where the
        // user had it.
        if (saved[0]) showSymbolLibraryWindow(app, true);
        if (saved[1]) CallHook(app.editingHooks.ShowInsertDeleteWindow);
        if (saved[2]) {
            // The tool bar returns before the diagram windows are resized, the same order as when
            // it was hidden, so they are laid out with the bar in place.
            window.SetToolBarPosition(1);
            window.ResizeDiagramWindows(0, 0, 1);
            app.Redraw();
        }
        for (const auto& [slot, name] : kMenuSlots) item(app, name)->setEnabled(saved[static_cast<size_t>(slot)] != 0);
    }
}

void StartBitmapClipMode(Application& app) {
    SaveOrRestoreUiState(app, 0);
    for (int32_t w = 0; w < 2; ++w) main(app).diagramWindow(w)->setCursor(Qt::PointingHandCursor);
    // Set before ShowStatusMessage, so the status line is refreshed with the mode already on.
    app.interaction.BitmapClipMode = 1;
    main(app).ShowStatusMessage(0);
    WaitMouseRelease();
}

// Call only while a clip is on, as EndBySystem checks first: without a matching save, the restore
// would apply whatever SavedUiState last held. The mode is cleared first, so the redraws during
// the restore no longer run in clip mode.
void EndBitmapClipMode(Application& app) {
    app.interaction.BitmapClipMode = 0;
    for (int32_t w = 0; w < 2; ++w) main(app).diagramWindow(w)->setCursor(Qt::ArrowCursor);
    SaveOrRestoreUiState(app, -1);
    main(app).ShowStatusMessage(0);
}

}  // namespace qv::app
