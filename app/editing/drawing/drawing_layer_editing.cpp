/*
 * Turns presses and commands on the drawing layer into calls of the engine and of the drag, resize
 * and creation gestures. PlaceDrawingObject sorts a press by button and hot spot and hands it to
 * one gesture, which then runs by itself. The other commands change the selection, the drawing
 * order or the grouping at once and then redraw. InstallDrawingLayerEditing has to run first for
 * the shell to reach these through its hooks; the options window calls some of them directly.
 */
#include "app/editing/drawing/drawing_layer_editing.h"

#include "app/core/context/app_context.h"
#include "app/editing/cells/block_drag.h"
#include "app/editing/cells/drawing_object_selection.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/drawing/drawing_options_updates.h"
#include "app/editing/drawing/object_creation.h"
#include "app/editing/drawing/object_drag.h"
#include "app/editing/drawing/object_resize.h"
#include "app/editing/drawing/object_steps.h"
#include "app/editing/drawing/pane_gesture.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int32_t kLeft = 1, kRight = 2;
constexpr int32_t kMoveSpot = 9;
constexpr int32_t kTextBoxType = 10;

// An object outside a group has a group number of 0 or less. Of a group only the first member
// passes, so stepping through the objects stops at a group once.
bool isFirstOrLoose(int32_t object) {
    SYMBOLDRAWEDIT o{};
    GETDRAWINGOBJECTSTRUCTURE(0, object, &o);
    return o.Group <= 0 || ISOBJECTFIRSTINGROUP(object) != 0;
}

// An order command: an edit without an undo step, judged by what the file
// keeps (nothing selected, or the selection at that end already, is no
// change).
void reorder(AppContext& app, void (*move)()) {
    RunEdit(app, kUndoNone, move);
    // Redrawn whether or not the order changed.
    app.Redraw();
}

}  // namespace

void PlaceDrawingObject(AppContext& app, int32_t pane, int32_t hotSpot, QPoint point, int32_t button, int32_t handle) {
    // Objects can be worked on only while the drawing layer is displayed; button 0 means that
    // nothing is pressed.
    if (GETGLBDISPLAYDRAWINGLAYER() == 0 || pane < 0 || pane > 1 || button == 0) return;
    // The polling tick comes again while the button is held, and without this it would start a
    // second gesture over the running one.
    if (PaneGesture::Running()) return;
    const bool snap = GETSNAPGRIDENABLED() != 0;
    if (button == kRight) {
        // The right button acts on a selection only, be it one object or a group's container.
        if (FindObjectWithStatus(kObjectSelectedAlone | kObjectGroupContainer) != 0)
            CallHook(app.shellHooks.ShowDrawingOptions);
        return;
    }
    if (button != kLeft) return;
    if (hotSpot == kMoveSpot) {
        if (snap) SETSNAPGRIDVISIBLE(1);
        // A locked selection can't be dragged.
        if (GETDOHIGHLIGHTEDOBJECTSLOCKED() == 1) return;
        StartObjectDrag(app, pane, FindObjectWithStatus(kObjectSelectedAlone | kObjectGroupContainer), point, snap);
        return;
    }
    if (hotSpot >= 1 && hotSpot <= 8) {
        // Resizing asks for an object selected alone, so a group container is not found here. A
        // handle number above 0 wins over the hot spot: with handle 0 and hot spot 3, handle 3 is
        // used.
        StartObjectResize(app, pane, FindObjectWithStatus(kObjectSelectedAlone), handle > 0 ? handle : hotSpot, snap, point);
        return;
    }
    // A tool is at work on every tick: only the tick that hands the press on
    // starts the new object (also a press that came, after a release no tick
    // saw, before the next tick).
    if (hotSpot == 0 && app.editing.CurrentDrawingTool.Type > 0 && app.interaction.Poll.NewPress)
        StartObjectCreation(app, pane, point);
}

void SelectNextDrawingObject(AppContext& app, bool previous, bool visibleOnly, bool textBoxesOnly) {
    const int32_t count = GETUBDRAWINGOBJECTS(0);
    if (app.editing.CurrentHighlightArea[0].Flag != 0 || count < 2) return;
    // Objects count from 1, so 0 can stand for "none found". The lowest numbered selected or
    // highlighted object becomes the start.
    int32_t start = 0;
    for (int32_t n = 1; n <= count && start == 0; ++n) {
        const int32_t status = GETDRAWINGOBJECTSTATUS(0, n);
        if (status == kObjectSelectedAlone || status == kObjectHighlighted) start = n;
    }
    if (start == 0) return;
    const int32_t window = GETLASTWINDOWUSEDINDEX();
    // Steps wrap at both ends: of 5 objects, the next after 5 is 1 and the one before 1 is 5.
    const auto step = [&](int32_t n) { return previous ? (n <= 1 ? count : n - 1) : (n >= count ? 1 : n + 1); };
    int32_t candidate = step(start);
    // Comes to an end even when every other object is skipped: the candidate is then the start
    // again, which is simply selected anew.
    while (candidate != start) {
        const bool skip = (textBoxesOnly && GETDRAWINGOBJECTTYPE(0, candidate) != kTextBoxType) ||
                          (visibleOnly && ISDRAWINGOBJECTVISIBLE(window, candidate) == 0) ||
                          GETDRAWINGOBJECTSTATUS(0, candidate) == kObjectGroupContainer || !isFirstOrLoose(candidate);
        if (!skip) break;
        candidate = step(candidate);
    }
    // The old selection is cleared before the new one is made, or both would carry handles.
    DELETEDOGROUPCONTAINER();
    if (SYMBOLDRAWEDITARRAY* objects = GETDRAWINGOBJECTARRAYPTR(0))
        RESETALLRESIZEFLAGSTOOFF(objects, GETUBDRAWINGOBJECTS(0));
    // The count is read afresh, since the candidate was chosen before the group container was
    // dropped.
    if (candidate > GETUBDRAWINGOBJECTS(0)) return;
    SETDORESIZEHANDLES(window, candidate, 0, kLeft, 0);
    UpdateDrawingToolOptions(app, true);
    SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(window, candidate);
    SYMBOLDRAWEDIT o{};
    GETDRAWINGOBJECTSTRUCTURE(0, candidate, &o);
    int32_t layer = 0, otherLayer = 0;
    // The object's X1, Y1 corner decides which cell is scrolled to. The layer comes from the
    // column call; the rung call's is not used. Without a valid rung and column the view stays.
    const int32_t col = GETCOLUMNFROMX(window, o.X1, 0, &layer);
    const int32_t rung = GETRUNGFROMY(window, o.Y1, 0, &otherLayer);
    if (rung > 0 && col > 0) ScrollCellIntoView(app, window, rung, layer, col);
    app.Redraw();
}

void BringDrawingObjectsToFront(AppContext& app) { reorder(app, MOVEHIGHLIGHTEDDRAWINGOBJECTTOTOP); }

void SendDrawingObjectsToBack(AppContext& app) { reorder(app, MOVEHIGHLIGHTEDDRAWINGOBJECTTOBOTTOM); }

void GroupOrUngroup(AppContext& app) {
    const int32_t group = ISONLYONEGROUPHIGHLIGHTED();
    // Making a group takes at least two selected objects; dissolving one needs just its number.
    if (group <= 0 && TotalResizeFlagsSet() < 2) return;
    // An edit without an undo step.
    RunEdit(app, kUndoNone, [&] {
        if (group > 0)
            DELETEGROUPNUMBER(group);
        else
            SETGROUPNUMBERS(GETUNUSEDGROUPNUMBER());
    });
    UpdateDrawingToolOptions(app, true);
    app.Redraw();
}

void InstallDrawingLayerEditing(AppContext& app) {
    EditingHooks& hooks = app.editingHooks;
    // The hooks live in app and hold its address, so app must stay where it is as long as they may
    // be called.
    AppContext* a = &app;
    hooks.PlaceDrawingObject = [a](int32_t pane, int32_t hotSpot, QPoint point, int32_t button, int32_t handle) {
        PlaceDrawingObject(*a, pane, hotSpot, point, button, handle);
    };
    // Steps through this hook use neither filter; the options window calls the function itself
    // with its check boxes.
    hooks.SelectNextDrawingObject = [a](bool backwards) { SelectNextDrawingObject(*a, backwards, false, false); };
    hooks.NudgeDrawingObjects = [a](int32_t arrow) { NudgeDrawingObjects(*a, arrow); };
    hooks.BringDrawingObjectsToFront = [a] { BringDrawingObjectsToFront(*a); };
    hooks.SendDrawingObjectsToBack = [a] { SendDrawingObjectsToBack(*a); };
    hooks.GroupOrUngroup = [a] { GroupOrUngroup(*a); };
    hooks.UpdateDrawingToolOptions = [a](bool show) { UpdateDrawingToolOptions(*a, show); };
    hooks.KeepDrawingToolOptions = [a] { KeepDrawingToolOptions(*a); };
    hooks.ShowDrawingToolOptions = [a](bool visible) { ShowDrawingToolOptions(*a, visible); };
}

}  // namespace qv::app
