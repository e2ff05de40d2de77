#pragma once

#include <cstdint>

namespace rungcore::sim {

int32_t twoPointPower(int32_t x, int32_t y);
int32_t threePointPower(int32_t x, int32_t y, int32_t z, int32_t mode);

// -1 when both flows are 0, 0 when one is 0 or they share no power point,
// 1 when some bit 1..30 is in both.
int32_t commonPowerPoint(int32_t x, int32_t y);

}  // namespace rungcore::sim
