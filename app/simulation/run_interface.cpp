/*
 * Switches the simulated circuit on and off and keeps the main window in step with it. A press on
 * the switch image or the Run menu ends in PowerSwitchMouseDown, which calls powerOn or powerOff
 * and then stays inside a run or tripped loop until the engine's switch value changes. Those loops
 * let events in, so a second press arrives as a nested call that changes the value, and the outer
 * loop ends when it sees that. The flags for switching, closing and holding decide which nested
 * presses count. powerOn records which windows it hides so that powerOff can show them again.
 */
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <memory>
#include <utility>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/context/usage_log.h"
#include "app/core/util/messages.h"
#include "app/core/util/qb_colors.h"
#include "app/core/widgets/diagram_window.h"
#include "app/core/widgets/progress_window.h"
#include "app/simulation/log_window.h"
#include "app/simulation/panel_buttons_window.h"
#include "app/simulation/power_display.h"
#include "app/simulation/run_interface.h"
#include "app/simulation/tool_windows.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"

namespace qv::app {

namespace {

constexpr const char* kRunInterfaceName = "RunInterface";

}  // namespace

// The main window has to exist already: it becomes the QObject parent, and window() dereferences
// it without a check.
RunInterface::RunInterface(AppContext& app) : QObject(app.window()), app_(app) {
    setObjectName(QString::fromLatin1(kRunInterfaceName));
    if (QWidget* image = window().control(QStringLiteral("PowerSwitchImage(0)"))) image->installEventFilter(this);
    app_.run.SwitchPowerOff = [this](std::function<void()> then) { SwitchOffForClose(std::move(then)); };
}

RunInterface::~RunInterface() {
    // The callback captured this object, so it is emptied before the object goes away.
    app_.run.SwitchPowerOff = nullptr;
    delete log_;
    delete panel_;
}

ShellWindow& RunInterface::window() { return *app_.window(); }

// Calling it again returns the same object. A new one is owned by the main window as its child, so
// the caller must not delete it.
RunInterface& AttachRunInterface(AppContext& app) {
    if (RunInterface* found = FindRunInterface(app)) return *found;
    return *new RunInterface(app);
}

RunInterface* FindRunInterface(const AppContext& app) {
    if (!app.window()) return nullptr;
    return app.window()->findChild<RunInterface*>(QString::fromLatin1(kRunInterfaceName),
                                                      Qt::FindDirectChildrenOnly);
}

// Returning true consumes the press, so the image itself does not see it.
bool RunInterface::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        watched == window().control(QStringLiteral("PowerSwitchImage(0)"))) {
        PowerSwitchMouseDown();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

// Handles the events that are pending and returns without waiting for more. Handlers may press the
// switch or close the program in here, so callers read the switch state again afterwards.
void RunInterface::Yield() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

// Changes only what is displayed. The engine's switch value is written separately, and powerOn
// calls this well before it writes that value.
void RunInterface::showState(int32_t state) {
    window().ShowPowerSwitchState(state);
    window().ShowPowerStateColor(state);
    emit powerStateShown(state);
}

void RunInterface::SetPowerSwitch(int32_t state) {
    SETGLBPOWERSWITCH(state);
    showState(state);
}

void RunInterface::setRunCaption(const char* caption) {
    if (QAction* run = window().action(QStringLiteral("mnuRun"))) run->setText(QString::fromLatin1(caption));
}

void RunInterface::RunMenuClick() {
    QWidget* image = window().control(QStringLiteral("PowerSwitchImage(0)"));
    // The image is disabled while the power is being switched, so this test also refuses a menu
    // click during that time, before the document is disturbed.
    if (!image || !image->isEnabled() || holding()) return;
    if (hooks.bringDocumentToRest) hooks.bringDocumentToRest();
    PowerSwitchMouseDown();
}

// Takes one of three paths: during switching the request is stored, with the power on or tripped
// it is switched off first, and otherwise `then` runs at once. A second request during switching
// replaces the stored callback.
void RunInterface::SwitchOffForClose(std::function<void()> then) {
    if (switching_) {
        // A power-on asking about a short, say: the sequence finishes first.
        offAfterSwitching_ = true;
        afterSwitchingOff_ = std::move(then);
        return;
    }
    if (GETGLBPOWERSWITCH() == 1 || GETGLBPOWERSWITCH() == 2) {
        // Lets the press below through even while a pushbutton is held.
        closing_ = true;
        PowerSwitchMouseDown();
        closing_ = false;
    }
    if (then) then();
}

// Returns only when the run it started is over. For example, a press at state 0 powers on and
// enters runModeLoop; the next press comes in through that loop's Yield, finds state 1 and powers
// off; the outer loop then reads 0 and ends.
void RunInterface::PowerSwitchMouseDown() {
    QWidget* image = window().control(QStringLiteral("PowerSwitchImage(0)"));
    // A held press ignores the switch, but not the program's closing: its
    // passes end with the power.
    if (GETGLBPOWERSWITCH() == 3 || !image || !image->isEnabled() || switching_ || (holding() && !closing_)) return;

    QTimer* poll = window().pollTimer();
    // The run loops read the pointer themselves, so the timer stays stopped until the run is over.
    poll->stop();
    image->setEnabled(false);
    for (int32_t w = 0; w < 2; ++w) window().diagramWindow(w)->setEnabled(false);
    for (int32_t w = 0; w < 2; ++w)
        if (QWidget* editor = window().formatText(w)) editor->hide();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Set before the first Yield, so that a press arriving there is ignored and a close is put off
    // until the sequence is done.
    switching_ = true;
    Yield();

    // State 2 also goes this way: a press after a trip resets to off, and it takes another press
    // to run again.
    if (GETGLBPOWERSWITCH() != 0)
        powerOff();
    else
        powerOn();

    switching_ = false;
    for (int32_t w = 0; w < 2; ++w) window().diagramWindow(w)->setEnabled(true);
    Yield();
    QApplication::restoreOverrideCursor();
    image->setEnabled(true);
    SETTESTALLFLAG();

    if (offAfterSwitching_) {
        // The program closes: no run starts.
        offAfterSwitching_ = false;
        // The flag and the stored callback are both cleared before the call, because switching off
        // passes through this same place again in a nested press.
        SwitchOffForClose(std::exchange(afterSwitchingOff_, nullptr));
        return;
    }
    // Two separate tests, not an else: a run that trips leaves its loop with state 2 and goes
    // straight on into the tripped loop.
    if (GETGLBPOWERSWITCH() == 1) runModeLoop();
    if (GETGLBPOWERSWITCH() == 2) trippedModeLoop();
    // A run ended by closing the program leaves the polling stopped.
    const bool closed = window().testAttribute(Qt::WA_WState_ExplicitShowHide) && !window().isVisible();
    // A window that was never shown is not visible either, but it lacks the explicit show/hide
    // attribute, so it does not count as closed.
    if (!closed) poll->start();
}

// Expects state 0 and runs with switching_ set. The switch value becomes 1 only after the circuit
// arrays are built, so events handled by the Yield in between still read 0.
void RunInterface::powerOn() {
    if (hooks.loadSoundEffectsForRun) hooks.loadSoundEffectsForRun();
    RecordUsage(app_.shell.UsageStatistics, 15);
    for (int32_t w = 0; w < 2; ++w) window().diagramWindow(w)->unsetCursor();

    // Compiling a big diagram takes long enough to be shown; a small one
    // fills the bar unseen.
    auto progress = std::make_unique<ProgressWindow>(&window());
    progress->setObjectName(QStringLiteral("frmStatusBar"));
    progress->caption()->setText(QStringLiteral("Compiling Circuit"));
    progress->SetTextColor(QBQColor(0));
    progress->SetColor(QBQColor(14));
    QWidget* library = FindToolWindow(app_, "frmSymbolLibrary");
    progress->Center(library ? *library : static_cast<QWidget&>(window()));
    // The product must exceed 20000: 200 rungs by 100 columns stay unseen, 201 by 100 show the
    // window. The object exists either way, so the SetPercent calls below need no check.
    if (ShowsCompileProgress(GETRUNGUSAGEEND(0, 0), GETRUNGUSAGEEND(0, 1))) {
        progress->setAttribute(Qt::WA_ShowWithoutActivating);
        progress->show();
        progress->raise();
    }
    progress->update();
    progress->SetPercent(10);

    // Kept in a member because the window is destroyed before this method returns.
    compileProgressShown_ = progress->isVisible();

    if (hooks.clearAllSelections) hooks.clearAllSelections();
    progress->SetPercent(25);
    window().ShowStatusMessage(6);
    if (panel_) panel_->SetDisplayMode(1);

    REMOVEINVALIDSOUNDEFFECTASSIGNMENT(app_.document.DiagramSize.MaxRungs, app_.document.DiagramSize.MaxCols);
    RESETINVALIDXOVERS();
    SETLADINDEXRESETVALUES();

    setRunCaption("Off");
    showState(1);
    // Zero disables and -1 enables, here and in the tool bar and log button calls.
    EnableMenusForRun(0);
    // The drawing tool ends with its buttons, and the options window is told
    // so, which shows it: hidden only after that, it stays away for the run.
    EnableToolbarForRun(0);
    QWidget* options = FindToolWindow(app_, "frmDrawingToolOptions");
    // Only a window that was visible is hidden and noted, so powerOff does not open one the user
    // had closed.
    drawingToolOptionsWasVisible_ = options && options->isVisible();
    if (drawingToolOptionsWasVisible_) options->hide();
    symbolLibraryWasVisible_ = library && library->isVisible();
    if (symbolLibraryWasVisible_) library->hide();
    SETTESTALLFLAG();
    Yield();

    GENERATERUNGNUMBERS();
    SETALLINITIALMAPVALUES();
    SETALLPROPERTY1(13, 0);
    SETALLTESTPOINTPTRS();
    GENERATECONTACTLOCATIONS();
    progress->SetPercent(50);
    BUILDALLCIRCUITRUNARRAYS();
    progress->SetPercent(75);
    SETALLPOWERPOINTMAPPOSITIONS();
    RESETFLOWMAPARRAY();
    RESETFLOWMAPTESTARRAY();
    RESETFLOWMAPTESTMODIFIEDARRAY();
    SETMAPDLL();
    SYNCHRONIZEFLOWMAPTESTS();
    app_.run.PanelButtonBusy.fill(0);
    progress->SetPercent(100);

    // Has to come before the short test further down, which may replace the 1 with 2; written
    // later, it would wipe out the trip.
    SETGLBPOWERSWITCH(1);
    progress.reset();

    app_.Redraw();
    QWidget* position = FindToolWindow(app_, "frmGetPosition");
    positionWasVisible_ = position && position->isVisible();
    if (positionWasVisible_) position->hide();
    REPAINTMAJORPOWERFLOWAREAS();

    window().ShowStatusMessage(1);
    EnableLogButtons(-1);
    // Restores the logging state saved by the last powerOff, before the power-on line is added to
    // the log.
    SETLOGENABLED(LogWasEnabled);
    SETLOGFORMCAPTION();
    ADDLINETOLOG(-1, 8, 0, 0, -1.0f);
    RESETLOGTIMER();
    if (log_) log_->SyncWithEngine();

    // A short found here leaves state 2, so PowerSwitchMouseDown skips the run loop and enters the
    // tripped loop.
    if (ISCIRCUITSHORTED() != 0) TripMainBreaker();
    app_.run.PanelButtonBusy.fill(0);
}

void RunInterface::powerOff() {
    // Written only when switching off from a run; after a trip, TripMainBreaker has already added
    // its own line.
    if (GETGLBPOWERSWITCH() == 1) ADDLINETOLOG(-1, 9, 0, 1, -1.0f);
    // Must be read before the next line turns logging off.
    LogWasEnabled = GETLOGENABLED();
    SETLOGENABLED(0);
    SETLOGFORMCAPTION();
    EnableLogButtons(0);
    if (log_) log_->SyncWithEngine();

    ERASEFLOWMAPARRAY();
    ERASEFLOWMAPTESTARRAY();
    RESETALLCIRCUITRUNARRAYS();
    SETGLBPOWERSWITCH(0);

    setRunCaption("Run");
    showState(0);
    window().ShowStatusMessage(0);
    EnableMenusForRun(-1);
    EnableToolbarForRun(-1);
    if (panel_) panel_->SetDisplayMode(0);
    Yield();

    RESETLADINDEXRESETVALUES();
    RESETLOADSTATUSTOOFF(app_.document.DiagramSize.MaxRungs, app_.document.DiagramSize.MaxCols);
    // These visibility flags need no clearing afterwards, since powerOn assigns each of them anew.
    if (symbolLibraryWasVisible_)
        if (QWidget* library = FindToolWindow(app_, "frmSymbolLibrary")) library->show();
    if (drawingToolOptionsWasVisible_)
        if (QWidget* options = FindToolWindow(app_, "frmDrawingToolOptions")) options->show();
    app_.Redraw();
    if (positionWasVisible_)
        if (QWidget* position = FindToolWindow(app_, "frmGetPosition")) position->show();
}

// Reached from powerOn and from both kinds of test pass. The state is set to 2 before the question
// is asked, so whatever looks at the switch meanwhile sees a tripped breaker.
void RunInterface::TripMainBreaker() {
    SETGLBPOWERSWITCH(2);
    // Added while logging is still enabled; the next line turns it off.
    ADDLINETOLOG(-1, 10, 0, 1, -1.0f);
    SETLOGENABLED(0);
    EnableLogButtons(0);
    if (log_) log_->SyncWithEngine();
    setRunCaption("Reset");
    showState(2);
    window().ShowStatusMessage(3);

    const int32_t answer = ShowMessage(
        "The main breaker has tripped due to a short in the circuit. If you like, the shorted area can be "
        "isolated for viewing. Would you like to isolate and view the shorted area?",
        mb::kYesNo | mb::kIconInformation);
    if (answer == mb::kIdYes) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        window().ShowStatusMessage(11);
        HIGHLIGHTSHORTEDAREA();
        QApplication::restoreOverrideCursor();
        window().ShowStatusMessage(3);
    } else {
        // Any answer other than Yes ends here, and the shorted area is not highlighted.
        RESETFLOWMAPTESTARRAY();
    }
    app_.Redraw();
}

void RunInterface::EnableMenusForRun(int32_t enabled) {
    static const char* const kMenus[] = {
        "mnuFileNew", "mnuFileOpen", "mnuFileDelete", "mnuFileOpenLegend", "mnuFileNewLegend",
        "mnuFileMRU(0)", "mnuFileMRU(1)", "mnuFileMRU(2)", "mnuFileMRU(3)", "mnuFileSaveAs",
        "mnuFileSave", "mnuFileExportDXF", "mnuEdit", "mnuViewSymbolLibrary", "mnuViewGrid",
        "mnuViewFrames", "mnuViewDrawingLayer", "mnuOptions", "mnuPowerPoints", "mnuTransformers",
        "mnuElectricalComponents", "mnuToolsInfo", "mnuToolsTechInfo", "mnuBRIX"};
    // Names without an action in the window are skipped.
    for (const char* name : kMenus)
        if (QAction* item = window().action(QString::fromLatin1(name))) item->setEnabled(enabled != 0);
    // Enabled only for exactly -1 and when an auto-save is available, so the end of a run does not
    // offer a file that is not there.
    if (QAction* autoSave = window().action(QStringLiteral("mnuFileLoadAutoSave")))
        autoSave->setEnabled(enabled == -1 && app_.document.AutoSaveAvailable != 0);
}

// Pass only -1 or 0. The list below accepts any nonzero value as enabled, but the paste button and
// the drawing tools are brought back by -1 alone.
void RunInterface::EnableToolbarForRun(int32_t enabled) {
    static const char* const kControls[] = {
        "pnlToolBar(8)", "ribToolBar(5)", "ribToolBar(6)", "ribToolBar(3)", "ribToolBar(0)",
        "ribReferenceBoxes", "ribLineStyle(0)", "ribLineStyle(1)", "sschkLayer(0)", "sschkLayer(1)",
        "sschkLayer(2)", "sschkLayer(3)"};
    for (const char* name : kControls)
        if (QWidget* control = window().control(QString::fromLatin1(name))) control->setEnabled(enabled != 0);
    QWidget* paste = window().control(QStringLiteral("ribToolBar(11)"));
    if (enabled == -1) {
        if (hooks.enableDrawingToolButtons) {
            // The drawing tools come back only if this layer box is checked; disabling the box for
            // the run leaves its checked property readable.
            QWidget* drawingLayer = window().control(QStringLiteral("sschkLayer(2)"));
            const bool shown = drawingLayer && drawingLayer->property("checked").toBool();
            hooks.enableDrawingToolButtons(shown ? -1 : 0);
        }
        if (paste) paste->setEnabled(pasteWasEnabled_);
    } else {
        if (hooks.enableDrawingToolButtons) hooks.enableDrawingToolButtons(0);
        // Saved before the button is disabled. Disabling and enabling calls have to alternate, as
        // a second disabling call would save the false set by the first.
        pasteWasEnabled_ = paste && paste->isEnabled();
        if (paste) paste->setEnabled(false);
    }
}

}  // namespace qv::app
