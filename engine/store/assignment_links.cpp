/*
 * Edits assignment groups for exported calls by running the header's templates over one of two
 * backings: the lists a hold keeps aside, or the diagram's own arrays through StoreAssignments.
 * withLinks makes that choice anew for each detach, open or remove, so the same rules serve both.
 * StoreAssignments has no data of its own; it reads and writes the shared diagram, where a
 * positive cell pointer names the group a parent owns and a negative one the group a child belongs
 * to.
 */
#include "engine/store/assignment_links.h"

#include <algorithm>

#include "engine/rungcore/enums.h"
#include "engine/rungcore/group_lists.h"
#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/render_editing_aids.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/store/held_group_links.h"
#include "engine/store/window_state.h"

namespace rungcore::store {

namespace {

constexpr int32_t kAssignmentHighlight = 1;

// The links a deletion acts on: those a hold keeps aside, else the store's.
template <class Act>
auto withLinks(Act&& act) {
    // Both returns must deduce one type, so act has to give the same result type for either kind
    // of links.
    if (HeldAssignments* held = heldAssignments()) return act(*held);
    StoreAssignments store;
    return act(store);
}

}  // namespace

void lowerHighlightedGroupAbove(int32_t group) {
    const int32_t highlighted = GETGLBHIGHLIGHTGROUPPTR(0);
    // Only a highlight above the removed group moves: with group 3 gone, a highlighted 5 becomes
    // 4, while 3 or 2 stays. Under another highlight type the number is left alone.
    if (highlighted > group && GETGLBHIGHLIGHTGROUPTYPES(0) == kAssignmentHighlight)
        SETGLBHIGHLIGHTGROUPPTR(0, highlighted - 1);
}

// Reads 0 both for a cell without a link and for a position that has no cell.
int32_t StoreAssignments::pointer(const CellPosition& at) const {
    const LADINDEX_PACKED* cell = cellAt(at);
    return cell ? cell->AssignmentPtr : 0;
}

void StoreAssignments::setPointer(const CellPosition& at, int32_t value) {
    if (LADINDEX_PACKED* cell = cellAt(at)) cell->AssignmentPtr = static_cast<int16_t>(value);
}

int32_t StoreAssignments::groups() const { return diagram().assignmentPtrs.upperBound(); }

INDEXRANGE StoreAssignments::range(int32_t group) const { return diagram().assignmentPtrs.get(group); }

int32_t StoreAssignments::records() const { return diagram().assignments.upperBound(); }

LADASSIGNMENT StoreAssignments::record(int32_t index) const {
    LADASSIGNMENT record{};
    GETLADASSIGNMENTSTRUCTURE(index, &record);
    return record;
}

// The records after the group's move down over them, and every later
// group's range with them.
void StoreAssignments::removeGroup(int32_t group, int32_t start, int32_t count) {
    auto& store = diagram();
    if (count > 0) {
        auto& items = store.assignments.items();
        // Records count from 1 and start is used directly as the offset: with start 4 and count 2,
        // records 4 and 5 go and the old 6 becomes 4.
        items.erase(items.begin() + start, items.begin() + start + count);
    }
    const int32_t groups = store.assignmentPtrs.upperBound();
    // Ascending order lets each slot take its successor's range before that successor is
    // overwritten. Both ends drop by the records erased: with count 2, a next range of 6..8
    // becomes 4..6. With count 0 the ranges only change slot.
    for (int32_t n = group; n < groups; ++n) {
        const INDEXRANGE next = store.assignmentPtrs.get(n + 1);
        store.assignmentPtrs.set(n, {static_cast<int16_t>(next.Start - count), static_cast<int16_t>(next.End - count)});
    }
    store.assignmentPtrs.resize(groups - 1);
}

// A common point's pointer names its common-point group, not an assignment
// group, and stays.
void StoreAssignments::renumberAbove(int32_t group) {
    const DIAGRAMSIZE size = windows().diagramSize;
    for (int32_t r = 1; r <= size.MaxRungs; ++r)
        for (int32_t c = 1; c <= size.MaxCols; ++c)
            for (int32_t l = 0; l <= 1; ++l) {
                LADINDEX_PACKED* cell = diagram().cells.at(r, l, c);
                // Children hold the negative group number, hence the absolute value. detachGroup
                // has already cleared the removed group's own pointers, so only higher numbers
                // need work here.
                if (!cell || std::abs(cell->AssignmentPtr) <= group || cellSymbolClass(*cell) == CLASS_COMMON_POINT)
                    continue;
                // Both signs move towards zero: with group 3 gone, 5 becomes 4 and -5 becomes -4.
                cell->AssignmentPtr = static_cast<int16_t>(cell->AssignmentPtr > 0 ? cell->AssignmentPtr - 1
                                                                                    : cell->AssignmentPtr + 1);
            }
}

// Leaves `at` untouched when no parent is found.
bool StoreAssignments::findParent(int32_t group, CellPosition& at) const {
    return GETPARENTPOSITIONFROMPTR(group, 0, &at.rung, &at.layer, &at.col) != 0;
}

int32_t StoreAssignments::findChild(const CellPosition& at) const {
    return GETASSIGNMENTINDEXFROMCHILDPOSITION(at.rung, at.layer, at.col);
}

// The new group becomes the last one, which is where appendChild then adds.
bool StoreAssignments::openGroup(const CellPosition& parent, const LADASSIGNMENT& child) {
    return CREATEFIRSTASSIGNMENT(parent.rung, parent.layer, parent.col, &child) == 0;
}

// Goes to whichever group is last, so no other group may be created between openGroup and its
// appends.
bool StoreAssignments::appendChild(const LADASSIGNMENT& child) { return APPENDASSIGNMENT(&child) == 0; }

}  // namespace rungcore::store

using rungcore::store::CellPosition;

RUNGCORE_API int32_t DETACHASSIGNMENTGROUP(int32_t rung, int32_t layer, int32_t col, LADASSIGNMENT* members,
                                           int32_t capacity) {
    std::vector<LADASSIGNMENT> taken;
    const int32_t count = rungcore::store::withLinks([&](auto& links) {
        return rungcore::store::detachGroup(links, CellPosition{rung, layer, col}, members ? &taken : nullptr);
    });
    // Returns the full number taken even when fewer fit: 5 records with capacity 3 copy 3 and
    // return 5. A null members leaves `taken` empty, so nothing is written through it, though the
    // group still goes.
    std::copy_n(taken.begin(), std::min<size_t>(taken.size(), static_cast<size_t>(std::max(capacity, 0))), members);
    return count;
}

RUNGCORE_API int32_t OPENASSIGNMENTGROUP(int32_t rung, int32_t layer, int32_t col, const LADASSIGNMENT* members,
                                         int32_t count) {
    // Null members or a count of 0 or less gives an empty list, for which openGroup succeeds
    // without making a group.
    const std::vector<LADASSIGNMENT> children(members, members + (members ? std::max(count, 0) : 0));
    return rungcore::store::withLinks([&](auto& links) {
               return rungcore::store::openGroup(links, CellPosition{rung, layer, col}, children);
           })
               ? 0
               : -1;
}

// Gives 0 also when the child has no link. On -1 the group could not be rebuilt, yet the child's
// own pointer is cleared all the same.
RUNGCORE_API int32_t REMOVEASSIGNMENTCHILD(int32_t rung, int32_t layer, int32_t col) {
    return rungcore::store::withLinks([&](auto& links) {
               return rungcore::store::removeChild(links, CellPosition{rung, layer, col});
           })
               ? 0
               : -1;
}

RUNGCORE_API void HOLDGROUPLINKRENUMBERING(void) { rungcore::store::holdGroupLinks(); }
RUNGCORE_API void RELEASEGROUPLINKRENUMBERING(void) { rungcore::store::releaseGroupLinks(); }
