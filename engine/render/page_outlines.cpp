/*
 * Draws the outline of each page that meets the clip, row by row, in diagram coordinates moved by
 * the scroll position.
 */
#include "engine/render/or_zero.h"
#include "engine/render/primitives.h"
#include "engine/rungcore/render_print.h"

using namespace rungcore::render;

// Pages tile the diagram from the base margin; every page after the very
// first starts one pixel earlier so that neighbours share their edge.
RUNGCORE_API void DISPLAYDRAWPAGEOUTLINES2(int32_t hDC, const RUNGCORE_RECT* clip,
                                           int32_t xScroll, int32_t yScroll,
                                           const PAGESIZERECORD* page) {
    DeviceContext* dc = dcOf(hDC);
    if (!dc || !page || page->Width <= 0 || page->Height <= 0) return;
    const DISPLAY& d = displayOf(0);
    const int32_t m = baseMarginOf(0);
    const int32_t colour = schemeSlot(0, 28);
    // The 64-bit counters keep a start beyond the int32_t range from wrapping, which would keep
    // the loop going; a page that starts exactly on the far edge is still visited.
    for (int64_t y = m, row = 0; y <= static_cast<int64_t>(m) + d.TotalSizeY; y += page->Height, ++row) {
        for (int64_t x = m, column = 0; x <= static_cast<int64_t>(m) + d.TotalSizeX; x += page->Width, ++column) {
            const int32_t fx = (row == 0 && column == 0) ? 0 : 1;
            const int32_t fy = row == 0 ? 0 : 1;
            // With a margin of 10, a width of 100 and no scroll, column 0 of the first row spans
            // 10 to 109 and column 1 spans 109 to 209: both draw 109.
            const RUNGCORE_RECT r{static_cast<int32_t>(x) - xScroll - fx,
                                  static_cast<int32_t>(y) - yScroll - fy,
                                  static_cast<int32_t>(x) + page->Width - xScroll - 1,
                                  static_cast<int32_t>(y) + page->Height - yScroll - 1};
            if (meetsClip(r, orZero(clip))) rectangleAbs(*dc, r.Left, r.Top, r.Right, r.Bottom, colour, 0, 1);
        }
    }
}
