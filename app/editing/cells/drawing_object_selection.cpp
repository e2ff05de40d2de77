/*
 * Answers which drawing objects are selected, what lies under a pane point and how far an object
 * extends, all from the engine's object array, which is numbered from 1. An object holds one set
 * of coordinates for both panes, so code that reads them first has the engine recompute them for
 * the pane in question. Selection is kept in each object's status, which the searches here match
 * by bit mask or by exact value.
 */
#include "app/editing/cells/drawing_object_selection.h"

#include "app/core/context/app_context.h"
#include "app/editing/cells/cell_selection.h"
#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"

namespace qv::app {

namespace {

// The one-pixel picture the engine draws each object into to hit-test it.
class ProbePicture {
public:
    ProbePicture() : bitmap_(gfx::createBitmap(1, 1)), dc_(gfx::createDc()) { gfx::selectBitmap(dc_, bitmap_); }
    ~ProbePicture() {
        // The context goes before the bitmap, which would otherwise be deleted while still
        // selected into it.
        gfx::deleteObject(dc_);
        gfx::deleteObject(bitmap_);
    }
    // A copy would delete the same two handles a second time.
    ProbePicture(const ProbePicture&) = delete;
    ProbePicture& operator=(const ProbePicture&) = delete;
    int32_t dc() const { return dc_; }

private:
    int32_t bitmap_;
    int32_t dc_;
};

// Null when there is no array or the number lies outside 1 to the object count, so callers can
// pass on a search result of 0 unchecked.
SYMBOLDRAWEDIT_PACKED* objectAt(int32_t object) {
    SYMBOLDRAWEDITARRAY* objects = GETDRAWINGOBJECTARRAYPTR(0);
    return objects && object >= 1 && object <= GETUBDRAWINGOBJECTS(0) ? objects->at(object) : nullptr;
}

}  // namespace

int32_t FindObjectWithStatus(int32_t mask) {
    const SYMBOLDRAWEDITARRAY* objects = GETDRAWINGOBJECTARRAYPTR(0);
    const int32_t count = GETUBDRAWINGOBJECTS(0);
    if (!objects || count < 1) return 0;
    return FINDOBJECTWITHSTATUS(objects, count, 1, mask, 0);
}

int32_t TotalResizeFlagsSet() { return GETTOTALDORESIZEFLAGSSET(); }

std::vector<int32_t> SelectedDrawingObjects() {
    std::vector<int32_t> selected;
    for (int32_t n = 1; n <= GETUBDRAWINGOBJECTS(0); ++n) {
        const int32_t status = GETDRAWINGOBJECTSTATUS(0, n);
        // The status is compared whole, not by bit: 1, 2, 4 and 8 pass, while 16 (text in edit) or
        // a combined value such as 3 does not.
        if (status == kObjectSelectedAlone || status == kObjectHighlighted || status == kObjectGroupContainer ||
            status == kObjectBeingDragged)
            selected.push_back(n);
    }
    return selected;
}

void DeleteSelectedDrawingObjects(AppContext& app) {
    SETSNAPGRIDVISIBLE(0);
    DELETEDOGROUPCONTAINER();
    // Counted after the group container is removed, so that losing the container alone does not
    // mark the diagram modified.
    const int32_t before = GETUBDRAWINGOBJECTS(0);
    DELETEHIGHLIGHTEDDRAWOBJECTSPROCEDURE(0);
    CallHook(app.editingHooks.UpdateDrawingToolOptions, false);
    CallHook(app.shellHooks.SetCrosshairPointers);
    // With nothing selected nothing went: the diagram is as it was.
    if (GETUBDRAWINGOBJECTS(0) != before) app.MarkDiagramModified();
}

bool DrawingLayerEditable() { return GETGLBDISPLAYDRAWINGLAYER() != 0 && GETGLBDISPLAYDRAWINGLAYERLOCK() == 0; }

int32_t DrawingObjectAt(AppContext& app, int32_t pane, QPoint pos) {
    if (pane < 0 || pane > 1 || GETUBDRAWINGOBJECTS(0) < 1) return 0;
    const ProbePicture probe;
    const RUNGCORE_POINT scroll = PaneScroll(app, pane);
    return GETDRAWINGOBJECTID(pane, probe.dc(), pos.x(), pos.y(), scroll.X, scroll.Y, GETSCREENZOOMVALUE(pane));
}

int32_t ResizeHandleAt(AppContext& app, int32_t pane, QPoint pos) {
    const int32_t object = FindObjectWithStatus(kObjectSelectedAlone | kObjectGroupContainer);
    if (object == 0 || pane < 0 || pane > 1) return -1;
    // Must come before the object is read: the handles are laid out from its corners, which may
    // still be those of the other pane.
    SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(pane, object);
    const SYMBOLDRAWEDIT_PACKED* packed = objectAt(object);
    if (!packed) return -1;
    SYMBOLDRAWEDIT o{};
    SHORTTOLONGSYMBOLDRAWEDIT(packed, &o);
    const bool container = o.Status == kObjectGroupContainer;
    // A group container takes its lock from the highlighted objects, and only an answer of 1
    // counts as locked; a single object uses bit 0 of its own flags.
    const int32_t locked = container ? (GETDOHIGHLIGHTEDOBJECTSLOCKED() == 1 ? 1 : 0) : (o.Flags & 1);
    RESIZEHANDLESET handles{};
    GETRESIZEHANDLEXYS(&handles, o.Type, o.X1, o.Y1, o.X2, o.Y2, 8, 8, container ? 1 : 0, locked);
    const RUNGCORE_POINT scroll = PaneScroll(app, pane);
    const RUNGCORE_POINT point{pos.x(), pos.y()};
    return GETRESIZEHANDLEHOTSPOT(&handles, &point, &o, 0, scroll.X, scroll.Y, 0);
}

QString DrawingObjectTypeName(AppContext& app, int32_t object) {
    // Takes a DrawingObjectAt result as it is, where a negative number means inside the object: -7
    // names object 7.
    const SYMBOLDRAWEDIT_PACKED* o = objectAt(object < 0 ? -object : object);
    const auto& names = app.shell.Global.DrawingObjectTypeNames;
    if (!o || o->Type < 1 || o->Type >= names.size()) return {};
    return QString::fromStdString(names[o->Type]).trimmed();
}

RUNGCORE_RECT DrawingObjectBox(int32_t pane, int32_t object) {
    SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(pane, object);
    const SYMBOLDRAWEDIT_PACKED* o = objectAt(object);
    if (!o) return {};
    RUNGCORE_RECT box{o->X1, o->Y1, o->X1, o->Y1};
    GETOBJECTBOUNDRIES(o, &box.Left, &box.Top, &box.Right, &box.Bottom);
    return box;
}

void ExtendHighlightOverSelectedObject(AppContext& app, int32_t pane) {
    const int32_t object = FindObjectWithStatus(kObjectSelectedAlone | kObjectGroupContainer);
    if (object == 0) return;
    // Both panes work on the one area at index 0; the pane number tells which of its frames grows.
    ExtendHighlightToObject(pane, app.editing.CurrentHighlightArea[0], DrawingObjectBox(pane, object));
}

void ExtendHighlightOverSelectedObjects(AppContext& app) {
    ExtendHighlightOverSelectedObject(app, 0);
    ExtendHighlightOverSelectedObject(app, 1);
}

}  // namespace qv::app
