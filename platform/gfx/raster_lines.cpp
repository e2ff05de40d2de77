/*
 * Draws pen lines straight into an image's pixels. rasterLine wraps the image, clip and raster
 * operation in a Raster and hands over to rasterLineOn, which picks the way to draw: a distance
 * test per pixel for wide pens, a direct fill for solid lines along a row or column, and error
 * stepping for slanted or styled ones. Thin lines leave out their end point, so that joined
 * segments do not draw the shared pixel twice, and the caller's step carries a style's position
 * from one segment to the next.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/gfx/backend.h"
#include "platform/gfx/raster.h"

namespace qv::gfx::detail {
namespace {

// Run lengths of the one-pixel styles: drawn, skipped, drawn, ...
constexpr uint8_t kDash[] = {18, 6};
constexpr uint8_t kDot[] = {3, 3};
constexpr uint8_t kDashDot[] = {9, 6, 3, 6};
constexpr uint8_t kDashDotDot[] = {9, 3, 3, 3, 3, 3};

template <size_t N>
StylePattern patternFrom(const uint8_t (&runs)[N]) {
    // The sum after which the runs repeat: 9 + 6 + 3 + 6 gives 24 for kDashDot.
    int32_t period = 0;
    for (uint8_t r : runs) period += r;
    return {runs, static_cast<int32_t>(N), period};
}

// A pen wider than one pixel: every pixel whose centre lies within the
// pen's reach of the segment (round ends). Even widths lean to one side.
void wideLine(const Raster& raster, uint32_t colour, int32_t width, Point a, Point b) {
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    // Width 3 reaches 1 and width 4 reaches 2. The tiny addition keeps pixels whose distance
    // equals the reach from being lost to rounding.
    const double reach = (width - 1) / 2.0 + ((width % 2 == 0) ? 0.5 : 0.0) + 1e-9;
    const int32_t margin = width / 2 + 1;
    // The margin takes in the round ends, and the extra 1 is there because right and bottom are
    // excluded. Cutting to the clip first bounds the loops for lines that run far outside.
    const Rect box = intersect(Rect{std::min(a.x, b.x) - margin, std::min(a.y, b.y) - margin,
                                    std::max(a.x, b.x) + margin + 1, std::max(a.y, b.y) + margin + 1},
                               raster.clip());
    // Shifts the centre by half a pixel for even widths: a level line of width 2 at row y covers
    // rows y - 1 and y.
    const double bias = (width % 2 == 0) ? 0.5 : 0.0;
    for (int32_t y = box.top; y < box.bottom; ++y) {
        for (int32_t x = box.left; x < box.right; ++x) {
            const double px = x - a.x + bias;
            const double py = y - a.y + bias;
            double t = length > 0 ? (px * dx + py * dy) / (length * length) : 0.0;
            // Holding t within the segment makes pixels past either end measure to that end point,
            // which rounds the ends.
            t = std::clamp(t, 0.0, 1.0);
            const double ex = px - t * dx;
            const double ey = py - t * dy;
            if (ex * ex + ey * ey <= reach * reach) raster.plot(x, y, colour);
        }
    }
}

}  // namespace

void solidThinSlantedLine(const Raster& raster, uint32_t colour, Point from, Point to) {
    const int32_t dx = std::abs(to.x - from.x);
    const int32_t dy = -std::abs(to.y - from.y);
    const int32_t sx = from.x < to.x ? 1 : -1;
    const int32_t sy = from.y < to.y ? 1 : -1;
    int32_t err = dx + dy;
    int32_t x = from.x;
    int32_t y = from.y;
    // From (0,0) to (3,1) err starts at 2 and the pixels set are (0,0), (1,0) and (2,1). Both
    // tests below may pass in one turn, which gives a diagonal step.
    while (x != to.x || y != to.y) {
        raster.plot(x, y, colour);
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

StylePattern patternOf(const Pen& pen) {
    // Wide pens get the empty pattern, which counts as solid, whatever their style.
    if (pen.width > 1) return {};
    switch (pen.style) {
        case PenStyle::Dash: return patternFrom(kDash);
        case PenStyle::Dot: return patternFrom(kDot);
        case PenStyle::DashDot: return patternFrom(kDashDot);
        case PenStyle::DashDotDot: return patternFrom(kDashDotDot);
        default: return {};
    }
}

void rasterLine(QImage& image, const DrawState& state, Point from, Point to, int32_t& step) {
    rasterLineOn(Raster(image, state.clip, state.rop), state, from, to, step);
}

void rasterLineOn(const Raster& raster, const DrawState& state, Point from, Point to, int32_t& step) {
    if (state.pen.style == PenStyle::Null || (from.x == to.x && from.y == to.y)) return;
    const uint32_t colour = toPixel(state.pen.colour);
    if (state.pen.width > 1) {
        wideLine(raster, colour, state.pen.width, from, to);
        return;
    }
    const StylePattern pattern = patternOf(state.pen);
    if (pattern.solid() && from.y == to.y) {
        // The end point is left out.
        const int32_t last = to.x > from.x ? to.x - 1 : to.x + 1;
        raster.span(from.y, std::min(from.x, last), std::max(from.x, last), colour);
        return;
    }
    if (pattern.solid() && from.x == to.x) {
        const Rect& clip = raster.clip();
        if (from.x < clip.left || from.x >= clip.right) return;
        const int32_t last = to.y > from.y ? to.y - 1 : to.y + 1;
        // Going up from y = 5 to 2, last is 3 and rows 3 to 5 are set. Cut to the clip here, since
        // combine does no bounds check of its own.
        const int32_t top = std::max(std::min(from.y, last), clip.top);
        const int32_t bottom = std::min(std::max(from.y, last), clip.bottom - 1);
        for (int32_t y = top; y <= bottom; ++y) combine(raster.row(y) + from.x, colour, state.rop);
        return;
    }
    const bool opaqueGaps = state.backgroundMode == BackgroundMode::Opaque;
    const uint32_t background = toPixel(state.background);
    const int32_t dx = std::abs(to.x - from.x);
    const int32_t dy = -std::abs(to.y - from.y);
    const int32_t sx = from.x < to.x ? 1 : -1;
    const int32_t sy = from.y < to.y ? 1 : -1;
    int32_t err = dx + dy;
    int32_t x = from.x;
    int32_t y = from.y;
    while (x != to.x || y != to.y) {
        // With kDot, step 4 falls one pixel into the gap: it is skipped, or painted in the
        // background colour when the mode is opaque.
        if (pattern.drawn(step)) {
            raster.plot(x, y, colour);
        } else if (opaqueGaps) {
            raster.plot(x, y, background);
        }
        // Counted for pixels outside the clip too, so that the dashes stay in place when only part
        // of a line is redrawn.
        ++step;
        const int32_t e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

}  // namespace qv::gfx::detail
