#include "engine/render/symbol_lines.h"

#include <QImage>
#include <memory>

#include "engine/render/annotation_symbols.h"
#include "engine/render/symbol_drawing.h"
#include "engine/rungcore/enums.h"
#include "platform/gfx/surface.h"

namespace rungcore::render {
namespace {

// The running picture hides the steps marked with this bit.
constexpr int32_t kRunningMask = 1;
constexpr int32_t kDrawn = 0xFFFFFF;
// A box larger than any zoom gives is no symbol's.
constexpr int32_t kLargestBox = 1024;

// Power points and transformers are drawn by rules of their own; rung
// numbers and contact lists show texts while running.
bool showsItsSteps(const LADINDEX_PACKED& cell) {
    if (cell.SymbolPtr <= CELL_XFMR_TWO_WIRE_DUAL) return false;
    const LADSYMBOL_PACKED* symbol = symbolOf(cell);
    return symbol && !isRungNumberSymbol(symbol) && !isContactLocationSymbol(symbol);
}

}  // namespace

SymbolLines::SymbolLines(const LADINDEX_PACKED& cell, int32_t layer, const RUNGCORE_RECT& box,
                         float zoom)
    : box_(box) {
    if ((layer != 0 && layer != 1) || !showsItsSteps(cell)) return;
    CellSteps found;
    if (!cellSteps(cell, found)) return;
    width_ = box.Right - box.Left + 1;
    const int32_t height = box.Bottom - box.Top + 1;
    if (width_ < 1 || height < 1 || width_ > kLargestBox || height > kLargestBox) return;
    // The scratch picture starts an even number of pixels left of and above
    // the box, so that the steps round as they do in the window.
    const int32_t xParity = box.Left & 1, yParity = box.Top & 1;
    QImage image(width_ + xParity, height + yParity, QImage::Format_ARGB32);
    image.fill(0);
    auto surface = std::make_shared<qv::gfx::Surface>(std::move(image));
    DeviceContext scratch;
    scratch.select(surface);
    drawStepLines(scratch, layer, found.steps, found.first, found.last, xParity, yParity,
                  cell.Rotated, kRunningMask, zoom, kDrawn);
    drawn_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height), 0);
    for (int32_t y = 0; y < height; ++y)
        for (int32_t x = 0; x < width_; ++x)
            drawn_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] =
                scratch.pixel(x + xParity, y + yParity) == kDrawn ? 1 : 0;
}

bool SymbolLines::passes(int32_t x, int32_t y) const {
    if (drawn_.empty() || x < box_.Left || x > box_.Right || y < box_.Top || y > box_.Bottom)
        return true;
    return drawn_[static_cast<size_t>(y - box_.Top) * static_cast<size_t>(width_) +
                  static_cast<size_t>(x - box_.Left)] != 0;
}

}  // namespace rungcore::render
