#include <algorithm>

#include "engine/rungcore/edit_grid.h"

namespace {

// Intersection of window-system rectangles (right and bottom exclusive),
// the first grown by one pixel on every side.
bool grownMeets(const RUNGCORE_RECT& a, const RUNGCORE_RECT& b) {
    const int64_t left = std::max<int64_t>(int64_t{a.Left} - 1, b.Left);
    const int64_t right = std::min<int64_t>(int64_t{a.Right} + 1, b.Right);
    const int64_t top = std::max<int64_t>(int64_t{a.Top} - 1, b.Top);
    const int64_t bottom = std::min<int64_t>(int64_t{a.Bottom} + 1, b.Bottom);
    return left < right && top < bottom;
}

bool isEmpty(const RUNGCORE_RECT& r) { return r.Right <= r.Left || r.Bottom <= r.Top; }

// Whether the rectangle meets any other of rects[1..n].
bool meetsAnother(const RUNGCORE_RECT* rects, int32_t n, const RUNGCORE_RECT* rect) {
    for (int32_t j = 1; j <= n; ++j)
        if (&rects[j] != rect && grownMeets(*rect, rects[j])) return true;
    return false;
}

}  // namespace

RUNGCORE_API int32_t OVERLAPPEDRECTS(const RUNGCORE_RECT* rects, int32_t n) {
    if (!rects) return 0;
    // Only the first ten are taken as the first of a pair.
    for (int32_t i = 1; i <= 10 && i < n; ++i)
        for (int32_t j = i + 1; j <= n; ++j)
            if (grownMeets(rects[i], rects[j])) return i;
    return 0;
}

RUNGCORE_API void GETLASTVALIDPOINT(int32_t side, const RUNGCORE_RECT* rects, RUNGCORE_RECT* rect, int32_t n) {
    if (!rects || !rect || side < 1 || side > 4) return;
    // Shrinks the rectangle from one side while it meets another one; an
    // emptied rectangle meets nothing more.
    while (!isEmpty(*rect) && meetsAnother(rects, n, rect)) {
        switch (side) {
        case 1: ++rect->Top; break;
        case 2: --rect->Bottom; break;
        case 3: --rect->Right; break;
        default: ++rect->Left; break;
        }
    }
}
