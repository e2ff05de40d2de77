#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"

namespace qv::app {

// Sets a cell's corner stubs (LineShortBits, written whole) and its two
// line ends from the line code of its symbol, turned by the orientation
// bits 0, 2 and 3 of Rotated (the first set one decides). layer 0 is the
// vertical cell, 1 the horizontal one.
void MapSymbolLineCode(LADINDEX_PACKED& cell, const SYMBOLLINECODE& code, int32_t layer);

}  // namespace qv::app
