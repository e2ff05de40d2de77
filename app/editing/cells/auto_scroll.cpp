/*
 * Turns a pointer position into one scroll step per axis, by the same rule for both.
 */
#include "app/editing/cells/auto_scroll.h"

#include <algorithm>

namespace qv::app {

namespace {

int32_t stepAlong(int32_t v, int32_t size, int32_t overlap, int32_t value, int32_t maximum) {
    int32_t step = 0;
    // The tests beyond the edge come first, so -1 gives -25 and not the margin's -3.
    if (v < 0)
        step = -25;
    else if (v < overlap)
        step = -3;
    else if (v >= size)
        step = 25;
    else if (v >= size - overlap)
        step = 3;
    // Never past the scroll bar's ends.
    return std::clamp(value + step, 0, std::max(0, maximum)) - value;
}

}  // namespace

ScrollSteps AutoScrollingValues(int32_t x, int32_t y, int32_t width, int32_t height, int32_t hValue, int32_t hMax,
                                int32_t vValue, int32_t vMax, int32_t overlap) {
    return {stepAlong(x, width, overlap, hValue, hMax), stepAlong(y, height, overlap, vValue, vMax)};
}

}  // namespace qv::app
