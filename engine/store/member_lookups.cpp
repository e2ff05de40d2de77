#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/rungcore/group_lists.h"
#include "engine/store/group_list.h"

using rungcore::store::CellPosition;
using rungcore::store::CellPositionHash;
using rungcore::store::clampRange;
using rungcore::store::diagram;
using rungcore::store::positionOf;

namespace {

// The cells asked for, each with the places its answer goes: a walk of a
// list answers all of them, where one walk for each would cost the list's
// length times their number.
class AskedCells {
public:
    AskedCells(const RUNGCORE_CELL* cells, int32_t count, int32_t* indexes) : indexes_(indexes) {
        for (int32_t k = 0; cells && indexes && k < count; ++k) {
            indexes[k] = 0;
            asked_[{cells[k].Rung, cells[k].Layer, cells[k].Col}].push_back(k);
        }
    }

    // The list shows the cell at `index`; only its first place counts.
    void seen(const CellPosition& at, int32_t index) {
        const auto found = asked_.find(at);
        if (found == asked_.end()) return;
        for (const int32_t k : found->second) indexes_[k] = index;
        asked_.erase(found);
    }
    bool answered() const { return asked_.empty(); }

private:
    int32_t* indexes_;
    std::unordered_map<CellPosition, std::vector<int32_t>, CellPositionHash> asked_;
};

// Each member of a common-point or switch-group list in list order.
template <class Member>
void seeMembers(rungcore::store::CellGroupList<Member> list, AskedCells& asked) {
    for (int32_t i = 1; i <= list.size() && !asked.answered(); ++i) asked.seen(positionOf(*list.members().at(i)), i);
}

int32_t askOne(void (*ask)(const RUNGCORE_CELL*, int32_t, int32_t*), int32_t rung, int32_t layer, int32_t col) {
    const RUNGCORE_CELL cell{rung, layer, col};
    int32_t index = 0;
    ask(&cell, 1, &index);
    return index;
}

}  // namespace

// The children group by group, each over its range clamped to the list.
RUNGCORE_API void GETASSIGNMENTINDEXESFROMCHILDPOSITIONS(const RUNGCORE_CELL* cells, int32_t count, int32_t* indexes) {
    AskedCells asked(cells, count, indexes);
    const auto& store = diagram();
    for (int32_t g = 1; g <= store.assignmentPtrs.upperBound() && !asked.answered(); ++g) {
        const auto span = clampRange(store.assignmentPtrs.at(g), store.assignments.upperBound());
        for (int32_t i = span.first; i <= span.last; ++i) asked.seen(positionOf(*store.assignments.at(i)), i);
    }
}

RUNGCORE_API int32_t GETASSIGNMENTINDEXFROMCHILDPOSITION(int32_t rung, int32_t layer, int32_t col) {
    return askOne(GETASSIGNMENTINDEXESFROMCHILDPOSITIONS, rung, layer, col);
}

RUNGCORE_API void GETCOMMONPOINTINDEXNUMBERS(const RUNGCORE_CELL* cells, int32_t count, int32_t* indexes) {
    AskedCells asked(cells, count, indexes);
    seeMembers(rungcore::store::commonPointList(), asked);
}

RUNGCORE_API int32_t GETCOMMONPOINTINDEXNUMBER(int32_t rung, int32_t layer, int32_t col) {
    return askOne(GETCOMMONPOINTINDEXNUMBERS, rung, layer, col);
}

RUNGCORE_API void GETSWITCHGROUPINDEXNUMBERS(const RUNGCORE_CELL* cells, int32_t count, int32_t* indexes) {
    AskedCells asked(cells, count, indexes);
    seeMembers(rungcore::store::switchGroupList(), asked);
}

RUNGCORE_API int32_t GETSWITCHGROUPINDEXNUMBER(int32_t rung, int32_t layer, int32_t col) {
    return askOne(GETSWITCHGROUPINDEXNUMBERS, rung, layer, col);
}
