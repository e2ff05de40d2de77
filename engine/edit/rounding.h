#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace rungcore::edit {

// Computed positions round to the nearest whole pixel, halves to the even
// neighbour (the default rounding mode); values beyond 32 bits saturate.
inline int32_t roundEven(double value) {
    const double r = std::nearbyint(value);
    if (!(r >= std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
    if (r > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(r);
}

}  // namespace rungcore::edit
