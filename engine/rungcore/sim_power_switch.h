#pragma once

// The main power switch: 0 off (design), 1 on, 2 tripped, 3 disabled.

#include "engine/rungcore/api.h"

RUNGCORE_API void SETGLBPOWERSWITCH(int32_t state);
RUNGCORE_API int32_t GETGLBPOWERSWITCH(void);
