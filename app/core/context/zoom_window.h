#pragma once

// The zoom window as a point drag of the drawing layer uses it: armed
// before the drag, it may magnify the area under the resting pointer and
// hand back a point picked in it, in 100 % reference pixels (window 2). The
// shell's zoom window is the one implementation; a part reaches it through
// ShellWindow::zoomWindow().

#include <QPoint>
#include <cstdint>

namespace qv::app {

class DiagramWindow;

class ZoomWindow {
public:
    virtual ~ZoomWindow() = default;

    // True while the view is open: no drag starts and no key is handled.
    virtual bool Busy() = 0;
    // 1 armed for a drag, -1 armed for a resize drag, 0 not armed.
    virtual void SetDragMode(int32_t mode) = 0;
    virtual void SetFirstWindow(DiagramWindow* pane) = 0;
    virtual void SetSecondWindow(DiagramWindow* pane) = 0;
    // The type of the object being made or resized, read while it draws.
    virtual void SetToolRecord(const int32_t* type) = 0;
    // 1 while the button is held for a point drag.
    virtual void SetPointDrag(int32_t drag) = 0;
    // 0 free; 1 the second point keeps its x, 2 its y; 3 proportional.
    virtual void SetConstraint(int32_t constraint) = 0;
    virtual int32_t Constraint() const = 0;
    // Bound to the setting while armed; false by value ends the arming.
    virtual void BindMagnifyEnabled(const bool* setting) = 0;
    virtual void SetMagnifyEnabled(bool enabled) = 0;
    // Milliseconds of rest before the view opens, bound to the setting.
    virtual void BindZoomDelay(const int32_t* milliseconds) = 0;
    virtual int32_t FirstPointPicked() const = 0;
    virtual int32_t SecondPointPicked() const = 0;
    virtual void SetFirstPointPicked(int32_t picked) = 0;
    virtual void SetSecondPointPicked(int32_t picked) = 0;
    // One look at the pointer and the buttons: a drag that ends calls it
    // before it reads the picks, so a release over the view counts.
    virtual void Poll() = 0;
    // The drag's button went up at the screen point `global` (the pointer
    // may have moved on since): let go over the open view, that is its pick.
    virtual void TakeRelease(QPoint global) = 0;

    // The first and second point in window-2 pixels.
    int32_t FirstX = 0, FirstY = 0, SecondX = 0, SecondY = 0;
};

}  // namespace qv::app
