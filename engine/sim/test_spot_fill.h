#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"
#include "engine/rungcore/render_types.h"
#include "platform/gfx/device_context.h"

namespace rungcore::sim {

// Flood-fills the cell's present test spots (connection points 1..4 by
// LineShortBits, then the line ends) with the palette colours of their
// entries, spreading over every pixel joined to the spot that is not the
// background; with clip the fill stays within the symbol box grown by one.
// Inside a symbol's box the fill keeps to the strokes that the symbol draws
// (in its layer and at the zoom): its lines, outlines and dots, so a
// device's fill and letters keep their colours. A line cell takes a single
// colour, the one the full redraw gives it.
void fillTestSpots(qv::gfx::DeviceContext& dc, const RUNGCORE_RECT& symbolBox,
                   const LADINDEX_PACKED& cell, int32_t layer, float zoom,
                   const TESTSPOT (&spots)[6], bool clip);

}  // namespace rungcore::sim
