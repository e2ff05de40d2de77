#pragma once

// The engine's sound switch: every sound the engine starts or stops is made
// only while Enabled is non-zero. Initialized is 1 once the sound-effects
// library has started. Both 0 at load.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

typedef struct SOUNDEFFECTSINFO {
    int32_t Enabled;
    int32_t Initialized;
} SOUNDEFFECTSINFO;
RUNGCORE_CHECK_SIZE(SOUNDEFFECTSINFO, 8);

/* Operation 1 copies the caller's record in; any other copies it out. */
RUNGCORE_API void ACCESSSOUNDEFFECTSINFO(int32_t operation, SOUNDEFFECTSINFO* info);
