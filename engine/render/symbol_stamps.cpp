#include "engine/render/symbol_stamps.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "engine/render/placed_pictures.h"
#include "engine/render/symbol_drawing.h"
#include "platform/gfx/surface.h"

namespace rungcore::render {
namespace {

constexpr int32_t kArc = 7;
// Room around a picture's points on the scratch surface. A pixel in the
// outer half of it means the picture reached beyond its points, and it is
// then drawn step by step.
constexpr int32_t kRoom = 4;
// Pictures kept for a pass at most; later ones are drawn step by step.
constexpr size_t kMostStamps = 4096;
// Cells this far out are drawn step by step, so that sums stay in 32 bits.
constexpr int32_t kFarthest = 1 << 28;

size_t slotOf(int32_t symbol, int32_t layer, int32_t xParity, int32_t yParity, size_t mask) {
    const auto h = static_cast<uint32_t>(symbol * 8 + layer * 4 + xParity * 2 + yParity) * 0x9E3779B1u;
    return (h >> 8) & mask;
}

}  // namespace

SymbolStamps::Stamp* SymbolStamps::find(const Key& key, bool& added) {
    added = false;
    if (slots_.empty()) slots_.assign(64, -1);
    size_t mask = slots_.size() - 1;
    for (size_t i = slotOf(key.symbol, key.layer, key.xParity, key.yParity, mask);;
         i = (i + 1) & mask) {
        const int32_t at = slots_[i];
        if (at < 0) break;
        if (stamps_[static_cast<size_t>(at)].key == key) return &stamps_[static_cast<size_t>(at)];
    }
    if (stamps_.size() >= kMostStamps) return nullptr;
    // Kept at most half full, so that every search ends at a free slot.
    if (2 * (stamps_.size() + 1) > slots_.size()) {
        slots_.assign(2 * slots_.size(), -1);
        mask = slots_.size() - 1;
        for (size_t n = 0; n < stamps_.size(); ++n) {
            const Key& k = stamps_[n].key;
            size_t i = slotOf(k.symbol, k.layer, k.xParity, k.yParity, mask);
            while (slots_[i] >= 0) i = (i + 1) & mask;
            slots_[i] = static_cast<int32_t>(n);
        }
    }
    size_t i = slotOf(key.symbol, key.layer, key.xParity, key.yParity, mask);
    while (slots_[i] >= 0) i = (i + 1) & mask;
    slots_[i] = static_cast<int32_t>(stamps_.size());
    stamps_.push_back({});
    stamps_.back().key = key;
    added = true;
    return &stamps_.back();
}

bool SymbolStamps::draw(DeviceContext& dc, const LADINDEX_PACKED& cell, int32_t layer,
                        const RUNGCORE_RECT& box, int32_t maskBit, int32_t scheme, float zoom) {
    const int32_t x = box.Left;
    const int32_t y = box.Top;
    if (dc.rasterOp() != qv::gfx::RasterOp::Copy || !dc.surface() || !dc.surface()->image())
        return false;
    if (x < -kFarthest || x > kFarthest || y < -kFarthest || y > kFarthest) return false;
    const Key key{cell.SymbolPtr,
                  cell.Frame,
                  cell.Rotated,
                  cell.Enabled != 0,
                  layer,
                  x & 1,
                  y & 1,
                  maskBit,
                  scheme != 0,
                  std::bit_cast<int32_t>(zoom),
                  static_cast<int32_t>(dc.backgroundMode()),
                  dc.backgroundColour()};
    bool added = false;
    Stamp* stamp = find(key, added);
    if (!stamp || added) return false;
    if (!stamp->recorded) record(*stamp, dc, cell, zoom);
    if (!stamp->usable) return false;
    const int32_t dx = x - stamp->x;
    const int32_t dy = y - stamp->y;
    qv::gfx::setRuns(dc, stamp->picture, dx, dy);
    if (stamp->movesTo) dc.moveTo(stamp->end.x + dx, stamp->end.y + dy);
    if (stamp->setsTextColour) dc.setTextColour(stamp->textColour);
    return true;
}

void SymbolStamps::record(Stamp& stamp, const DeviceContext& dc, const LADINDEX_PACKED& cell,
                          float zoom) {
    stamp.recorded = true;
    CellSteps found;
    if (!cellSteps(cell, found)) return;
    const Key& key = stamp.key;
    const std::vector<PlacedStep>& placed =
        placedPicture(key.layer, found.steps, std::max(found.first, 0), found.last, key.xParity,
                      key.yParity, key.rotated, key.maskBit, zoom);
    int64_t left = 0, top = 0, right = 0, bottom = 0;
    bool any = false;
    for (const PlacedStep& step : placed) {
        const int32_t points = step.type == kArc ? 4 : 2;
        for (int32_t k = 0; k < points; ++k) {
            left = any ? std::min<int64_t>(left, step.x[k]) : step.x[k];
            right = any ? std::max<int64_t>(right, step.x[k]) : step.x[k];
            top = any ? std::min<int64_t>(top, step.y[k]) : step.y[k];
            bottom = any ? std::max<int64_t>(bottom, step.y[k]) : step.y[k];
            any = true;
        }
    }
    // Even moves keep every rounded point where it was.
    int64_t moveX = kRoom - left - key.xParity;
    int64_t moveY = kRoom - top - key.yParity;
    moveX += moveX & 1;
    moveY += moveY & 1;
    const int64_t width = right + moveX + key.xParity + 1 + kRoom;
    const int64_t height = bottom + moveY + key.yParity + 1 + kRoom;
    if (width > std::numeric_limits<int16_t>::max() || height > std::numeric_limits<int16_t>::max())
        return;
    stamp.x = static_cast<int32_t>(key.xParity + moveX);
    stamp.y = static_cast<int32_t>(key.yParity + moveY);
    DeviceContext* scratch =
        recorder_.start(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (!scratch) return;
    scratch->setBackgroundMode(dc.backgroundMode());
    scratch->setBackgroundColour(dc.backgroundColour());
    StepsDrawn drawn;
    drawSteps(*scratch, key.layer, found.steps, found.first, found.last, stamp.x, stamp.y,
              key.rotated, key.enabled, key.maskBit, key.scheme, zoom, &drawn);
    if (drawn.hatched || !recorder_.take(kRoom / 2, stamp.picture)) return;
    stamp.movesTo = drawn.lines;
    stamp.end = scratch->position();
    stamp.setsTextColour = drawn.text;
    stamp.textColour = scratch->textColour();
    stamp.usable = true;
}

}  // namespace rungcore::render
