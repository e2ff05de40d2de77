#pragma once

// Drawing helpers of the program's own palette windows and frames, drawn
// through the engine's primitives into a device context id.

#include <cstdint>
#include <vector>

#include "engine/rungcore/records.h"

namespace qv::app {

#pragma pack(push, 1)
struct SwatchLayout {
    uint8_t XOrigin, YOrigin, OutlineColor, ColorCount, PerRow, RowCount;
    uint8_t Width, HorizontalGap, Height, VerticalGap;
};
#pragma pack(pop)
static_assert(sizeof(SwatchLayout) == 10);

// The smallest rectangle around the non-empty ones (empty: left = right and
// top = bottom); the first rectangle is always taken. Empty input gives 0s.
RUNGCORE_RECT UnionOfRects(const std::vector<RUNGCORE_RECT>& rects);

void DrawColorSwatches(int32_t hDC, const SwatchLayout& layout);
// `shadow` is the screen scheme's dark-line colour (word 48).
void DrawSunkenFrame(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t shadow);

}  // namespace qv::app
