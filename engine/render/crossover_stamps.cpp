#include "engine/render/crossover_stamps.h"

#include <bit>

#include "engine/render/crossover_drawing.h"

namespace rungcore::render {
namespace {

// Room around the box on the scratch surface; even, so that rounded points
// fall where they fall on the diagram.
constexpr int32_t kRoom = 8;

uint64_t low32(int32_t v) { return static_cast<uint32_t>(v); }

}  // namespace

CrossoverStamps::Stamp* CrossoverStamps::find(const Key& key, bool& added) {
    Recent& recent = recent_[(key.shape ^ (key.shape >> 16) ^ key.colours) & 7];
    if (recent.stamp && recent.key == key) {
        added = false;
        return recent.stamp;
    }
    Stamp* stamp = stamps_.find(key, added);
    // Adding may move the entries: what was kept points nowhere now.
    if (added)
        for (Recent& r : recent_) r.stamp = nullptr;
    else if (stamp)
        recent = {key, stamp};
    return stamp;
}

void CrossoverStamps::draw(DeviceContext& dc, int32_t n, int32_t kind, const RUNGCORE_RECT& box,
                           int32_t horizontal, int32_t vertical, int32_t background, float zoom) {
    const int32_t xParity = box.Left & 1, yParity = box.Top & 1;
    if (dc.rasterOp() != qv::gfx::RasterOp::Copy || n < 1 || n > 64) {
        drawCrossoverKind(dc, n, kind, box, horizontal, vertical, background, zoom);
        return;
    }
    const Key key{low32(kind) | low32(n) << 8 | low32(xParity) << 16 | low32(yParity) << 17 |
                      low32(std::bit_cast<int32_t>(zoom)) << 32,
                  low32(horizontal) | low32(vertical) << 32, low32(background)};
    bool added = false;
    Stamp* stamp = find(key, added);
    // A mark seen once is drawn; the second time it is recorded.
    if (!stamp || added) {
        drawCrossoverKind(dc, n, kind, box, horizontal, vertical, background, zoom);
        return;
    }
    if (!stamp->recorded) {
        stamp->recorded = true;
        stamp->x = kRoom + xParity;
        stamp->y = kRoom + yParity;
        if (DeviceContext* scratch = recorder_.start(n + 2 * kRoom + 2, n + 2 * kRoom + 2)) {
            const RUNGCORE_RECT at{stamp->x, stamp->y, stamp->x + n - 1, stamp->y + n - 1};
            drawCrossoverKind(*scratch, n, kind, at, horizontal, vertical, background, zoom);
            stamp->usable = recorder_.take(kRoom / 2, stamp->picture);
        }
    }
    if (!stamp->usable) {
        drawCrossoverKind(dc, n, kind, box, horizontal, vertical, background, zoom);
        return;
    }
    qv::gfx::setRuns(dc, stamp->picture, box.Left - stamp->x, box.Top - stamp->y);
}

}  // namespace rungcore::render
