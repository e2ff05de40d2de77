/*
 * Drags the drawing selection over a pane as an inverted outline and changes the file only on the
 * drop. The constructor holds the pressed object and notes its anchors, its old place and where
 * the pointer sits in it. Follow turns each pointer position into two corners, and End shifts the
 * anchors of the whole selection by the distance that one object covered. The corners kept during
 * the drag are client pixels, so the scroll offset is added before they go back to the engine. The
 * drawn_ flag must match what is on the screen, because drawing the outline again is also how it
 * is erased.
 */
#include "app/editing/drawing/object_drag.h"

#include "app/core/context/app_context.h"
#include "app/core/util/qb_colors.h"
#include "app/editing/cells/drawing_object_selection.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/drawing/object_steps.h"
#include "app/editing/drawing/pane_gesture.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int32_t kOutlineColour = 8;  // dark grey
constexpr int32_t kCornerSize = 70;
constexpr int32_t kMoveUndo = 11;

class DragGesture : public PaneGesture {
public:
    // Control is read once, at the press: pressing or releasing it later changes neither the step
    // nor the snapping of the drop.
    DragGesture(AppContext& app, int32_t pane, int32_t object, QPoint client, bool snap)
        : PaneGesture(app, pane), object_(object), snap_(snap), control_(ControlHeld()) {
        const HeldObject held = HoldObject(pane_, object_);
        reference_ = held.Reference;
        before_ = held.Before;
        const SYMBOLDRAWEDIT& o = held.OnPane;
        status_ = o.Status;
        type_ = o.Type;

        const PaneView view = ViewOf(app_, pane_);
        const RUNGCORE_POINT step = GetNudgeStep(pane_, control_, snap_);
        step_ = {step.X > 0 ? step.X : 1, step.Y > 0 ? step.Y : 1};
        const RUNGCORE_POINT pointer = snapped({client.x(), client.y()}, view);
        GETOBJECTOFSANDSIZEFROMPOINTER(&o, &pointer, &offsetX_, &width_, &offsetY_, &height_, 0);
        // The object keeps its place against the grid unless it goes to the
        // cell pitch.
        if (!control_) {
            // With a step of 10, no scroll and an edge 23 past the margin, 3 is added, so an
            // object that stood off the grid stays 3 off it while it is dragged.
            offsetX_ += view.Scroll.X + Remainder(o.X1 - view.Margin, step_.X) - Remainder(view.Scroll.X, step_.X);
            offsetY_ += view.Scroll.Y + Remainder(o.Y1 - view.Margin, step_.Y) - Remainder(view.Scroll.Y, step_.Y);
        }
        corner1_ = {o.X1, o.Y1};
        corner2_ = {o.X2, o.Y2};
        app_.Redraw();
    }

protected:
    void Follow(QPoint client) override {
        const PaneView view = ViewOf(app_, pane_);
        RUNGCORE_POINT p{client.x(), client.y()};
        const RUNGCORE_POINT steps = EdgeScrollSteps(view, p);
        const int32_t stepX = steps.X, stepY = steps.Y;
        p = snapped(p, view);
        RUNGCORE_POINT a = corner1_, b = corner2_;
        // The last four values are the margins in client pixels. With a total of 1000, a margin of
        // 20 and a scroll of 100, the X limits are -80 and 879.
        GETOBJECTSNEWPOSITION(&p, type_, &a, &b, offsetX_, width_, offsetY_, height_, view.Margin - view.Scroll.X,
                              view.Margin - view.Scroll.Y, view.TotalX - view.Margin - view.Scroll.X - 1,
                              view.TotalY - view.Margin - view.Scroll.Y - 1);
        if (stepX != 0 || stepY != 0) {
            // The outline is erased before the scroll, which would otherwise carry its inverted
            // pixels along where a second drawing could not remove them.
            if (drawn_) drawOutline();
            ScrollPaneBy(app_, pane_, stepX, stepY);
            corner1_ = a, corner2_ = b;
            drawOutline();
            return;
        }
        if (drawn_ && a.X == corner1_.X && a.Y == corner1_.Y && b.X == corner2_.X && b.Y == corner2_.Y) return;
        if (drawn_) drawOutline();
        corner1_ = a, corner2_ = b;
        drawOutline();
    }

    // A move of the selection's anchors: its drop changes the file.
    HeldDropOutlook Outlook() const override {
        if (!moved_) return {true, false, kMoveUndo};
        // A trial drop: placeWhereDropped overwrites the object's record and puts back only its
        // anchors, so the record is saved here and restored afterwards.
        const SYMBOLDRAWEDIT held = ObjectRecord(object_);
        const RUNGCORE_POINT d = placeWhereDropped();
        SETDRAWINGOBJECTSTRUCTURE(0, object_, &held);
        return {true, d.X != 0 || d.Y != 0, kMoveUndo};
    }

    void Redrawn() override {
        if (!drawn_) return;
        // The repaint has wiped the outline, so the flag is cleared first; the next call then
        // counts as drawing and not as erasing.
        drawn_ = false;
        drawOutline();
    }

    void GivenUp() override {
        if (drawn_) drawOutline();
        putBack();
    }

    void End(QPoint) override {
        if (drawn_) drawOutline();
        if (!moved_) {
            // Never followed: the object stays where it was.
            putBack();
            return;
        }
        const RUNGCORE_POINT d = placeWhereDropped();
        const int32_t dx = d.X, dy = d.Y;
        if (dx != 0 || dy != 0) {
            // The snapshot holds the places before the move.
            RunEdit(app_, kMoveUndo, [&] {
                // Both corners get the same distance, so nothing changes size. The order matters:
                // positions are laid out from the shifted anchors before new anchors are taken
                // from them.
                OFFSETHIGHLIGHTEDDRAWINGOBJECTSGRIDREFERENCEVALUES(dx, dy, dx, dy);
                SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2);
                SETHIGHLIGHTEDDRAWINGOBJECTGRIDREFERENCEVALUES(2);
                app_.MarkDiagramModified();
            });
        }
        SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(pane_);
        app_.Redraw();
    }

private:
    // The object where it was, as selected as before the press.
    void putBack() {
        SETDRAWINGOBJECTSTATUS(0, object_, status_);
        SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(pane_, object_);
        app_.Redraw();
    }

    // The object's record put where the outline stands (on the grid where
    // it snaps), its anchors left as they were: how far it moved in the
    // 100 % reference.
    RUNGCORE_POINT placeWhereDropped() const {
        const PaneView view = ViewOf(app_, pane_);
        RUNGCORE_POINT a{corner1_.X + view.Scroll.X, corner1_.Y + view.Scroll.Y};
        RUNGCORE_POINT b{corner2_.X + view.Scroll.X, corner2_.Y + view.Scroll.Y};
        if (!control_ && snap_) {
            snapAxis(a.X, b.X, view.TotalX - view.Margin, step_.X);
            snapAxis(a.Y, b.Y, view.TotalY - view.Margin, step_.Y);
        }
        // The order is the method: lay the object out on the pane, give it the new corners, derive
        // anchors from them, lay it out at 100 % and read it. An X1 that goes from 200 to 240
        // gives a distance of 40. The old anchors are then put back, so only End really moves
        // anything.
        SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(pane_, object_);
        ASSIGNNEWPOSITIONTOOBJECT(GETDRAWINGOBJECTARRAYPTR(0), GETUBDRAWINGOBJECTS(0), object_, status_, &a, &b);
        SETDRAWINGOBJECTGRIDREFERENCEVALUESBYOBJECTNUM(pane_, pane_, object_);
        SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2, object_);
        const SYMBOLDRAWEDIT after = ObjectRecord(object_);
        SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(object_, &reference_);
        return {after.X1 - before_.X1, after.Y1 - before_.Y1};
    }

    RUNGCORE_POINT snapped(RUNGCORE_POINT p, const PaneView& view) const {
        return {GETSNAPGRIDVALUE(pane_, -view.Scroll.X, view.TotalX - view.Margin, step_.X, p.X, 0),
                GETSNAPGRIDVALUE(pane_, -view.Scroll.Y, view.TotalY - view.Margin, step_.Y, p.Y, 0)};
    }

    // The smaller coordinate on the grid again, kept inside the far edge;
    // the other follows at the object's size.
    void snapAxis(int32_t& v1, int32_t& v2, int32_t far, int32_t step) const {
        const bool firstSmaller = v1 <= v2;
        const int32_t low = firstSmaller ? v1 : v2, size = firstSmaller ? v2 - v1 : v1 - v2;
        // If a low side of 37 with size 62 snaps to 40 and the far edge is 100, 102 is too far;
        // one step of 10 less gives 30, and the object spans 30 to 92.
        int32_t s = GETSNAPGRIDVALUE(pane_, 0, far, step, low, 0);
        if (s + size > far) s = GETSNAPGRIDVALUE(pane_, 0, far, step, s - step, 0);
        (firstSmaller ? v1 : v2) = s;
        (firstSmaller ? v2 : v1) = s + size;
    }

    // Inverting, shifted to stay on the grid: drawn twice it is gone.
    void drawOutline() {
        DrawInverted(app_, pane_, [&](const PaneView& view) {
            const int32_t sx = Remainder(view.Scroll.X, step_.X), sy = Remainder(view.Scroll.Y, step_.Y);
            const RUNGCORE_POINT a{corner1_.X - sx, corner1_.Y - sy}, b{corner2_.X - sx, corner2_.Y - sy};
            DRAWCURRENTOBJECT(view.Dc, type_, 0, 1, kCornerSize, QBColor(kOutlineColour), &a, &b, 1.0f);
        });
        drawn_ = !drawn_;
        // Stays set from the first outline on, also when the pointer returns to its start; End
        // then relies on the measured distance.
        moved_ = true;
    }

    int32_t object_;
    bool snap_, control_;
    DRAWINGOBJECTGRIDREFERENCE reference_{};
    SYMBOLDRAWEDIT before_{};
    int32_t status_ = 0, type_ = 0;
    RUNGCORE_POINT step_{1, 1};
    int32_t offsetX_ = 0, offsetY_ = 0, width_ = 0, height_ = 0;
    RUNGCORE_POINT corner1_{}, corner2_{};
    bool drawn_ = false, moved_ = false;
};

}  // namespace

void StartObjectDrag(AppContext& app, int32_t pane, int32_t object, QPoint client, bool snap) {
    if (object < 1 || object > GETUBDRAWINGOBJECTS(0)) return;
    auto* gesture = new DragGesture(app, pane, object, client, snap);
    gesture->Start(client, client);
}

}  // namespace qv::app
