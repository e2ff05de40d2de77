#pragma once

// The main window as the program's parts see it: its named controls and
// menu items, the two diagram windows with their scroll bars, and the few
// pieces of its layout a part's command changes. The shell's main window is
// the one implementation; a part reaches it through AppContext::window() and
// never includes the shell's headers.

#include <QMainWindow>
#include <cstdint>
#include <functional>

#include "app/core/context/zoom_window.h"
#include "app/core/widgets/diagram_window.h"

class QAction;
class QPlainTextEdit;
class QScrollBar;
class QTimer;

namespace qv::app {

class ShellWindow : public QMainWindow {
public:
    using QMainWindow::QMainWindow;

    // --- controls, by the names the program uses ("name(index)" for the
    // members of a control array); nullptr for a name it does not have
    virtual QWidget* control(const QString& name) const = 0;
    virtual QAction* action(const QString& name) const = 0;
    virtual DiagramWindow* diagramWindow(int32_t w) const = 0;
    virtual QScrollBar* vScroll(int32_t w) const = 0;
    virtual QScrollBar* hScroll(int32_t w) const = 0;
    // The design-mode polling tick's timer.
    virtual QTimer* pollTimer() const = 0;
    // The engine's text-wrapping boxes of the two diagram windows.
    virtual QPlainTextEdit* formatText(int32_t i) const = 0;
    // The zoom window of the drawing layer's point drags; nullptr none.
    virtual ZoomWindow* zoomWindow() const { return nullptr; }

    // --- the status bar and the layout
    virtual void ShowStatusMessage(int32_t code) = 0;
    virtual void ShowPowerSwitchState(int32_t state) = 0;
    virtual void ShowPowerStateColor(int32_t state) = 0;
    virtual void ShowDiagramSize() = 0;
    virtual void UpdateAllScrollRanges() = 0;
    // Runs `steps`, which move `bar` (a diagram window's scroll bar) by
    // changes of their own, each taken as any change of the bar is (the
    // engine gets the value, the arrow step grows); the window's picture
    // moves once, by them all, when they are done.
    virtual void ScrollInSteps(QScrollBar* bar, const std::function<void()>& steps) = 0;
    // The display-settings list shows `index`; with `lock` 0 its choice is
    // applied as the user's would be.
    virtual void SelectDisplaySettingsQuietly(int32_t index, int32_t lock) = 0;
    // The zoom percentage box of diagram window w.
    virtual void ShowZoomPercent(int32_t w, int32_t quiet) = 0;
    virtual void ResizeDiagramWindows(int32_t keepPanes, int32_t keepRanges, int32_t setVisibility) = 0;

    // After the cells' layout changed: text boxes that reach further out need
    // another strip of margin in view, which places the panes anew; then the
    // scroll ranges follow.
    void UpdatePanesForLayout() {
        for (int32_t w = 0; w < 2; ++w)
            if (diagramWindow(w)->hiddenMargin() != HiddenPaneMargin(w)) {
                ResizeDiagramWindows(0, 1, 0);
                break;
            }
        UpdateAllScrollRanges();
    }
};

}  // namespace qv::app
