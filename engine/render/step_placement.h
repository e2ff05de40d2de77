#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"

namespace rungcore::render {

// A drawing step turned for its cell and placed in window pixels.
struct PlacedStep {
    int32_t type = 0;
    int32_t displayBits = 0;
    int32_t x[4] = {};
    int32_t y[4] = {};
    int32_t color1 = 0;
    int32_t color2 = 0;
};

PlacedStep placeStep(int32_t layer, const SYMBOLDRAW_PACKED& step, int32_t x, int32_t y,
                     int32_t rotated, bool neverTurn, int32_t gridSize, float zoom);

}  // namespace rungcore::render
