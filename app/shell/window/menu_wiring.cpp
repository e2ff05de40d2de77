// Every menu item, menu title and toolbar control of the main window, tied
// to its command procedure.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>

#include "app/core/context/document_at_rest.h"
#include "app/core/widgets/window_keys.h"
#include "app/editing/drawing/drawing_options_updates.h"
#include "app/files/multicell_data_loading.h"
#include "app/shell/dialogs/daily_tip_dialog.h"
#include "app/shell/dialogs/help_window.h"
#include "app/shell/panes/cell_text_editor.h"
#include "app/shell/panes/loupe_cursor.h"
#include "app/shell/window/application.h"
#include "app/shell/window/auto_save.h"
#include "app/shell/window/display_presets.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/outside_programs.h"
#include "app/shell/window/poll_tick.h"
#include "app/shell/window/startup_offers.h"
#include "app/shell/window/tool_windows.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/shell/window/zoom_controls.h"

namespace qv::app {

namespace {

// Toolbar push buttons act on a press of any mouse button, and the
// selected-symbol picture on a click.
class ToolBarPressFilter : public QObject {
public:
    ToolBarPressFilter(Application& app, QObject* parent) : QObject(parent), app_(app) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return QObject::eventFilter(watched, event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || !widget->isEnabled()) return QObject::eventFilter(watched, event);
        const QString name = widget->objectName();
        if (name.startsWith(QStringLiteral("ribToolBar("))) {
            const int index = name.mid(11, name.size() - 12).toInt();
            // Enabled still once the document is at rest (a cut with
            // nothing left selected does nothing).
            RunCommand(app_, [this, index, widget] {
                if (widget->isEnabled()) ToolBarButtonPressed(app_, index);
            });
            return true;
        }
        if (name == QStringLiteral("picSymbol(0)") || name == QStringLiteral("pnlToolBar(8)")) {
            RunCommand(app_, [this] { SymbolPictureClicked(app_); });
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Application& app_;
};

// The Edit menu sets its enabling as it opens; a shortcut key reaches its
// item without opening it, so the enabling is brought up to date first,
// also for a key pressed in a tool window that the menu keys reach.
class ShortcutEnablingFilter : public QObject {
public:
    ShortcutEnablingFilter(Application& app, MainWindow& window) : QObject(&window), app_(app), window_(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride && keysReachMain(QApplication::activeWindow()))
            RefreshEditEnabling(app_);
        return QObject::eventFilter(watched, event);
    }

private:
    bool keysReachMain(const QWidget* active) const {
        return active && (active == &window_ || WindowWhoseKeysReach(*active) == &window_);
    }

    Application& app_;
    MainWindow& window_;
};

// A menu item runs its command however it is chosen: from its menu, by its
// key, or by a key typed in a tool window that the main window's keys reach.
// It acts while its item is enabled for the document as a gesture held now
// leaves it once dropped, and again once the document is at rest, so an
// item that what was typed left with nothing to do (a Redo the typing took
// away) does nothing.
void onTrigger(Application& app, MainWindow& window, const char* name, std::function<void()> run) {
    if (QAction* item = window.action(QString::fromLatin1(name)))
        QObject::connect(item, &QAction::triggered, &window, [&app, item, run = std::move(run)] {
            RunCommandIf(app, [item] { return item->isEnabled(); }, [&app, item, &run] {
                RefreshEditEnabling(app);
                if (item->isEnabled()) run();
            });
        });
}

void numbered(MainWindow& window, Application& app, std::initializer_list<std::pair<const char*, int32_t>> items,
              void (*command)(Application&, int32_t)) {
    for (const auto& [name, n] : items) onTrigger(app, window, name, [&app, command, n = n] { command(app, n); });
}

// The windows and procedures of the shell behind the hooks: help, tips,
// the tutorial and update programs, auto save, multi-cell components and
// the in-place text boxes.
void connectShellWindows(Application& app, MainWindow& window) {
    EditingHooks& hooks = app.editingHooks;
    hooks.HelpMenuCommand = [&app](int32_t n) { HelpMenuCommand(app, n); };
    hooks.ShowHelpContext = [&app](int32_t context) { ShowHelpContext(app.shell.DataFolder, context); };
    hooks.TutorialMenuCommand = [&app](int32_t n) { TutorialMenuCommand(app, n); };
    hooks.ShowDailyTips = [&app] { ShowDailyTips(app); };
    hooks.LoadLastAutoSave = [&app] { LoadLastAutoSave(app); };
    hooks.AutoSaveTick = [&app] { AutoSaveTick(app); };
    hooks.LoadMultiCellDataFile = [&app](const std::string& folder, const std::string& name, int32_t kind) {
        return LoadMultiCellDataFile(app, folder, name, kind, 0, 0);
    };

    auto* editor = new CellTextEditor(app, window.diagramWindow(0), window.diagramWindow(1));
    editor->RunEdit = [&hooks](const std::function<void()>& edit) { RunEditHook(hooks, 0, edit); };
    editor->PressOnMultiCellBody = [&hooks](int32_t w, QPoint pos) {
        return AskHook<bool>(hooks.PressOnMultiCellBody, false, w, pos);
    };
    // The editor goes with the main window; the hooks may outlive both.
    const QPointer<CellTextEditor> alive(editor);
    const QPointer<MainWindow> main(&window);
    // Whatever is being typed, in a cell's box or the drawing options' text
    // box, is stored before a command, a run or a save goes on.
    hooks.CommitTextEdits = [alive, &app] {
        if (alive) alive->CommitTextEdits();
        StoreDrawingOptionsText(app);
    };
    hooks.StoreTypedTextSoFar = [alive, &app] {
        if (alive) alive->StoreTypedTextSoFar();
        StoreDrawingOptionsTextSoFar(app);
    };
    hooks.WithTextEditsAtRest = [alive](const std::function<void()>& write) {
        if (alive)
            alive->WithEditsAtRest(write);
        else if (write)
            write();
    };
    hooks.OpenCellTextEdit = [alive, main](int32_t w, int32_t rung, int32_t layer, int32_t col, int32_t kind) {
        if (!alive || !main || w < 0 || w > 1) return;
        const int32_t x = main->hScroll(w)->value(), y = main->vScroll(w)->value();
        if (kind == 2) alive->GetDescriptionBox(w, rung, layer, col, x, y);
        else if (kind == 3 || kind == 4) alive->GetTerminalIdBox(w, rung, layer, col, kind, x, y);
        else if (kind == 5 || kind == 6) alive->GetWireIdBox(w, rung, layer, col, kind, x, y);
    };
}

}  // namespace

void RunCommand(Application& app, const std::function<void()>& command) {
    BringDocumentToRestForCommand(app);
    if (command) command();
}

void RunCommandIf(Application& app, const std::function<bool()>& canActOnceDropped,
                  const std::function<void()>& command) {
    // A gesture that holds part of the document goes on under a command
    // that would have nothing to act on once it is dropped.
    if (AskHook<HeldDropOutlook>(app.editingHooks.HeldGestureDropOutlook, HeldDropOutlook{}).Holds) {
        RefreshEditEnabling(app);
        if (!canActOnceDropped()) return;
    }
    RunCommand(app, command);
}

void ConnectShellHooks(Application& app) {
    ShellHooks& hooks = app.shellHooks;
    hooks.LayerSwitchClicked = [&app](int32_t index) { LayerSwitchClicked(app, index); };
    hooks.ShowDrawingOptions = [&app] { ShowDrawingOptionsCommand(app); };
    hooks.SetCrosshairPointers = [&app] { SetCrosshairPointers(app); };
    hooks.ShowHelpContext = [&app](int32_t context) { ShowHelpContext(app.shell.DataFolder, context); };
    hooks.ScreenSchemeChanged = [&app] { ScreenSchemeChanged(app); };
    hooks.ApplyDisplaySetting = [&app](int32_t index, int32_t fallbackIndex, int32_t showZoom) {
        ApplyDisplaySetting(app, index, fallbackIndex, showZoom);
    };
    hooks.EditMenuCommand = [&app](int32_t n) { RunCommand(app, [&app, n] { EditMenuCommand(app, n); }); };
    hooks.RunCommand = [&app](const std::function<void()>& command) { RunCommand(app, command); };
    hooks.ViewMenuCommand = [&app](int32_t n) { ViewMenuCommand(app, n); };
    hooks.CancelDrawingTool = [&app](int32_t redraw) { CancelDrawingTool(app, redraw); };
    hooks.SetDrawingToolButtons = [&app](int32_t ribbonIndex) { SetDrawingToolButtons(app, ribbonIndex); };
    hooks.ArmZoomWindowForTool = [&app] {
        if (app.editing.CurrentDrawingTool.Type > 0) ArmZoomWindowForTool(app);
    };
    hooks.RefreshMagnifyingPointer = [&app] {
        if (MainWindow* main = app.mainWindow()) main->loupe()->Refresh();
    };
    hooks.EndBitmapClipMode = [&app] { EndBitmapClipMode(app); };
    hooks.AutoSaveOvertaken = [&app] { NoteAutoSaveOvertaken(app); };
}

void ConnectMenuCommands(Application& app, MainWindow& window) {
    numbered(window, app,
             {{"mnuFileNew", 0}, {"mnuFileOpen", 1}, {"mnuFileNewLegend", 2}, {"mnuFileOpenLegend", 3},
              {"mnuFileSaveAs", 4}, {"mnuFileSave", 5}, {"mnuFileExportDXF", 6}, {"mnuFileDelete", 7},
              {"mnuFileLoadAutoSave", 8}, {"mnuFilePrint", 9}, {"mnuFilePrintSetup", 10}, {"mnuFileExit", 11}},
             FileMenuCommand);
    onTrigger(app, window, "mnuFileSaveBitmap", [&app] { StartBitmapClipMode(app); });
    numbered(window, app,
             {{"mnuEditUndo", 0}, {"mnuEditRedo", 1}, {"mnuEditCut", 2}, {"mnuEditCopy", 3}, {"mnuEditPaste", 4},
              {"mnuEditDelete", 5}, {"mnuEditOptions", 11}, {"mnuEditInsertDelete", 12},
              {"mnuEditSelectUnselect", 13}, {"mnuEditLoadTemplate", 14}, {"mnuEditSaveTemplate", 15},
              {"mnuEditRenumber", 18}},
             EditMenuCommand);
    onTrigger(app, window, "mnuViewSplit1", [&app] { ViewMenuCommand(app, app.settings.SplitState != kSplitNone ? 10 : 0); });
    onTrigger(app, window, "mnuViewSplit2",
              [&app] { ViewMenuCommand(app, app.settings.SplitState == kSplitHorizontal ? 0 : 1); });
    numbered(window, app,
             {{"mnuViewSymbolLibrary", 4}, {"mnuViewPanelButtons", 3}, {"mnuViewVolume", 2}, {"mnuViewGrid", 5},
              {"mnuViewFrames", 6}, {"mnuViewDrawingLayer", 7}, {"mnuToolBar", 9}},
             ViewMenuCommand);
    numbered(window, app,
             {{"mnuOptionsSize", 0}, {"mnuOptionsLayout", 1}, {"mnuOptionsSetup", 2},
              {"mnuOptionsSetupSoundEffects", 4}, {"mnuOptionsSnapToGrid", 3}},
             OptionsMenuCommand);
    onTrigger(app, window, "mnuOptionsUseSoundEffects", [&app, &window] {
        if (window.action(QStringLiteral("mnuOptionsUseSoundEffects"))->isEnabled()) OptionsMenuCommand(app, 5);
    });
    numbered(window, app,
             {{"mnuPowerAdd3PPowerPoint", 0}, {"mnuPowerAdd1P2PowerPoint", 1}, {"mnuPowerAdd1P3PowerPoint", 2},
              {"mnuPowerAdd3P3SXfmr", 3}, {"mnuPowerAdd1PCTSXfmr", 4}, {"mnuPowerAdd1PPPCTSXfmr", 5},
              {"mnuPowerAdd1PSPCTSXfmr", 6}, {"mnuPowerAdd1P2WSXfmr", 7}, {"mnuPowerAdd1PPP2WSXfmr", 8},
              {"mnuPowerAdd1PSP2WSXfmr", 9}},
             PowerMenuCommand);
    numbered(window, app,
             {{"mnuAddTerminalPLCIO", 0}, {"mnuAddTerminalTerminal", 1}, {"mnuAddTerminalVariableSpeed", 2},
              {"mnuAddTerminalSoftStarter", 3}},
             AddElectricalComponent);
    numbered(window, app,
             {{"mnuDrawLine", 0}, {"mnuDrawCircle", 1}, {"mnuDrawEllipse", 2}, {"mnuDrawBox", 3},
              {"mnuDrawRectangle", 4}, {"mnuDrawRoundedBox", 5}, {"mnuDrawRoundedRectangle", 6},
              {"mnuDrawTextBox", 7}, {"mnuDrawPictureBox", 8}, {"mnuDrawPageCount", 9}},
             DrawMenuCommand);
    numbered(window, app, {{"mnuToolsTechInfo", 0}, {"mnuToolsInfo", 1}, {"mnuToolsLog", 2}}, ToolsMenuCommand);
    EditingHooks& hooks = app.editingHooks;
    connectShellWindows(app, window);
    for (const auto& [name, n] : {std::pair{"mnuTutorialLoad", 0}, std::pair{"mnuTutorialAbout", 1}})
        onTrigger(app, window, name, [&hooks, n = n] { CallHook(hooks.TutorialMenuCommand, n); });
    for (const auto& [name, n] : {std::pair{"mnuHelpIndex", 0}, std::pair{"mnuHelpDownload", 2},
                                  std::pair{"mnuHelpContact", 1}, std::pair{"mnuHelpIdeas", 3},
                                  std::pair{"mnuHelpAbout", 4}})
        onTrigger(app, window, name, [&hooks, n = n] { CallHook(hooks.HelpMenuCommand, n); });
    onTrigger(app, window, "mnuHelpDailyTips", [&hooks] { CallHook(hooks.ShowDailyTips); });

    // Menu titles: what is being typed is stored as a menu opens, before
    // its items show; the Edit menu sets its enabling as it opens. The Run
    // title is the power switch.
    for (const char* name : {"mnuFile", "mnuEdit", "mnuView", "mnuOptions", "mnuPowerPoints", "mnuTransformers",
                             "mnuElectricalComponents", "mnuDraw", "mnuTools", "mnuTutorial", "mnuHelp"}) {
        QMenu* menu = window.findChild<QMenu*>(QString::fromLatin1(name));
        if (!menu) continue;
        const bool edit = std::string_view(name) == "mnuEdit";
        QObject::connect(menu, &QMenu::aboutToShow, &window, [&app, edit] {
            RunCommand(app, [&app, edit] {
                if (edit) UpdateEditMenu(app);
            });
        });
    }
    if (QMenu* run = window.findChild<QMenu*>(QStringLiteral("mnuRun"))) {
        // The title is the power switch: its menu holds nothing. A run goes
        // on in loops of its own until the power goes off, so the switch
        // follows from the loop once the menu has closed: run from the
        // menu's opening, the menu opened only as the run ended and stayed
        // open, taking the user's next click.
        const auto powerSwitch = [&app, &hooks] { RunCommand(app, [&hooks] { CallHook(hooks.PowerSwitchClicked); }); };
        QObject::connect(run, &QMenu::aboutToShow, &window, [run, powerSwitch] {
            QMetaObject::invokeMethod(run, &QMenu::close, Qt::QueuedConnection);
            QMetaObject::invokeMethod(run, powerSwitch, Qt::QueuedConnection);
        });
        QObject::connect(run->menuAction(), &QAction::triggered, &window, powerSwitch);
    }

    qApp->installEventFilter(new ShortcutEnablingFilter(app, window));

    // The toolbar.
    auto* presses = new ToolBarPressFilter(app, &window);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 14})
        if (QWidget* button = window.control(QStringLiteral("ribToolBar(%1)").arg(i))) button->installEventFilter(presses);
    for (const char* name : {"picSymbol(0)", "pnlToolBar(8)"})
        if (QWidget* widget = window.control(QString::fromLatin1(name))) widget->installEventFilter(presses);
    for (int i = 0; i < 2; ++i)
        if (auto* style = qobject_cast<QToolButton*>(window.control(QStringLiteral("ribLineStyle(%1)").arg(i))))
            QObject::connect(style, &QToolButton::clicked, &window,
                             [&app, i] { RunCommand(app, [&app, i] { LineStyleClicked(app, i); }); });
    if (auto* boxes = qobject_cast<QToolButton*>(window.control(QStringLiteral("ribReferenceBoxes"))))
        QObject::connect(boxes, &QToolButton::clicked, &window,
                         [&app] { RunCommand(app, [&app] { ReferenceBoxesClicked(app); }); });
    for (int i = 0; i < 4; ++i)
        if (auto* box = qobject_cast<QCheckBox*>(window.control(QStringLiteral("sschkLayer(%1)").arg(i))))
            QObject::connect(box, &QCheckBox::toggled, &window,
                             [&app, i] { RunCommand(app, [&app, i] { LayerSwitchClicked(app, i); }); });
    for (int i = 1; i <= 10; ++i)
        if (auto* tool = qobject_cast<QToolButton*>(window.control(QStringLiteral("ribDrawingTool(%1)").arg(i))))
            QObject::connect(tool, &QToolButton::toggled, &window, [&app, i](bool pressed) {
                RunCommand(app, [&app, i, pressed] { DrawingToolClicked(app, i, pressed); });
            });
    if (auto* options = qobject_cast<QToolButton*>(window.control(QStringLiteral("SSCommand2(0)"))))
        QObject::connect(options, &QToolButton::clicked, &window,
                         [&app] { RunCommand(app, [&app] { ShowDrawingOptionsCommand(app); }); });
    if (auto* presets = qobject_cast<QComboBox*>(window.control(QStringLiteral("cmboDisplaySettings"))))
    {
        QObject::connect(presets, &QComboBox::currentIndexChanged, &window, [&app](int index) {
            app.interaction.DisplaySettingBefore = app.interaction.DisplaySettingShown;
            app.interaction.DisplaySettingShown = index;
        });
        QObject::connect(presets, &QComboBox::activated, &window, [&app](int index) {
            RunCommand(app, [&app, index] { DisplaySettingsChosen(app, index); });
        });
    }

    ConnectToolWindows(app);
    QObject::connect(window.pollTimer(), &QTimer::timeout, &window, [&app] { PollDiagramWindows(app); });
}

}  // namespace qv::app
