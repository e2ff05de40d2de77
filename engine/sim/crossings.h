#pragma once

#include <cstdint>

namespace rungcore::sim {

// True when four lines cross at the right end of horizontal cell (rung, col)
// and the crossover kind chosen for that grid point keeps them apart
// (kinds 2, 3 and 4).
bool isSeparatedCrossing(int32_t rung, int32_t col);

}  // namespace rungcore::sim
