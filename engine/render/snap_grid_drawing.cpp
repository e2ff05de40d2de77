/*
 * Builds the snap grid as a bitmap, lays it over a window's back buffer and snaps coordinates to
 * it. The dots and their mask are prepared beforehand, so showing the grid takes two copies
 * instead of a pixel call for each dot. Spacings are read at the window's zoom, and below 3 pixels
 * no grid is built or shown.
 */
#include "engine/render/primitives.h"
#include "engine/render/rounding.h"
#include "engine/render/window_buffers.h"
#include "engine/rungcore/render_editing_aids.h"
#include "engine/rungcore/render_pipeline.h"

using namespace rungcore::render;

// One row of dots every X pixels, copied to every Y-th row.
RUNGCORE_API void DRAWSNAPGRIDONBITMAP(int32_t hDC, int32_t window, int32_t dotColour,
                                       int32_t backgroundColour) {
    DeviceContext* dc = dcOf(hDC);
    const float zoom = zoomOf(window);
    const int32_t x = GETSNAPGRIDVALUEX(zoom);
    const int32_t y = GETSNAPGRIDVALUEY(zoom);
    if (!dc || x < 3 || y < 3) return;
    const int32_t width = GETSNAPGRIDBITMAPWIDTH(window);
    const int32_t height = GETSNAPGRIDBITMAPHEIGHT(window);
    rectangleFillAbs(*dc, 0, 0, width, height, backgroundColour, backgroundColour, 0, 1);
    // Row 0 must be finished before the loop below, which copies it: with y 10 it lands on rows
    // 10, 20 and so on.
    for (int32_t at = 0; at <= width; at += x) dc->setPixel(at, 0, dotColour);
    for (int32_t at = y; at <= height; at += y)
        dc->bitBlt(0, at, width, 1, dc, 0, 0, qv::gfx::BlitOp::SourceCopy);
}

// The mask clears the dots' pixels, the dots are then XORed in: every other
// pixel stays as it was, and laying the grid twice changes nothing.
RUNGCORE_API void DISPLAYSNAPGRID(int32_t hDC, int32_t window, int32_t x, int32_t y) {
    DeviceContext* dc = dcOf(hDC);
    if (!dc) return;
    const int32_t width = GETSNAPGRIDBITMAPWIDTH(window);
    const int32_t height = GETSNAPGRIDBITMAPHEIGHT(window);
    dc->bitBlt(x, y, width, height, dcOf(GETSNAPGRIDBITMAPMASKHDC(window)), 0, 0,
               qv::gfx::BlitOp::SourceAnd);
    dc->bitBlt(x, y, width, height, dcOf(GETSNAPGRIDBITMAPHDC(window)), 0, 0,
               qv::gfx::BlitOp::SourceInvert);
}

RUNGCORE_API void DISPLAYSNAPGRIDPROCEDURE(int32_t window, int32_t xScroll, int32_t yScroll) {
    const float zoom = zoomOf(window);
    const int32_t x = GETSNAPGRIDVALUEX(zoom);
    const int32_t y = GETSNAPGRIDVALUEY(zoom);
    if (!GETSNAPGRIDVISIBLE() || x <= 2 || y <= 2) return;
    SETCLIPAREATOFULL(window);
    const int32_t m = baseMarginOf(window);
    // Starting back by the scroll's remainder ties the dots to the diagram: margin 10, scroll 23
    // and spacing 10 start the grid at 7.
    DISPLAYSNAPGRID(backBufferId(window), window, m - remainder(xScroll, x), m - remainder(yScroll, y));
    DISPLAYREFRESH(window);
}

RUNGCORE_API int32_t GETSNAPGRIDVALUE(int32_t window, int32_t minimum, int32_t maximum,
                                      int32_t spacing, int32_t value, int32_t offset) {
    // Snapping counts from the margin: value 27 with margin 10 and spacing 10 is 17 in, remainder
    // 7, so it goes to 20 and returns 30 plus `offset`. `spacing` must not be zero.
    const int32_t m = baseMarginOf(window);
    int32_t steps = divide(value - m, spacing);
    // More than half a spacing rounds up; exactly half rounds down.
    if (remainder(value - m, spacing) > spacing / 2) ++steps;
    int32_t snapped = spacing * steps;
    // The limits are measured from the margin as well, before margin and offset are added, and a
    // limit that is no multiple of the spacing is returned as it is.
    if (snapped < minimum) snapped = minimum;
    if (snapped > maximum) snapped = maximum;
    return snapped + m + offset;
}
