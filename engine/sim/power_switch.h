#pragma once

#include <cstdint>

namespace rungcore::sim {

// The main power switch as the drawing and the run read it.
int32_t powerSwitch();
void resetPowerSwitch();

}  // namespace rungcore::sim
