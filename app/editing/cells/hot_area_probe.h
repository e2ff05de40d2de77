#pragma once

// The engine's hit test reads the pointer through the host. Presses reach
// the editor as events with their own point, so the probe answers the
// host's cursor question with that point while it asks.

#include <cstdint>

#include "engine/rungcore/records.h"

namespace qv::app {

struct HotAreaHit {
    int32_t part = 0;  // hot-area code, 0 none
    int32_t rung = 0, layer = 0, col = 0;
    RUNGCORE_RECT rect{};
};

// The hot area of pane 0 or 1 at a point in pane pixels; power as the
// engine's power state (0 in design mode gives every text box and line).
HotAreaHit HotAreaAt(int32_t pane, int32_t x, int32_t y, int32_t scrollX, int32_t scrollY, int32_t power = 0);

}  // namespace qv::app
