/*
 * Moves or resizes the drawing selection by one step at a time. Both entry points find the object
 * that stands for the selection, work out the change of each corner, and refuse the whole step if
 * the result breaks a limit. An accepted change goes through applyToSelection, which shifts the
 * anchors of all highlighted objects and takes no undo snapshot.
 */
#include "app/editing/drawing/object_steps.h"

#include <array>

#include "app/core/context/app_context.h"
#include "app/editing/cells/drawing_object_selection.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/drawing/pane_gesture.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int32_t kLineType = 2;

struct Corners {
    int32_t X1, Y1, X2, Y2;
};

// The object that stands for the selection (alone or the group
// container), its corners in the last used window; 0 when none or while
// cells are highlighted.
int32_t selectionObject(AppContext& app, Corners& corners) {
    if (app.editing.CurrentHighlightArea[0].Flag != 0) return 0;
    const int32_t object = FindObjectWithStatus(kObjectSelectedAlone | kObjectGroupContainer);
    if (object == 0) return 0;
    // The record is laid out for the last used window first, so that its corners are in the same
    // pixels as the margins withinMargins tests.
    SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(GETLASTWINDOWUSEDINDEX(), object);
    SYMBOLDRAWEDIT o{};
    GETDRAWINGOBJECTSTRUCTURE(0, object, &o);
    corners = {o.X1, o.Y1, o.X2, o.Y2};
    return object;
}

bool withinMargins(const Corners& c) {
    const int32_t window = GETLASTWINDOWUSEDINDEX();
    const int32_t margin = GETDISPLAYOVERLAPSIZE(window);
    const int32_t maxX = GETDISPLAYTOTALSIZEX(window) - margin, maxY = GETDISPLAYTOTALSIZEY(window) - margin;
    for (int32_t x : {c.X1, c.X2})
        if (x < margin || x > maxX) return false;
    for (int32_t y : {c.Y1, c.Y2})
        if (y < margin || y > maxY) return false;
    return true;
}

// The selection's anchors shifted, re-anchored in the reference window, and
// shown again: a step by a key is an edit without an undo step.
void applyToSelection(AppContext& app, const Corners& d) {
    RunEdit(app, kUndoNone, [&] {
        OFFSETHIGHLIGHTEDDRAWINGOBJECTSGRIDREFERENCEVALUES(d.X1, d.Y1, d.X2, d.Y2);
        SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2);
        SETHIGHLIGHTEDDRAWINGOBJECTGRIDREFERENCEVALUES(2);
        SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(GETLASTWINDOWUSEDINDEX());
    });
    app.Redraw();
}

// A row holds the factors for X1, Y1, X2 and Y2. Code 2 on an ordinary box is {0, 0, 0, 1}, so a
// step of 5 moves Y2 by 5. Codes 5 to 8 undo 1 to 4, except for lines, where neighbours such as 1
// and 2 undo each other.
Corners resizeDeltas(int32_t type, int32_t code, int32_t sx, int32_t sy) {
    static constexpr std::array<std::array<int32_t, 4>, 8> kProportional = {{
        {-1, -1, 0, 0}, {0, -1, 1, 0}, {0, 0, 1, 1}, {-1, 0, 0, 1},
        {1, 1, 0, 0}, {0, 1, -1, 0}, {0, 0, -1, -1}, {1, 0, 0, -1}}};
    static constexpr std::array<std::array<int32_t, 4>, 8> kLine = {{
        {0, -1, 0, 0}, {0, 1, 0, 0}, {-1, 0, 0, 0}, {1, 0, 0, 0},
        {0, 0, 0, 1}, {0, 0, 0, -1}, {0, 0, 1, 0}, {0, 0, -1, 0}}};
    static constexpr std::array<std::array<int32_t, 4>, 8> kOther = {{
        {0, -1, 0, 0}, {0, 0, 0, 1}, {-1, 0, 0, 0}, {0, 0, 1, 0},
        {0, 1, 0, 0}, {0, 0, 0, -1}, {1, 0, 0, 0}, {0, 0, -1, 0}}};
    const auto& table = ISDRAWINGOBJECTAPROPORTIONALTYPE(type) != 0 ? kProportional
                        : type == kLineType                          ? kLine
                                                                     : kOther;
    // The code must already be 1 to 8, as there is no range check here; the caller makes it.
    const auto& row = table[static_cast<size_t>(code - 1)];
    return {row[0] * sx, row[1] * sy, row[2] * sx, row[3] * sy};
}

}  // namespace

RUNGCORE_POINT GetNudgeStep(int32_t pane, bool cellPitch, bool snap) {
    if (cellPitch) return CellPitch(pane);
    if (snap) {
        const float zoom = GETSCREENZOOMVALUE(pane);
        return {GETSNAPGRIDVALUEX(zoom), GETSNAPGRIDVALUEY(zoom)};
    }
    return {1, 1};
}

bool NudgeDrawingObjects(AppContext& app, int32_t direction) {
    Corners c{};
    if (direction < 1 || direction > 4 || selectionObject(app, c) == 0) return false;
    const RUNGCORE_POINT step = GetNudgeStep(0, ControlHeld(), GETSNAPGRIDENABLED() != 0);
    const int32_t dx = direction == 3 ? -step.X : direction == 4 ? step.X : 0;
    const int32_t dy = direction == 1 ? -step.Y : direction == 2 ? step.Y : 0;
    // A step that would cross a margin is refused and not shortened, so the object may stop a
    // little before the edge.
    if (!withinMargins({c.X1 + dx, c.Y1 + dy, c.X2 + dx, c.Y2 + dy})) return false;
    applyToSelection(app, {dx, dy, dx, dy});
    return true;
}

bool ResizeDrawingObjectsWithKeys(AppContext& app, int32_t code) {
    Corners c{};
    if (code < 1 || code > 8) return false;
    const int32_t object = selectionObject(app, c);
    if (object == 0) return false;
    const RUNGCORE_POINT step = GetNudgeStep(0, ControlHeld(), GETSNAPGRIDENABLED() != 0);
    const int32_t type = GETDRAWINGOBJECTTYPE(0, object);
    Corners d = resizeDeltas(type, code, step.X, step.Y);
    Corners n{c.X1 + d.X1, c.Y1 + d.Y1, c.X2 + d.X2, c.Y2 + d.Y2};
    // A box may not lose its width or height: one 8 wide is not shrunk by a step of 8. A line may
    // be level or upright, so it is exempt.
    if (type != kLineType && (n.X2 - n.X1 == 0 || n.Y2 - n.Y1 == 0)) return false;
    if (!withinMargins(n)) return false;
    if (ISDRAWINGOBJECTAPROPORTIONALTYPE(type) != 0) {
        RUNGCORE_POINT a{n.X1, n.Y1}, b{n.X2, n.Y2};
        MAKEXYSPROPORTIONAL(&a, &b);
        // The proportional corners replace the table's result, so the changes are measured again
        // from the corners before the step.
        d = {a.X - c.X1, a.Y - c.Y1, b.X - c.X2, b.Y - c.Y2};
    }
    applyToSelection(app, d);
    return true;
}

}  // namespace qv::app
