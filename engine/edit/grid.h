#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"
#include "engine/rungcore/store_window.h"
#include "engine/store/diagram_file_limits.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"

namespace rungcore::edit {

// The open diagram's size: rungs 1..maxRungs(), columns 1..maxCols().
inline int32_t maxRungs() { return store::windows().diagramSize.MaxRungs; }
inline int32_t maxCols() { return store::windows().diagramSize.MaxCols; }

inline bool inGrid(int32_t rung, int32_t layer, int32_t col) {
    return rung >= 1 && rung <= maxRungs() && col >= 1 && col <= maxCols() && layer >= 0 &&
           layer <= 1;
}

// A cell of the diagram's grid; null outside 1..maxRungs() x 1..maxCols().
inline LADINDEX_PACKED* gridCell(int32_t rung, int32_t layer, int32_t col) {
    return inGrid(rung, layer, col) ? store::diagram().cells.at(rung, layer, col) : nullptr;
}

// Empty for placements: no symbol, whatever its line bytes hold.
inline bool isEmptyCell(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX_PACKED* cell = gridCell(rung, layer, col);
    return cell && cell->SymbolPtr == 0;
}

// Used: a symbol or any line byte (a saved nibble alone counts).
inline bool isUsedCell(const LADINDEX_PACKED& cell) { return store::storedInFile(cell); }

}  // namespace rungcore::edit

#include "engine/edit/block_walk.h"

namespace rungcore::edit {

// The block walk over the open diagram.
template <class Visit>
void walkBlock(const HIGHLIGHTAREA& area, bool lastRowFirst, bool rightToLeft, Visit&& visit) {
    walkBlockRows(blockRows(area, maxRungs(), maxCols()), lastRowFirst, rightToLeft, visit);
}

template <class Visit>
void walkBlock(const HIGHLIGHTAREA& area, Visit&& visit) {
    walkBlock(area, false, false, visit);
}

}  // namespace rungcore::edit
