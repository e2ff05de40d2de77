#pragma once

// The main power switch (PowerSwitchState): 0 off (design), 1 on, 2 main
// breaker tripped, 3 disabled. A change between 0, 1 and 2 plays the main
// breaker's sounds while the sound switch is on; changes to or from 3 play
// nothing.

#include "engine/rungcore/api.h"

RUNGCORE_API void SETGLBPOWERSWITCH(int32_t state);
RUNGCORE_API int32_t GETGLBPOWERSWITCH(void);
