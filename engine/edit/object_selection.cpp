/*
 * Keeps the selection of drawing objects and the group numbers that tie objects and grid cells
 * together. The selection lives in the objects' Status: a lone member is kSelectedAlone, while
 * several are kHighlighted and get one extra object round them, the container, added to the same
 * drawing layer. A click takes the container away first, then changes statuses, then builds it
 * again from what is highlighted. Group numbers stand in both objects and cells, so setting,
 * deleting or choosing one has to pass over both.
 */
#include <climits>
#include <vector>

#include "engine/edit/drawing_objects.h"
#include "engine/edit/grid.h"
#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/edit_drawing_objects.h"
#include "engine/rungcore/edit_grid.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/rungcore/store_window.h"

using namespace rungcore::edit;
using rungcore::store::windows;

namespace {

// Cells and objects share one number space; the cells' field is 16 bits.
constexpr int32_t kLastGroupNumber = 32767;
constexpr int32_t kContainerColourSlot = 21;

// Covers both layers of each grid position, rungs and columns counted from 1. Positions for which
// gridCell gives null are left out, so the callback may use its reference unchecked.
template <class Fn>
void forEachCell(Fn fn) {
    for (int32_t r = 1; r <= maxRungs(); ++r)
        for (int32_t c = 1; c <= maxCols(); ++c)
            for (int32_t l = 0; l <= 1; ++l)
                if (LADINDEX_PACKED* cell = gridCell(r, l, c)) fn(*cell);
}

int32_t selectedCount() { return GETTOTALDORESIZEFLAGSSET(); }

void rebuildContainer(int32_t window) { CREATEDOGROUPCONTAINER(window); }

// The selection's single member becomes the one with handles.
void promoteLoneMember() {
    // The loop does not stop at the first match, so callers must have checked that exactly one
    // member is left.
    for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i)
        if (isHighlighted(*drawingLayer().at(i))) drawingLayer().at(i)->Status = kSelectedAlone;
}

// The total includes members that were highlighted already. The container carries Group -1, so a
// positive group number does not match it.
int32_t highlightGroup(SYMBOLDRAWEDITARRAY& objects, int32_t group) {
    int32_t total = 0;
    for (int32_t i = 1; i <= objects.upperBound(); ++i)
        if (objects.at(i)->Group == group) {
            objects.at(i)->Status = kHighlighted;
            ++total;
        }
    return total;
}

}  // namespace

// Applies one click to the selection. The size of hit is the object number; its sign matters only
// for opening a text box. The result is -1 when a miss or a removal leaves nothing selected,
// otherwise 0.
RUNGCORE_API int32_t SETDORESIZEHANDLES(int32_t window, int32_t hit, int32_t add, int32_t button,
                                        int32_t lockState) {
    // Each later path that builds a container relies on this having run, since the delete takes
    // away one container at most and a second would pile up.
    DELETEDOGROUPCONTAINER();
    const int32_t n = hit < 0 ? -hit : hit;
    SYMBOLDRAWEDIT_PACKED* target = drawingLayer().at(n);
    if (n < 1 || !target) return selectedCount() > 0 ? 0 : -1;
    const int32_t selected = selectedCount();
    if (selected > 0 && add) {
        if (isHighlighted(*target)) {
            // A grouped object leaves the selection together with its whole group.
            if (target->Group > 0) RESETHIGHLIGHTGROUPEDOBJECTS(target->Group);
            else target->Status = 0;
            const int32_t left = selectedCount();
            if (left == 0) return -1;
            if (left == 1) promoteLoneMember();
            else rebuildContainer(window);
            return 0;
        }
        if (target->Status != 0) return 0;
        // Locked and unlocked objects are not mixed: a target whose lock differs from lockState is
        // refused. The container removed above is put back; with a lone kSelectedAlone member the
        // rebuild finds nothing kHighlighted and adds none.
        if (isLocked(*target) != (lockState != 0)) {
            rebuildContainer(window);
            return 0;
        }
        // The lone member must become kHighlighted before the rebuild, because the container
        // measures only that status and would leave it out.
        if (selected == 1)
            for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i)
                if (drawingLayer().at(i)->Status == kSelectedAlone) drawingLayer().at(i)->Status = kHighlighted;
        if (target->Group > 0) HIGHLIGHTGROUPEDOBJECTS(target->Group);
        else target->Status = kHighlighted;
        rebuildContainer(window);
        return 0;
    }
    // Without add the click replaces the selection, so the old one is cleared before the target is
    // marked.
    if (selected > 0) RESETALLRESIZEFLAGSTOOFF(&drawingLayer(), drawingLayer().upperBound());
    if (target->Group > 0) {
        HIGHLIGHTGROUPEDOBJECTS(target->Group);
        rebuildContainer(window);
        return 0;
    }
    // Grouped objects have returned by now, so only an ungrouped Type 10 object can enter editing.
    // A locked one keeps its status.
    if (target->Type == 10 && hit < 0 && button == 1 && !add) {
        if (!isLocked(*target)) target->Status = kTextInEdit;
        return 0;
    }
    target->Status = kSelectedAlone;
    return 0;
}

// Adds the objects caught by the band to those already highlighted and returns how many it took. A
// mode other than 1 changes nothing and gives 0.
RUNGCORE_API int32_t SETOBJECTSINRUBBERBAND(SYMBOLDRAWEDITARRAY* objects, RUNGCORE_POINT* corner1,
                                            RUNGCORE_POINT* corner2, int32_t mode, int32_t skipLocked) {
    if (!objects) return 0;
    int32_t count = 0, loneObject = 0;
    bool fromGroup = false;
    for (int32_t i = 1; i <= objects->upperBound(); ++i) {
        SYMBOLDRAWEDIT_PACKED& o = *objects->at(i);
        if (skipLocked && isLocked(o)) continue;
        const int32_t code = ISOBJECTINRUBBERBAND(&o, corner1, corner2);
        // Passing over highlighted objects also keeps a group from being counted twice: if objects
        // 2 and 5 share a group, reaching 2 highlights both and adds 2, and 5 is then skipped.
        if (mode != 1 || code == 0 || o.Status == kHighlighted) continue;
        if (o.Group == 0) {
            o.Status = kHighlighted;
            ++count;
            loneObject = i;
        } else {
            // A group is taken whole, even where some of its members lie outside the band.
            count += highlightGroup(*objects, o.Group);
            fromGroup = true;
        }
    }
    // A single ungrouped catch gets handles; a group with one member stays kHighlighted.
    if (count == 1 && !fromGroup && loneObject) objects->at(loneObject)->Status = kSelectedAlone;
    return count;
}

RUNGCORE_API int32_t SETOBJECTSINRUBBERBANDPROCEDURE(int32_t set, RUNGCORE_POINT* corner1,
                                                     RUNGCORE_POINT* corner2, int32_t mode, int32_t skipLocked) {
    if (set == 0) {
        SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(GETLASTWINDOWUSEDINDEX());
        return SETOBJECTSINRUBBERBAND(&drawingLayer(), corner1, corner2, mode, skipLocked);
    }
    // Locked objects are caught in this set whatever skipLocked says, as 0 is passed on.
    if (set == 1)
        return SETOBJECTSINRUBBERBAND(&rungcore::store::diagram().drawingObjects[1], corner1, corner2, mode, 0);
    return 0;
}

// Returns the number of kHighlighted objects, also when the array could not grow and no container
// was added. With no such object nothing is appended.
RUNGCORE_API int32_t CREATEDOGROUPCONTAINER(int32_t window) {
    auto& objects = drawingLayer();
    int32_t members = 0;
    // The box starts inside out so that the first member sets all four sides. Both ends are
    // compared because a line may run either way: X1 = 40 and X2 = 10 give Left 10 and Right 40.
    RUNGCORE_RECT box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
    for (int32_t i = 1; i <= objects.upperBound(); ++i) {
        if (objects.at(i)->Status != kHighlighted) continue;
        const SYMBOLDRAWEDIT_PACKED& o = *objects.at(i);
        box.Left = std::min<int32_t>({box.Left, o.X1, o.X2});
        box.Top = std::min<int32_t>({box.Top, o.Y1, o.Y2});
        box.Right = std::max<int32_t>({box.Right, o.X1, o.X2});
        box.Bottom = std::max<int32_t>({box.Bottom, o.Y1, o.Y2});
        ++members;
    }
    if (members == 0) return 0;
    const int32_t index = INCREASEDRAWINGOBJECTARRAY(&objects, 3);
    if (index == 0) return members;
    SYMBOLDRAWEDIT_PACKED container{};
    container.Type = 3;
    container.Status = kGroupContainer;
    // Real groups count from 1, so -1 keeps the container out of group searches and of the used
    // numbers.
    container.Group = -1;
    container.X1 = static_cast<int16_t>(box.Left), container.Y1 = static_cast<int16_t>(box.Top);
    container.X2 = static_cast<int16_t>(box.Right), container.Y2 = static_cast<int16_t>(box.Bottom);
    container.ForeColor = windows().schemes[0].Slot[kContainerColourSlot];
    *objects.at(index) = container;
    SETDRAWINGOBJECTGRIDREFERENCEVALUESBYOBJECTNUM(window, window, index);
    return members;
}

// Searches from the end, where the container is appended, and stops after one removal.
RUNGCORE_API void DELETEDOGROUPCONTAINER(void) {
    auto& objects = drawingLayer();
    for (int32_t i = objects.upperBound(); i >= 1; --i)
        if (objects.at(i)->Status == kGroupContainer) {
            removeObject(objects, i);
            return;
        }
}

RUNGCORE_API int32_t HIGHLIGHTGROUPEDOBJECTS(int32_t group) { return highlightGroup(drawingLayer(), group); }

// Clears any status the members had. Group 0 would match the ungrouped objects, so the click code
// checks for a positive number first.
RUNGCORE_API void RESETHIGHLIGHTGROUPEDOBJECTS(int32_t group) {
    for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i)
        if (drawingLayer().at(i)->Group == group) drawingLayer().at(i)->Status = 0;
}

// Returns the number shared by all highlighted objects and cells. Members 4, 4 and 4 give 4; one
// more with 0 or 7 makes the result 0, as does an empty selection.
RUNGCORE_API int32_t ISONLYONEGROUPHIGHLIGHTED(void) {
    int32_t group = 0;
    bool any = false, same = true;
    auto see = [&](int32_t g) {
        if (!any) group = g;
        else same = same && g == group;
        any = true;
    };
    for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i)
        if (isHighlighted(*drawingLayer().at(i))) see(drawingLayer().at(i)->Group);
    forEachCell([&](const LADINDEX_PACKED& cell) {
        if (cell.Highlight == 1) see(cell.GroupNumber);
    });
    return any && same && group != 0 ? group : 0;
}

// Gives the lowest free number, so 1, 2 and 4 in use give 3. The result is 0 when the whole range
// is taken.
RUNGCORE_API int32_t GETUNUSEDGROUPNUMBER(void) {
    std::vector<bool> used(kLastGroupNumber + 1, false);
    auto mark = [&](int32_t g) {
        // The range test keeps 0 and the container's -1 from being used as an index.
        if (g >= 1 && g <= kLastGroupNumber) used[static_cast<size_t>(g)] = true;
    };
    for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i) mark(drawingLayer().at(i)->Group);
    forEachCell([&](const LADINDEX_PACKED& cell) { mark(cell.GroupNumber); });
    for (int32_t g = 1; g <= kLastGroupNumber; ++g)
        if (!used[static_cast<size_t>(g)]) return g;
    return 0;
}

RUNGCORE_API void SETGROUPNUMBERS(int32_t group) {
    // Zero is accepted and ungroups the highlighted members; the upper limit keeps the 16-bit
    // casts exact.
    if (group < 0 || group > kLastGroupNumber) return;
    for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i)
        if (isHighlighted(*drawingLayer().at(i))) drawingLayer().at(i)->Group = static_cast<int16_t>(group);
    forEachCell([&](LADINDEX_PACKED& cell) {
        if (cell.Highlight != 0) cell.GroupNumber = static_cast<int16_t>(group);
    });
    CREATECELLGROUPNUMBERARRAY();
}

// Dissolves the group for all its members, highlighted or not, and leaves their selection as it
// was.
RUNGCORE_API void DELETEGROUPNUMBER(int32_t group) {
    for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i)
        if (drawingLayer().at(i)->Group == group) drawingLayer().at(i)->Group = 0;
    forEachCell([&](LADINDEX_PACKED& cell) {
        if (cell.GroupNumber == group) cell.GroupNumber = 0;
    });
    CREATECELLGROUPNUMBERARRAY();
}

// Only drawing objects are asked, so a group made up of cells alone gives 0.
RUNGCORE_API int32_t ISAVALIDDRAWINGOBJECTGROUPNUMBER(int32_t group) {
    for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i)
        if (drawingLayer().at(i)->Group == group) return 1;
    return 0;
}

// Returns the object's own number when no lower one shares its group, 0 when one does, and -1 for
// a missing or ungrouped object. With 2, 5 and 9 in a group, 2 gives 2 and 5 gives 0.
RUNGCORE_API int32_t ISOBJECTFIRSTINGROUP(int32_t object) {
    const SYMBOLDRAWEDIT_PACKED* o = object >= 1 ? drawingLayer().at(object) : nullptr;
    if (!o || o->Group == 0) return -1;
    for (int32_t i = 1; i < object; ++i)
        if (drawingLayer().at(i)->Group == o->Group) return 0;
    return object;
}

// The mirror of the test above: of 2, 5 and 9 only 9 gives its own number.
RUNGCORE_API int32_t ISOBJECTLASTINGROUP(int32_t object) {
    const SYMBOLDRAWEDIT_PACKED* o = object >= 1 ? drawingLayer().at(object) : nullptr;
    if (!o || o->Group == 0) return -1;
    for (int32_t i = object + 1; i <= drawingLayer().upperBound(); ++i)
        if (drawingLayer().at(i)->Group == o->Group) return 0;
    return object;
}
