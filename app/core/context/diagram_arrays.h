#pragma once

#include <cstdint>

#include "app/core/context/app_state.h"

namespace qv::app {

// Sizes the engine's grid arrays for a diagram of rungs x columns and keeps
// the document's size in step. The caller shows the new size.
void ResizeDiagramArrays(DocumentState& document, int32_t rungs, int32_t columns);

// Rebuilds the rung usage from `firstRung` (0: all) and records the largest
// used rung and column.
void UpdateRungUsage(UsageLog& usage, int32_t firstRung, int32_t lastLayer);

}  // namespace qv::app
