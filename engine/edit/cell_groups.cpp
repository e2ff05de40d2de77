/*
 * Lists the group numbers in use on the grid and switches the highlight of a group's cells. The
 * list is a snapshot taken by CREATECELLGROUPNUMBERARRAY, so it has to be rebuilt after group
 * numbers change. The highlight functions scan the grid themselves and do not need it.
 */
#include <algorithm>
#include <vector>

#include "engine/edit/grid.h"
#include "engine/rungcore/edit_grid.h"

using rungcore::edit::gridCell;
using rungcore::edit::maxCols;
using rungcore::edit::maxRungs;

namespace {

// The distinct positive group numbers of the grid in scan order.
std::vector<int32_t>& groupNumbers() {
    static std::vector<int32_t> numbers;
    return numbers;
}

template <class Visit>
void forEachGroupCell(int32_t group, Visit&& visit) {
    if (group <= 0) return;  // 0 is no group
    for (int32_t r = 1; r <= maxRungs(); ++r)
        for (int32_t c = 1; c <= maxCols(); ++c)
            for (int32_t l = 0; l <= 1; ++l)
                if (LADINDEX_PACKED* cell = gridCell(r, l, c); cell && cell->GroupNumber == group) visit(*cell);
}

}  // namespace

RUNGCORE_API void RESETCELLGROUPNUMBERARRAY(void) { groupNumbers().clear(); }

// Gives 0 for every number until the list has been built.
RUNGCORE_API int32_t ISAVALIDCELLGROUPNUMBER(int32_t group) {
    const auto& numbers = groupNumbers();
    return std::find(numbers.begin(), numbers.end(), group) != numbers.end() ? 1 : 0;
}

RUNGCORE_API void CREATECELLGROUPNUMBERARRAY(void) {
    RESETCELLGROUPNUMBERARRAY();
    for (int32_t r = 1; r <= maxRungs(); ++r)
        for (int32_t c = 1; c <= maxCols(); ++c)
            for (int32_t l = 0; l <= 1; ++l) {
                const LADINDEX_PACKED* cell = gridCell(r, l, c);
                const int32_t group = cell ? cell->GroupNumber : 0;
                // The growing list is its own check for duplicates: cells of groups 3, 5 and 3
                // leave 3, 5.
                if (group > 0 && !ISAVALIDCELLGROUPNUMBER(group)) groupNumbers().push_back(group);
            }
}

RUNGCORE_API int32_t HIGHLIGHTGROUPEDCELLS(int32_t group) {
    int32_t count = 0;
    // Both layers are counted, and a group of 0 or less gives a count of 0.
    forEachGroupCell(group, [&](LADINDEX_PACKED& cell) {
        cell.Highlight = 1;
        ++count;
    });
    return count;
}

RUNGCORE_API void RESETHIGHLIGHTGROUPEDCELLS(int32_t group) {
    forEachGroupCell(group, [](LADINDEX_PACKED& cell) { cell.Highlight = 0; });
}
