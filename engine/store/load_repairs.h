#pragma once

#include <cstdint>

#include "engine/store/diagram_image.h"

namespace rungcore::store {

// Repairs a staged diagram before it replaces the engine's. Each gives 0, or
// the run-time error number of an index in the file that points nowhere.

// Text formats and text boxes whose font index lies beyond the font table
// get "Arial", which the table gains when it lacks it.
int32_t repairFonts(DiagramImage& image);

// Files older than 1.06 get the standard sound set-up: channels 1..12 and
// each cell's channel by the class type of its symbol.
int32_t setUpOlderSounds(DiagramImage& image);

}  // namespace rungcore::store
