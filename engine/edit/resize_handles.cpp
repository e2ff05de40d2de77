/*
 * Lays out the handles of a drawing object and tells which of them a point is on. Handles 1 to 4
 * are the corners in turn from the first, 5 to 8 the middles of the sides. The hit test reads the
 * same set and gives the handle's number, 9 for a move or 0 for neither.
 */
#include <algorithm>

#include "engine/rungcore/edit_drawing_objects.h"

namespace {

// The square is seven pixels wide: x = 10 gives 7 to 14 with the right edge exclusive, so it
// covers 7 to 13.
void place(RESIZEHANDLESET& h, int k, int32_t x, int32_t y) {
    h.Present[k] = 1;
    h.Rect[k] = {x - 3, y - 3, x + 4, y + 4};
}

bool inSquare(const RUNGCORE_RECT& r, int32_t x, int32_t y) {
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// Undoes the offset of 3 used in placing the square, so the two must change together.
int32_t centreX(const RUNGCORE_RECT& r) { return r.Left + 3; }
int32_t centreY(const RUNGCORE_RECT& r) { return r.Top + 3; }

// Inside the object between handle 1's and handle 3's centres, ends included,
// whichever way a line was drawn.
int32_t moveTest(const RESIZEHANDLESET& h, int32_t x, int32_t y) {
    if (h.Present[1] != 1 || h.Present[3] != 1) return 0;
    const int32_t ax = centreX(h.Rect[1]), bx = centreX(h.Rect[3]);
    const int32_t ay = centreY(h.Rect[1]), by = centreY(h.Rect[3]);
    const bool inX = x >= std::min(ax, bx) && x <= std::max(ax, bx);
    const bool inY = y >= std::min(ay, by) && y <= std::max(ay, by);
    return inX && inY ? 9 : 0;
}

}  // namespace

// Type 1 gets a single handle, type 2 its two ends as handles 1 and 3, and types 15 to 20 the
// corners only. The set is cleared first, so handles not placed are absent.
RUNGCORE_API void GETRESIZEHANDLEXYS(RESIZEHANDLESET* handles, int32_t type, int32_t x1, int32_t y1, int32_t x2,
                                     int32_t y2, int32_t minWidth, int32_t minHeight, int32_t noMiddleA,
                                     int32_t noMiddleB) {
    if (!handles) return;
    *handles = RESIZEHANDLESET{};
    RESIZEHANDLESET& h = *handles;
    place(h, 1, x1, y1);
    if (type == 1) return;
    if (type == 2) {
        place(h, 3, x2, y2);
        return;
    }
    place(h, 2, x2, y1);
    place(h, 3, x2, y2);
    place(h, 4, x1, y2);
    if (type >= 15 && type <= 20) return;
    const bool noMiddle = noMiddleA != 0 || noMiddleB != 0;
    // The minimums are compared with half the size: from 10 to 50 the half is 20, and the middle
    // handle sits at 30.
    const int32_t hx = (x2 - x1) / 2, hy = (y2 - y1) / 2;
    if (!(hx < minWidth || noMiddle || x1 + hx == 0)) {
        place(h, 5, x1 + hx, y1);
        place(h, 7, x1 + hx, y2);
    }
    if (!(hy < minHeight || noMiddle || y1 + hy == 0)) {
        place(h, 6, x2, y1 + hy);
        place(h, 8, x1, y1 + hy);
    }
}

RUNGCORE_API int32_t GETRESIZEHANDLEHOTSPOT(const RESIZEHANDLESET* handles, const RUNGCORE_POINT* point,
                                            const SYMBOLDRAWEDIT* object, int32_t, int32_t xScroll,
                                            int32_t yScroll, int32_t disabled) {
    if (disabled || !handles || !point || !object) return 0;
    // Adding the scroll offsets brings the point into the coordinates the handles were laid out
    // in.
    const int32_t x = point->X + xScroll, y = point->Y + yScroll;
    if (object->Status == 1) {
        // The only handle of a Type 1 object moves it, and here all four edges count as inside.
        if (object->Type == 1) {
            const RUNGCORE_RECT& r = handles->Rect[1];
            return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom ? 9 : 0;
        }
        // A Type 13 object with a text index can only be moved. For the others handles go before
        // the move test, and the lowest number wins where squares overlap.
        if (!(object->Type == 13 && object->TextIndex > 0))
            for (int k = 1; k <= 8; ++k)
                if (handles->Present[k] == 1 && inSquare(handles->Rect[k], x, y)) return k;
        return moveTest(*handles, x, y);
    }
    // This status offers no resizing, only the move.
    if (object->Status == 4) return moveTest(*handles, x, y);
    return 0;
}
