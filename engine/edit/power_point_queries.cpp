/*
 * Finds the power record that stands at a grid cell by scanning the diagram's records from 1
 * upwards. One query also works out the set and the place within it, and the other two split the
 * records by PowerType.
 */
#include "engine/rungcore/edit_cell_queries.h"
#include "engine/store/diagram_store.h"

using rungcore::store::diagram;

namespace {

bool atCell(const POWERPOINT& p, int32_t rung, int32_t layer, int32_t col) {
    return p.Rung == rung && p.Layer == layer && p.Col == col;
}

// The first record of power type up to 3 (supplies) or above it
// (transformer secondaries) at the cell.
int32_t firstAt(int32_t rung, int32_t layer, int32_t col, bool secondary) {
    const auto& points = diagram().powerPoints;
    for (int32_t i = 1; i <= points.upperBound(); ++i) {
        const POWERPOINT& p = *points.at(i);
        if (atCell(p, rung, layer, col) && (p.PowerType > 3) == secondary) return i;
    }
    return 0;
}

}  // namespace

// With no match the set number and point are 0, but index keeps the caller's value.
RUNGCORE_API void GETPOWERPOINTNUMBER(int32_t rung, int32_t layer, int32_t col, int32_t* index,
                                      int32_t* setNumber, int32_t* pointInSet) {
    if (setNumber) *setNumber = 0;
    if (pointInSet) *pointInSet = 0;
    const auto& points = diagram().powerPoints;
    // Sets are three records each, in order.
    for (int32_t i = 1; i <= points.upperBound(); ++i) {
        if (!atCell(*points.at(i), rung, layer, col)) continue;
        if (index) *index = i;
        // Record 5 gives (5 - 1) / 3 + 1 = 2 and (5 - 1) % 3 + 1 = 2, the second point of set 2.
        if (setNumber) *setNumber = (i - 1) / 3 + 1;
        if (pointInSet) *pointInSet = (i - 1) % 3 + 1;
        return;
    }
}

// The result is the record's index, or 0 for none, so it serves both as a test and as a lookup.
RUNGCORE_API int32_t ISCELLPOWERPOINT(int32_t rung, int32_t layer, int32_t col) {
    return firstAt(rung, layer, col, false);
}

RUNGCORE_API int32_t ISCELLXFMR(int32_t rung, int32_t layer, int32_t col) {
    return firstAt(rung, layer, col, true);
}
