#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"

namespace rungcore::render {

// What the rung-number and the contact-location generations share: both
// write into the cells they visit and mark them in Status.

// A cell to write into, or null outside the grid.
LADINDEX_PACKED* annotationCell(int32_t rung, int32_t layer, int32_t col);

// Sets Status 0 in every used cell that holds a rung-number symbol
// (rungNumbers) or a contact-location symbol.
void clearAnnotationStatus(bool rungNumbers);

}  // namespace rungcore::render
