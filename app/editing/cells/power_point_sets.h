#pragma once

#include <cstdint>

#include "app/core/context/usage_log.h"
#include "engine/rungcore/render_types.h"

namespace qv::app {

// Counts the kind of power-point set and has the engine place it (power
// type 1..3, then the engine's arguments); the engine's result: 0 placed,
// 1 not enough empty cells, 2 ten sets exist.
int32_t AddPowerPointSet(UsageLog& usage, int32_t powerType, int32_t rung, int32_t col,
                         const RUNGCORE_CELL* cells, int32_t show, int32_t withLines, int32_t* firstRung,
                         int32_t* firstCol);

}  // namespace qv::app
