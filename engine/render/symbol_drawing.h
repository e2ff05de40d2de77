#pragma once

#include <cstdint>

#include "engine/render/render_access.h"

namespace rungcore::render {

// What drawSteps did besides setting pixels, for a caller that records
// the picture: lines leave the current position at the last one's end, text
// leaves its colour selected, and a hatched fill follows the surface's
// origin.
struct StepsDrawn {
    bool lines = false;
    bool text = false;
    bool hatched = false;
};

void drawSteps(DeviceContext& dc, int32_t layer, const SYMBOLDRAW_PACKED* steps, int32_t first,
               int32_t last, int32_t x, int32_t y, int32_t rotated, int32_t enabled,
               int32_t maskBit, int32_t scheme, float zoom, StepsDrawn* drawn = nullptr);

// The steps as drawSteps places them, one over the other, in two colours:
// `stroke` for points, lines, outlines and shapes filled in their outline's
// own colour (dots); `blank` for fills of another colour and for letters.
void drawStepStrokes(DeviceContext& dc, int32_t layer, const SYMBOLDRAW_PACKED* steps,
                     int32_t first, int32_t last, int32_t x, int32_t y, int32_t rotated,
                     int32_t maskBit, float zoom, int32_t stroke, int32_t blank);

// The drawing steps of a cell's loaded symbol in the cell's frame; false
// for a cell that shows none.
struct CellSteps {
    const SYMBOLDRAW_PACKED* steps = nullptr;
    int32_t first = 0;
    int32_t last = -1;
};
bool cellSteps(const LADINDEX_PACKED& cell, CellSteps& out);

// The picture of a cell's loaded symbol; nothing for any other cell.
void drawCellSymbol(DeviceContext& dc, int32_t rung, int32_t layer, int32_t col,
                    const RUNGCORE_RECT& box, int32_t maskBit, int32_t scheme, float zoom);
void drawCellSymbol(DeviceContext& dc, const LADINDEX_PACKED& cell, int32_t layer,
                    const RUNGCORE_RECT& box, int32_t maskBit, int32_t scheme, float zoom);

void drawSymbolText(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    int32_t pointSize, int32_t colour, int32_t code, float zoom);

}  // namespace rungcore::render
