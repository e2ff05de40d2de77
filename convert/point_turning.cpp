// Quarter turns and flips of design points inside a box, used to turn symbol
// drawings into vertical cells and to rotate objects in the symbol editor.

#include "convert/rungcoreconvert.h"

RUNGCORECONVERT_API int32_t ROTATEPOINTCW(int32_t* x, int32_t* y, int32_t left, int32_t top,
                                          int32_t /*right*/, int32_t bottom) {
    const int32_t oldX = *x;
    *x = left + bottom - *y;
    *y = top + oldX - left;
    return 0;
}

RUNGCORECONVERT_API int32_t ROTATEPOINTCCW(int32_t* x, int32_t* y, int32_t left, int32_t top,
                                           int32_t right, int32_t /*bottom*/) {
    const int32_t oldX = *x;
    *x = left + *y - top;
    *y = top + right - oldX;
    return 0;
}

RUNGCORECONVERT_API int32_t FLIPPOINTV(int32_t* coordinate, int32_t max) {
    *coordinate = max - *coordinate;
    return *coordinate;
}

RUNGCORECONVERT_API int32_t FLIPPOINTH(int32_t* coordinate, int32_t max) {
    *coordinate = max - *coordinate;
    return *coordinate;
}
