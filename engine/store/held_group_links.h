#pragma once

#include <cstdint>
#include <map>
#include <unordered_map>
#include <vector>

#include "engine/rungcore/records.h"
#include "engine/store/group_list.h"
#include "engine/store/slot_ranks.h"

// Deleting a cell that belongs to an assignment group renumbers every cell
// of the diagram that names a later group (the group goes, and a group that
// only lost a child comes back as the newest), and deleting a member of a
// common-point or switch group sorts and renumbers its whole list; for many
// cells deleted together that is a pass over the diagram per cell. A hold
// keeps the lists and the cells' group numbers aside while the cells go:
// each group is a slot whose number is its rank among the groups still
// there, so a group gone renumbers the later ones at once without touching
// their cells, and the release writes the lists and the numbers once, as the
// deletions one after another would have left them. Between the hold and its
// release only the deletions act on the links; a cell's pointer keeps its
// sign (0 stays 0) but its number is settled at the release.
//
// The hold keeps the lists aside only where they are in order (assignment
// ranges that follow one another over the whole list, common points and
// switch groups sorted by their cells' numbers 1..m, each member on a symbol
// of its kind, in one place, common points named by no assignment);
// otherwise the deletions work on the store itself as without a hold.
namespace rungcore::store {

// A cell's place in the pass over the diagram (rung by rung, column by
// column, layer 0 before 1); -1 outside rungs 1..R and columns 1..C.
int32_t scanKey(const CellPosition& at);
CellPosition scanPosition(int32_t key);

class HeldAssignments {
public:
    HeldAssignments();

    int32_t pointer(const CellPosition& at) const;
    void setPointer(const CellPosition& at, int32_t value);
    int32_t groups() const { return groupSlots_.live(); }
    INDEXRANGE range(int32_t group) const;
    int32_t records() const { return recordSlots_.live(); }
    LADASSIGNMENT record(int32_t index) const;
    void removeGroup(int32_t group, int32_t start, int32_t count);
    // The group's slot gone renumbers the later groups.
    void renumberAbove(int32_t) {}
    bool findParent(int32_t group, CellPosition& at);
    int32_t findChild(const CellPosition& at);
    bool openGroup(const CellPosition& parent, const LADASSIGNMENT& child);
    bool appendChild(const LADASSIGNMENT& child);

    void settle();

private:
    struct Place {
        std::vector<int32_t> slots;  // records at a place, in list order
        size_t firstLive = 0;
    };
    struct Span {
        int32_t first, last;  // record slots
    };

    int32_t realNumber(int32_t held) const { return groupSlots_.rank(held - 1) + 1; }
    int32_t addRecord(const LADASSIGNMENT& child);

    SlotRanks recordSlots_, groupSlots_;
    std::vector<LADASSIGNMENT_PACKED> records_;
    std::vector<Span> spans_;
    // Per cell of the pass, its pointer as a signed group slot; 0 for a cell
    // whose pointer is not renumbered (a common point, or 0).
    std::vector<int32_t> held_;
    // The cells that took each group slot as parents, in pass order.
    std::map<int32_t, std::vector<int32_t>> parents_;
    std::unordered_map<CellPosition, Place, CellPositionHash> places_;
    bool changed_ = false;
};

// A common-point or switch-group list kept aside: its groups in order, each
// with its members in order. A switch group's sort lets its first assigned
// member after the first lead the group, every group at every sort; the
// sorts a group has not yet had are applied when it is next looked at (after
// the first two, each pair of them leaves it as it was).
template <class Member>
class HeldMembers {
public:
    explicit HeldMembers(CellGroupList<Member> list, bool switchGroups);

    CellPosition find(const CellPosition& at) const;
    bool found(const CellPosition& at) const;
    int32_t groupOf(const CellPosition& at) const;
    void remove(const CellPosition& at);
    void sort() { ++sorts_; }
    int32_t total(int32_t group) const;
    CellPosition first(int32_t group);

    // Before an assignment pointer of the cell turns 0 or from 0: a switch
    // group's leader depends on it.
    void beforeAssignmentChange(const CellPosition& at);
    void settle();

private:
    struct Group {
        std::vector<Member> members;
        int64_t sortsSeen = 0;
    };
    void catchUp(int32_t slot);

    CellGroupList<Member> list_;
    bool switchGroups_;
    SlotRanks slots_;
    std::vector<Group> groups_;
    std::unordered_map<CellPosition, int32_t, CellPositionHash> places_;  // member place -> group slot
    int64_t sorts_ = 0;
    bool changed_ = false;
};

using HeldCommonPoints = HeldMembers<COMMONPOINT_PACKED>;
using HeldSwitchGroups = HeldMembers<LADSWITCHGROUP>;

// Holds may nest; the last release settles the lists and the cells.
void holdGroupLinks();
void releaseGroupLinks();

// The lists a hold keeps aside, made at their first use; null without a
// hold or where the lists are not in order.
HeldAssignments* heldAssignments();
HeldCommonPoints* heldCommonPoints();
HeldSwitchGroups* heldSwitchGroups();

}  // namespace rungcore::store
