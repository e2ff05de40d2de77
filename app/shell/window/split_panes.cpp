// The split screen and its divider, the panes with their scroll bars and
// zoom controls, scrolling and zoom of the two diagram windows.

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "app/core/util/qb_colors.h"
#include "app/core/util/twips.h"
#include "app/core/widgets/diagram_window.h"
#include "app/editing/menus/context_menus.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/drawing/snap_grid_bitmaps.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/poll_tick.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int kDividerThickness = 9;
// The settings keep the divider's place in twips and widgets are placed in pixels: a saved place
// is divided by this.
constexpr int kTwips = MainWindow::kTwipsPerPixel;
// The room a pane leaves at its right and lower edge for its scroll bars.
constexpr int kBar = MainWindow::kScrollBarThickness;
// The power switch's states in which the design-mode tick edits.
constexpr int32_t kPowerOff = 0;
constexpr int32_t kPowerDisabled = 3;

// The mode is a dynamic property of the bar itself, so one bar can gather or hold back its
// scrolling while the others go on as usual. A bar without the property reads as the mode of value
// 0.
ScrollHandlingMode modeOf(const QScrollBar* bar) {
    return static_cast<ScrollHandlingMode>(bar->property("mode").toInt());
}

void setMode(QScrollBar* bar, ScrollHandlingMode mode) { bar->setProperty("mode", static_cast<int>(mode)); }

}  // namespace

// A state that is neither of the two splits is taken as unsplit and stored as kSplitNone. Besides
// showing and hiding, this places the divider alone; the panes and bars get their places from
// ResizeDiagramWindows, which reads the SplitState stored here and the divider's geometry.
void MainWindow::SetSplitScreen(int32_t state) {
    ERASEDISPLAY(0);
    ERASEDISPLAY(1);
    QAction* split1 = action(QStringLiteral("mnuViewSplit1"));
    QAction* split2 = action(QStringLiteral("mnuViewSplit2"));
    const bool split = state == kSplitVertical || state == kSplitHorizontal;
    RecordUsage(app_.shell.UsageStatistics, state == kSplitVertical ? 18 : state == kSplitHorizontal ? 17 : 16);
    // The two menu entries name the two states the screen is not in: split vertically they read
    // unsplit and horizontal, split horizontally unsplit and vertical, unsplit vertical and
    // horizontal.
    split1->setText(split ? QStringLiteral("&UnSplit Screen") : QStringLiteral("Split Screen &Vertically"));
    split2->setText(state == kSplitHorizontal ? QStringLiteral("Split Screen &Vertically")
                                              : QStringLiteral("Split Screen &Horizontally"));
    // The button of the present state is the one disabled: 7 when unsplit, 8 when split
    // horizontally, 9 when split vertically.
    control(QStringLiteral("ribToolBar(7)"))->setEnabled(split);
    control(QStringLiteral("ribToolBar(8)"))->setEnabled(state != kSplitHorizontal);
    control(QStringLiteral("ribToolBar(9)"))->setEnabled(state != kSplitVertical);
    if (split) {
        divider_->setCursor(state == kSplitVertical ? Qt::SplitHCursor : Qt::SplitVCursor);
        // Hidden while it changes place and direction, so it is not seen jumping from its old
        // place.
        divider_->hide();
        app_.settings.SplitState = state;
        PlaceWindowDivider(state);
        divider_->show();
        picwindow_[1]->show();
        frames_[1]->show();
        // In edit mode 1 the second pane opens without its zoom controls.
        const bool ladder = app_.document.File.EditMode != 1;
        zoomPanel_[1]->setVisible(ladder);
        zoomIn_[1]->setVisible(ladder);
        zoomOut_[1]->setVisible(ladder);
    } else {
        state = kSplitNone;
        divider_->hide();
        frames_[1]->hide();
        for (QWidget* w : {static_cast<QWidget*>(vScroll_[1]), static_cast<QWidget*>(hScroll_[1]),
                           zoomPanel_[1], static_cast<QWidget*>(zoomIn_[1]), static_cast<QWidget*>(zoomOut_[1])})
            w->hide();
        const DISPLAYSTARTSTOP empty{0, -1, 0, 0, 0, -1, {0, 0}};
        SETDISPLAYSTARTSTOPSTRUCTURE(1, &empty);
    }
    app_.settings.SplitState = state;
    SETDLLSPLITSCREENTYPE(state);
    unsetCursor();
}

// Turns the saved place into pixels. A place less than 100 pixels from the far edge, as after the
// window shrank, is replaced by one near the middle and saved: with W 800 a saved left of 720 is
// past 700 and becomes 400.
void MainWindow::PlaceWindowDivider(int32_t state) {
    const int W = centre_->width(), H = centre_->height();
    if (state == kSplitVertical) {
        int left = app_.settings.DividerLeft / kTwips;
        if (left > W - 100) {
            left = W / 2;
            app_.settings.DividerLeft = PixelsToTwips(left);
        }
        const int top = toolBarBottom();
        divider_->setGeometry(left, top, kDividerThickness, statusLeft_->y() - top - 1);
    } else if (state == kSplitHorizontal) {
        int top = app_.settings.DividerTop / kTwips;
        if (top > H - 100) {
            top = H / 2 + 5;
            app_.settings.DividerTop = PixelsToTwips(top);
        }
        divider_->setGeometry(0, top, W - 2, kDividerThickness);
    }
}

// Moves the divider by the pointer's travel since the press, so the spot grabbed stays under the
// pointer: a divider at 400 grabbed at 404 stands at 450 once the pointer is at 454. Only the
// divider moves here; panes and settings wait for the release.
void MainWindow::dragDividerTo(const QPoint& clientPos) {
    const int W = centre_->width(), H = centre_->height();
    if (app_.settings.SplitState == kSplitVertical) {
        int left = dragStartDivider_.x() + clientPos.x() - dragStartCursor_.x();
        // The lower limit is applied last and so wins in a narrow window: with W 300 the upper
        // limit is 140, yet the divider stops at 150. The horizontal case below keeps the same
        // order.
        left = std::max(std::min(left, W - 160), 150);
        divider_->move(left, divider_->y());
    } else if (app_.settings.SplitState == kSplitHorizontal) {
        int top = dragStartDivider_.y() + clientPos.y() - dragStartCursor_.y();
        top = std::min(top, H - 110);
        top = std::max(top, toolBar_->height() + 90);
        divider_->move(divider_->x(), top);
    }
}

// False during a run and also while the divider is dragged, since the drag stops the timer.
// Presses and keys on a pane then pass through the filter without a tick.
bool MainWindow::designTickRuns() const {
    const int32_t power = GETGLBPOWERSWITCH();
    return timer2_->isActive() && (power == kPowerOff || power == kPowerDisabled);
}

void MainWindow::tickOnPanePress(int32_t w, QPoint global) {
    // The pane pressed takes the focus, as in an active window; without a
    // window manager nothing else would give it.
    picwindow_[w]->setFocus(Qt::MouseFocusReason);
    // The tick hands no press over while neither pane has the focus, so the focus has to be set
    // before this call. The pane is passed as the widget under the pointer rather than looked up.
    PollDiagramWindowsAt(app_, global, picwindow_[w]);
}

// Sees the events of the watched widgets before they do. True ends an event here; what falls
// through to the base class goes on to its widget.
bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == centre_ && event->type() == QEvent::Resize) {
        clientResized();
        return false;
    }
    if (watched == divider_) {
        auto* mouse = dynamic_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse && mouse->button() == Qt::LeftButton) {
            // Remembered so that the release restarts the timer only if it ran before the drag; a
            // timer stopped for another reason stays stopped.
            timerWasActive_ = timer2_->isActive();
            timer2_->stop();
            QPalette dark = divider_->palette();
            dark.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
            divider_->setPalette(dark);
            // Measured in the central widget, which stands still. The divider's own coordinates
            // would shift with it on each move and upset the distance travelled.
            dragStartCursor_ = centre_->mapFromGlobal(mouse->globalPosition().toPoint());
            dragStartDivider_ = divider_->pos();
            draggingDivider_ = true;
            return true;
        }
        if (event->type() == QEvent::MouseMove && draggingDivider_ && mouse) {
            dragDividerTo(centre_->mapFromGlobal(mouse->globalPosition().toPoint()));
            return true;
        }
        if (event->type() == QEvent::MouseButtonRelease && mouse) {
            // The menu opens on release of the right button, but not in the middle of a drag with
            // the left one.
            if (!draggingDivider_ && mouse->button() == Qt::RightButton) {
                // The point is copied out of the event, so the command does not depend on the
                // event still existing.
                const QPoint at = mouse->globalPosition().toPoint();
                RunCommand(app_, [this, at] { ShowDividerMenu(app_, at); });
                return true;
            }
            if (draggingDivider_ && mouse->button() == Qt::LeftButton) {
                draggingDivider_ = false;
                // The release may lie beyond the last move reported, so the divider follows once
                // more before its place is saved.
                dragDividerTo(centre_->mapFromGlobal(mouse->globalPosition().toPoint()));
                if (app_.settings.SplitState == kSplitVertical)
                    app_.settings.DividerLeft = PixelsToTwips(divider_->x());
                else
                    app_.settings.DividerTop = PixelsToTwips(divider_->y());
                // An empty palette drops the dark shade and lets the divider inherit its colours
                // again.
                divider_->setPalette(QPalette());
                // The panes, left alone during the drag, are now fitted to the divider, with new
                // scroll ranges and the second pane's bars shown or hidden.
                ResizeDiagramWindows(0, 0, 1);
                app_.Redraw();
                if (timerWasActive_) timer2_->start();
                return true;
            }
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        for (int32_t w = 0; w < 2; ++w) {
            if (watched == picwindow_[w] && designTickRuns()) {
                const auto* mouse = static_cast<QMouseEvent*>(event);
                // The pane's own point, taken through Qt's idea of where the
                // pane is, so the tick maps it back to the same point.
                tickOnPanePress(w, picwindow_[w]->mapToGlobal(mouse->position().toPoint()));
                // Handed over, the press ends here. The tick may have shown a
                // menu and its dialogs meanwhile: passed on to the pane's
                // parents now, the press would be long over, yet its copies
                // would put the button down again for the next tick.
                return true;
            }
        }
        for (int32_t w = 0; w < 2; ++w) {
            if (watched == vScroll_[w] || watched == hScroll_[w]) {
                // A click on an arrow starts with a step the eye sees (one
                // pixel did not seem to move the diagram at all).
                constexpr int kFirstArrowStep = 8;
                // A press on one bar resets the step of all four. The bar then handles the press
                // itself: an arrow moves 8, growSmallChange raises the step to 31, and the repeats
                // while the arrow is held move by 31.
                for (QScrollBar* bar : {vScroll_[0], vScroll_[1], hScroll_[0], hScroll_[1]})
                    bar->setSingleStep(kFirstArrowStep);
            }
        }
    }
    if (event->type() == QEvent::KeyPress && !static_cast<QKeyEvent*>(event)->isAutoRepeat()) {
        // Nor would a key let go before the next tick: a key typed on a pane
        // runs the tick's keys at once. The key goes on to the pane.
        for (int32_t w = 0; w < 2; ++w) {
            // While a tick is under way the key is left to it, so that the keys are not acted on
            // from inside their own command.
            if (watched == picwindow_[w] && designTickRuns() && !app_.interaction.InTick) {
                // Set around the call because a key's command may open a dialog with its own event
                // loop: a timer tick that fires there finds the flag and returns at once.
                app_.interaction.InTick = true;
                PollKeyboard(app_);
                app_.interaction.InTick = false;
            }
        }
    }
    if (event->type() == QEvent::Wheel) {
        for (int32_t w = 0; w < 2; ++w) {
            if (watched == vScroll_[w] || watched == hScroll_[w] || watched == picwindow_[w]) {
                auto* wheel = static_cast<QWheelEvent*>(event);
                // Sideways turning counts when there is no vertical part. Only the sign is used
                // below, so a delta of 240 scrolls one step just as 120 does.
                const int delta = wheel->angleDelta().y() != 0 ? wheel->angleDelta().y() : wheel->angleDelta().x();
                if (delta != 0) ScrollByWheel(static_cast<QWidget*>(watched), delta > 0 ? 1 : -1);
                // Ended here even if nothing scrolled, so that a bar does not add its own wheel
                // step to this one.
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// Lays the diagram windows out again. The order matters: bars and zoom controls are placed from
// the frames' geometry, and the scroll ranges depend on the panes' sizes, so the panes come first.
// A nonzero keepPanes or keepRanges skips that part; a zero setVisibility leaves the second pane's
// bars shown or hidden as they are.
void MainWindow::ResizeDiagramWindows(int32_t keepPanes, int32_t keepRanges, int32_t setVisibility) {
    // Qt stacks override cursors: a return added between here and the restore at the end would
    // leave the wait cursor showing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int32_t state = app_.settings.SplitState;
    if (!keepPanes) PlaceDiagramPanes(state);
    PlaceVerticalScrollBars(state, setVisibility);
    PlaceHorizontalScrollBars(state, setVisibility);
    PlaceZoomControls();
    if (!keepRanges) {
        UpdateScrollRange(0);
        if (state != kSplitNone) UpdateScrollRange(1);
    }
    RefreshScrollBarFocus();
    // Until start-up lays the window out for its size the panes' sizes are
    // passing ones: their bitmaps wait, so each is made once, at its size.
    const bool laidOut = app_.shell.StartupFinished != 0;
    for (DiagramWindow* window : picwindow_) window->registerWithEngine(laidOut);
    if (laidOut) {
        FitWindowBuffers();
        RebuildSnapGridBitmaps(app_);
    }
    QApplication::restoreOverrideCursor();
}

void MainWindow::RefreshScrollBarFocus() {
    // A bar that moved keeps its keyboard focus only after it is taken away
    // and given back.
    for (QScrollBar* bar : {vScroll_[0], vScroll_[1], hScroll_[0], hScroll_[1]}) {
        // A disabled pane cannot take the focus, so the exchange is not tried then.
        if (!bar->hasFocus() || !picwindow_[0]->isEnabled()) continue;
        picwindow_[0]->setFocus();
        bar->setFocus();
        // One widget at most has the keyboard focus, so no further bar needs a look.
        return;
    }
}

void MainWindow::FitWindowBuffers() {
    for (DiagramWindow* window : picwindow_) window->fitBuffer();
}

// Places the frames around the divider as it stands now, so PlaceWindowDivider or a drag has to
// have moved it before. A pane's scroll bars lie outside its frame, in the strip of kBar left free
// to the right and below.
void MainWindow::PlaceDiagramPanes(int32_t state) {
    const int T = toolBarBottom();
    const int S = statusLeft_->height();
    const int W = centre_->width(), H = centre_->height();
    // The height between tool bar and status bar, less the strip for the horizontal scroll bar.
    const int A = H - T - S - kBar;
    const QRect d = divider_->geometry();
    if (state == kSplitVertical) {
        // With the divider at 400 the first frame ends kBar short of it, its vertical bar fills
        // the gap up to 400, and the second frame begins at 409, behind the 9 pixels of the
        // divider.
        frames_[0]->setGeometry(0, T, d.x() - kBar, A);
        frames_[1]->setGeometry(d.x() + d.width(), T, W - d.x() - d.width() - kBar, A);
        frames_[1]->show();
    } else if (state == kSplitHorizontal) {
        frames_[0]->setGeometry(0, T, W - kBar, d.y() - T - kBar);
        frames_[1]->setGeometry(0, d.y() + d.height(), W - kBar, H - d.y() - d.height() - S - kBar);
        frames_[1]->show();
    } else {
        frames_[0]->setGeometry(0, T, W - kBar, A);
        frames_[1]->hide();
    }
    for (int32_t w = 0; w < 2; ++w) {
        const int m = HiddenPaneMargin(w);
        const QRect inner = frames_[w]->contentsRect();
        // The pane reaches past the frame's inside by the margin on all four sides and the frame
        // cuts that part off: an inside 300 wide with a margin of 4 gives a pane at -4 that is 308
        // wide. The size is kept at 1 or more for a frame with no inside left.
        picwindow_[w]->setGeometry(-m, -m, std::max(inner.width() + 2 * m, 1), std::max(inner.height() + 2 * m, 1));
    }
}

void MainWindow::PlaceVerticalScrollBars(int32_t state, int32_t setVisibility) {
    for (int32_t w = 0; w < 2; ++w) {
        const QRect f = frames_[w]->geometry();
        vScroll_[w]->setGeometry(f.x() + f.width(), f.y(), kBar, f.height());
    }
    if (setVisibility) vScroll_[1]->setVisible(state != kSplitNone);
}

void MainWindow::PlaceHorizontalScrollBars(int32_t state, int32_t setVisibility) {
    // The tag of the first pane's zoom-in button tells whether zoom controls are in use, and its
    // widths serve for both panes. With them the horizontal bars start further right by Z, which
    // leaves the controls their place at the left.
    const bool zoomShown = zoomIn_[0]->property("tag").toString() == QStringLiteral("1");
    const int Z = zoomShown ? zoomIn_[0]->width() + zoomOut_[0]->width() + zoomPanel_[0]->width() : 0;
    for (int32_t w = 0; w < 2; ++w) {
        const QRect f = frames_[w]->geometry();
        hScroll_[w]->setGeometry(f.x() + Z, f.y() + f.height(), std::max(f.width() - Z, 1), kBar);
    }
    if (setVisibility) hScroll_[1]->setVisible(state != kSplitNone);
}

void MainWindow::PlaceZoomControls() {
    for (int32_t w = 0; w < 2; ++w) {
        const QRect f = frames_[w]->geometry();
        const int top = f.y() + f.height();
        zoomOut_[w]->move(f.x(), top);
        // From left to right: zoom out, zoom in, panel. The panel's place is read from the zoom-in
        // button, so that one must have been moved before.
        zoomIn_[w]->move(f.x() + zoomOut_[w]->width(), top);
        zoomPanel_[w]->move(zoomIn_[w]->x() + zoomIn_[w]->width(), top);
    }
}

void MainWindow::UpdateAllScrollRanges() {
    UpdateScrollRange(0);
    UpdateScrollRange(1);
}

// The range is what the pane cannot show: a diagram 2000 high in a pane 600 high scrolls from 0 to
// 1400. A diagram that fits gives 0 and a disabled bar. Qt lowers a bar's value that lies above
// the new maximum and reports it as a change, so a smaller range can itself scroll the diagram.
void MainWindow::UpdateScrollRange(int32_t w) {
    const int vMax = std::max(GETDISPLAYTOTALSIZEY(w) - picwindow_[w]->height(), 0);
    vScroll_[w]->setMaximum(std::min(vMax, 32767));
    vScroll_[w]->setEnabled(vMax != 0);
    // At least 1, as a page step of 0 would leave a click beside the thumb without effect.
    vScroll_[w]->setPageStep(std::max(GETDISPLAYCELLSIZEY(w) - 1, 1));
    const int hMax = std::max(GETDISPLAYTOTALSIZEX(w) - picwindow_[w]->width(), 0);
    hScroll_[w]->setMaximum(std::min(hMax, 32767));
    hScroll_[w]->setEnabled(hMax != 0);
    hScroll_[w]->setPageStep(std::max(GETDISPLAYCELLSIZEX(w) - 1, 1));
}

// The step grows by one up to 8, then jumps to 31 and stays there. A bar reset to 8 by a press is
// therefore at 31 after a single move.
void MainWindow::growSmallChange(QScrollBar* bar) {
    const int step = bar->singleStep();
    if (step == 31) return;
    bar->setSingleStep(step > 7 ? 31 : step + 1);
}

// Tells the engine the bar's new position, then moves the picture. The engine is told in every
// mode, also in those where applyScroll draws nothing.
void MainWindow::onScrollValue(QScrollBar* bar, bool vertical, int32_t w) {
    if (vertical)
        SETDLLVSCROLLGLOBALS(bar->value(), w);
    else
        SETDLLHSCROLLGLOBALS(bar->value(), w);
    applyScroll(w, vertical);
    // Dragging the thumb keeps the arrow step; every other change grows it.
    const ScrollHandlingMode mode = modeOf(bar);
    // Moves made while the mode is Suspended or BufferOnly come from the program's own placing of
    // the bars and leave the step alone.
    if (!bar->isSliderDown() && (mode == ScrollHandlingMode::Normal || mode == ScrollHandlingMode::Gathered))
        growSmallChange(bar);
}

// Runs several moves of one bar and draws them as one. If the steps take the bar from 100 over 110
// and 120 to 130, the picture is scrolled once, by 30. Empty steps do nothing.
void MainWindow::ScrollInSteps(QScrollBar* bar, const std::function<void()>& steps) {
    if (!steps) return;
    // Inside another gathering, or while scrolling is suspended or buffered, the steps just run:
    // the mode belongs to the outer caller, who also ends it.
    if (modeOf(bar) != ScrollHandlingMode::Normal) return steps();
    // The destructor gives the bar its normal mode back even when a step throws; otherwise the bar
    // would go on moving without its picture.
    struct Gathering {
        QScrollBar* bar;
        explicit Gathering(QScrollBar* b) : bar(b) { setMode(bar, ScrollHandlingMode::Gathered); }
        ~Gathering() { setMode(bar, ScrollHandlingMode::Normal); }
    };
    {
        // The block ends the gathering before the loop below, because applyScroll draws nothing
        // while the mode is Gathered.
        const Gathering gathering(bar);
        steps();
    }
    for (int32_t w = 0; w < 2; ++w) {
        const bool vertical = bar == vScroll_[w];
        if (!vertical && bar != hScroll_[w]) continue;
        // The picture still stands where the last move left it.
        if (bar->value() != (vertical ? lastV_[w] : lastH_[w])) applyScroll(w, vertical);
    }
}

void MainWindow::ScrollDiagramVertically(int32_t w) { applyScroll(w, true); }
void MainWindow::ScrollDiagramHorizontally(int32_t w) { applyScroll(w, false); }

// Moves the picture from where it stands, kept in lastV_ or lastH_, to the bar's value. What
// happens depends on the bar's mode: Suspended forgets the old place, Gathered leaves it so that
// the distance adds up, BufferOnly scrolls without refreshing the window, Normal does both.
void MainWindow::applyScroll(int32_t w, bool vertical) {
    QScrollBar* bar = vertical ? vScroll_[w] : hScroll_[w];
    int32_t& last = vertical ? lastV_[w] : lastH_[w];
    const ScrollHandlingMode mode = modeOf(bar);
    if (mode == ScrollHandlingMode::Suspended) {
        last = 0;
        return;
    }
    if (mode == ScrollHandlingMode::Gathered) return;
    const int32_t value = bar->value();
    // The engine gets the signed distance: from 100 to 70 it is -30 and goes to SCROLLSCREENDOWN
    // or SCROLLSCREENRIGHT. Zero or more takes the other branch.
    const int32_t difference = value - last;
    const HIGHLIGHTAREA* highlight = app_.editing.CurrentHighlightArea.data();
    const int32_t h = hScroll_[w]->value(), v = vScroll_[w]->value();
    if (vertical) {
        if (difference < 0)
            SCROLLSCREENDOWN(w, difference, h, v, highlight);
        else
            SCROLLSCREENUP(w, difference, h, v, highlight);
    } else {
        if (difference < 0)
            SCROLLSCREENRIGHT(w, difference, h, v, highlight);
        else
            SCROLLSCREENLEFT(w, difference, h, v, highlight);
    }
    if (mode == ScrollHandlingMode::Normal) DISPLAYREFRESH(w);
    // Stored after the scroll, as the start of the next distance. Left out, the next move would
    // scroll this part a second time.
    last = value;
}

// Takes both panes back to the diagram's origin without scrolling or drawing the picture. All four
// bars end in Normal mode, whatever mode they had before.
void MainWindow::SuspendScrollHandling() {
    const std::array<QScrollBar*, 4> bars{vScroll_[0], vScroll_[1], hScroll_[0], hScroll_[1]};
    // Set before the values change, since a changed value leads to applyScroll, which would
    // otherwise scroll the picture back.
    for (QScrollBar* bar : bars) setMode(bar, ScrollHandlingMode::Suspended);
    for (int32_t w = 0; w < 2; ++w) {
        for (QScrollBar* bar : {vScroll_[w], hScroll_[w]}) {
            if (bar->value() != 0) {
                bar->setValue(0);
            } else {
                // A bar already at 0 reports no change, so the engine's position is set here
                // directly.
                if (bar == vScroll_[w]) SETDLLVSCROLLGLOBALS(0, w);
                else SETDLLHSCROLLGLOBALS(0, w);
            }
        }
        lastV_[w] = lastH_[w] = 0;
    }
    for (QScrollBar* bar : bars) setMode(bar, ScrollHandlingMode::Normal);
}

// Over a pane or its vertical bar the wheel scrolls up and down, over the horizontal bar sideways.
// Nothing moves while a mouse button is held or when the diagram fits the pane and its bar is
// disabled.
void MainWindow::ScrollByWheel(QWidget* under, int32_t sign) {
    if (QApplication::mouseButtons() != Qt::NoButton) return;
    QScrollBar* target = nullptr;
    for (int32_t w = 0; w < 2; ++w) {
        if (under == picwindow_[w] || under == vScroll_[w]) target = vScroll_[w];
        else if (under == hScroll_[w]) target = hScroll_[w];
    }
    if (!target || !target->isEnabled()) return;
    // Turning away from the user, sign 1, lowers the value: from 100 with a step of 31 to 69. The
    // step is the one the arrows use, so it grows with the moves.
    const int value = target->value() - target->singleStep() * sign;
    target->setValue(std::clamp(value, 0, target->maximum()));
}

void MainWindow::ShowZoomPercent(int32_t w, int32_t quiet) {
    QComboBox* combo = zoomCombo_[w];
    const QVariant saved = combo->property("tag");
    // Changing the index or the text makes the combo box send signals. The tag holds the caller's
    // quiet value during that time and gets its old value back at the end.
    combo->setProperty("tag", quiet);
    const int percent = static_cast<int>(std::nearbyint(100.0 * GETSCREENZOOMVALUE(w)));
    const int index = combo->findText(QStringLiteral("%1%").arg(percent));
    combo->setCurrentIndex(index);
    // A percentage missing from the list, such as 37%, is written as text. This comes after the
    // index is set to -1, which clears the text.
    if (index < 0) combo->setEditText(QStringLiteral("%1%").arg(percent));
    combo->setProperty("tag", saved);
}

// Sets a pane's zoom, given outright or as a change to the present one, and keeps the same point
// of the diagram in the middle unless noRecentre is set. Returns the zoom before the call, which
// is also the present one when nothing changed.
float MainWindow::ZoomDiagramWindow(int32_t w, float value, bool absolute, int32_t listFlag,
                                    bool noRedraw, bool noRecentre, int32_t keepRanges) {
    const float current = GETSCREENZOOMVALUE(w);
    // Zoom steps are whole percents: work in percents so that ten steps of
    // 10 % from 100 % land on 30 % and 20 %, not on 29.999 %.
    int32_t percent = static_cast<int32_t>(std::nearbyint(absolute ? value * 100.0f : (current + value) * 100.0f));
    // Judged before the cap, so a request for 110 % disables the button just as 100 % does.
    zoomIn_[w]->setEnabled(percent < 100);
    percent = std::min(percent, 100);
    zoomOut_[w]->setEnabled(percent >= 30);
    // Below 30 % there is one step, 20 %: a request for 25 or 5 ends there, with zoom out disabled
    // above.
    if (percent < 30) percent = 20;
    const float z = static_cast<float>(percent) / 100.0f;
    if (z == current) return current;

    // The point of the diagram under the pane's middle, as a share of the
    // whole diagram: it stays under the middle at the new zoom.
    const auto share = [](int32_t scroll, int32_t half, int32_t total) {
        return total > 0 ? (static_cast<double>(scroll) + half) / total : 0.0;
    };
    const auto viewOf = [this, w] {
        return QRect(hScroll_[w]->value(), vScroll_[w]->value(), picwindow_[w]->width(), picwindow_[w]->height());
    };
    ZoomMiddle& middle = zoomMiddle_[w];
    const QSize total(GETDISPLAYTOTALSIZEX(w), GETDISPLAYTOTALSIZEY(w));
    // The middle remembered from the last zoom is used again while view, diagram size and zoom are
    // as that call left them. Measured anew each time, rounding and the stop at the diagram's
    // edges would shift the view a little with each zoom. A scroll or resize in between makes it
    // measure again.
    if (!middle.Set || middle.View != viewOf() || middle.Total != total || middle.Zoom != current) {
        middle.X = share(hScroll_[w]->value(), picwindow_[w]->width() / 2, total.width());
        middle.Y = share(vScroll_[w]->value(), picwindow_[w]->height() / 2, total.height());
    }
    // Stays unset when noRecentre skips the part below, so the next zoom measures the middle
    // afresh.
    middle.Set = false;
    // The new ranges and values below move the bars. In this mode the engine's picture follows,
    // but the window is not refreshed for each passing position.
    setMode(vScroll_[w], ScrollHandlingMode::BufferOnly);
    setMode(hScroll_[w], ScrollHandlingMode::BufferOnly);
    const float previous = SETSCREENZOOMVALUE(w, z);
    if (listFlag >= 0) ShowZoomPercent(w, listFlag);
    // The highlight frame and its hit test are in window pixels.
    for (int32_t pane = 0; pane < 2; ++pane) RefreshHighlightGeometry(app_, pane);
    if (!keepRanges) UpdateScrollRange(w);
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
    EraseDiagramWindows(app_.settings.SplitState);
    if (!noRedraw) DISPLAYREFRESH(w);
    // The panes' hidden margin changes with the zoom, so they are placed again and, unless
    // keepRanges is set, the ranges are worked out for their new size.
    ResizeDiagramWindows(0, keepRanges, 0);
    if (!noRecentre) {
        // Worked out from the diagram's sizes rather than the cells shown
        // before: a range the resize had already cut would drift the view.
        const auto at = [](double part, int32_t half, int32_t size, int32_t maximum) {
            // A pane 600 wide scrolled to 400 in a diagram of 2000 has its middle at 700, a share
            // of 0.35. With the diagram now 1000 wide that point lies at 350, and less half the
            // pane the bar goes to 50.
            return std::clamp(static_cast<int32_t>(std::lround(part * size)) - half, 0, maximum);
        };
        // The pane reaches past its frame by a margin that follows the zoom:
        // its middle is measured on the pane as it now stands.
        hScroll_[w]->setValue(
            at(middle.X, picwindow_[w]->width() / 2, GETDISPLAYTOTALSIZEX(w), hScroll_[w]->maximum()));
        vScroll_[w]->setValue(
            at(middle.Y, picwindow_[w]->height() / 2, GETDISPLAYTOTALSIZEY(w), vScroll_[w]->maximum()));
        // Read back from the bars after any stop at their ends, so the next call compares with
        // what is really shown, while X and Y keep the point that was wanted.
        middle.View = viewOf();
        middle.Total = QSize(GETDISPLAYTOTALSIZEX(w), GETDISPLAYTOTALSIZEY(w));
        middle.Zoom = z;
        middle.Set = true;
    }
    // Given back only after the bars have their final values; the redraw below then shows the
    // result once.
    setMode(vScroll_[w], ScrollHandlingMode::Normal);
    setMode(hScroll_[w], ScrollHandlingMode::Normal);
    if (!noRedraw) app_.Redraw();
    return previous;
}

}  // namespace qv::app
