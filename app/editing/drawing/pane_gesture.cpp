/*
 * Runs one press-and-hold drag over a diagram pane, and supplies the measuring, scrolling and
 * inverted drawing such drags use. Start records the gesture in `running`; from then on mouse
 * events and a 30 ms timer both lead to Follow. A left release, a button found up or a static call
 * leads to finish, which runs End or GivenUp once and then schedules deletion. The static
 * functions reach a gesture through `running` alone, so without one they change nothing.
 */
#include "app/editing/drawing/pane_gesture.h"

#include <QEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include "app/core/context/app_context.h"
#include "app/core/context/qt_host.h"
#include "app/core/context/shell_window.h"
#include "app/core/context/zoom_window.h"
#include "app/core/widgets/diagram_window.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/drawing_object_selection.h"
#include "engine/rungcore.h"
#include "platform/gfx/device_context.h"
#include "platform/gfx/gfx_handles.h"
#include "platform/input/input_state.h"

namespace qv::app {

namespace {

constexpr int kFollowMilliseconds = 30;
PaneGesture* running = nullptr;

}  // namespace

// Without a main window the pane's size, scroll limits and Dc keep their zero defaults, while the
// engine's values are still read.
PaneView ViewOf(AppContext& app, int32_t pane) {
    PaneView view;
    view.Pane = pane;
    view.Scroll = PaneScroll(app, pane);
    view.Zoom = GETSCREENZOOMVALUE(pane);
    view.Margin = GETDISPLAYOVERLAPSIZE(pane);
    view.TotalX = GETDISPLAYTOTALSIZEX(pane);
    view.TotalY = GETDISPLAYTOTALSIZEY(pane);
    if (ShellWindow* window = app.window()) {
        const DiagramWindow* w = window->diagramWindow(pane);
        view.HiddenBand = w->hiddenMargin();
        view.Width = w->width();
        view.Height = w->height();
        view.Dc = w->backBuffer().hDC;
        view.MaxScrollX = window->hScroll(pane)->maximum();
        view.MaxScrollY = window->vScroll(pane)->maximum();
    }
    return view;
}

RUNGCORE_POINT EdgeScrollSteps(const PaneView& view, RUNGCORE_POINT& pointer, bool allowX, bool allowY) {
    RUNGCORE_POINT steps{};
    AUTOSCROLLINGVALUES(0, &pointer, view.Width, view.Height, view.Scroll.X, view.MaxScrollX, view.Scroll.Y,
                        view.MaxScrollY, view.HiddenBand, allowX ? 1 : 0, &steps.X, allowY ? 1 : 0, &steps.Y);
    return steps;
}

void PresentPane(AppContext& app, int32_t pane) {
    if (!app.window()) return;
    const QWidget* window = app.window()->diagramWindow(pane);
    const RUNGCORE_RECT client{0, 0, window->width() - 1, window->height() - 1};
    INVALIDATEDISPLAYRECT(pane, &client, 0);
}

// A scroll bar clamps to its range, so at 95 of 100 a dy of 10 moves only 5.
void ScrollPaneBy(AppContext& app, int32_t pane, int32_t dx, int32_t dy) {
    ShellWindow* window = app.window();
    if (!window) return;
    if (dy != 0) window->vScroll(pane)->setValue(window->vScroll(pane)->value() + dy);
    if (dx != 0) window->hScroll(pane)->setValue(window->hScroll(pane)->value() + dx);
}

// With lines of 10 and a symbol of 32 the pitch is 2 * 10 + 32 - 1 = 51.
RUNGCORE_POINT CellPitch(int32_t pane) {
    return {2 * GETSYMBOLHORIZLINE(pane) + GETSYMBOLSIZE(pane) - 1, 2 * GETSYMBOLVERTLINE(pane) + GETSYMBOLSIZE(pane) - 1};
}

// -7 with m = 5 gives -2, not 3; m = 0 is caught first because dividing by it is undefined.
int32_t Remainder(int32_t v, int32_t m) { return m == 0 ? 0 : v % m; }

SYMBOLDRAWEDIT ObjectRecord(int32_t object) {
    SYMBOLDRAWEDIT o{};
    GETDRAWINGOBJECTSTRUCTURE(0, object, &o);
    return o;
}

// Each record is read right after the values are set for its window, 2 first and the pane last, so
// the two steps of a pair must stay together. The status changes last, after both records have
// been copied.
HeldObject HoldObject(int32_t pane, int32_t object) {
    HeldObject held;
    GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(object, &held.Reference);
    SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2, object);
    held.Before = ObjectRecord(object);
    SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(pane, object);
    held.OnPane = ObjectRecord(object);
    SETDRAWINGOBJECTSTATUS(0, object, kObjectBeingDragged);
    return held;
}

void DrawInverted(AppContext& app, int32_t pane, const std::function<void(const PaneView& view)>& draw) {
    const PaneView view = ViewOf(app, pane);
    gfx::DeviceContext* dc = gfx::deviceContext(view.Dc);
    if (!dc) return;
    dc->setRasterOp(gfx::RasterOp::Invert);
    draw(view);
    // The context belongs to the pane's buffer and outlives this call, so leaving Invert set would
    // also invert later drawing there.
    dc->setRasterOp(gfx::RasterOp::Copy);
    PresentPane(app, pane);
}

ZoomWindow* ZoomWindowOf(AppContext& app) { return app.window() ? app.window()->zoomWindow() : nullptr; }

bool ShiftHeld() { return qvInputKeyDown(16) != 0; }
bool ControlHeld() { return qvInputKeyDown(17) != 0; }

PaneGesture::PaneGesture(AppContext& app, int32_t pane)
    : QObject(app.window() ? app.window()->diagramWindow(pane) : nullptr), app_(app), pane_(pane) {
    timer_.setInterval(kFollowMilliseconds);
    // A tick ends the gesture if its release event never arrived. Otherwise it repeats Follow at
    // the last point, once the pointer has left the press.
    connect(&timer_, &QTimer::timeout, this, [this] {
        if (GETMOUSEBUTTON() != 1) finish();
        else if (pointer_.Left()) Follow(pointer_.At());
    });
}

// The parent pane can destroy a gesture that never finished, so the follower and `running` are
// cleared here too, or both would dangle. Neither End nor GivenUp runs in that case.
PaneGesture::~PaneGesture() {
    StopMouseFollower(this);
    if (running == this) running = nullptr;
}

bool PaneGesture::Running() { return running != nullptr; }

void PaneGesture::FinishRunning() {
    if (running) running->finish();
}

void PaneGesture::FinishRunningHoldingTheDocument() {
    if (running && running->HoldsTheDocument()) running->finish();
}

void PaneGesture::GiveUpRunning() {
    if (running) running->finish(true);
}

HeldDropOutlook PaneGesture::RunningOutlook() {
    // During End or GivenUp `running` can still point to the gesture, but ended_ is already true,
    // so a drop under way is no longer reported.
    if (!running || running->ended_ || !running->HoldsTheDocument()) return {};
    return running->Outlook();
}

void PaneGesture::RedrawRunningOutline() {
    if (running && !running->ended_) running->Redrawn();
}

void PaneGesture::Start(QPoint start, QPoint pressed, QPoint placed) {
    running = this;
    pointer_ = HeldPointer(start, pressed, placed);
    // The mouse stays with the window that took the press, which need not
    // be the pane: the mouse of every window is followed.
    SetMouseFollower(this);
    timer_.start();
}

void PaneGesture::finish(bool givenUp) {
    if (ended_) return;
    // Set before End or GivenUp, so that a call back into finish from inside them returns at once.
    ended_ = true;
    timer_.stop();
    StopMouseFollower(this);
    if (givenUp)
        GivenUp();
    else
        End(pointer_.At());
    // End may have started another gesture, whose entry must not be wiped.
    if (running == this) running = nullptr;
    CallHook(app_.shellHooks.RefreshMagnifyingPointer);
    // finish can be called from the timer's slot or from FollowMouse, which are still on the
    // stack, so the object must outlive this call.
    deleteLater();
}

void PaneGesture::FollowMouse(const QObject* receiver, const QMouseEvent& mouse) {
    const QEvent::Type type = mouse.type();
    const bool release = type == QEvent::MouseButtonRelease;
    if (ended_ || !app_.window() || (release && mouse.button() != Qt::LeftButton)) return;
    const SeenMouse seen{type, mouse.timestamp(), ScreenPointOf(receiver, mouse)};
    // An event comes by once for its window and once for each widget it
    // passes: it is followed once (at an edge each follow scrolls).
    if (seen == lastSeen_) return;
    lastSeen_ = seen;
    const QPoint at = app_.window()->diagramWindow(pane_)->mapFromGlobal(seen.Screen);
    // A release is followed like a move before it finishes the gesture, so End receives the point
    // where the button was let go.
    if (pointer_.Take(at)) Follow(at);
    if (release) {
        // Stored before finish, because End may call TakeZoomRelease, which reads it.
        released_ = seen.Screen;
        finish();
    }
}

void PaneGesture::TakeZoomRelease(ZoomWindow& zoom) const {
    if (released_) zoom.TakeRelease(*released_);
    else zoom.Poll();
}

}  // namespace qv::app
