#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_set>
#include <vector>

#include "engine/rungcore/records.h"
#include "engine/store/diagram_store.h"
#include "engine/store/packed_field.h"

namespace rungcore::store {

// Past this index the assignment list takes no more children: range fields
// are int16 and the program keeps a margin below their limit.
inline constexpr int32_t kLastChildIndex = 32675;
inline constexpr int32_t kMaxGroupNumber = 32767;

struct CellPosition {
    int32_t rung = 0, layer = 0, col = 0;
    bool operator==(const CellPosition&) const = default;
};

struct CellPositionHash {
    size_t operator()(const CellPosition& p) const {
        return std::hash<int64_t>()((static_cast<int64_t>(p.rung) * 3 + p.layer) * 1000003 + p.col);
    }
};

inline CellPosition positionOf(const COMMONPOINT_PACKED& m) { return {m.Rung, m.Layer, m.Col}; }
inline CellPosition positionOf(const LADSWITCHGROUP& m) { return {m.Rung, m.Layer, m.Col}; }
inline CellPosition positionOf(const LADASSIGNMENT_PACKED& m) { return {m.Rung, m.Layer, m.Col}; }

inline void setPosition(COMMONPOINT_PACKED& m, const CellPosition& p) {
    m.Rung = static_cast<int16_t>(p.rung);
    m.Layer = static_cast<uint8_t>(p.layer);
    m.Col = static_cast<int16_t>(p.col);
}
inline void setPosition(LADSWITCHGROUP& m, const CellPosition& p) {
    m.Rung = p.rung;
    m.Layer = p.layer;
    m.Col = p.col;
}
inline void setPosition(LADASSIGNMENT_PACKED& m, const CellPosition& p) {
    m.Rung = static_cast<int16_t>(p.rung);
    m.Layer = static_cast<uint8_t>(p.layer);
    m.Col = static_cast<int16_t>(p.col);
}

inline LADINDEX_PACKED* cellAt(const CellPosition& p) {
    return diagram().cells.at(p.rung, p.layer, p.col);
}

// The class of the cell's symbol; 0 without one.
inline int32_t cellSymbolClass(const LADINDEX_PACKED& cell) {
    const LADSYMBOL_PACKED* symbol = diagram().symbols.at(cell.SymbolPtr);
    return cell.SymbolPtr > 0 && symbol ? symbol->Class : 0;
}

// The indexes of a range clamped to the list, so a damaged range never walks
// outside it (nor for billions of steps).
struct IndexSpan {
    int32_t first = 1, last = 0;
};
inline IndexSpan clampRange(const INDEXRANGE* range, int32_t upperBound) {
    if (!range) return {};
    return {std::max<int32_t>(range->Start, 1), std::min<int32_t>(range->End, upperBound)};
}

// A member list whose group numbers live in one int16 field of the member
// cells: common points (AssignmentPtr) and switch groups (Assignment2Ptr).
template <class Member>
class CellGroupList {
public:
    CellGroupList(VbArray<Member>& members, VbArray<INDEXRANGE>& ranges,
                  CellField16 field)
        : members_(members), ranges_(ranges), field_(field) {}

    int32_t size() const { return members_.upperBound(); }
    VbArray<Member>& members() { return members_; }
    VbArray<INDEXRANGE>& ranges() { return ranges_; }

    // The group number the member's cell carries; 0 for a cell outside the map.
    int32_t groupOf(int32_t i) const {
        const Member* m = members_.at(i);
        return m ? groupAt(positionOf(*m)) : 0;
    }
    void setGroupOf(int32_t i, int32_t group) {
        if (const Member* m = members_.at(i)) setGroupAt(positionOf(*m), group);
    }
    int32_t groupAt(const CellPosition& p) const {
        const LADINDEX_PACKED* cell = cellAt(p);
        return cell ? field_.get(*cell) : 0;
    }
    void setGroupAt(const CellPosition& p, int32_t group) {
        if (LADINDEX_PACKED* cell = cellAt(p)) field_.set(*cell, static_cast<int16_t>(group));
    }

    int32_t find(const CellPosition& p) const {
        for (int32_t i = 1; i <= size(); ++i)
            if (positionOf(*members_.at(i)) == p) return i;
        return 0;
    }
    int32_t firstInGroup(int32_t group) const {
        for (int32_t i = 1; i <= size(); ++i)
            if (groupOf(i) == group) return i;
        return 0;
    }
    int32_t countInGroup(int32_t group) const {
        int32_t total = 0;
        for (int32_t i = 1; i <= size(); ++i)
            if (groupOf(i) == group) ++total;
        return total;
    }
    int32_t nextGroupNumber() const {
        std::unordered_set<int32_t> used;
        for (int32_t i = 1; i <= size(); ++i) used.insert(groupOf(i));
        int32_t n = 1;
        while (used.count(n)) ++n;
        return n;
    }

    // Members ordered by the group number of their cells (equal numbers keep
    // their order), one range per group, groups renumbered 1..m.
    void sortAndRenumber() {
        ranges_.size(0);
        const int32_t n = size();
        if (n < 1) return;
        std::vector<std::pair<int32_t, Member>> keyed;
        keyed.reserve(static_cast<size_t>(n));
        for (int32_t i = 1; i <= n; ++i) keyed.emplace_back(groupOf(i), *members_.at(i));
        std::stable_sort(keyed.begin(), keyed.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<INDEXRANGE> spans;
        for (int32_t i = 1; i <= n; ++i) {
            const auto& [group, member] = keyed[static_cast<size_t>(i - 1)];
            *members_.at(i) = member;
            if (i == 1 || group != keyed[static_cast<size_t>(i - 2)].first) {
                if (!spans.empty()) spans.back().End = static_cast<int16_t>(i - 1);
                spans.push_back({static_cast<int16_t>(i), 0});
            }
        }
        spans.back().End = static_cast<int16_t>(n);
        ranges_.size(static_cast<int32_t>(spans.size()));
        for (int32_t g = 1; g <= static_cast<int32_t>(spans.size()); ++g) {
            const INDEXRANGE span = spans[static_cast<size_t>(g - 1)];
            ranges_.set(g, span);
            for (int32_t i = span.Start; i <= span.End; ++i) setGroupOf(i, g);
        }
    }

    // Takes member i out: its cell loses the group, later members move down.
    void removeMember(int32_t i) {
        if (i < 1 || !members_.at(i)) return;
        setGroupOf(i, 0);
        auto& items = members_.items();
        items.erase(items.begin() + i);
    }

    INDEXRANGE* range(int32_t group) { return ranges_.at(group); }

private:
    VbArray<Member>& members_;
    VbArray<INDEXRANGE>& ranges_;
    CellField16 field_;
};

inline CellGroupList<COMMONPOINT_PACKED> commonPointList() {
    return {diagram().commonPoints, diagram().commonPointPtrs, RUNGCORE_CELL_FIELD16(AssignmentPtr)};
}

inline CellGroupList<LADSWITCHGROUP> switchGroupList() {
    return {diagram().switchGroups, diagram().switchGroupPtrs, RUNGCORE_CELL_FIELD16(Assignment2Ptr)};
}

}  // namespace rungcore::store
