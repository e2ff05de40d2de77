/*
 * Works out the pixel layout of the ladder grid from symbol sizes, id text formats and the numbers
 * of columns and rungs, and answers how large a grid can get. SETDISPLAYSTRUCTURE fills the record
 * of one window and can copy it to entry 2. The size queries work from window 2, so the copy
 * should be up to date before they are used.
 */
#include <algorithm>

#include "engine/render/render_access.h"
#include "engine/render/rounding.h"
#include "engine/rungcore/render_zoom.h"
#include "engine/store/window_state.h"

using namespace rungcore::render;
using rungcore::store::pick;
using rungcore::store::windows;

RUNGCORE_API void SETDISPLAYSTRUCTURE(int32_t window, int32_t copyToReference) {
    DISPLAY* display = pick(windows().display, window);
    if (!display) return;
    const int32_t m = baseMarginOf(window);
    const FONTOPTIONS& t = terminalIdFormat(window);
    const FONTOPTIONS& x = wireIdFormat(window);
    const SYMBOLSIZE& s = symbolSizeOf(window);
    // How far the terminal-id boxes of a vertical cell start left of its
    // box, and how far below a horizontal cell's box top its wire ids end.
    const int32_t reachLeft = std::min(t.BoxLCofs[0], t.BoxLCofs[1]);
    const int32_t reachDown =
        std::max(x.BoxURofs[2] + x.BoxHeight[2], x.BoxURofs[3] + x.BoxHeight[3]);
    // Only a negative reach widens the margin: with m 10, a reach of -25 gives 35, while a reach
    // of 5 leaves 10.
    display->LeftMargin = std::max(m - reachLeft, m);
    display->UpperMargin = m;
    display->RightMargin = m;
    display->LowerMargin = std::max(reachDown, m);
    display->OverlapSize = m;
    display->CellSizeX = s.Size + 2 * s.HorizLine;
    display->CellSizeY = s.Size + 2 * s.VertLine;
    // Neighbouring cells share one pixel, so each column adds CellSizeX - 1 and the final 1 closes
    // the last cell.
    display->TotalSizeX = maxCols() * (display->CellSizeX - 1) + display->LeftMargin + s.Size / 2 +
                          display->RightMargin + 1;
    // Summed in floating point and rounded once, because the zoomed 22 may have a fraction.
    display->TotalSizeY = roundEven(static_cast<double>(maxRungs()) * (display->CellSizeY - 1) +
                                    display->UpperMargin + display->LowerMargin +
                                    static_cast<double>(zoomOf(window)) * 22);
    // Copied last, when all the fields above are final.
    if (copyToReference != 0) windows().display[2] = *display;
}

namespace {

// Scaled down by the single-precision 0.95 after the whole quotient.
int32_t ninetyFivePercent(int32_t quotient) {
    // The single-precision factor lies just below 0.95, which decides ties: a quotient of 10 gives
    // 9.4999999 and so 9, not 9.5 and 10.
    return roundEven(static_cast<double>(0.95f) * quotient);
}

}  // namespace

RUNGCORE_API int32_t GETMAXCOLS(void) {
    const DISPLAY& d = displayOf(2);
    const SYMBOLSIZE& s = symbolSizeOf(2);
    // The total width formula solved for the columns, with 32767, the largest signed 16-bit value,
    // as the limit.
    return ninetyFivePercent(
        divide(32767 - (s.Size / 2 + d.LeftMargin + d.RightMargin), d.CellSizeX - 1));
}

RUNGCORE_API int32_t GETMAXRUNGS(void) {
    const DISPLAY& d = displayOf(2);
    return ninetyFivePercent(divide(32767 - (d.LowerMargin + d.UpperMargin + 22), d.CellSizeY - 1));
}

// Tries out a line length without changing the stored structure.
RUNGCORE_API int32_t GETTOTALSIZEXFROMCONNECTINGLINESIZE(int32_t lineLength) {
    const DISPLAY& d = displayOf(2);
    const SYMBOLSIZE& s = symbolSizeOf(2);
    return maxCols() * (s.Size + 2 * lineLength - 1) + d.LeftMargin + s.Size / 2 + d.RightMargin + 1;
}

RUNGCORE_API int32_t GETTOTALSIZEYFROMCONNECTINGLINESIZE(int32_t lineLength) {
    const DISPLAY& d = displayOf(2);
    const SYMBOLSIZE& s = symbolSizeOf(2);
    return maxRungs() * (s.Size + 2 * lineLength - 1) + d.UpperMargin + d.LowerMargin + 22;
}
