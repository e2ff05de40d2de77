#pragma once

#include <cstdint>

#include "engine/render/render_access.h"

namespace rungcore::render {

// One crossover kind 0..5 into an n x n box (inclusive corners) at zoom z;
// colours are 32-bit.
void drawCrossoverKind(DeviceContext& dc, int32_t n, int32_t kind, const RUNGCORE_RECT& box,
                       int32_t horizontal, int32_t vertical, int32_t background, float zoom);
// The editing outline of a crossover box in palette colour `index`.
void drawCrossoverBoxOutline(DeviceContext& dc, int32_t n, const RUNGCORE_RECT& box, int32_t index);
// The marks of the grid point at the right end of horizontal cell
// (rung, col), in power-flow colours while the power is on. The
// changed-area repaint calls this for single grid points.
void drawCellCrossovers(DeviceContext& dc, int32_t window, int32_t rung, int32_t col,
                        int32_t xScroll, int32_t yScroll, bool showBoxes,
                        const RUNGCORE_RECT& clip, int32_t scheme);
// Every grid point of a range widened by two rungs and columns each side,
// so that marks reaching into the clip from outside it are whole.
void drawCrossoverRange(DeviceContext& dc, int32_t window, int32_t firstRung, int32_t lastRung,
                        int32_t firstCol, int32_t lastCol, int32_t xScroll, int32_t yScroll,
                        bool showBoxes, const RUNGCORE_RECT& clip, int32_t scheme);

}  // namespace rungcore::render
