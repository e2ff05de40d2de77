/*
 * Keeps the grid references of drawing objects, which tie both ends of an object to a cell and an
 * offset. A reference is either worked out anew from the object's window coordinates or shifted by
 * changing its offsets alone. The two functions for highlighted objects pick by the same rule,
 * which also takes in group containers.
 */
#include "engine/edit/drawing_objects.h"
#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/edit_drawing_objects.h"

using namespace rungcore::edit;
using rungcore::store::diagram;

namespace {

// k selects the end of the object: 0 for X1 and Y1, 1 for X2 and Y2.
void anchorPoint(int32_t window, int32_t x, int32_t y, DRAWINGOBJECTGRIDREFERENCE& ref, int k) {
    GETSYMBOLGRIDREFERENCEFROMPOINT(window, x, y, 0, 0, &ref.Rung[k], &ref.Layer[k], &ref.Col[k], &ref.XOffset[k],
                                    &ref.YOffset[k]);
}

// Offsets are int32 in files; an edit never wraps them.
int32_t added(int32_t a, int32_t b) {
    // Clamps at the int32 limits: 2147483647 plus 1 stays 2147483647.
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t{a} + b, INT32_MIN, INT32_MAX));
}

}  // namespace

RUNGCORE_API void SETDRAWINGOBJECTGRIDREFERENCEVALUESBYOBJECTNUM(int32_t window1, int32_t window2,
                                                                int32_t object) {
    const SYMBOLDRAWEDIT_PACKED* o = object >= 1 ? drawingLayer().at(object) : nullptr;
    DRAWINGOBJECTGRIDREFERENCE* ref = object >= 1 ? diagram().gridReferences.at(object) : nullptr;
    if (!o || !ref) return;
    // A window outside 0 to 2 leaves that end's reference as it was, so one end can be anchored
    // alone.
    if (window1 >= 0 && window1 <= 2) anchorPoint(window1, o->X1, o->Y1, *ref, 0);
    if (window2 >= 0 && window2 <= 2) anchorPoint(window2, o->X2, o->Y2, *ref, 1);
}

RUNGCORE_API void SETHIGHLIGHTEDDRAWINGOBJECTGRIDREFERENCEVALUES(int32_t window) {
    for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i) {
        const SYMBOLDRAWEDIT_PACKED& o = *drawingLayer().at(i);
        if (isHighlighted(o) || o.Status == kGroupContainer)
            SETDRAWINGOBJECTGRIDREFERENCEVALUESBYOBJECTNUM(window, window, i);
    }
}

RUNGCORE_API void OFFSETDRAWINGOBJECTGRIDREFERENCEVALUES(int32_t object, int32_t dx1, int32_t dy1, int32_t dx2,
                                                         int32_t dy2) {
    DRAWINGOBJECTGRIDREFERENCE* ref = object >= 1 ? diagram().gridReferences.at(object) : nullptr;
    if (!ref) return;
    // Rung, layer and column stay as they are, so an offset may grow past its cell until the
    // reference is worked out again.
    ref->XOffset[0] = added(ref->XOffset[0], dx1);
    ref->YOffset[0] = added(ref->YOffset[0], dy1);
    ref->XOffset[1] = added(ref->XOffset[1], dx2);
    ref->YOffset[1] = added(ref->YOffset[1], dy2);
}

RUNGCORE_API int32_t OFFSETHIGHLIGHTEDDRAWINGOBJECTSGRIDREFERENCEVALUES(int32_t dx1, int32_t dy1, int32_t dx2,
                                                                       int32_t dy2) {
    int32_t moved = 0;
    for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i) {
        const SYMBOLDRAWEDIT_PACKED& o = *drawingLayer().at(i);
        if (!isHighlighted(o) && o.Status != kGroupContainer) continue;
        OFFSETDRAWINGOBJECTGRIDREFERENCEVALUES(i, dx1, dy1, dx2, dy2);
        // Counts the objects picked, including one that has no reference to shift.
        ++moved;
    }
    return moved;
}
