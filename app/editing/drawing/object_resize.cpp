/*
 * Resizes one drawing object by a handle, with a rubber band on the pane or a point picked in the
 * zoom window. The constructor holds the object, splits its corners into a fixed and a moving one
 * and arms the zoom window if it is free. Follow snaps, constrains and redraws the moving corner,
 * and End commits either that corner or the picked one, which takes precedence. Pane points are
 * client pixels and need the scroll offset added, while the old record and the zoom window's
 * points are in the 100 % reference. Each way out ends the edit that was opened at the press.
 */
#include "app/editing/drawing/object_resize.h"

#include <QCursor>
#include <QWidget>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/editing/cells/drawing_object_selection.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/drawing/object_steps.h"
#include "app/editing/drawing/pane_gesture.h"
#include "app/editing/drawing/point_anchoring.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int32_t kLineType = 2;
constexpr int32_t kTextBoxType = 10;
constexpr int32_t kPageCountType = 14;

// The corner that stays put for a handle, of corners (x1, y1)-(x2, y2).
RUNGCORE_POINT fixedCorner(const SYMBOLDRAWEDIT& o, int32_t handle) {
    // Handles 1 to 4 are the corners in turn from (X1, Y1), and the opposite corner stays: handle
    // 2 at (X2, Y1) keeps (X1, Y2). Handles 5 to 8 are the Y1, X2, Y2 and X1 sides.
    switch (handle) {
    case 2: return {o.X1, o.Y2};
    case 3: case 6: case 7: return {o.X1, o.Y1};
    case 4: return {o.X2, o.Y1};
    default: return {o.X2, o.Y2};  // 1, 5, 8
    }
}

// Where the moving handle starts.
RUNGCORE_POINT movingCorner(const SYMBOLDRAWEDIT& o, int32_t handle) {
    // A side handle also gets a whole corner here; Follow holds the coordinate that must not
    // change at this starting value.
    switch (handle) {
    case 1: return {o.X1, o.Y1};
    case 2: return {o.X2, o.Y1};
    case 3: return {o.X2, o.Y2};
    case 4: return {o.X1, o.Y2};
    case 5: return {o.X1, o.Y1};
    case 6: return {o.X2, o.Y2};
    case 7: return {o.X2, o.Y2};
    default: return {o.X1, o.Y1};  // 8
    }
}

class ResizeGesture : public PaneGesture {
public:
    ResizeGesture(AppContext& app, int32_t pane, int32_t object, int32_t handle, bool snap)
        : PaneGesture(app, pane), edit_(app), object_(object), handle_(handle), snap_(snap) {
        const HeldObject held = HoldObject(pane_, object_);
        reference_ = held.Reference;
        before_ = held.Before;
        const SYMBOLDRAWEDIT& o = held.OnPane;
        type_ = o.Type;
        status_ = o.Status;
        app_.Redraw();

        const PaneView view = ViewOf(app_, pane_);
        const RUNGCORE_POINT fixed = fixedCorner(o, handle_);
        fixed_ = {fixed.X - view.Scroll.X, fixed.Y - view.Scroll.Y};
        const RUNGCORE_POINT moving = movingCorner(o, handle_);
        start_ = {moving.X - view.Scroll.X, moving.Y - view.Scroll.Y};

        // 1 holds X, 2 holds Y, 3 ties both in proportion and 0 leaves the corner free. The sides
        // are tested first, so a side handle of a proportional type gets 1 or 2, not 3.
        constraint_ = handle_ == 5 || handle_ == 7   ? 1
                      : handle_ == 6 || handle_ == 8 ? 2
                      : ISDRAWINGOBJECTAPROPORTIONALTYPE(type_) != 0 && handle_ <= 4 ? 3
                                                                                     : 0;
        zoom_ = ZoomWindowOf(app_);
        // A zoom window at work elsewhere is left alone: with the pointer null, every later step
        // that would read or disarm it is skipped.
        if (zoom_ && zoom_->Busy()) zoom_ = nullptr;
        if (zoom_ && app_.window()) {
            zoom_->SetDragMode(1);
            zoom_->SetFirstWindow(app_.window()->diagramWindow(pane_));
            zoom_->SetSecondWindow(nullptr);
            zoom_->SetToolRecord(&type_);
            zoom_->SetPointDrag(1);
            zoom_->SetSecondPointPicked(0);
            zoom_->BindZoomDelay(&app_.settings.ZoomWindowDelay);
            // The zoom window gets the fixed corner from the 100 % record, not from the pane's
            // pixels. For a side handle the coordinate that cannot change is filled in as well,
            // such as X1 for handle 5.
            const RUNGCORE_POINT reference = fixedCorner(before_, handle_);
            zoom_->FirstX = reference.X, zoom_->FirstY = reference.Y;
            if (handle_ == 5) zoom_->SecondX = before_.X1;
            if (handle_ == 7) zoom_->SecondX = before_.X2;
            if (handle_ == 6) zoom_->SecondY = before_.Y2;
            if (handle_ == 8) zoom_->SecondY = before_.Y1;
            zoom_->SetConstraint(constraint_);
            zoom_->BindMagnifyEnabled(&app_.settings.ZoomWindowEnabled);
            zoom_->SetDragMode(-1);
        }

        const bool control = ControlHeld();
        snapping_ = control || snap_;
        // The cell pitch is prepared even when snapping is off, because Control pressed later in
        // the drag makes Follow snap with this step.
        if (control || !snap_) {
            step_ = CellPitch(pane_);
            offsetX_ = GETVERTICALCELLLEFTWIDTH(pane_);
        } else {
            step_ = GetNudgeStep(pane_, false, true);
        }
        if (step_.X <= 0) step_.X = 1;
        if (step_.Y <= 0) step_.Y = 1;
    }

    // The moving handle's starting point (client pixels): the pointer is
    // put there first.
    QPoint handlePoint() const { return {start_.X, start_.Y}; }

protected:
    // A handle let go where it was changes nothing; elsewhere the corners
    // the drop would give are tried on the object and put back.
    HeldDropOutlook Outlook() const override {
        if (!followed_) return {true, false, kUndoNone};
        const PaneView view = ViewOf(app_, pane_);
        const SYMBOLDRAWEDIT held = ObjectRecord(object_);
        // A trial run of the drop. It overwrites the object's record, so the copy taken above is
        // put back before the corners are compared.
        const SYMBOLDRAWEDIT after = placeWhereDropped({fixed_.X + view.Scroll.X, fixed_.Y + view.Scroll.Y},
                                                       {moving_.X + view.Scroll.X, moving_.Y + view.Scroll.Y});
        SETDRAWINGOBJECTSTRUCTURE(0, object_, &held);
        const bool changes = after.X1 != before_.X1 || after.Y1 != before_.Y1 || after.X2 != before_.X2 ||
                             after.Y2 != before_.Y2;
        return {true, changes, kUndoNone};
    }

    void Follow(QPoint client) override {
        const PaneView view = ViewOf(app_, pane_);
        RUNGCORE_POINT p{client.x(), client.y()};
        // A handle that holds X asks for no scrolling along X, and one that holds Y for none along
        // Y.
        const RUNGCORE_POINT steps = EdgeScrollSteps(view, p, constraint_ != 1, constraint_ != 2);
        const int32_t stepX = steps.X, stepY = steps.Y;
        const bool control = ControlHeld();
        if (snapping_ || control) {
            // Taking off the scroll's remainder keeps the point on the diagram's grid. With a step
            // of 10 and a scroll of 25, a snapped 60 becomes 55, which is 80 in the diagram.
            p.X = GETSNAPGRIDVALUE(pane_, 0, view.TotalX - view.Margin, step_.X, p.X, offsetX_) -
                  Remainder(view.Scroll.X, step_.X);
            p.Y = GETSNAPGRIDVALUE(pane_, 0, view.TotalY - view.Margin, step_.Y, p.Y, 0) -
                  Remainder(view.Scroll.Y, step_.Y);
        }
        // An edge handle moves one side only.
        if (handle_ == 5 || handle_ == 7) p.X = start_.X;
        if (handle_ == 6 || handle_ == 8) p.Y = start_.Y;
        // Proportional types keep their proportions whatever keys are held. Others do so with
        // Shift, but not while Control is down, and lines never do.
        if (ISDRAWINGOBJECTAPROPORTIONALTYPE(type_) != 0 || (ShiftHeld() && !control && type_ != kLineType))
            MAKEXYSPROPORTIONAL(&fixed_, &p);
        if (stepX != 0 || stepY != 0) {
            if (drawn_) drawOutline();
            ScrollPaneBy(app_, pane_, stepX, stepY);
            // These are client points, so they move against the scroll to stay on the same spot of
            // the diagram: 200 becomes 185 after a scroll of 15. The moving point follows the
            // pointer and is not shifted.
            fixed_.X -= stepX, fixed_.Y -= stepY;
            start_.X -= stepX, start_.Y -= stepY;
        } else if (drawn_ && p.X == moving_.X && p.Y == moving_.Y) {
            return;
        } else if (drawn_) {
            drawOutline();
        }
        moving_ = p;
        drawOutline();
    }

    void Redrawn() override {
        if (!drawn_) return;
        drawn_ = false;
        drawOutline();
    }

    void GivenUp() override {
        if (drawn_) drawOutline();
        if (zoom_) {
            zoom_->SetMagnifyEnabled(false);
            zoom_->SetFirstPointPicked(0);
            zoom_->SetSecondPointPicked(0);
        }
        // Giving up brings back the status from before the press, whereas a release without
        // movement leaves the object selected alone.
        putBack(status_);
    }

    void End(QPoint) override {
        if (drawn_) drawOutline();
        const PaneView view = ViewOf(app_, pane_);
        RUNGCORE_POINT first{fixed_.X + view.Scroll.X, fixed_.Y + view.Scroll.Y};
        RUNGCORE_POINT second = followed_ ? RUNGCORE_POINT{moving_.X + view.Scroll.X, moving_.Y + view.Scroll.Y}
                                          : RUNGCORE_POINT{start_.X + view.Scroll.X, start_.Y + view.Scroll.Y};
        bool picked = false;
        if (zoom_) {
            // The release has to be taken before the zoom window is switched off and its pick is
            // read, as it may itself be that pick.
            TakeZoomRelease(*zoom_);  // a release over the view is its pick
            zoom_->SetMagnifyEnabled(false);
            picked = zoom_->SecondPointPicked() != 0;
        }
        if (picked) {
            RUNGCORE_POINT reference = ReferencePoint(2, {zoom_->SecondX, zoom_->SecondY});
            // A held coordinate is taken from the zoom window as it stands, so the conversion
            // cannot shift the side that must stay.
            if (zoom_->Constraint() == 1) reference.X = zoom_->SecondX;
            if (zoom_->Constraint() == 2) reference.Y = zoom_->SecondY;
            zoom_->SecondX = reference.X, zoom_->SecondY = reference.Y;
            first = {zoom_->FirstX, zoom_->FirstY};
            second = reference;
        }
        if (!followed_ && !picked) {
            // Never moved: the object stays as it was, its anchors too.
            if (zoom_) zoom_->SetFirstPointPicked(0);
            putBack(kObjectSelectedAlone);
            return;
        }
        if (!picked) {
            const SYMBOLDRAWEDIT after = placeWhereDropped(first, second);
            // Each corner gets its own distance. If (100, 100)-(200, 150) becomes (100, 100)-(240,
            // 170), the offsets are 0, 0, 40 and 20.
            OFFSETHIGHLIGHTEDDRAWINGOBJECTSGRIDREFERENCEVALUES(after.X1 - before_.X1, after.Y1 - before_.Y1,
                                                               after.X2 - before_.X2, after.Y2 - before_.Y2);
            SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2);
        } else {
            // Picked points are already in the 100 % reference, so they go straight into the
            // record without passing through the pane.
            setCorners(first, second);
        }
        // Both branches leave the record at 100 %, which this call needs. It must run before the
        // record is laid out for the pane below, or the anchors would be taken from pane pixels.
        SETHIGHLIGHTEDDRAWINGOBJECTGRIDREFERENCEVALUES(2);
        if (zoom_) zoom_->SetFirstPointPicked(0), zoom_->SetSecondPointPicked(0);
        SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(pane_, object_);
        // A handle let go where it was changed nothing: no mark, Undo kept.
        edit_.End(kUndoNone);
        app_.Redraw();
    }

private:
    // The object as it was, of that status.
    void putBack(int32_t status) {
        SETDRAWINGOBJECTSTATUS(0, object_, status);
        SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(pane_, object_);
        edit_.End(kUndoNone);
        app_.Redraw();
    }

    // Only the corners change; everything else of the object stays.
    void setCorners(RUNGCORE_POINT first, RUNGCORE_POINT second) const {
        SYMBOLDRAWEDIT o = ObjectRecord(object_);
        o.Status = kObjectSelectedAlone;
        o.X1 = first.X, o.Y1 = first.Y, o.X2 = second.X, o.Y2 = second.Y;
        // The first point is the fixed corner, which for handle 1 is the old (X2, Y2). Boxes are
        // therefore put in order again, while lines keep their ends as given.
        if (type_ > kLineType) SETBOXXYORDER(&o.X1, &o.Y1, &o.X2, &o.Y2, nullptr, nullptr);
        SETDRAWINGOBJECTSTRUCTURE(0, object_, &o);
    }

    // The corners set where the pane's points (diagram pixels) put them:
    // the object's record in the 100 % reference, its anchors left as they
    // were.
    SYMBOLDRAWEDIT placeWhereDropped(RUNGCORE_POINT first, RUNGCORE_POINT second) const {
        setCorners(first, second);
        SETDRAWINGOBJECTGRIDREFERENCEVALUESBYOBJECTNUM(pane_, pane_, object_);
        SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2, object_);
        const SYMBOLDRAWEDIT after = ObjectRecord(object_);
        // Only the record keeps the trial place. With the old anchors back, Outlook can try a drop
        // repeatedly and End can apply the distances to unshifted anchors.
        SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(object_, &reference_);
        return after;
    }

    // Inverting: drawn twice it is gone.
    void drawOutline() {
        const int32_t pen = type_ == kTextBoxType || type_ == kPageCountType ? 0 : ObjectRecord(object_).LineStyle;
        DrawInverted(app_, pane_, [&](const PaneView& view) {
            RUNGCORE_POINT end = moving_;
            DRAWRUBBERBAND(view.Dc, type_, pen, 1, &fixed_, &end, view.Zoom);
        });
        drawn_ = !drawn_;
        // From here on moving_ holds a real point; Outlook and End test this flag before they
        // treat it as a place to drop.
        followed_ = true;
    }

    EditUnderWay edit_;  // from the press: the object is held out of the drawing meanwhile
    int32_t object_, handle_;
    bool snap_;
    int32_t type_ = 0;
    int32_t status_ = 0;  // before the press
    DRAWINGOBJECTGRIDREFERENCE reference_{};
    SYMBOLDRAWEDIT before_{};
    // Client pixels, valid only for the present scroll offset. The last one stays at zero until
    // the first Follow.
    RUNGCORE_POINT fixed_{}, start_{}, moving_{};
    int32_t constraint_ = 0;
    ZoomWindow* zoom_ = nullptr;
    bool snapping_ = false;
    RUNGCORE_POINT step_{1, 1};
    int32_t offsetX_ = 0;
    bool drawn_ = false, followed_ = false;
};

}  // namespace

void StartObjectResize(AppContext& app, int32_t pane, int32_t object, int32_t handle, bool snap, QPoint pressed) {
    if (pane < 0 || pane > 1 || handle < 1 || handle > 8 || object < 1 || object > GETUBDRAWINGOBJECTS(0)) return;
    auto* gesture = new ResizeGesture(app, pane, object, handle, snap);
    const QPoint start = gesture->handlePoint();
    QPoint placed = pressed;
    if (app.window()) {
        // The pointer goes onto the handle being moved, where the window
        // system lets the program move it.
        QWidget* window = app.window()->diagramWindow(pane);
        const QPoint now = window->mapFromGlobal(QCursor::pos());
        // A side handle takes only one coordinate from its own point, so the pointer may sit
        // anywhere along the side. Handle 5 keeps the pointer's X and takes the handle's Y.
        placed = QPoint(handle == 5 || handle == 7 ? now.x() : start.x(), handle == 6 || handle == 8 ? now.y() : start.y());
        QCursor::setPos(window->mapToGlobal(placed));
    }
    gesture->Start(start, pressed, placed);
}

}  // namespace qv::app
