#pragma once

// A diagram point tied to the cell nearest it, and back: how new and moved
// drawing objects find their place in the 100 % reference (window 2).

#include <cstdint>

#include "engine/rungcore/render_types.h"

namespace qv::app {

struct PointAnchor {
    int32_t Rung = 0, Layer = 0, Col = 0;
    int32_t XOffset = 0, YOffset = 0;  // from the cell's symbol box, zoom-1 pixels
};

// The anchor of a point given in the window's diagram pixels.
PointAnchor AnchorAt(int32_t window, RUNGCORE_POINT point);
// Where the anchor lies in the window's diagram pixels.
RUNGCORE_POINT AnchoredPoint(int32_t window, const PointAnchor& anchor);
// A point of the window anchored, then placed in window 2.
RUNGCORE_POINT ReferencePoint(int32_t window, RUNGCORE_POINT point);

}  // namespace qv::app
