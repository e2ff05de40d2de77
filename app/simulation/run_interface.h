#pragma once

// The run interface of the main window: the power switch with its run and
// tripped loops, clicks on a running diagram, and the tool windows of a run
// (panel buttons, simulation log). One lives beside the main window; the
// shell's menus and tool bar call it.

#include <QObject>
#include <QPoint>
#include <array>
#include <cstdint>
#include <functional>

class QLabel;

namespace qv::app {

class AppContext;
class ShellWindow;
class LogWindow;
class PanelButtonsWindow;

// What the shell lends the run loops; an empty entry does nothing.
struct RunHooks {
    // The pointer moved to a point of diagram window 0 or 1 (window -1:
    // elsewhere, the point in screen pixels).
    std::function<void(int32_t window, QPoint point)> showCellInfo;
    std::function<void(int32_t window)> showHotAreaInfo;               // pointer at rest
    std::function<void()> loadSoundEffectsForRun;
    std::function<void()> refreshMagnifier;
    // The pointer moved over diagram window 0 or 1 (the point in its
    // pixels): the magnifying pointer follows it.
    std::function<void(int32_t window, QPoint point)> trackMagnifier;
    std::function<void(int32_t enabled)> enableDrawingToolButtons;
    std::function<bool()> bitmapClipMode;
    std::function<void()> endBitmapClipMode;
    std::function<void(int32_t window)> saveDisplayAreaAsBitmap;
    std::function<void()> bringDocumentToRest;  // a held drag dropped, typed text kept
    std::function<void()> clearAllSelections;  // cells and drawing objects
    // The close box of the panel buttons (3) or log (4) window: hidden as
    // its menu item hides it.
    std::function<void(int32_t toolWindow)> closeToolWindow;
};

// A used area (bottom used rung x right-most used column) above this shows
// the compile progress window at power on.
inline constexpr int64_t kCompileProgressThreshold = 20000;
inline bool ShowsCompileProgress(int32_t bottomUsedRung, int32_t rightUsedColumn) {
    return static_cast<int64_t>(bottomUsedRung) * rightUsedColumn > kCompileProgressThreshold;
}

class RunInterface : public QObject {
    Q_OBJECT
public:
    explicit RunInterface(AppContext& app);
    ~RunInterface() override;

    // --- the switch (power_switch.cpp)
    // A press of the switch: power on and run, or power off / reset.
    void PowerSwitchMouseDown();
    // The program closes: the power goes off even while a pushbutton is
    // held, and the run ends; then `then` runs. Asked while the power is
    // being switched on or off, it waits until that is done, and the run
    // does not start.
    void SwitchOffForClose(std::function<void()> then = nullptr);
    // The Run menu: a press of the switch unless it is disabled.
    void RunMenuClick();
    void SetPowerSwitch(int32_t state);
    void TripMainBreaker();
    void EnableMenusForRun(int32_t enabled);
    void EnableToolbarForRun(int32_t enabled);

    // --- run-mode clicks (run_cell_actions.cpp)
    void RunModeCellClick(int32_t window, int32_t button, int32_t shift, int32_t& runPressState);
    void OperatePushbutton(int32_t rung, int32_t layer, int32_t col, int32_t& result);
    void OperatePushToTest(int32_t rung, int32_t layer, int32_t col);

    // --- tool windows of a run
    LogWindow& logWindow();  // created and set up on first use
    bool logWindowExists() const { return log_ != nullptr; }
    void ShowSimulationLog(bool show);
    PanelButtonsWindow& panelButtons();
    bool panelButtonsExist() const { return panel_ != nullptr; }
    void ShowPanelButtons(bool show);
    void UpdatePanelButtonCaptions();
    // Power-on, power-off and trip switch the log's Start and Stop.
    void EnableLogButtons(int32_t enabled);

    // True while a held press (pushbutton, push-to-test, panel button) runs
    // passes; presses of the switch, the Run menu and panel buttons are
    // ignored meanwhile.
    bool holding() const { return holdDepth_ > 0; }
    // True while the power-on or power-off sequence runs.
    bool switching() const { return switching_; }

    RunHooks hooks;
    int32_t LogWasEnabled = 0;
    int32_t runPressState() const { return runPressState_; }
    int32_t loopPasses() const { return loopPasses_; }
    // Whether the last power-on showed its compile progress window.
    bool compileProgressShown() const { return compileProgressShown_; }

    // Runs passes until the power is not on or no mouse button is down;
    // false when a pass tripped the breaker.
    bool RunPassesWhileHeld();
    // One yield to the window system.
    static void Yield();

signals:
    // The power state shown changed (0 off, 1 on, 2 tripped, 3 disabled).
    void powerStateShown(int32_t state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ShellWindow& window();
    void powerOn();
    void powerOff();
    void runModeLoop();
    void trippedModeLoop();
    void registerWindows();
    int32_t windowUnderPointer(QPoint& point) const;
    // True when the pane's own window is the top one at its point.
    bool diagramOnTop(int32_t window, const QPoint& point) const;
    void reportPointer(int32_t window, const QPoint& point);
    void setRunCaption(const char* caption);
    void showState(int32_t state);
    void contactStep(int32_t rung, int32_t layer, int32_t col);
    bool checkTrip(int32_t result);

    AppContext& app_;
    LogWindow* log_ = nullptr;
    PanelButtonsWindow* panel_ = nullptr;
    int32_t runPressState_ = 0;
    int32_t holdDepth_ = 0;
    bool switching_ = false;
    bool closing_ = false;
    // A close that came while switching: it goes on when the switching is
    // done.
    bool offAfterSwitching_ = false;
    std::function<void()> afterSwitchingOff_;
    bool symbolLibraryWasVisible_ = false;
    bool drawingToolOptionsWasVisible_ = false;
    bool pasteWasEnabled_ = false;
    bool positionWasVisible_ = false;
    QPoint lastPointer_{-1, -1};
    bool restReported_ = false;
    int32_t loopPasses_ = 0;
    bool compileProgressShown_ = false;
    friend class HoldGuard;
};

// Creates the run interface of the application's main window (once) and
// hooks the switch, its indicator and the Run menu; returns it.
RunInterface& AttachRunInterface(AppContext& app);
// The one attached, or null.
RunInterface* FindRunInterface(const AppContext& app);

}  // namespace qv::app
