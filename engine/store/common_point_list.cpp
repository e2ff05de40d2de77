/*
 * Exports the common-point list to callers as plain functions: group queries, sorting, deletion of
 * a member and moving a member to another position, all over the list that commonPointList() hands
 * out. Members are addressed by rung, layer and column.
 */
#include "engine/rungcore/group_lists.h"
#include "engine/store/group_list.h"
#include "engine/store/held_group_links.h"
#include "engine/store/member_deletion.h"

using rungcore::store::CellPosition;
using rungcore::store::commonPointList;

RUNGCORE_API int32_t GETCOMMONPOINTGROUPTOTAL(int32_t group) {
    return commonPointList().countInGroup(group);
}

RUNGCORE_API int32_t GETCOMMONPOINTGROUPFIRSTINDEX(int32_t group) {
    return commonPointList().firstInGroup(group);
}

RUNGCORE_API int32_t GETCOMMONPOINTNEXTGROUPNUMBER(void) {
    return commonPointList().nextGroupNumber();
}

RUNGCORE_API void SORTCOMMONPOINTS(void) { commonPointList().sortAndRenumber(); }

RUNGCORE_API void DELETECOMMONPOINTGROUPMEMBER(int32_t rung, int32_t layer, int32_t col) {
    // While a held list exists the deletion goes to it alone; the return keeps the same member
    // from being deleted from the store's list as well.
    if (rungcore::store::HeldCommonPoints* held = rungcore::store::heldCommonPoints()) {
        rungcore::store::deleteGroupMember(*held, {rung, layer, col});
        return;
    }
    rungcore::store::StoreMembers<COMMONPOINT_PACKED, false> list(commonPointList());
    rungcore::store::deleteGroupMember(list, {rung, layer, col});
}

// A position that is not in the list goes to element 0, which nothing reads.
RUNGCORE_API void UPDATECOMMONPOINTPOSITION(int32_t rung, int32_t layer, int32_t col,
                                            int32_t newRung, int32_t newLayer, int32_t newCol) {
    // Only the position is rewritten here; nothing sorts the list afterwards.
    auto list = commonPointList();
    if (COMMONPOINT_PACKED* member = list.members().at(list.find({rung, layer, col})))
        setPosition(*member, CellPosition{newRung, newLayer, newCol});
}
