/*
 * Marks a highlight area in a window's back buffer, as a filled rectangle or as a frame, by
 * inverting pixels. To take a mark off, the same call must be repeated with the same rectangle and
 * scroll values, or parts of it remain.
 */
#include "engine/render/primitives.h"
#include "engine/rungcore/render_editing_aids.h"

using namespace rungcore::render;

namespace {

// Draws with every pixel inverted, so that drawing again takes it off.
template <class Draw>
void inverted(int32_t window, const HIGHLIGHTAREA* highlight, Draw draw) {
    // The window is also the index into Rect and MovedRect, hence the limit to 0 and 1. The
    // callers touch highlight only inside draw, after this null check.
    DeviceContext* buffer = backBufferOf(window);
    if (!buffer || !highlight || window < 0 || window > 1) return;
    const qv::gfx::RasterOp previous = buffer->setRasterOp(qv::gfx::RasterOp::Invert);
    draw(*buffer);
    // Without this, later drawing into the buffer would be inverted too.
    buffer->setRasterOp(previous);
}

}  // namespace

RUNGCORE_API void DRAWCELLHIGHLIGHTRECTANGLE(int32_t window, const HIGHLIGHTAREA* highlight,
                                             int32_t xScroll, int32_t yScroll) {
    inverted(window, highlight, [&](DeviceContext& dc) {
        const RUNGCORE_RECT& r = highlight->Rect[window];
        rectangleFillAbs(dc, r.Left - xScroll, r.Top - yScroll, r.Right - xScroll,
                         r.Bottom - yScroll, 0, 0, 0, 1);
    });
}

RUNGCORE_API void DRAWCELLHIGHLIGHTFRAME(int32_t window, const HIGHLIGHTAREA* highlight,
                                         int32_t xScroll, int32_t yScroll) {
    inverted(window, highlight, [&](DeviceContext& dc) {
        const RUNGCORE_RECT& r = highlight->MovedRect[window];
        rectangleAbs(dc, r.Left - xScroll, r.Top - yScroll, r.Right - xScroll, r.Bottom - yScroll,
                     0, 0, 3);
    });
}
