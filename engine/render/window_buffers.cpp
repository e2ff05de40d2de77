/*
 * Draws on and presents the off-screen buffer kept for each window. Sizes come from the window
 * registration: SETCLIPAREATOFULL and ERASEDISPLAY use them to prepare the buffer, and
 * DISPLAYREFRESH copies the finished buffer to the window's own device context before telling the
 * host. Without a buffer these calls do nothing.
 */
#include "engine/render/window_buffers.h"

#include "engine/render/primitives.h"
#include "engine/rungcore/render_pipeline.h"
#include "engine/store/window_state.h"
#include "platform/host/host_callbacks.h"

namespace rungcore::render {

using store::pick;
using store::windows;

WindowSize windowSize(int32_t window) {
    const auto* registration = pick(windows().windows, window);
    return registration ? WindowSize{registration->width, registration->height} : WindowSize{};
}

RUNGCORE_RECT wholeWindow(int32_t window) {
    const WindowSize size = windowSize(window);
    return {0, 0, size.width, size.height};
}

void fillBackground(DeviceContext& dc, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    // Pen and brush share one colour, so the rectangle shows no border of its own.
    const int32_t background = schemeSlot(0, 29);
    ScopedPen pen(dc, 0, 1, background);
    pen.solidBrush(background);
    dc.rectangle(left, top, right, bottom);
}

DISPLAYSTARTSTOP& visibleRangeOf(int32_t window) {
    // One static record serves every call that finds no slot, so values written through it stay
    // there for the next such call.
    static DISPLAYSTARTSTOP scratch{};
    DISPLAYSTARTSTOP* range = pick(windows().visibleRange, window);
    return range ? *range : scratch;
}

}  // namespace rungcore::render

using namespace rungcore::render;

RUNGCORE_API void SETCLIPAREATOFULL(int32_t window) {
    DeviceContext* buffer = backBufferOf(window);
    if (!buffer) return;
    const WindowSize size = windowSize(window);
    const qv::gfx::Rect full{0, 0, size.width, size.height};
    buffer->setClip(&full);
}

RUNGCORE_API void ERASEDISPLAY(int32_t window) {
    DeviceContext* buffer = backBufferOf(window);
    if (!buffer) return;
    const WindowSize size = windowSize(window);
    // One pixel past the size both ways: at 800 x 600 the exclusive corner is 801, 601.
    fillBackground(*buffer, 0, 0, size.width + 1, size.height + 1);
}

RUNGCORE_API void DISPLAYREFRESH(int32_t window) {
    DeviceContext* buffer = backBufferOf(window);
    const WindowSize size = windowSize(window);
    if (!buffer || size.width <= 0 || size.height <= 0) return;
    const auto* registration = pick(windows().windows, window);
    // Without a screen context only the copy is skipped; the host is still told.
    if (DeviceContext* screen = registration ? dcOf(registration->hDC) : nullptr)
        screen->bitBlt(0, 0, size.width, size.height, buffer, 0, 0, qv::gfx::BlitOp::SourceCopy);
    // These corners are the last column and row, so 800 x 600 gives 799 and 599.
    qvHostPresentRect(window, 0, 0, size.width - 1, size.height - 1);
}

RUNGCORE_API void REFRESHALLSCREENS(void) {
    DISPLAYREFRESH(0);
    if (windows().splitScreenType > 0) DISPLAYREFRESH(1);
}

RUNGCORE_API int32_t GETINDEXFROMHWND(int32_t hWnd) {
    // Window 0 is tested first and wins if both slots hold the same handle.
    if (windows().windows[0].hWnd == hWnd) return 0;
    if (windows().windows[1].hWnd == hWnd) return 1;
    return -1;
}

RUNGCORE_API void SETDISPLAYSTARTSTOPSTRUCTURE(int32_t window, const DISPLAYSTARTSTOP* range) {
    if (DISPLAYSTARTSTOP* slot = pick(windows().visibleRange, window); slot && range) *slot = *range;
}

RUNGCORE_API void GETDISPLAYSTARTSTOPSTRUCTURE(int32_t window, DISPLAYSTARTSTOP* range) {
    if (!range) return;
    const DISPLAYSTARTSTOP* slot = pick(windows().visibleRange, window);
    *range = slot ? *slot : DISPLAYSTARTSTOP{};
}
