#pragma once

// Rung-number symbols put into runs of empty cells.

#include <cstdint>

namespace qv::app {

class AppContext;

// Places the diagram's rung-number symbol in the cells below the given one
// (same layer and column), up to the first occupied cell or the last rung.
void FillRungNumbersDown(AppContext& app, int32_t rung, int32_t layer, int32_t col);

// The same along the rung, for the columns right of the given one.
void FillRungNumbersRight(AppContext& app, int32_t rung, int32_t layer, int32_t col);

}  // namespace qv::app
