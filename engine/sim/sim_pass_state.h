#pragma once

#include <cstdint>

namespace rungcore::sim {

// Armed (1) by SETTESTALLFLAG; the pass does nothing while it is 0.
int32_t& testAllFlag();

}  // namespace rungcore::sim
