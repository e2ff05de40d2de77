#pragma once

#include <cstdint>
#include <string>

#include "engine/rungcore/records.h"
#include "engine/sim/window_views.h"

namespace rungcore::sim {

// The status box of a symbol box at a zoom: above a horizontal symbol,
// right of a vertical one; inclusive corners.
RUNGCORE_RECT statusBoxOf(int32_t layer, const RUNGCORE_RECT& symbolBox, float zoom);

// Draws the status box of a cell with a text centred in it, in palette
// colour `colour`, into the device context; the box drawn is returned.
RUNGCORE_RECT drawStatusText(int32_t hDC, int32_t layer, const RUNGCORE_RECT& symbolBox, float zoom,
                             const std::string& text, int32_t colour);

// Copies a box of the back buffer, grown by one pixel on every side, to
// the screen.
void presentGrown(const WindowView& view, const RUNGCORE_RECT& box);

}  // namespace rungcore::sim
