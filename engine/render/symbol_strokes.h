#pragma once

#include <cstdint>
#include <memory>

#include "engine/render/render_access.h"

namespace rungcore::render {

struct StrokeMask;

// Where a running cell's symbol shows its strokes inside its box: points,
// lines, outlines and dots, as they lie over each other. A test spot's
// colour spreads along these, never into what the symbol fills in another
// colour or writes (the inside of a coil in its state colour, its letters).
class SymbolStrokes {
public:
    // A cell that shows no symbol picture of its own while running (a line
    // cell, a power point, a transformer, a rung number or contact list, a
    // symbol without steps), or a layer other than 0 or 1, limits nothing.
    SymbolStrokes(const LADINDEX_PACKED& cell, int32_t layer, const RUNGCORE_RECT& box, float zoom);

    bool limits() const { return mask_ != nullptr; }
    // Every pixel outside the box; inside it, those of the strokes.
    bool passes(int32_t x, int32_t y) const;

private:
    RUNGCORE_RECT box_{};
    std::shared_ptr<const StrokeMask> mask_;
};

}  // namespace rungcore::render
