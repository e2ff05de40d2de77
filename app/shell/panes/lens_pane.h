#pragma once

// The zoom window for drawing-layer point drags. While it is armed (for a
// drawing tool as long as the tool is chosen, for a drag until it ends), a
// pointer that rests over a diagram pane (stands still for the delay, no
// button pressed or let go meanwhile) opens a magnified view of the area
// around it; a click in the view picks that spot more finely than the pane
// allows and hands it back in 100 % reference pixels (window 2). Escape, a
// right click or a click outside closes it without a pick.
//
// Who drags sets the members below before and reads them after the drag;
// the view itself follows the pointer and the buttons through the input
// state, so it also works while another window holds the mouse.

#include <QElapsedTimer>
#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "app/core/context/zoom_window.h"

class QPainter;
class QTimer;

namespace qv::app {

class DiagramWindow;

// How the view looks and when it opens; colours are 0x00BBGGRR.
struct LensStyle {
    int32_t EdgeMargin = 10;        // kept free between the view and the screen's edge
    int32_t CrosshairGap = 3;       // view pixels left clear around the crosshair's centre
    int32_t FrameWidth = 2;
    int32_t MarkerSize = 8;         // the first point's square
    int32_t MarkerFillColor = 0xFFFFFF;
    int32_t CrosshairWidth = 1;
    int16_t FrameStyle = 0;         // 0 plain, 1 raised
    int32_t PixelGridAlpha = 40;    // 0..255, the lines between enlarged pixels
    bool ShowPixelGrid = true;
    int32_t PixelGridColor = 0x000000;
    int32_t CrosshairColor = 0xFF0000;
    int32_t MarkerColor = 0x000080;
    bool ShowGuide = true;          // the shape from the first point to the crosshair
    int32_t GuideColor = 0x808000;
    int32_t AreaWidth = 85;         // pane pixels shown
    int32_t AreaHeight = 65;
    int32_t Magnification = 5;
};

class LensPane : public QWidget, public ZoomWindow {
    Q_OBJECT
public:
    // `owner`: the main window; the view keeps to its screen where the
    // pointer is on none, and hands the keyboard back to it.
    explicit LensPane(QWidget* owner);
    ~LensPane() override;

    // --- the members a drag works with
    // True while the view is open (and, where no drag was under way, until
    // the Escape that closed it is let go): no drag starts and no key is
    // handled meanwhile.
    bool Busy() override;
    // 1 armed for a drag, -1 armed for a resize drag, 0 not armed.
    void SetDragMode(int32_t mode) override;
    int32_t DragMode() const { return dragMode_; }
    void SetFirstWindow(DiagramWindow* pane) override;
    void SetSecondWindow(DiagramWindow* pane) override;
    DiagramWindow* FirstWindow() const { return panes_[0]; }
    DiagramWindow* SecondWindow() const { return panes_[1]; }
    void SetOwnerWindow(QWidget* owner) { owner_ = owner; }
    QWidget* OwnerWindow() const { return owner_; }
    // The type of the object being made or resized, read while the view
    // draws its guide (a line tool's guide is a line, any other a box);
    // armed for a tool, the tool's own record, 0 once the tool ends.
    void SetToolRecord(const int32_t* type) override { toolType_ = type; }
    // 1 while the button is held for a point drag: a pick then gives the
    // second point, on the button's release. 0: a pick gives the first
    // point, on a press.
    void SetPointDrag(int32_t drag) override;
    int32_t PointDrag() const { return pointDrag_; }
    // 0 free; 1 the second point keeps its x, 2 its y; 3 proportional.
    void SetConstraint(int32_t constraint) override { constraint_ = constraint; }
    int32_t Constraint() const override { return constraint_; }
    // Bound to a setting while armed (it follows the setting); false by
    // value when the drag ends, which also closes the view.
    void BindMagnifyEnabled(const bool* setting) override;
    void SetMagnifyEnabled(bool enabled) override;
    bool MagnifyEnabled() const;
    // True while bound to the setting, from the arming to the drag's or the
    // tool's end.
    bool FollowsMagnifySetting() const { return magnifySetting_ != nullptr; }
    // Milliseconds of rest before the view opens; bound to the setting or
    // given as a value.
    void BindZoomDelay(const int32_t* milliseconds) override;
    void SetZoomDelay(float milliseconds);
    float ZoomDelay() const;
    int32_t FirstPointPicked() const override { return firstPicked_; }
    int32_t SecondPointPicked() const override { return secondPicked_; }
    void SetFirstPointPicked(int32_t picked) override {
        firstPicked_ = picked;
        pickAwaitsDrag_ = false;
    }
    void SetSecondPointPicked(int32_t picked) override { secondPicked_ = picked; }

    // --- how it looks
    void SetStyle(const LensStyle& style);
    const LensStyle& style() const { return style_; }

    // --- where its inputs come from (tests give their own)
    // The pane's scroll values.
    std::function<QPoint(int32_t pane)> PaneScroll;
    // The pointer's screen position.
    std::function<QPoint()> PointerPosition;
    // Milliseconds of a steady clock.
    std::function<int64_t()> Clock;

    // One look at the pointer, the buttons and Escape (its timer calls it
    // while armed).
    void Poll() override;
    void TakeRelease(QPoint global) override;
    // Opens the view over the pane's client point, as a rest there does.
    void Open(DiagramWindow* pane, QPoint client);
    // Picks the point under a pixel of the view and closes.
    void Pick(QPoint viewPixel);
    void Close();
    bool isOpen() const { return open_; }
    DiagramWindow* openPane() const { return openPane_; }
    // The pane point (client pixels) a pixel of the view shows.
    QPointF PanePointAt(QPoint viewPixel) const;
    // The view's picture as last painted.
    const QImage& picture() const { return picture_; }

signals:
    // A press in the view picked a drag's first point: the button stays
    // down, and the drag goes on over the pane (screen point `global`),
    // which holds the mouse until the button is let go.
    void dragPressPicked(DiagramWindow* pane, QPoint global);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    // Watches the pane that holds the mouse for the button's release, and
    // while open every window of the program that is shown and every
    // Escape typed.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool armed() const;
    void armedChanged();
    DiagramWindow* paneUnder(QPoint global, QPoint& client) const;
    QPoint scrollOf(const DiagramWindow* pane) const;
    QPoint pointer() const;
    QPoint viewSpot() const;  // the middle of the view, where the rested pixel goes when it may
    QPoint origin() const;  // the pane pixel in the view's top left corner
    void render();
    void drawGuide(QPainter& painter);
    void setCrosshair(QPoint viewPixel);
    int64_t now() const;
    // The pane holds the mouse for the drag a press in the view began,
    // until the button is let go (or the view is disarmed).
    void holdMouseFor(DiagramWindow* pane);
    void letMouseGo();
    // The button that picked a drag's first point was let go: a pick that
    // no drag took on goes with it, so that the next press starts where it
    // is pressed.
    void pressLetGo();
    // Escape closes the view; `held`: the key is still down.
    void closeOnEscape(bool held);

    LensStyle style_;
    QPointer<QWidget> owner_;
    QPointer<DiagramWindow> panes_[2];
    int32_t dragMode_ = 0, pointDrag_ = 0, constraint_ = 0;
    int32_t firstPicked_ = 0, secondPicked_ = 0;
    bool pickAwaitsDrag_ = false;  // a press picked the first point; no drag took it on yet
    const int32_t* toolType_ = nullptr;
    const bool* magnifySetting_ = nullptr;
    bool magnifyValue_ = false;
    const int32_t* delaySetting_ = nullptr;
    float delayValue_ = 1000;
    QTimer* timer_ = nullptr;

    // Resting: where, with which buttons, after how many presses, and since
    // when.
    QPoint restGlobal_{-100000, -100000};
    int32_t restButton_ = 0;
    uint32_t restPresses_ = 0;
    int64_t restSince_ = 0;
    bool restBroken_ = true;  // after a close the pointer must move first
    // The open view.
    bool open_ = false;
    bool escapeHeld_ = false;
    QPointer<DiagramWindow> openPane_;
    QPoint openSpot_;        // the rested pane pixel
    QPoint spotCell_;        // where in the view it shows, in enlarged pixels
    int32_t lastButton_ = 0;
    QPoint crosshair_{-1, -1};
    QImage picture_;
    // A plain widget's pointer: its event filter compares it with what it
    // watches, the pane's own last events in its destructor too, when it is
    // no longer a DiagramWindow.
    QPointer<QWidget> mouseHolder_;
};

}  // namespace qv::app
