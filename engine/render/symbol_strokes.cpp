#include "engine/render/symbol_strokes.h"

#include <QImage>
#include <algorithm>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/annotation_symbols.h"
#include "engine/render/symbol_drawing.h"
#include "engine/rungcore/enums.h"
#include "platform/gfx/surface.h"

namespace rungcore::render {

struct StrokeMask {
    int32_t width = 0;
    std::vector<uint8_t> strokes;
};

namespace {

// The running picture hides the steps marked with this bit.
constexpr int32_t kRunningMask = 1;
constexpr int32_t kStroke = 0xFFFFFF;
constexpr int32_t kBlank = 0;
// A box larger than any zoom gives is no symbol's.
constexpr int32_t kLargestBox = 1024;
// More masks than a diagram's symbols in their frames, layers and turns.
constexpr size_t kMostMasks = 4096;

// Power points and transformers are drawn by rules of their own; rung
// numbers and contact lists show texts while running.
bool showsItsSteps(const LADINDEX_PACKED& cell) {
    if (cell.SymbolPtr <= CELL_XFMR_TWO_WIRE_DUAL) return false;
    const LADSYMBOL_PACKED* symbol = symbolOf(cell);
    return symbol && !isRungNumberSymbol(symbol) && !isContactLocationSymbol(symbol);
}

// What decides a mask: how the steps are placed and the steps themselves.
struct Placement {
    int32_t layer, rotated, width, height, xParity, yParity;
    float zoom;
};

std::string maskKey(const Placement& placement, const CellSteps& found) {
    const size_t steps = static_cast<size_t>(found.last - found.first + 1);
    std::string key(sizeof placement + steps * sizeof(SYMBOLDRAW_PACKED), '\0');
    std::memcpy(key.data(), &placement, sizeof placement);
    std::memcpy(key.data() + sizeof placement, found.steps + found.first,
                steps * sizeof(SYMBOLDRAW_PACKED));
    return key;
}

// The steps drawn into a scratch picture that starts an even number of
// pixels left of and above the box, so that they round as in the window.
std::shared_ptr<const StrokeMask> drawMask(const Placement& p, const CellSteps& found) {
    QImage image(p.width + p.xParity, p.height + p.yParity, QImage::Format_ARGB32);
    image.fill(kBlank);
    auto surface = std::make_shared<qv::gfx::Surface>(std::move(image));
    DeviceContext scratch;
    scratch.select(surface);
    drawStepStrokes(scratch, p.layer, found.steps, found.first, found.last, p.xParity, p.yParity,
                    p.rotated, kRunningMask, p.zoom, kStroke, kBlank);
    auto mask = std::make_shared<StrokeMask>();
    mask->width = p.width;
    mask->strokes.resize(static_cast<size_t>(p.width) * static_cast<size_t>(p.height));
    const QImage& drawn = *surface->image();
    for (int32_t y = 0; y < p.height; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(drawn.constScanLine(y + p.yParity));
        for (int32_t x = 0; x < p.width; ++x)
            mask->strokes[static_cast<size_t>(y) * static_cast<size_t>(p.width) + static_cast<size_t>(x)] =
                (row[x + p.xParity] & 0xFFFFFFu) == kStroke ? 1 : 0;
    }
    return mask;
}

// A run repaints the same few symbols over and over: each mask is drawn
// once and kept by what decides it.
std::shared_ptr<const StrokeMask> maskOf(const Placement& placement, const CellSteps& found) {
    static std::unordered_map<std::string, std::shared_ptr<const StrokeMask>> drawn;
    std::string key = maskKey(placement, found);
    if (const auto known = drawn.find(key); known != drawn.end()) return known->second;
    if (drawn.size() >= kMostMasks) drawn.clear();
    auto mask = drawMask(placement, found);
    drawn.emplace(std::move(key), mask);
    return mask;
}

}  // namespace

SymbolStrokes::SymbolStrokes(const LADINDEX_PACKED& cell, int32_t layer, const RUNGCORE_RECT& box,
                             float zoom)
    : box_(box) {
    if ((layer != 0 && layer != 1) || !showsItsSteps(cell)) return;
    CellSteps found;
    if (!cellSteps(cell, found) || !found.steps) return;
    found.first = std::max(found.first, 0);
    if (found.last < found.first) return;
    const Placement placement{layer,
                              cell.Rotated,
                              box.Right - box.Left + 1,
                              box.Bottom - box.Top + 1,
                              box.Left & 1,
                              box.Top & 1,
                              zoom};
    if (placement.width < 1 || placement.height < 1 || placement.width > kLargestBox ||
        placement.height > kLargestBox)
        return;
    mask_ = maskOf(placement, found);
}

bool SymbolStrokes::passes(int32_t x, int32_t y) const {
    if (!mask_ || x < box_.Left || x > box_.Right || y < box_.Top || y > box_.Bottom) return true;
    return mask_->strokes[static_cast<size_t>(y - box_.Top) * static_cast<size_t>(mask_->width) +
                          static_cast<size_t>(x - box_.Left)] != 0;
}

}  // namespace rungcore::render
