/*
 * Holds the assignment, common point and switch group lists in memory during an edit, so that
 * taking out a group or member need not renumber lists and cells each time. Groups and assignment
 * records get slots that stay put: a slot's rank among the live ones is its current number, and
 * select leads from number to slot. holdGroupLinks checks the lists at the outermost call, the
 * held accessors build copies on first request, and the outermost releaseGroupLinks writes changed
 * ones back. Assignment pointer changes notify the switch groups first, since their leaders depend
 * on those pointers.
 */
#include "engine/store/held_group_links.h"

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <unordered_set>
#include <utility>

#include "engine/rungcore/enums.h"
#include "engine/rungcore/record_exports.h"
#include "engine/store/window_state.h"

namespace rungcore::store {

namespace {

// Symbols 1 to 6 are the power point and the transformers' centres, which a
// delete takes apart by their own rules; a member on one would be erased
// without leaving its group.
constexpr int16_t kFirstOwnSymbol = 7;

// State of the one hold. depth counts nested holds, inOrder is the verdict taken when the
// outermost began, and each copy stays null until its accessor is first called.
struct Hold {
    int32_t depth = 0;
    bool inOrder = false;
    std::unique_ptr<HeldAssignments> assignments;
    std::unique_ptr<HeldCommonPoints> commonPoints;
    std::unique_ptr<HeldSwitchGroups> switchGroups;
};

Hold& hold() {
    static Hold state;
    return state;
}

// Read afresh on each call. Scan keys depend on MaxCols and held_ is sized from this grid, so the
// size has to stay the same while assignments are held.
DIAGRAMSIZE scanSize() { return windows().diagramSize; }

int32_t scanCells() {
    const DIAGRAMSIZE size = scanSize();
    // The 2 is for layers 0 and 1: 10 rungs of 5 columns give 100 cells. A size that is not
    // positive gives 0, which keeps the array sized from it empty rather than negative.
    return size.MaxRungs > 0 && size.MaxCols > 0 ? size.MaxRungs * size.MaxCols * 2 : 0;
}

// Ranges that follow one another from 1 over the whole list, within the
// most it takes.
bool rangesInOrder(const VbArray<INDEXRANGE>& ranges, int32_t records) {
    // With 5 records, ranges 1-2 and 3-5 take next from 1 to 3 to 6, which is 5 + 1, so they pass.
    // A gap, an overlap or an empty range fails, and no ranges pass only with no records.
    int32_t next = 1;
    for (int32_t g = 1; g <= ranges.upperBound(); ++g) {
        const INDEXRANGE range = ranges.get(g);
        if (range.Start != next || range.End < range.Start) return false;
        next = range.End + 1;
    }
    return next == records + 1 && records <= kLastChildIndex;
}

// Members sorted by the numbers of their cells, which run 1..m, each member
// on a symbol of its kind (common points by class, switches by class type)
// and in a place of its own.
template <class Member>
bool membersInOrder(CellGroupList<Member> list, bool switchGroups, std::unordered_set<CellPosition, CellPositionHash>& places) {
    // Cell numbers 1, 1, 2, 3 pass. A list starting at 2 fails, as does a jump from 1 to 3, a step
    // back or a leading 0; the constructor of HeldMembers relies on this when it opens groups one
    // at a time.
    int32_t group = 0;
    for (int32_t i = 1; i <= list.size(); ++i) {
        const CellPosition at = positionOf(*list.members().at(i));
        const LADINDEX_PACKED* cell = cellAt(at);
        if (!cell || cell->SymbolPtr < kFirstOwnSymbol) return false;
        const LADSYMBOL_PACKED* symbol = diagram().symbols.at(cell->SymbolPtr);
        if (!symbol || (switchGroups ? symbol->ClassType != CLASSTYPE_SWITCH : symbol->Class != CLASS_COMMON_POINT))
            return false;
        const int32_t number = list.groupAt(at);
        if (number == group + 1)
            group = number;
        else if (number != group || group == 0)
            return false;
        // Two members in one place would share a single entry in the place map of HeldMembers, so
        // a repeated position fails the check.
        if (!places.insert(at).second) return false;
    }
    return true;
}

bool listsInOrder() {
    const DiagramStore& store = diagram();
    if (!rangesInOrder(store.assignmentPtrs, store.assignments.upperBound())) return false;
    std::unordered_set<CellPosition, CellPositionHash> commonPoints, switches;
    if (!membersInOrder(commonPointList(), false, commonPoints) || !membersInOrder(switchGroupList(), true, switches))
        return false;
    // An assignment never reaches a common point's pointer, which is not
    // kept with them.
    for (int32_t i = 1; i <= store.assignments.upperBound(); ++i)
        if (commonPoints.count(positionOf(*store.assignments.at(i)))) return false;
    return true;
}

}  // namespace

// Numbers the cells in scan order: by rung, then column, then layer. With 5 columns, rung 2,
// column 3, layer 1 gives ((1 * 5) + 2) * 2 + 1 = 15. A position off the grid gives -1, which
// callers must test before using it as an index.
int32_t scanKey(const CellPosition& at) {
    const DIAGRAMSIZE size = scanSize();
    if (at.rung < 1 || at.rung > size.MaxRungs || at.col < 1 || at.col > size.MaxCols || at.layer < 0 ||
        at.layer > 1)
        return -1;
    return ((at.rung - 1) * size.MaxCols + (at.col - 1)) * 2 + at.layer;
}

// Inverse of scanKey: with 5 columns, key 15 gives 15 / 2 = 7, so rung 7 / 5 + 1 = 2, column 7 % 5
// + 1 = 3 and layer 1. It needs a key from the grid and at least one column.
CellPosition scanPosition(int32_t key) {
    const int32_t cols = scanSize().MaxCols;
    return {key / 2 / cols + 1, key % 2, key / 2 % cols + 1};
}

// --- assignments

HeldAssignments::HeldAssignments() {
    const DiagramStore& store = diagram();
    const int32_t count = store.assignments.upperBound();
    recordSlots_.reset(count);
    // Entry 0 is a filler, so a slot number indexes its record directly; spans_ does the same for
    // groups.
    records_.assign(1, LADASSIGNMENT_PACKED{});
    for (int32_t i = 1; i <= count; ++i) {
        records_.push_back(*store.assignments.at(i));
        // One place can have several records. Their slots are added in rising order, which lets
        // findChild take the first live one.
        places_[positionOf(records_.back())].slots.push_back(i);
    }
    const int32_t groups = store.assignmentPtrs.upperBound();
    groupSlots_.reset(groups);
    spans_.assign(1, Span{0, 0});
    for (int32_t g = 1; g <= groups; ++g) {
        const INDEXRANGE range = store.assignmentPtrs.get(g);
        spans_.push_back({range.Start, range.End});
    }
    held_.assign(static_cast<size_t>(scanCells()), 0);
    for (int32_t key = 0; key < static_cast<int32_t>(held_.size()); ++key) {
        const CellPosition at = scanPosition(key);
        const LADINDEX_PACKED* cell = cellAt(at);
        // A common point's cell uses this same field for its common point group, so it is left out
        // and keeps 0 in held_.
        if (!cell || cell->AssignmentPtr == 0 || cellSymbolClass(*cell) == CLASS_COMMON_POINT) continue;
        // The sign is kept: a positive value is the slot of the group the cell is parent of, a
        // negative one the slot of the group it is a child in.
        held_[static_cast<size_t>(key)] = cell->AssignmentPtr;
        if (cell->AssignmentPtr > 0) parents_[cell->AssignmentPtr].push_back(key);
    }
}

// Gives the pointer as it would read after renumbering. The cell is asked first, because one
// erased directly reads 0 while held_ still has its old slot. With groups 1 to 3 and group 2
// removed, a cell held at slot 3 reads 2, and one at -3 reads -2.
int32_t HeldAssignments::pointer(const CellPosition& at) const {
    const LADINDEX_PACKED* cell = cellAt(at);
    if (!cell || cell->AssignmentPtr == 0) return 0;
    const int32_t key = scanKey(at);
    const int32_t held = key >= 0 ? held_[static_cast<size_t>(key)] : 0;
    if (held == 0) return cell->AssignmentPtr;
    return held > 0 ? realNumber(held) : -realNumber(-held);
}

void HeldAssignments::setPointer(const CellPosition& at, int32_t value) {
    LADINDEX_PACKED* cell = cellAt(at);
    if (!cell) return;
    // Pending switch sorts are replayed by looking at which members have a pointer, so they must
    // be caught up before the cell changes. A change from one nonzero value to another cannot
    // alter a leader and needs no notice.
    if ((cell->AssignmentPtr != 0) != (value != 0))
        if (HeldSwitchGroups* switches = hold().switchGroups.get()) switches->beforeAssignmentChange(at);
    cell->AssignmentPtr = static_cast<int16_t>(value);
    const int32_t key = scanKey(at);
    if (key < 0) return;
    int32_t& held = held_[static_cast<size_t>(key)];
    if (held > 0) {
        std::vector<int32_t>& keys = parents_[held];
        keys.erase(std::remove(keys.begin(), keys.end(), key), keys.end());
        if (keys.empty()) parents_.erase(held);
    }
    held = 0;
    if (value == 0 || cellSymbolClass(*cell) == CLASS_COMMON_POINT) return;
    // The caller passes a current group number, which must exist. Storing its slot instead means
    // later removals do not force a rewrite of this cell.
    const int32_t slot = groupSlots_.select(std::abs(value));
    held = value > 0 ? slot : -slot;
    if (value > 0) {
        std::vector<int32_t>& keys = parents_[slot];
        // Keys stay sorted within a slot, so that front() is the earliest parent in scan order.
        keys.insert(std::lower_bound(keys.begin(), keys.end(), key), key);
    }
}

INDEXRANGE HeldAssignments::range(int32_t group) const {
    if (group < 1 || group > groups()) return {};
    const Span span = spans_[static_cast<size_t>(groupSlots_.select(group))];
    // Ranks turn slots into current indexes: once the records in slots 1 and 2 are gone, a span of
    // slots 3 to 5 reads as range 1 to 3.
    return {static_cast<int16_t>(recordSlots_.rank(span.first)), static_cast<int16_t>(recordSlots_.rank(span.last))};
}

LADASSIGNMENT HeldAssignments::record(int32_t index) const {
    LADASSIGNMENT record{};
    if (index >= 1 && index <= records())
        SHORTTOLONGLADASSIGNMENT(&records_[static_cast<size_t>(recordSlots_.select(index))], &record);
    return record;
}

// The ranges follow one another, so the group's records are its span.
void HeldAssignments::removeGroup(int32_t group, int32_t, int32_t) {
    // The span already tells which records belong to the group, so the two unnamed arguments go
    // unused. Cells pointing at the group are not touched here; their held slot resolves to the
    // next live one.
    const int32_t slot = groupSlots_.select(group);
    const Span span = spans_[static_cast<size_t>(slot)];
    for (int32_t s = span.first; s <= span.last; ++s) recordSlots_.remove(s);
    groupSlots_.remove(slot);
    changed_ = true;
}

// The first cell of the pass whose pointer names the group: a pointer set
// to a slot gone names the group of the next slot still there.
bool HeldAssignments::findParent(int32_t group, CellPosition& at) {
    if (group < 1) return false;
    // Covers the group's own slot and the dead slots just before it. If slots 2 and 3 of 1 to 4
    // are gone, group 2 sits in slot 4, and pointers held at 2, 3 or 4 all name it.
    const int32_t last = groupSlots_.select(group);
    const int32_t first = group > 1 ? groupSlots_.select(group - 1) + 1 : 1;
    int32_t best = -1;
    for (auto it = parents_.lower_bound(first); it != parents_.end() && it->first <= last;) {
        // A cell erased meanwhile reads 0, and takes a slot again only
        // through setPointer, which drops it here first.
        std::vector<int32_t>& keys = it->second;
        keys.erase(std::remove_if(keys.begin(), keys.end(),
                                  [](int32_t key) {
                                      const LADINDEX_PACKED* cell = cellAt(scanPosition(key));
                                      return !cell || cell->AssignmentPtr <= 0;
                                  }),
                   keys.end());
        if (keys.empty()) {
            it = parents_.erase(it);
            continue;
        }
        // Compares across slots, since a pointer to a dead slot may come earlier in the scan than
        // one to the live slot.
        if (best < 0 || keys.front() < best) best = keys.front();
        ++it;
    }
    if (best < 0) return false;
    at = scanPosition(best);
    return true;
}

int32_t HeldAssignments::findChild(const CellPosition& at) {
    const auto found = places_.find(at);
    if (found == places_.end()) return 0;
    Place& place = found->second;
    // firstLive only moves forward: new records take new slots at the end, so a dead slot is not
    // looked at again on later calls.
    while (place.firstLive < place.slots.size() && !recordSlots_.isLive(place.slots[place.firstLive]))
        ++place.firstLive;
    return place.firstLive < place.slots.size() ? recordSlots_.rank(place.slots[place.firstLive]) : 0;
}

// Returns the new slot, not the list index. The slot and the entry pushed to records_ must have
// the same number, so both are added together.
int32_t HeldAssignments::addRecord(const LADASSIGNMENT& child) {
    const int32_t slot = recordSlots_.add();
    records_.emplace_back();
    LONGTOSHORTLADASSIGNMENT(&child, &records_.back());
    places_[positionOf(records_.back())].slots.push_back(slot);
    return slot;
}

bool HeldAssignments::openGroup(const CellPosition& parent, const LADASSIGNMENT& child) {
    const int32_t group = groups() + 1;
    // Both limits are tested before anything is added, so a refusal leaves the held state as it
    // was.
    if (records() >= kLastChildIndex || group > kMaxGroupNumber) return false;
    const int32_t groupSlot = groupSlots_.add();
    const int32_t slot = addRecord(child);
    spans_.resize(static_cast<size_t>(groupSlot) + 1);
    spans_[static_cast<size_t>(groupSlot)] = {slot, slot};
    changed_ = true;
    // The group slot must exist by now, because setPointer looks up the slot by group number. The
    // child gets the negative number and the parent the positive one.
    setPointer({child.Rung, child.Layer, child.Col}, -group);
    setPointer(parent, group);
    return true;
}

// Only ever after openGroup: the newest group takes the child.
bool HeldAssignments::appendChild(const LADASSIGNMENT& child) {
    if (records() >= kLastChildIndex) return false;
    const int32_t group = groups();
    const int32_t slot = addRecord(child);
    setPointer({child.Rung, child.Layer, child.Col}, -group);
    // The new record has the highest slot and this is the last group, so moving the end of the
    // span takes in no other group's records.
    spans_[static_cast<size_t>(groupSlots_.select(group))].last = slot;
    return true;
}

void HeldAssignments::settle() {
    if (!changed_) return;
    DiagramStore& store = diagram();
    // Each record slot's index in the list, for the ranges.
    std::vector<int32_t> index(records_.size(), 0);
    store.assignments.resize(records());
    int32_t next = 0;
    for (int32_t s = 1; s <= recordSlots_.slots(); ++s)
        if (recordSlots_.isLive(s)) {
            // Live slots are numbered in order: with slots 1 and 2 of 5 gone, slot 3 gets index 1
            // and slot 5 gets index 3.
            index[static_cast<size_t>(s)] = ++next;
            *store.assignments.at(next) = records_[static_cast<size_t>(s)];
        }
    store.assignmentPtrs.resize(groups());
    int32_t group = 0;
    for (int32_t s = 1; s <= groupSlots_.slots(); ++s)
        if (groupSlots_.isLive(s)) {
            const Span span = spans_[static_cast<size_t>(s)];
            store.assignmentPtrs.set(++group, {static_cast<int16_t>(index[static_cast<size_t>(span.first)]),
                                               static_cast<int16_t>(index[static_cast<size_t>(span.last)])});
        }
    for (int32_t key = 0; key < static_cast<int32_t>(held_.size()); ++key) {
        const int32_t held = held_[static_cast<size_t>(key)];
        LADINDEX_PACKED* cell = held != 0 ? cellAt(scanPosition(key)) : nullptr;
        // A cell that was cleared directly during the hold stays 0 instead of getting its old
        // group back.
        if (cell && cell->AssignmentPtr != 0)
            cell->AssignmentPtr = static_cast<int16_t>(held > 0 ? realNumber(held) : -realNumber(-held));
    }
}

// --- common points and switch groups

template <class Member>
HeldMembers<Member>::HeldMembers(CellGroupList<Member> list, bool switchGroups)
    : list_(list), switchGroups_(switchGroups) {
    groups_.assign(1, Group{});
    for (int32_t i = 1; i <= list_.size(); ++i) {
        const Member& member = *list_.members().at(i);
        const int32_t group = list_.groupOf(i);
        // Group numbers run 1, 2, 3 without gaps, so a number past the end is the next one and a
        // single new entry is enough. Slot and group number are therefore equal at the start.
        if (group >= static_cast<int32_t>(groups_.size())) groups_.emplace_back();
        groups_.back().members.push_back(member);
        places_[positionOf(member)] = group;
    }
    slots_.reset(static_cast<int32_t>(groups_.size()) - 1);
}

// A member is identified by its position, so the lookup hands it back unchanged even when no
// member is there; found tells whether there is one.
template <class Member>
CellPosition HeldMembers<Member>::find(const CellPosition& at) const {
    return at;
}

template <class Member>
bool HeldMembers<Member>::found(const CellPosition& at) const {
    return places_.count(at) != 0;
}

// The position must be that of a held member, since at() throws for an unknown one.
template <class Member>
int32_t HeldMembers<Member>::groupOf(const CellPosition& at) const {
    return slots_.rank(places_.at(at));
}

template <class Member>
void HeldMembers<Member>::remove(const CellPosition& at) {
    const auto found = places_.find(at);
    if (found == places_.end()) return;
    const int32_t slot = found->second;
    // Pending sorts are replayed while the member is still in the group, because its presence can
    // decide which member became leader.
    catchUp(slot);
    std::vector<Member>& members = groups_[static_cast<size_t>(slot)].members;
    members.erase(std::find_if(members.begin(), members.end(),
                               [&](const Member& m) { return positionOf(m) == at; }));
    list_.setGroupAt(at, 0);
    places_.erase(found);
    // An emptied group gives up its slot, so the groups after it read one number lower.
    if (members.empty()) slots_.remove(slot);
    changed_ = true;
}

// Needs no catching up: a replayed sort swaps members but does not change how many there are.
template <class Member>
int32_t HeldMembers<Member>::total(int32_t group) const {
    if (group < 1 || group > slots_.live()) return 0;
    return static_cast<int32_t>(groups_[static_cast<size_t>(slots_.select(group))].members.size());
}

// The group must be live, which also means it has a member, as remove drops a group when its last
// one goes.
template <class Member>
CellPosition HeldMembers<Member>::first(int32_t group) {
    const int32_t slot = slots_.select(group);
    catchUp(slot);
    return positionOf(groups_[static_cast<size_t>(slot)].members.front());
}

template <class Member>
void HeldMembers<Member>::beforeAssignmentChange(const CellPosition& at) {
    const auto found = places_.find(at);
    if (found != places_.end()) catchUp(found->second);
}

// The leader changes at each sort that finds an assigned member after the
// first: with the first assigned every second sort puts the group back, with
// the first not assigned the first sort brings an assigned one forward and
// from then on it is the same. So a run of sorts acts as its last one or two.
template <class Member>
void HeldMembers<Member>::catchUp(int32_t slot) {
    Group& group = groups_[static_cast<size_t>(slot)];
    const int64_t pending = sorts_ - group.sortsSeen;
    // Marked as seen before the early return, so a group with nothing to swap does not carry its
    // count forward.
    group.sortsSeen = sorts_;
    if (!switchGroups_ || pending == 0 || group.members.size() < 2) return;
    const auto assigned = [](const Member& m) {
        const LADINDEX_PACKED* cell = cellAt(positionOf(m));
        return cell && cell->AssignmentPtr != 0;
    };
    // An odd count acts as one sort, an even count as two. Take A, B, C with B and C assigned: the
    // first sort gives B, A, C, the second C, A, B and the third B, A, C again, so three pending
    // sorts end as one does.
    for (int64_t n = pending % 2 == 1 ? 1 : 2; n > 0; --n) {
        const auto leader = std::find_if(group.members.begin() + 1, group.members.end(), assigned);
        if (leader == group.members.end()) break;
        std::swap(group.members.front(), *leader);
    }
}

template <class Member>
void HeldMembers<Member>::settle() {
    if (!changed_) return;
    int32_t count = 0;
    for (int32_t s = 1; s <= slots_.slots(); ++s)
        if (slots_.isLive(s)) {
            // Leaders are settled for the whole list before the writing below, where the order of
            // members in a group becomes their order in the list.
            catchUp(s);
            count += static_cast<int32_t>(groups_[static_cast<size_t>(s)].members.size());
        }
    list_.members().resize(count);
    list_.ranges().size(slots_.live());
    int32_t index = 0, group = 0;
    for (int32_t s = 1; s <= slots_.slots(); ++s) {
        if (!slots_.isLive(s)) continue;
        const std::vector<Member>& members = groups_[static_cast<size_t>(s)].members;
        // index still counts the members written so far: after 2 of them, a group of 3 gets the
        // range 3 to 5.
        list_.ranges().set(++group, {static_cast<int16_t>(index + 1),
                                     static_cast<int16_t>(index + static_cast<int32_t>(members.size()))});
        for (const Member& m : members) {
            *list_.members().at(++index) = m;
            list_.setGroupAt(positionOf(m), group);
        }
    }
}

// The member functions are defined in this source file, so other files can link only to the
// instantiations listed here. A further member type needs its own line.
template class HeldMembers<COMMONPOINT_PACKED>;
template class HeldMembers<LADSWITCHGROUP>;

// --- the hold

void holdGroupLinks() {
    // The lists are checked only when the outermost hold begins; nested holds share that verdict
    // and the copies already made.
    Hold& state = hold();
    if (state.depth++ == 0) state.inOrder = listsInOrder();
}

// Each settles cells of its own: common points' pointers, switches' second
// pointers and the other cells' pointers. A switch group's leader depends
// only on whether its members' pointers are 0, which the cells keep.
void releaseGroupLinks() {
    Hold& state = hold();
    // A release without a hold does nothing, and an inner release leaves the copies for the outer
    // one to settle.
    if (state.depth == 0 || --state.depth > 0) return;
    if (state.switchGroups) state.switchGroups->settle();
    if (state.commonPoints) state.commonPoints->settle();
    if (state.assignments) state.assignments->settle();
    // Frees the copies and clears the verdict, so pointers obtained from the accessors are no
    // longer valid.
    state = Hold{};
}

// Null without a hold or when the lists failed the check, so the caller must be ready to work
// without the copy. The copy is taken from the diagram at the first call, and later calls return
// the same object.
HeldAssignments* heldAssignments() {
    Hold& state = hold();
    if (state.depth == 0 || !state.inOrder) return nullptr;
    if (!state.assignments) state.assignments = std::make_unique<HeldAssignments>();
    return state.assignments.get();
}

HeldCommonPoints* heldCommonPoints() {
    Hold& state = hold();
    if (state.depth == 0 || !state.inOrder) return nullptr;
    if (!state.commonPoints) state.commonPoints = std::make_unique<HeldCommonPoints>(commonPointList(), false);
    return state.commonPoints.get();
}

HeldSwitchGroups* heldSwitchGroups() {
    Hold& state = hold();
    if (state.depth == 0 || !state.inOrder) return nullptr;
    // The true selects the switch rules, under which catchUp replays leader changes; for common
    // points it just marks the sorts as seen.
    if (!state.switchGroups) state.switchGroups = std::make_unique<HeldSwitchGroups>(switchGroupList(), true);
    return state.switchGroups.get();
}

}  // namespace rungcore::store
