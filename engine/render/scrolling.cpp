/*
 * Scrolls a window's back buffer without redrawing all of it. The four exports only choose a
 * direction and hand over to one routine, which takes the highlight off, works out which cells the
 * uncovered strip touches, shifts the buffer onto itself, clears the gap and redraws those cells.
 * The scroll passed in is the position after the move. The window's visible range is brought up to
 * date last.
 */
#include <algorithm>

#include "engine/render/render_access.h"
#include "engine/render/window_buffers.h"
#include "engine/rungcore/render_editing_aids.h"
#include "engine/rungcore/render_pipeline.h"

using namespace rungcore::render;

namespace {

// The way the picture moves, which also fixes the sign of `a`: positive for Left and Up, negative
// for Right and Down.
enum class Direction { Left, Right, Up, Down };

// The picture moves by `a` pixels; the uncovered strip, widened into the
// old picture by 32 pixels or by a connecting line's length when that is
// longer, is drawn again over the shifted buffer. Whatever reaches into the
// uncovered strip from a cell no further than a line away then has that
// cell's box inside the redrawn strip.
void scroll(Direction direction, int32_t window, int32_t a, int32_t xScroll, int32_t yScroll,
            const HIGHLIGHTAREA* highlight) {
    // A window without a back buffer is left alone, its visible range included.
    DeviceContext* buffer = backBufferOf(window);
    if (!buffer) return;
    const bool horizontal = direction == Direction::Left || direction == Direction::Right;
    if (highlight && highlight->Flag != 0 && window >= 0 && window <= 1 &&
        highlight->PaneFlag[window] == 0) {
        // Off at the old position before the picture moves.
        const int32_t oldX = horizontal ? xScroll - a : xScroll;
        // Subtracting the signed distance gives the position before the move: up by 20 to scroll
        // 120 came from 100, and down by -20 to scroll 80 came from 100 as well.
        const int32_t oldY = horizontal ? yScroll : yScroll - a;
        DRAWCELLHIGHLIGHTFRAME(window, highlight, oldX, oldY);
        DRAWCELLHIGHLIGHTRECTANGLE(window, highlight, oldX, oldY);
    }
    const WindowSize size = windowSize(window);
    const int32_t w = size.width, h = size.height;
    const SYMBOLSIZE& lines = symbolSizeOf(window);
    const int32_t over = std::max(32, horizontal ? lines.HorizLine : lines.VertLine);
    RUNGCORE_RECT strip{};
    switch (direction) {
        // With w 800, a 20 and over 32 the strip starts at 748, although the uncovered part starts
        // only at 780.
        case Direction::Left: strip = {w - a - over, 0, w + 1, h}; break;
        case Direction::Right: strip = {0, 0, over - a, h}; break;
        case Direction::Up: strip = {0, h - a - over, w, h + 1}; break;
        case Direction::Down: strip = {0, 0, w, over - a}; break;
    }
    DISPLAYSTARTSTOP part{};
    GETDISPLAYSTARTEND(window, 0, xScroll, yScroll, &strip, &part, zoomOf(window));
    switch (direction) {
        // Only the end facing the old picture is limited here, since the widening pushes that edge
        // inwards.
        case Direction::Left: part.ColStart = std::max<int16_t>(part.ColStart, 1); break;
        case Direction::Right: part.ColEnd = std::min<int16_t>(part.ColEnd, static_cast<int16_t>(maxCols())); break;
        case Direction::Up: part.RungStart = std::max<int16_t>(part.RungStart, 1); break;
        case Direction::Down: part.RungEnd = std::min<int16_t>(part.RungEnd, static_cast<int16_t>(maxRungs())); break;
    }
    using qv::gfx::BlitOp;
    switch (direction) {
        case Direction::Left:
            // A move by the full width or more keeps no old pixel: the copy is skipped, and the
            // limit of 0 makes the fill cover the whole buffer.
            if (a < w) buffer->bitBlt(0, 0, w - a, h, buffer, a, 0, BlitOp::SourceCopy);
            fillBackground(*buffer, std::max(w - a, 0), 0, w, h);
            break;
        case Direction::Right:
            if (-a < w) buffer->bitBlt(-a, 0, w + a, h, buffer, 0, 0, BlitOp::SourceCopy);
            fillBackground(*buffer, 0, 0, std::min(-a, w), h);
            break;
        case Direction::Up:
            if (a < h) buffer->bitBlt(0, 0, w, h - a, buffer, 0, a, BlitOp::SourceCopy);
            fillBackground(*buffer, 0, std::max(h - a, 0), w, h);
            break;
        case Direction::Down:
            if (-a < h) buffer->bitBlt(0, -a, w, h + a, buffer, 0, 0, BlitOp::SourceCopy);
            fillBackground(*buffer, 0, 0, w, std::min(-a, h));
            break;
    }
    // The strip is drawn with the window's stored scroll, while its cells were chosen with the
    // passed one, so the two must agree when this runs.
    DISPLAYDRAW(backBufferId(window), window, part.RungStart, part.RungEnd, part.ColStart,
                part.ColEnd, 0, &strip, hScrollOf(window), vScrollOf(window), highlight, 0, 0, 1);
    // The strip's range was only for the redraw; the stored range must cover the whole window at
    // the new scroll.
    const RUNGCORE_RECT whole = wholeWindow(window);
    GETDISPLAYSTARTEND(window, 0, xScroll, yScroll, &whole, &visibleRangeOf(window), zoomOf(window));
}

}  // namespace

RUNGCORE_API void SCROLLSCREENLEFT(int32_t window, int32_t pixels, int32_t xScroll,
                                   int32_t yScroll, const HIGHLIGHTAREA* highlight) {
    scroll(Direction::Left, window, pixels, xScroll, yScroll, highlight);
}

// `delta` is negative: -20 moves the picture 20 pixels to the right.
RUNGCORE_API void SCROLLSCREENRIGHT(int32_t window, int32_t delta, int32_t xScroll,
                                    int32_t yScroll, const HIGHLIGHTAREA* highlight) {
    scroll(Direction::Right, window, delta, xScroll, yScroll, highlight);
}

RUNGCORE_API void SCROLLSCREENUP(int32_t window, int32_t pixels, int32_t xScroll, int32_t yScroll,
                                 const HIGHLIGHTAREA* highlight) {
    scroll(Direction::Up, window, pixels, xScroll, yScroll, highlight);
}

// `delta` is negative here too: -20 moves the picture 20 pixels down.
RUNGCORE_API void SCROLLSCREENDOWN(int32_t window, int32_t delta, int32_t xScroll,
                                   int32_t yScroll, const HIGHLIGHTAREA* highlight) {
    scroll(Direction::Down, window, delta, xScroll, yScroll, highlight);
}
