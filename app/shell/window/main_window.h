#pragma once

// The main window: tool bar, status bar, the two diagram windows with their
// frames, scroll bars and zoom controls, and the split divider. Controls
// carry the names the rest of the program knows them by, "name(index)" for
// the members of a control array.

#include <array>
#include <cstdint>
#include <functional>
#include <map>

#include "app/core/context/shell_window.h"

class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QScrollBar;
class QTimer;
class QToolButton;

namespace qv::app {

class Application;
class LensPane;
class LoupeCursor;

// Scroll bars keep how their changes are handled in their mode. Gathered:
// each change is taken as in Normal, but the picture waits to move once, by
// all of them, when the gathering ends (ScrollInSteps).
enum class ScrollHandlingMode : int32_t { Normal = 0, BufferOnly = 1, Suspended = 2, Gathered = 3 };

class MainWindow : public ShellWindow {
    Q_OBJECT
public:
    explicit MainWindow(Application& app);
    ~MainWindow() override;

    // Pixels in twips, the unit the layout rules are written in.
    static constexpr int32_t kTwipsPerPixel = 15;
    static constexpr int32_t kScrollBarThickness = 17;  // 255 twips

    // --- controls, by the names the program uses
    QWidget* control(const QString& name) const override;
    DiagramWindow* diagramWindow(int32_t w) const override { return picwindow_[static_cast<size_t>(w)]; }
    QScrollBar* vScroll(int32_t w) const override { return vScroll_[static_cast<size_t>(w)]; }
    QScrollBar* hScroll(int32_t w) const override { return hScroll_[static_cast<size_t>(w)]; }
    QComboBox* zoomCombo(int32_t w) const { return zoomCombo_[static_cast<size_t>(w)]; }
    QToolButton* zoomIn(int32_t w) const { return zoomIn_[static_cast<size_t>(w)]; }
    QToolButton* zoomOut(int32_t w) const { return zoomOut_[static_cast<size_t>(w)]; }
    QFrame* divider() const { return divider_; }
    QAction* action(const QString& name) const override;
    QTimer* pollTimer() const override { return timer2_; }
    QPlainTextEdit* formatText(int32_t i) const override { return formatText_[static_cast<size_t>(i)]; }
    LoupeCursor* loupe() const { return loupe_; }
    LensPane* lens() const { return lens_; }
    ZoomWindow* zoomWindow() const override;

    // --- window layout
    void SetMainCaptions();
    void SetStaticControlPositions(int32_t editMode);
    void SetDynamicControlPositions();
    // The status text as wide as it needs, the fields after it moved along.
    void LayOutStatusLine();
    void SetToolBarPosition(int32_t show);
    // Everything placed again for the client area's present size.
    void LayOutForClientSize();
    void SetLegendMode(int32_t editMode);
    void ShowDiagramSize() override;
    void SelectDisplaySettingsQuietly(int32_t index, int32_t lock) override;
    void ShowStatusMessage(int32_t code) override;
    void ShowDiagramTitle(const std::string& name);
    // Sets the label's text, cut with "..." to its width.
    static void FitCaptionToPanel(QLabel& panel, const std::string& text);
    void RebuildRecentFilesMenu();
    void ShowPowerSwitchState(int32_t state) override;
    void ShowPowerStateColor(int32_t state) override;
    void SetPowerSwitch(int32_t state);
    void SetLayerSwitches(bool gridVisible, bool gridLocked, bool drawingVisible, bool drawingLocked);
    // Tool tips of the layer boxes and the reference-boxes button from the
    // engine's flags.
    void SetToolBarLayerButtonsTagText();
    void SetToolBarReferenceBoxesTagText();
    // The selected-symbol picture and the diagram frames take the screen
    // scheme's background.
    void ApplyBackgroundColour(int32_t colour);

    // --- split screen, panes, scrolling and zoom
    void SetSplitScreen(int32_t state);
    void PlaceWindowDivider(int32_t state);
    void ResizeDiagramWindows(int32_t keepPanes, int32_t keepRanges, int32_t setVisibility) override;
    void PlaceDiagramPanes(int32_t state);
    void PlaceVerticalScrollBars(int32_t state, int32_t setVisibility);
    void PlaceHorizontalScrollBars(int32_t state, int32_t setVisibility);
    void PlaceZoomControls();
    void RefreshScrollBarFocus();
    void UpdateAllScrollRanges() override;
    void UpdateScrollRange(int32_t w);
    void ScrollDiagramVertically(int32_t w);
    void ScrollDiagramHorizontally(int32_t w);
    void SuspendScrollHandling();
    void ScrollInSteps(QScrollBar* bar, const std::function<void()>& steps) override;
    // One wheel step over the widget; sign > 0 scrolls up or left.
    void ScrollByWheel(QWidget* under, int32_t sign);
    float ZoomDiagramWindow(int32_t w, float value, bool absolute, int32_t listFlag,
                            bool noRedraw, bool noRecentre, int32_t keepRanges);
    void ShowZoomPercent(int32_t w, int32_t quiet) override;
    void FitWindowBuffers();
    int32_t toolBarBottom() const;
    // Ends the divider drag at the cursor's last position (also used by tests).
    void dragDividerTo(const QPoint& clientPos);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A click shorter than the tick's interval would never be seen down by
    // it: a press on a pane (or on the zoom window over it) runs the
    // design-mode tick at once, at the press's screen point.
    void tickOnPanePress(int32_t w, QPoint global);
    // The design-mode tick runs and takes the panes' presses and keys: the
    // power off, or the symbol grid hidden (a legend, the drawing layer
    // alone), where the drawing layer is still edited. A run has loops of
    // its own.
    bool designTickRuns() const;
    void buildControls();
    void buildToolBar();
    void buildStatusBar();
    void buildDiagramArea();
    void buildMenus();
    QAction* addItem(QMenu* menu, const char* name, const char* caption, const char* shortcut = nullptr);
    QWidget* named(QWidget* widget, const QString& name);
    void onScrollValue(QScrollBar* bar, bool vertical, int32_t w);
    void growSmallChange(QScrollBar* bar);
    void applyScroll(int32_t w, bool vertical);
    void openRecentFile(int32_t i);
    void clientResized();
    // The library, panel buttons, log and volume windows put aside for a
    // legend and brought back for a ladder diagram.
    void SetToolWindowsForMode(bool legend);

    Application& app_;
    std::map<QString, QWidget*> controls_;
    std::map<QString, QAction*> actions_;
    std::array<DiagramWindow*, 2> picwindow_{};
    std::array<QFrame*, 2> frames_{};  // picwindow(3), picwindow(4)
    std::array<QScrollBar*, 2> vScroll_{}, hScroll_{};
    std::array<QToolButton*, 2> zoomIn_{}, zoomOut_{};
    std::array<QComboBox*, 2> zoomCombo_{};
    std::array<QWidget*, 2> zoomPanel_{};
    std::array<int32_t, 2> lastV_{}, lastH_{};
    // The point of the diagram the last zoom kept in the pane's middle (a
    // share of the whole diagram) and the view it left. While that view
    // stands, the next zoom keeps the same point: a view that the diagram's
    // edge had cut comes back whole, and no rounding adds up.
    struct ZoomMiddle {
        double X = 0, Y = 0;
        QRect View;
        QSize Total;
        float Zoom = 0;
        bool Set = false;
    };
    std::array<ZoomMiddle, 2> zoomMiddle_{};
    std::array<QPlainTextEdit*, 2> formatText_{};
    QFrame* divider_ = nullptr;
    QTimer* timer2_ = nullptr;
    QFrame* toolBar_ = nullptr;
    QFrame* statusLeft_ = nullptr;
    QFrame* statusRight_ = nullptr;
    QLabel* statusText_ = nullptr;
    QLabel* titleText_ = nullptr;
    QLabel* sizeText_ = nullptr;
    QLabel* powerSwitch_ = nullptr;
    QLabel* powerColor_ = nullptr;
    QComboBox* displaySettings_ = nullptr;
    QWidget* centre_ = nullptr;
    int32_t displaySettingsLock_ = 0;
    // The static layout was made for this mode and width.
    int32_t layoutMode_ = -2, layoutWidth_ = 0, layoutHeight_ = 0;
    int32_t savedLibraryVisibility_ = -2;
    bool draggingDivider_ = false;
    QPoint dragStartCursor_, dragStartDivider_;
    bool timerWasActive_ = false;
    bool placedOnce_ = false;
    LoupeCursor* loupe_ = nullptr;
    LensPane* lens_ = nullptr;
};

}  // namespace qv::app
