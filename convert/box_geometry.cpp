// Box corners and the point-in-box test. Boxes are the engine's: four int32
// with inclusive right and bottom.

#include <utility>

#include "convert/rungcoreconvert.h"

namespace {

template <typename T>
void orderPair(T* low, T* high) {
    if (*high < *low) std::swap(*low, *high);
}

}  // namespace

RUNGCORECONVERT_API int32_t SETBOXXYORDER(int32_t* x1, int32_t* y1, int32_t* x2, int32_t* y2,
                                          int32_t* width, int32_t* height) {
    orderPair(x1, x2);
    orderPair(y1, y2);
    // Callers pass these only because the interface has them; they are filled
    // for completeness and may be null.
    if (width != nullptr) *width = *x2 - *x1 + 1;
    if (height != nullptr) *height = *y2 - *y1 + 1;
    return 0;
}

RUNGCORECONVERT_API int32_t SETSHORTBOXXYORDER(int16_t* x1, int16_t* y1, int16_t* x2,
                                               int16_t* y2) {
    orderPair(x1, x2);
    orderPair(y1, y2);
    return 0;
}

RUNGCORECONVERT_API int32_t PTINRECTSHORT(const RUNGCORE_RECT* box, int32_t x, int32_t y) {
    const bool inside =
        x >= box->Left && x <= box->Right && y >= box->Top && y <= box->Bottom;
    return inside ? 1 : 0;
}
