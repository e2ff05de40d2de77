#pragma once

#include <string>

#include "engine/rungcore/records.h"
#include "engine/rungcore/vb_array.hpp"

namespace rungcore::render {

// The generated contact-location lists: text n and the size of the block of
// symbols that shows it (left and top 0), lists 1..n.
struct ContactLocations {
    VbArray<std::string> texts;
    VbArray<RUNGCORE_RECT> sizes;
};

ContactLocations& contactLocations();
// No lists, as when the library is attached.
void resetContactLocations();

}  // namespace rungcore::render
