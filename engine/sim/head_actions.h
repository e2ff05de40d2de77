#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"

namespace rungcore::sim {

// The steps the control heads share: the cell's sound (its channel, while
// the sound switch is on), its log line, and the short test that ends an
// operation.
void playCellSound(const LADINDEX_PACKED& cell, int32_t event);
void logCellEvent(const LADINDEX_PACKED& cell, int32_t event, int32_t value);

// True (and *shorted := -1 when given) when a power-point set is shorted.
bool shortFound(int32_t* shorted);

// Re-flood and repaint, then the cell's test spots.
void repaintCellPower(int32_t rung, int32_t layer, int32_t col);

}  // namespace rungcore::sim
