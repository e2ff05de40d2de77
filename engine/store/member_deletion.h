#pragma once

#include <cstdint>

#include "engine/rungcore/group_lists.h"
#include "engine/store/group_list.h"

// Taking a cell out of its common-point or switch group, over the store's
// own list or over the list a hold keeps (held_group_links.h): one rule for
// both. A group never keeps a single member: when the delete leaves one,
// that one goes as well, looked for by the number the deleted member's group
// had before the renumbering.
namespace rungcore::store {

template <class List>
void deleteGroupMember(List& list, const CellPosition& at) {
    const auto member = list.find(at);
    if (!list.found(member)) return;
    const int32_t group = list.groupOf(member);
    list.remove(member);
    list.sort();
    if (list.total(group) != 1) return;
    list.remove(list.first(group));
    list.sort();
}

// The store's lists as they are: members found in list order, a group's
// members counted over the cells (common points) or by its range (switch
// groups, whose sort also lets an assigned switch lead its group).
template <class Member, bool SwitchGroups>
class StoreMembers {
public:
    explicit StoreMembers(CellGroupList<Member> list) : list_(list) {}

    int32_t find(const CellPosition& at) const { return list_.find(at); }
    static bool found(int32_t index) { return index >= 1; }
    int32_t groupOf(int32_t index) const { return list_.groupOf(index); }
    void remove(int32_t index) { list_.removeMember(index); }
    void sort() {
        if constexpr (SwitchGroups)
            SORTSWITCHGROUP();
        else
            list_.sortAndRenumber();
    }
    int32_t total(int32_t group) {
        if constexpr (SwitchGroups)
            return GETSWITCHGROUPTOTAL(group);
        else
            return list_.countInGroup(group);
    }
    int32_t first(int32_t group) {
        if constexpr (SwitchGroups)
            return list_.range(group)->Start;
        else
            return list_.firstInGroup(group);
    }

private:
    CellGroupList<Member> list_;
};

}  // namespace rungcore::store
