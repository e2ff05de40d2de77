#pragma once

// A symbol's lines as the cell that holds it keeps them: the line code of
// the symbol mapped by the cell's orientation and layer, and the text boxes
// its class uses.

#include <cstdint>

#include "engine/rungcore/records.h"

namespace qv::app {

// Folds orientation combinations so at most one of bits 0, 2, 3 is set.
int32_t NormalizeOrientationBits(int32_t rotated);

// The cell's stubs (LineShortBits) and line ends from the line code, by the
// cell's layer and orientation.
void MapSymbolLineCode(LADINDEX& cell, const SYMBOLLINECODE& code, int32_t layer);

// The dashed bits of the four corner stubs (bits 0-3) moved from where
// orientation `from` puts the corner points to where `to` puts them; the
// other bits stay.
int32_t MoveCornerDashedBits(int32_t dashed, int32_t layer, int32_t from, int32_t to);

// Text pointers of boxes the class does not use become -1 (absent).
void ApplyTextBoxUsage(LADINDEX& cell, int32_t textBoxUsage);

void ClearCellLineBits(LADINDEX& cell);

}  // namespace qv::app
