/*
 * Copies a symbol's recorded pixels into a cell, or falls back to drawing its steps. draw asks
 * copy first; copy packs what the picture depends on into a key and looks it up in stamps_, and
 * record fills the entry when the key turns up again. Where recording fails, the entry stays
 * marked unusable and its cells take the fallback. The key names a symbol by its index, not by its
 * steps, so entries hold only while the loaded symbols stay unchanged.
 */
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
// Cells this far out are drawn step by step, so that sums stay in 32 bits.
constexpr int32_t kFarthest = 1 << 28;

// Through unsigned first: a negative value widened directly would set all the upper bits and spoil
// the other fields of a key word.
uint64_t low32(int32_t v) { return static_cast<uint32_t>(v); }

}  // namespace

// On the cell and its place: the zoom and the text background hardly
// change in a pass.
size_t SymbolStamps::KeyHash::operator()(const Key& k) const {
    return mixHash(mixHash(0, k.cell), k.place);
}

void SymbolStamps::draw(DeviceContext& dc, const LADINDEX_PACKED& cell, int32_t layer,
                        const RUNGCORE_RECT& box, int32_t maskBit, int32_t scheme, float zoom) {
    if (!copy(dc, cell, layer, box, maskBit, scheme, zoom))
        drawCellSymbol(dc, cell, layer, box, maskBit, scheme, zoom);
}

bool SymbolStamps::copy(DeviceContext& dc, const LADINDEX_PACKED& cell, int32_t layer,
                        const RUNGCORE_RECT& box, int32_t maskBit, int32_t scheme, float zoom) {
    const int32_t x = box.Left;
    const int32_t y = box.Top;
    if (dc.rasterOp() != qv::gfx::RasterOp::Copy || !dc.surface() || !dc.surface()->image())
        return false;
    if (x < -kFarthest || x > kFarthest || y < -kFarthest || y > kFarthest) return false;
    const Place place{layer, x & 1, y & 1, cell.Rotated, cell.Enabled != 0, maskBit, scheme != 0};
    const auto mode = static_cast<uint8_t>(dc.backgroundMode());
    const Key key{uint64_t{static_cast<uint16_t>(cell.SymbolPtr)} | uint64_t{cell.Frame} << 16 |
                      uint64_t{cell.Rotated} << 24 | low32(place.enabled) << 32 |
                      low32(place.xParity) << 33 | low32(place.yParity) << 34 |
                      low32(place.scheme) << 35 | uint64_t{mode} << 36,
                  low32(layer) | low32(maskBit) << 32,
                  low32(std::bit_cast<int32_t>(zoom)) | low32(dc.backgroundColour()) << 32};
    bool added = false;
    Stamp* stamp = stamps_.find(key, added);
    if (!stamp || added) return false;
    if (!stamp->recorded) record(*stamp, place, dc, cell, zoom);
    if (!stamp->usable) return false;
    // Both corners have the same parity, so the shift is even: a stamp corner at 7 and a box at
    // 101 give 94.
    const int32_t dx = x - stamp->x;
    const int32_t dy = y - stamp->y;
    qv::gfx::setRuns(dc, stamp->picture, dx, dy);
    // The copied runs set pixels only, so the position and text colour that the steps would have
    // left are set here, for whatever is drawn next.
    if (stamp->movesTo) dc.moveTo(stamp->end.x + dx, stamp->end.y + dy);
    if (stamp->setsTextColour) dc.setTextColour(stamp->textColour);
    return true;
}

void SymbolStamps::record(Stamp& stamp, const Place& place, const DeviceContext& dc,
                          const LADINDEX_PACKED& cell, float zoom) {
    // Set before the early returns, so that a picture that cannot be recorded is tried once and
    // not again for each cell.
    stamp.recorded = true;
    CellSteps found;
    if (!cellSteps(cell, found)) return;
    const std::vector<PlacedStep>& placed =
        placedPicture(place.layer, found.steps, std::max(found.first, 0), found.last, place.xParity,
                      place.yParity, place.rotated, place.maskBit, zoom);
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
    int64_t moveX = kRoom - left - place.xParity;
    int64_t moveY = kRoom - top - place.yParity;
    moveX += moveX & 1;
    moveY += moveY & 1;
    // Points count from the box corner. With left -3, right 10 and parity 0, moveX goes from 7 to
    // 8, the points span columns 5 to 18 and the width is 23, which leaves four columns on the
    // right.
    const int64_t width = right + moveX + place.xParity + 1 + kRoom;
    const int64_t height = bottom + moveY + place.yParity + 1 + kRoom;
    // Compared in 64 bits, before the casts below could cut a large extent short.
    if (width > std::numeric_limits<int16_t>::max() || height > std::numeric_limits<int16_t>::max())
        return;
    stamp.x = static_cast<int32_t>(place.xParity + moveX);
    stamp.y = static_cast<int32_t>(place.yParity + moveY);
    DeviceContext* scratch =
        recorder_.start(static_cast<int32_t>(width), static_cast<int32_t>(height));
    if (!scratch) return;
    scratch->setBackgroundMode(dc.backgroundMode());
    scratch->setBackgroundColour(dc.backgroundColour());
    StepsDrawn drawn;
    drawSteps(*scratch, place.layer, found.steps, found.first, found.last, stamp.x, stamp.y,
              place.rotated, place.enabled, place.maskBit, place.scheme, zoom, &drawn);
    // A hatch keeps its phase to the surface it was drawn on, so a shifted copy would not match
    // the pattern drawn in place.
    if (drawn.hatched || !recorder_.take(kRoom / 2, stamp.picture)) return;
    stamp.movesTo = drawn.lines;
    stamp.end = scratch->position();
    stamp.setsTextColour = drawn.text;
    stamp.textColour = scratch->textColour();
    stamp.usable = true;
}

}  // namespace rungcore::render
