#pragma once

// The colour pickers' swatch hit test, and the colours the screen really
// shows for the colours a scheme asks for.

#include <cstdint>

#include "app/core/util/drawing_utils.h"
#include "engine/rungcore/records.h"

namespace qv::app {

// The swatch under (x, y) and its rectangle (right and bottom inclusive);
// -1 and `rect` untouched when none.
int32_t HitTestSwatchGrid(int32_t x, int32_t y, const SwatchLayout& layout, RUNGCORE_RECT& rect);

// The colour (0x00BBGGRR) a one-pixel probe of the screen's format shows
// when its background is set to `colour`, read at (x, y).
int32_t ReadProbeColor(int32_t colour, int32_t x, int32_t y);
int32_t GetDisplayedColor(int32_t colour);
// Background and the sixteen palette colours become their displayed ones.
void NormalizeSchemeColors(SCHEMEINFO& scheme);

}  // namespace qv::app
