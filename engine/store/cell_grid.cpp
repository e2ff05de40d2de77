/*
 * Sizes the cell map and the crossover marks and looks cells up in them. Sizing builds a fresh
 * zeroed vector and swaps it in before the bounds change, so a failed allocation leaves the old
 * grid whole.
 */
#include "engine/store/cell_grid.h"

#include <new>

namespace rungcore::store {

bool CellGrid::size(int32_t rungs, int32_t cols) {
    if (rungs < 0 || cols < 0) return false;
    try {
        // Bounds are inclusive and there are two layers: 3 rungs and 4 columns take 4 * 2 * 5 = 40
        // cells.
        std::vector<LADINDEX_PACKED> fresh((static_cast<size_t>(rungs) + 1) * 2 *
                                           (static_cast<size_t>(cols) + 1));
        cells_.swap(fresh);
    } catch (const std::bad_alloc&) {
        return false;
    }
    rungs_ = rungs;
    cols_ = cols;
    return true;
}

void CellGrid::clear() {
    cells_.clear();
    rungs_ = cols_ = 0;
}

// The pointer holds only until the next successful size() or clear().
LADINDEX_PACKED* CellGrid::at(int32_t rung, int32_t layer, int32_t col) {
    return contains(rung, layer, col) ? &cells_[index(rung, layer, col)] : nullptr;
}

const LADINDEX_PACKED* CellGrid::at(int32_t rung, int32_t layer, int32_t col) const {
    return contains(rung, layer, col) ? &cells_[index(rung, layer, col)] : nullptr;
}

LADINDEX_PACKED CellGrid::get(int32_t rung, int32_t layer, int32_t col) const {
    const LADINDEX_PACKED* cell = at(rung, layer, col);
    return cell ? *cell : LADINDEX_PACKED{};
}

bool CrossoverGrid::size(int32_t rungs, int32_t cols) {
    if (rungs < 0 || cols < 0) return false;
    try {
        // Marks start at 1 and need no extra slot: 3 by 4 takes 12.
        std::vector<uint8_t> fresh(static_cast<size_t>(rungs) * static_cast<size_t>(cols));
        marks_.swap(fresh);
    } catch (const std::bad_alloc&) {
        return false;
    }
    rungs_ = rungs;
    cols_ = cols;
    return true;
}

}  // namespace rungcore::store
