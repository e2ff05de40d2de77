#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"

namespace rungcore::render {

// Whether any part (or every part) of a cell meets a clip rectangle, with
// the text formats of window 0 or 1.
bool cellVisible(int32_t window, const DISPLAY& d, const SYMBOLSIZE& s, int32_t rung,
                 int32_t layer, int32_t col, int32_t xScroll, int32_t yScroll,
                 const RUNGCORE_RECT& clip);
bool entireCellVisible(int32_t window, const DISPLAY& d, const SYMBOLSIZE& s, int32_t rung,
                       int32_t layer, int32_t col, int32_t xScroll, int32_t yScroll,
                       const RUNGCORE_RECT& clip);

// The smallest box holding every part of a cell.
RUNGCORE_RECT cellExtent(int32_t window, const DISPLAY& d, const SYMBOLSIZE& s, int32_t rung,
                         int32_t layer, int32_t col);

}  // namespace rungcore::render
