#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"
#include "engine/store/diagram_store.h"

namespace rungcore::sim {

// The used area that element 0 of the rung-usage table records: top and
// bottom used rung, leftmost and rightmost used column (0 or -1 when the
// grid is empty).
struct UsedArea {
    int32_t topRung = 0;
    int32_t leftCol = 0;
    int32_t bottomRung = 0;
    int32_t rightCol = 0;
};

UsedArea usedArea();

// First and last used column of one rung and layer; first > last when the
// layer of that rung holds nothing.
struct ColumnRange {
    int32_t first = 1;
    int32_t last = 0;
};
ColumnRange usedColumns(int32_t rung, int32_t layer);

// Calls f(rung, layer, col, cell) for every used cell in scan order: rungs
// from the top to the bottom used rung, layer 0 before layer 1, and within a
// rung and layer its used columns from left to right.
template <class F>
void forEachUsedCell(F&& f) {
    const UsedArea area = usedArea();
    auto& cells = store::diagram().cells;
    const int32_t top = area.topRung < 1 ? 1 : area.topRung;
    for (int32_t rung = top; rung <= area.bottomRung; ++rung) {
        for (int32_t layer = 0; layer <= 1; ++layer) {
            const ColumnRange range = usedColumns(rung, layer);
            for (int32_t col = range.first; col <= range.last; ++col) {
                if (LADINDEX_PACKED* cell = cells.at(rung, layer, col)) f(rung, layer, col, *cell);
            }
        }
    }
}

}  // namespace rungcore::sim
