/*
 * Fills a connected region from a start pixel by working through a stack of seeds. Each seed is
 * widened to a run along its row, the run is marked and painted, and each stretch of fillable
 * pixels touching it in the rows above and below leaves a new seed. The clip box bounds the search
 * and the visited map ends it.
 */
#include <vector>

#include "platform/gfx/device_context.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/surface.h"

namespace qv::gfx {

bool DeviceContext::floodFill(int32_t x, int32_t y, Colour colour, FloodKind kind,
                              bool eightConnected, const FloodLimit& within) {
    if (!surface_ || !surface_->image()) return false;
    const Rect clip = clipBox();
    if (!clip.contains(x, y)) return false;
    QImage& image = *surface_->image();
    const uint32_t target = detail::toPixel(colour) & 0x00FFFFFFu;
    auto pixelAt = [&](int32_t px, int32_t py) {
        return reinterpret_cast<const uint32_t*>(image.constScanLine(py))[px] & 0x00FFFFFFu;
    };
    const int32_t w = clip.right - clip.left;
    // One byte per pixel of the clip box, indexed from its corner: with a box 20 wide starting at
    // (10, 5), pixel (12, 6) is entry 1 * 20 + 2 = 22.
    std::vector<uint8_t> visited(static_cast<size_t>(w) * static_cast<size_t>(clip.bottom - clip.top));
    auto seen = [&](int32_t px, int32_t py) -> uint8_t& {
        return visited[static_cast<size_t>(py - clip.top) * static_cast<size_t>(w) +
                       static_cast<size_t>(px - clip.left)];
    };
    // Pixels are judged by the picture before the fill; painted ones are
    // marked visited and never looked at again.
    auto fillable = [&](int32_t px, int32_t py) {
        if (seen(px, py)) return false;
        if (within && !within(px, py)) return false;
        const bool same = pixelAt(px, py) == target;
        return kind == FloodKind::Surface ? same : !same;
    };
    if (!fillable(x, y)) return false;

    const detail::Raster raster(image, clip, RasterOp::Copy);
    const uint32_t paint = detail::toPixel(brush_.colour);
    auto paintPixel = [&](int32_t px, int32_t py) {
        // Pixels between the cross lines, or all of them with a Hollow brush, keep their colour
        // but still count as visited.
        if (brush_.style == BrushStyle::Solid ||
            (brush_.style == BrushStyle::DiagonalCross && detail::onDiagonalCross(px, py)))
            raster.plot(px, py, paint);
    };

    std::vector<Point> seeds{{x, y}};
    const int32_t reach = eightConnected ? 1 : 0;
    while (!seeds.empty()) {
        const Point seed = seeds.back();
        seeds.pop_back();
        // Runs on two sides can push seeds for the same stretch, so this one may have been filled
        // by now.
        if (!fillable(seed.x, seed.y)) continue;
        int32_t left = seed.x;
        int32_t right = seed.x;
        while (left - 1 >= clip.left && fillable(left - 1, seed.y)) --left;
        while (right + 1 < clip.right && fillable(right + 1, seed.y)) ++right;
        for (int32_t px = left; px <= right; ++px) {
            seen(px, seed.y) = 1;
            paintPixel(px, seed.y);
        }
        for (const int32_t ny : {seed.y - 1, seed.y + 1}) {
            if (ny < clip.top || ny >= clip.bottom) continue;
            // Diagonal neighbours widen the search by one pixel each way: a run from 4 to 7 then
            // looks at 3 to 8.
            const int32_t from = std::max(left - reach, clip.left);
            const int32_t to = std::min(right + reach, clip.right - 1);
            bool inRun = false;
            for (int32_t px = from; px <= to; ++px) {
                const bool ok = fillable(px, ny);
                if (ok && !inRun) seeds.push_back({px, ny});
                inRun = ok;
            }
        }
    }
    return true;
}

}  // namespace qv::gfx
