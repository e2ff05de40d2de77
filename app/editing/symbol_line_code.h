#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"

namespace qv::app {

// The cell's stubs (LineShortBits, written whole) and line ends from the
// line code, by the cell's layer (0 vertical, 1 horizontal) and orientation
// (bits 0, 2, 3 of Rotated; the first set one decides). A line end is
// written only where the code has one.
void MapSymbolLineCode(LADINDEX& cell, const SYMBOLLINECODE& code, int32_t layer);

}  // namespace qv::app
