#pragma once

// Scroll steps while a button is held near or beyond a pane's edge: 25
// pixels beyond the edge, 3 inside the overlap margin, 0 elsewhere or when
// the scroll bar cannot move further that way.

#include <cstdint>

namespace qv::app {

struct ScrollSteps {
    int32_t x = 0, y = 0;
};

ScrollSteps AutoScrollingValues(int32_t x, int32_t y, int32_t width, int32_t height, int32_t hValue, int32_t hMax,
                                int32_t vValue, int32_t vMax, int32_t overlap);

}  // namespace qv::app
