#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/rungcore/records.h"

namespace rungcore::edit {

// One row of a highlighted block: `count` cells of one layer from `col`.
struct BlockRow {
    int32_t rung, layer, col, count;
};

// The block's rows in walk order: rows alternate between the layers when
// the block holds both kinds of cell, and the rung grows after a horizontal
// row (or after every row of a block of vertical cells only). A record with
// more rows than a grid of `maxRungs` holds, or longer rows than `maxCols`,
// is cut to that size.
inline std::vector<BlockRow> blockRows(const HIGHLIGHTAREA& area, int32_t maxRungs, int32_t maxCols) {
    std::vector<BlockRow> rows;
    // Starts far outside the grid name no cell and would only overflow.
    constexpr int32_t kFar = 1 << 20;
    if (area.StartRung < -kFar || area.StartRung > kFar || area.StartCol < -kFar || area.StartCol > kFar)
        return rows;
    const bool both = area.CellsPerRow[0] > 0 && area.CellsPerRow[1] > 0;
    const int32_t rowLimit = std::min(area.RowCount, 2 * maxRungs + 2);
    int32_t layer = area.StartLayer == 0 ? 0 : 1;
    int32_t offset = 0;
    for (int32_t i = 0; i < rowLimit; ++i) {
        const int32_t count = std::clamp(area.CellsPerRow[layer], 0, maxCols + 1);
        const int32_t col = area.StartCol + (layer == 0 ? std::clamp(area.ColOffset, 0, 1) : 0);
        rows.push_back({area.StartRung + offset, layer, col, count});
        if (layer == 1 || area.CellsPerRow[1] == 0) ++offset;
        if (both) layer = 1 - layer;
    }
    return rows;
}

// Visits the block's cells: rows forward or last row first, within a row
// left to right or right to left.
template <class Visit>
void walkBlockRows(const std::vector<BlockRow>& rows, bool lastRowFirst, bool rightToLeft, Visit&& visit) {
    for (size_t i = 0; i < rows.size(); ++i) {
        const BlockRow& row = rows[lastRowFirst ? rows.size() - 1 - i : i];
        for (int32_t j = 0; j < row.count; ++j)
            visit(row.rung, row.layer, row.col + (rightToLeft ? row.count - 1 - j : j));
    }
}

}  // namespace rungcore::edit
