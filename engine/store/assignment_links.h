#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "engine/rungcore/records.h"
#include "engine/store/group_list.h"

// Taking a parent's assignment group apart, and a child out of its group,
// over the store's own lists or over the lists a hold keeps aside
// (held_group_links.h): one rule for both.
namespace rungcore::store {

// The highlighted assignment group above a group gone moves down with it.
void lowerHighlightedGroupAbove(int32_t group);

// The parent's group goes: its children's records (appended to `members`
// when given) with their cells' pointers, and the parent's pointer; every
// later group moves down one, and so does every other pointer that names
// one. The number of records taken.
template <class Links>
int32_t detachGroup(Links& links, const CellPosition& parent, std::vector<LADASSIGNMENT>* members) {
    const int32_t group = links.pointer(parent);
    if (group <= 0 || group > links.groups()) return 0;
    const INDEXRANGE range = links.range(group);
    const int32_t count =
        range.Start >= 1 && range.End >= range.Start && range.End <= links.records() ? range.End - range.Start + 1 : 0;
    for (int32_t i = range.Start; count > 0 && i <= range.End; ++i) {
        const LADASSIGNMENT member = links.record(i);
        if (members) members->push_back(member);
        links.setPointer({member.Rung, member.Layer, member.Col}, 0);
    }
    links.removeGroup(group, range.Start, count);
    links.setPointer(parent, 0);
    links.renumberAbove(group);
    lowerHighlightedGroupAbove(group);
    return count;
}

// The parent's group opened anew, as the newest, with the members in order;
// false when the list takes no more (what was added stays).
template <class Links>
bool openGroup(Links& links, const CellPosition& parent, const std::vector<LADASSIGNMENT>& members) {
    if (members.empty()) return true;
    if (!links.openGroup(parent, members.front())) return false;
    for (size_t i = 1; i < members.size(); ++i)
        if (!links.appendChild(members[i])) return false;
    return true;
}

// The child leaves its group, which comes back as the newest with the
// others in their order; its pointer becomes 0. False when the group could
// not be made again.
template <class Links>
bool removeChild(Links& links, const CellPosition& child) {
    const int32_t pointer = links.pointer(child);
    if (pointer == 0) return true;
    const int32_t record = links.findChild(child);
    const int32_t group = std::abs(pointer);
    bool made = true;
    CellPosition parent;
    if (record > 0 && links.findParent(group, parent)) {
        const int32_t start = links.range(group).Start;
        std::vector<LADASSIGNMENT> members;
        detachGroup(links, parent, &members);
        if (members.size() > 1) {
            const int32_t at = record - start;
            if (at >= 0 && at < static_cast<int32_t>(members.size())) members.erase(members.begin() + at);
            made = openGroup(links, parent, members);
        }
    }
    links.setPointer(child, 0);
    return made;
}

// The store's lists as they are, each step done at once: a group gone
// renumbers the cells in a pass over the diagram, a parent or a child is
// looked for through the whole grid or list.
class StoreAssignments {
public:
    int32_t pointer(const CellPosition& at) const;
    void setPointer(const CellPosition& at, int32_t value);
    int32_t groups() const;
    INDEXRANGE range(int32_t group) const;
    int32_t records() const;
    LADASSIGNMENT record(int32_t index) const;
    void removeGroup(int32_t group, int32_t start, int32_t count);
    void renumberAbove(int32_t group);
    bool findParent(int32_t group, CellPosition& at) const;
    int32_t findChild(const CellPosition& at) const;
    bool openGroup(const CellPosition& parent, const LADASSIGNMENT& child);
    bool appendChild(const LADASSIGNMENT& child);
};

}  // namespace rungcore::store
