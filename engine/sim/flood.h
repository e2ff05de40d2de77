#pragma once

#include <cstdint>
#include <vector>

namespace rungcore::sim {

// Floods bit (0..31) from map point (r, c) through every conducting point it
// reaches; a crossing point (255) is passed only straight across and never
// receives a bit. Nothing happens outside the map or for another bit.
void floodBit(int32_t bit, int32_t r, int32_t c);

// The flood's walk, removing instead of adding: bit -1 removes every bit of
// the points reached, 0..31 that bit only.
void eraseBit(int32_t bit, int32_t r, int32_t c);

// Removes bit from the region of points that carry it, following the bit
// rather than the conductors.
void resetBit(int32_t bit, int32_t r, int32_t c);

// resetBit, with the points it cleared in `cleared` (pointers into
// FLOWMAPTEST, valid until the map is reshaped), so the bit can be put back
// on exactly them.
void resetBitNoting(int32_t bit, int32_t r, int32_t c, std::vector<int32_t*>& cleared);

}  // namespace rungcore::sim
