/*
 * Turns a pixel position in a window into a rung or column and tells which layer's cell lies
 * there. Both functions estimate the index by division, then ask GETSYMBOLBOXXY for the boxes of
 * both layers at that index and let nearerLayer choose between them.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/rungcore/edit_cell_queries.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/store/window_state.h"

using rungcore::store::pick;
using rungcore::store::windows;

namespace {

const DISPLAY& displayOf(int32_t window) {
    // Static, so the reference handed out stays valid after the call.
    static const DISPLAY none{};
    const DISPLAY* d = pick(windows().display, window);
    return d ? *d : none;
}

const SYMBOLSIZE& sizeOf(int32_t window) {
    static const SYMBOLSIZE none{};
    const SYMBOLSIZE* s = pick(windows().symbolSize, window);
    return s ? *s : none;
}

// Callers pass a cell size less one, so a size of 1 arrives here as a zero divisor.
int32_t divide(int32_t a, int32_t b) { return b == 0 ? 0 : a / b; }

// Which of two boxes (each grown by 2 pixels) lies at p along one axis: the
// vertical cell's (0) or the horizontal cell's (1); outside both, the one
// whose near edge is closer, a tie going to the vertical cell.
int32_t nearerLayer(int32_t p, int32_t verticalLow, int32_t verticalHigh, int32_t horizontalLow,
                    int32_t horizontalHigh) {
    if (p >= verticalLow - 2 && p <= verticalHigh + 2) return 0;
    if (p >= horizontalLow - 2 && p <= horizontalHigh + 2) return 1;
    // With a vertical box of 10 to 20 and a horizontal one of 40 to 60, p = 28 is 8 from the first
    // and 12 from the second and gives 0, while p = 31 gives 1.
    return std::abs(horizontalLow - p) < std::abs(verticalHigh - p) ? 1 : 0;
}

}  // namespace

RUNGCORE_API int32_t GETRUNGFROMY(int32_t window, int32_t y, int32_t yScroll, int32_t* layer) {
    const DISPLAY& d = displayOf(window);
    const SYMBOLSIZE& s = sizeOf(window);
    // Only the upper end is limited, so a point above the margin can give 0 or a negative rung.
    const int32_t rung = std::min<int32_t>(
        divide(y + yScroll + d.OverlapSize - d.UpperMargin, d.CellSizeY - 1),
        windows().diagramSize.MaxRungs);
    RUNGCORE_RECT vertical{}, horizontal{};
    // Column 1 will do for any column, since only Top and Bottom are read.
    GETSYMBOLBOXXY(&d, &s, rung, 0, 1, &vertical, 0, yScroll);
    GETSYMBOLBOXXY(&d, &s, rung, 1, 1, &horizontal, 0, yScroll);
    if (layer) *layer = nearerLayer(y, vertical.Top, vertical.Bottom, horizontal.Top, horizontal.Bottom);
    return rung;
}

RUNGCORE_API int32_t GETCOLUMNFROMX(int32_t window, int32_t x, int32_t xScroll, int32_t* layer) {
    const DISPLAY& d = displayOf(window);
    const SYMBOLSIZE& s = sizeOf(window);
    const int32_t col = std::min<int32_t>(
        divide(x + xScroll + d.OverlapSize - d.LeftMargin, d.CellSizeX - 1),
        windows().diagramSize.MaxCols);
    RUNGCORE_RECT vertical{}, horizontal{};
    GETSYMBOLBOXXY(&d, &s, 1, 0, col, &vertical, xScroll, 0);
    GETSYMBOLBOXXY(&d, &s, 1, 1, col, &horizontal, xScroll, 0);
    if (layer) *layer = nearerLayer(x, vertical.Left, vertical.Right, horizontal.Left, horizontal.Right);
    return col;
}
