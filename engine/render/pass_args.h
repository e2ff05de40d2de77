#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"

namespace rungcore::render {

// What one drawing pass hands to each of its steps.
struct PassArgs {
    int32_t hDC = 0;
    int32_t window = 0;
    RUNGCORE_RECT clip{};
    int32_t firstRung = 0, lastRung = 0, firstCol = 0, lastCol = 0;
    int32_t xScroll = 0, yScroll = 0;
    int32_t outlines = 0;
    float zoom = 0.0f;
};

}  // namespace rungcore::render
