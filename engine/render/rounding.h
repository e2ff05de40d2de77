#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace rungcore::render {

// The engine rounds every computed real to the nearest whole number, halves
// to the even neighbour (the floating-point unit's default).
inline int32_t roundEven(double value) {
    if (!(value > -2147483648.5)) return std::numeric_limits<int32_t>::min();
    if (value >= 2147483647.5) return std::numeric_limits<int32_t>::max();
    // Adding and taking away 1.5 x 2^52 leaves the value rounded in the
    // default mode, as std::nearbyint does, without a library call: this
    // runs for every point of every symbol drawn.
    constexpr double kShift = 6755399441055744.0;
    return static_cast<int32_t>((value + kShift) - kShift);
}

// A value scaled by a single-precision zoom.
inline int32_t zoomed(float zoom, int32_t value) {
    return roundEven(static_cast<double>(zoom) * value);
}

// Points placed k design pixels from a base at a zoom, rounded: the
// coordinates of the crossover and transformer drawings.
struct ZoomedOffsets {
    float zoom;
    int32_t operator()(int32_t base, double k) const {
        return roundEven(base + k * static_cast<double>(zoom));
    }
};

// a * b / c rounded halves away from zero, as font sizes are computed; -1
// for c = 0.
inline int32_t mulDiv(int32_t a, int32_t b, int32_t c) {
    if (c == 0) return -1;
    const double exact = static_cast<double>(a) * b / c;
    return static_cast<int32_t>(std::round(exact));
}

// Integer division and remainder that truncate toward zero; a divisor of 0
// gives 0 instead of stopping the program.
inline int32_t divide(int32_t a, int32_t b) { return b == 0 ? 0 : a / b; }
inline int32_t remainder(int32_t a, int32_t b) { return b == 0 ? 0 : a % b; }

}  // namespace rungcore::render
