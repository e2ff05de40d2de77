#pragma once

// The run's switches: the main power switch and the engine's sound switch.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

/* The engine's sound switch: every sound the engine starts or stops is made
   only while Enabled is non-zero. Initialized is 1 once the sound-effects
   library has started. Both 0 at load. */
typedef struct SOUNDEFFECTSINFO {
    int32_t Enabled;
    int32_t Initialized;
} SOUNDEFFECTSINFO;
RUNGCORE_CHECK_SIZE(SOUNDEFFECTSINFO, 8);

/* Operation 1 copies the caller's record in; any other copies it out. */
RUNGCORE_API void ACCESSSOUNDEFFECTSINFO(int32_t operation, SOUNDEFFECTSINFO* info);

/* PowerSwitchState: 0 off, 1 on, 2 main breaker tripped, 3 disabled. A
   change between 0, 1 and 2 plays the main breaker's sounds while sounds are
   enabled. */
RUNGCORE_API void SETGLBPOWERSWITCH(int32_t state);
RUNGCORE_API int32_t GETGLBPOWERSWITCH(void);
