#pragma once

// Generated rung numbers. A rung-number symbol is one of class type 12, for
// the generation and the drawing alike.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

RUNGCORE_API void GENERATERUNGNUMBERS(void);
/* The column (layer 1, leftwards from col) or rung (layer 0, upwards from
   rung) of the nearest rung-number symbol, 0 when none. */
RUNGCORE_API int32_t GETRUNGNUMBERTOLEFTORTOP(int32_t rung, int32_t layer, int32_t col);
