#pragma once

#include <cstdint>
#include <string>

#include "engine/rungcore/records.h"
#include "engine/sim/window_views.h"
#include "platform/gfx/device_context.h"

namespace rungcore::sim {

// The status box of a symbol box at a zoom: above a horizontal symbol,
// right of a vertical one; inclusive corners. Measured in the status font
// of the device context, it is at least tall enough for the ink of the
// digits inside its frame and wide enough for three of them, so that a new
// value covers the whole of the old one at every zoom.
RUNGCORE_RECT statusBoxOf(qv::gfx::DeviceContext* dc, int32_t layer, const RUNGCORE_RECT& symbolBox, float zoom);

// Draws the status box of a cell with a text centred in it, in palette
// colour `colour`, into the device context; the box drawn is returned.
RUNGCORE_RECT drawStatusText(int32_t hDC, int32_t layer, const RUNGCORE_RECT& symbolBox, float zoom,
                             const std::string& text, int32_t colour);

// Copies a box of the back buffer, grown by one pixel on every side, to
// the screen.
void presentGrown(const WindowView& view, const RUNGCORE_RECT& box);

}  // namespace rungcore::sim
