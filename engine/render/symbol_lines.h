#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/render_access.h"

namespace rungcore::render {

// Where a running cell's symbol draws its points and lines inside its box:
// the strokes that lead from its terminals. A test spot's colour spreads
// along these only, never into what the symbol fills, outlines or writes
// (the inside of a coil in its state colour, its letters).
class SymbolLines {
public:
    // A cell that shows no symbol picture of its own while running (a line
    // cell, a power point, a transformer, a rung number or contact list, a
    // symbol without steps), or a layer other than 0 or 1, limits nothing.
    SymbolLines(const LADINDEX_PACKED& cell, int32_t layer, const RUNGCORE_RECT& box, float zoom);

    bool limits() const { return !drawn_.empty(); }
    // Every pixel outside the box; inside it, those the lines draw.
    bool passes(int32_t x, int32_t y) const;

private:
    RUNGCORE_RECT box_{};
    int32_t width_ = 0;
    std::vector<uint8_t> drawn_;
};

}  // namespace rungcore::render
