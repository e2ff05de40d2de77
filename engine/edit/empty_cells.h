#pragma once

#include <cstdint>

namespace rungcore::edit {

// Searches of the whole grid that the placements fall back on before they
// refuse. Both fill the outs (1..count) and give true when found.

// One pass of an arrangement from rung 1, column 1 (1: vertical cells along
// a rung; 0: horizontal cells down a column).
bool findContingentAnywhere(int32_t count, int32_t arrangement, int32_t* rungs, int32_t* layers,
                            int32_t* cols);
// The first empty cell: rungs, columns, then layer 0 before 1.
bool findEmptyCellAnywhere(int32_t* rung, int32_t* layer, int32_t* col);

}  // namespace rungcore::edit
