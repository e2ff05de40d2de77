#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"

namespace rungcore::render {

// Copies picture slot `slot` unscaled from its top-left corner onto the
// box's top-left corner, as wide and high as the box (edges included).
void drawSlotPicture(int32_t hDC, int32_t slot, const RUNGCORE_RECT& box);

}  // namespace rungcore::render
