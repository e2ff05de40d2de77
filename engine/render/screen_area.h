#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"

namespace rungcore::render {

// Draws into the window's back buffer, over what is there, everything a
// full redraw lays inside `area` (right and bottom exclusive), with the
// power flow as last flooded: a redrawn part of the screen matches a full
// redraw pixel for pixel.
void redrawScreenArea(int32_t window, const RUNGCORE_RECT& area);

}  // namespace rungcore::render
