/*
 * Turns pixel positions into cell numbers and into the position of an unzoomed view. The first two
 * functions apply no scroll offset and give a number counted from 1, with 0 for a point before the
 * diagram, plus a layer of 0 or 1. The last one finds the cell under a point in a zoomed window,
 * takes the point's offset inside that cell back to unzoomed pixels and rebuilds the position with
 * the metrics of window 2.
 */
#include <algorithm>

#include "engine/render/cell_geometry.h"
#include "engine/render/or_zero.h"
#include "engine/render/render_access.h"
#include "engine/render/rounding.h"
#include "engine/rungcore/edit_cell_queries.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_hit_test.h"
#include "engine/rungcore/render_zoom.h"

using namespace rungcore::render;

// Quotient and remainder come from the one cell pitch (the cell size less
// the pixel that neighbours share), and a point before the first cell is in
// no rung (0).
RUNGCORE_API int32_t GETRUNGNUMBERFROMY(int32_t window, int32_t y, int32_t* layer) {
    const int32_t h = displayOf(window).CellSizeY;
    const int32_t pitch = h - 1;
    int32_t rung = 0;
    int32_t nearer = 1;
    if (y > 0) {
        const int32_t q = divide(y, pitch);
        const int32_t r = remainder(y, pitch);
        // A point exactly on a shared line stays with the rung above it, in layer 1. With a cell
        // height of 101 the pitch is 100, so y = 200 gives rung 2, while y = 250 leaves 50 and
        // gives rung 3.
        if (r <= 0) {
            rung = q;
        } else {
            rung = q + 1;
            nearer = r > h - GETHORIZONTALCELLUPPERHEIGHT(window) ? 1 : 0;
        }
    }
    if (layer) *layer = nearer;
    return std::min(rung, maxRungs());
}

RUNGCORE_API int32_t GETCOLNUMBERFROMX(int32_t window, int32_t x, int32_t* layer) {
    const int32_t w = displayOf(window).CellSizeX;
    const int32_t pitch = w - 1;
    const int32_t leftWidth = GETVERTICALCELLLEFTWIDTH(window);
    const int32_t rightWidth = GETVERTICALCELLRIGHTWIDTH(window);
    int32_t col = 0;
    int32_t nearer = 0;
    // Column 1 also takes in the leftWidth strip, so that width comes off before later columns are
    // counted. With w = 101 and leftWidth = 20, x = 250 leaves 230, which is 2 pitches and 30, so
    // column 3.
    if (x > leftWidth + w) {
        const int32_t q = divide(x - leftWidth, pitch);
        const int32_t r = remainder(x - leftWidth, pitch);
        if (r <= 0) {
            col = q;
            nearer = 1;
        } else {
            col = q + 1;
            nearer = r > rightWidth ? 1 : 0;
        }
    } else if (x >= 0) {
        col = 1;
        nearer = x > rightWidth + leftWidth + 1 ? 1 : 0;
    }
    if (layer) *layer = nearer;
    return std::min(col, maxCols());
}

RUNGCORE_API void GETDIAGRAMPOSITIONINFOFROMPOINT(
    int32_t window, const RUNGCORE_POINT* point, const RUNGCORE_RECT* rect, int32_t minimumX,
    int32_t minimumY, int32_t* firstCol, int32_t* firstRung, int32_t* lastCol, int32_t* lastRung,
    int32_t* x, int32_t* y, int32_t* xOverflow, int32_t* yOverflow) {
    const RUNGCORE_POINT p = orZero(point);
    const RUNGCORE_RECT view = orZero(rect);
    const int32_t w = view.Right - view.Left;
    const int32_t h = view.Bottom - view.Top;
    const int32_t xScroll = hScrollOf(window);
    const int32_t yScroll = vScrollOf(window);
    int32_t ignored = 0;
    const int32_t g = GETCOLUMNFROMX(window, p.X, xScroll, &ignored);
    const int32_t r = GETRUNGFROMY(window, p.Y, yScroll, &ignored);
    const DISPLAY& d = displayOf(window);
    const SYMBOLSIZE& s = symbolSizeOf(window);
    const DISPLAY& reference = displayOf(2);
    const double zoom = zoomOf(window);
    const int32_t m = baseMarginOf(window);
    const int32_t m2 = baseMarginOf(2);

    // The offset inside the cell is divided by the zoom and added to the unzoomed start of the
    // same cell; taking off w / 2 puts the point in the middle of the view.
    int32_t viewX = roundEven((xScroll + p.X + d.LeftMargin - symbolLeft(d, s, g, 0) - m) / zoom) +
                    m2 + (reference.CellSizeX - 1) * (g - 1) - w / 2;
    int32_t viewY = roundEven((p.Y - (symbolTop(d, s, r, 0) - yScroll) + s.VertLine) / zoom) + m2 +
                    (reference.CellSizeY - 1) * (r - 1) - h / 2;
    // Kept inside the unzoomed diagram; the overflow says how far it moved.
    auto limit = [](int32_t& value, int32_t low, int32_t high) {
        if (value < low) {
            // Negative when the view is pushed up to the low bound, positive when it is pulled
            // back from the high one: -30 against a low of 10 becomes 10 and returns -40.
            const int32_t moved = value - low;
            value = low;
            return moved;
        }
        if (value > high) {
            const int32_t moved = value - high;
            value = high;
            return moved;
        }
        return 0;
    };
    const int32_t overflowX = limit(viewX, minimumX, reference.TotalSizeX - minimumX - w);
    const int32_t overflowY = limit(viewY, minimumY, reference.TotalSizeY - minimumY - h);
    if (firstCol) *firstCol = std::max(g - 1, 1);
    if (lastCol) *lastCol = std::min(g + 1, maxCols());
    if (firstRung) *firstRung = std::max(r - 1, 1);
    if (lastRung) *lastRung = std::min(r + 1, maxRungs());
    if (x) *x = viewX;
    if (y) *y = viewY;
    if (xOverflow) *xOverflow = overflowX;
    if (yOverflow) *yOverflow = overflowY;
}
