#include "engine/rungcore/group_lists.h"
#include "engine/store/group_list.h"

using rungcore::store::CellPosition;
using rungcore::store::commonPointList;

RUNGCORE_API int32_t GETCOMMONPOINTINDEXNUMBER(int32_t rung, int32_t layer, int32_t col) {
    return commonPointList().find({rung, layer, col});
}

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

// A group never keeps a single member: when the delete leaves one, that one
// goes as well.
RUNGCORE_API void DELETECOMMONPOINTGROUPMEMBER(int32_t rung, int32_t layer, int32_t col) {
    auto list = commonPointList();
    const int32_t index = list.find({rung, layer, col});
    if (index < 1) return;
    const int32_t group = list.groupOf(index);
    list.removeMember(index);
    list.sortAndRenumber();
    if (list.countInGroup(group) != 1) return;
    list.removeMember(list.firstInGroup(group));
    list.sortAndRenumber();
}

// A position that is not in the list goes to element 0, which nothing reads.
RUNGCORE_API void UPDATECOMMONPOINTPOSITION(int32_t rung, int32_t layer, int32_t col,
                                            int32_t newRung, int32_t newLayer, int32_t newCol) {
    auto list = commonPointList();
    if (COMMONPOINT_PACKED* member = list.members().at(list.find({rung, layer, col})))
        setPosition(*member, CellPosition{newRung, newLayer, newCol});
}
