#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/step_placement.h"

namespace rungcore::render {

// The steps of a symbol turned and placed for a box corner of the given
// parities (0 or 1); the caller adds the rest of the corner, an even number,
// which leaves every rounding as it was. Steps that the mask bit hides are
// left out. Recently placed pictures are kept, checked against the steps
// themselves, so a diagram of few symbols places each once.
const std::vector<PlacedStep>& placedPicture(int32_t layer, const SYMBOLDRAW_PACKED* steps,
                                             int32_t first, int32_t last, int32_t xParity,
                                             int32_t yParity, int32_t rotated, int32_t maskBit,
                                             float zoom);

}  // namespace rungcore::render
