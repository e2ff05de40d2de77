#pragma once

#include <algorithm>

#include "engine/rungcore/records.h"

namespace rungcore::render {

// The box a drawing object covers less the offsets; a line's box is put in
// order and grown by one pixel so that a line of no width still has one.
inline RUNGCORE_RECT objectBox(const SYMBOLDRAWEDIT_PACKED& o, int32_t xOffset, int32_t yOffset) {
    if (o.Type != 2) return {o.X1 - xOffset, o.Y1 - yOffset, o.X2 - xOffset, o.Y2 - yOffset};
    return {std::min(o.X1, o.X2) - xOffset - 1, std::min(o.Y1, o.Y2) - yOffset - 1,
            std::max(o.X1, o.X2) - xOffset + 1, std::max(o.Y1, o.Y2) - yOffset + 1};
}

}  // namespace rungcore::render
