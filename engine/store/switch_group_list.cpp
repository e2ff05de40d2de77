/*
 * Answers questions about switch groups and keeps their order, on a list where a group is an
 * inclusive range of member indexes. Members are tied to diagram cells by rung, layer and column,
 * which is how a switch is recognised as an assignment child. Deletion goes to the held groups
 * when there are any, otherwise to the store's list.
 */
#include <utility>

#include "engine/rungcore/group_lists.h"
#include "engine/store/group_list.h"
#include "engine/store/held_group_links.h"
#include "engine/store/member_deletion.h"

using rungcore::store::CellPosition;
using rungcore::store::cellAt;
using rungcore::store::clampRange;
using rungcore::store::positionOf;
using rungcore::store::switchGroupList;

namespace {

bool isAssignmentChild(const LADSWITCHGROUP& member) {
    const LADINDEX_PACKED* cell = cellAt(positionOf(member));
    return cell && cell->AssignmentPtr != 0;
}

}  // namespace

RUNGCORE_API int32_t GETSWITCHGROUPFIRSTINDEX(int32_t group) {
    return switchGroupList().firstInGroup(group);
}

// Both ends count, so a range of 4 to 6 gives 3; a missing range or an end at 0 or below gives 0.
RUNGCORE_API int32_t GETSWITCHGROUPTOTAL(int32_t group) {
    const INDEXRANGE* range = switchGroupList().range(group);
    if (!range || range->Start <= 0 || range->End <= 0) return 0;
    return range->End - range->Start + 1;
}

RUNGCORE_API int32_t GETSWITCHGROUPNEXTGROUPNUMBER(void) {
    return switchGroupList().nextGroupNumber();
}

// Gives the index of the first such member rather than a plain 1, with 0 for none.
RUNGCORE_API int32_t ISANYMEMBEROFSWITCHGROUPASSIGNED(int32_t group) {
    auto list = switchGroupList();
    const auto span = clampRange(list.range(group), list.size());
    for (int32_t i = span.first; i <= span.last; ++i)
        if (isAssignmentChild(*list.members().at(i))) return i;
    return 0;
}

// A switch that is also the child of an assignment group leads its group, so
// the group follows the switch the coil moves.
RUNGCORE_API void SORTSWITCHGROUP(void) {
    auto list = switchGroupList();
    list.sortAndRenumber();
    for (int32_t g = 1; g <= list.ranges().upperBound(); ++g) {
        const auto span = clampRange(list.range(g), list.size());
        for (int32_t i = span.first + 1; i <= span.last; ++i) {
            if (isAssignmentChild(*list.members().at(i))) {
                // Only two members trade places: A, B, C with C the child becomes C, B, A. The
                // ranges stay valid because the swap stays inside the group.
                std::swap(*list.members().at(span.first), *list.members().at(i));
                break;
            }
        }
    }
}

RUNGCORE_API void DELETESWITCHGROUPMEMBER(int32_t rung, int32_t layer, int32_t col) {
    if (rungcore::store::HeldSwitchGroups* held = rungcore::store::heldSwitchGroups()) {
        rungcore::store::deleteGroupMember(*held, {rung, layer, col});
        return;
    }
    rungcore::store::StoreMembers<LADSWITCHGROUP, true> list(switchGroupList());
    rungcore::store::deleteGroupMember(list, {rung, layer, col});
}

// Rewrites the position in place; the list is not sorted again here.
RUNGCORE_API void UPDATESWITCHGROUPPOSITION(int32_t rung, int32_t layer, int32_t col,
                                            int32_t newRung, int32_t newLayer, int32_t newCol) {
    auto list = switchGroupList();
    if (LADSWITCHGROUP* member = list.members().at(list.find({rung, layer, col})))
        setPosition(*member, CellPosition{newRung, newLayer, newCol});
}
