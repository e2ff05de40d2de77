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

/* Cells (rungs 1..rungs, columns 1..cols, both layers) holding a symbol
   whose class type its channel (1..20) cannot serve lose the channel; the
   number of cells changed. */
RUNGCORE_API int32_t REMOVEINVALIDSOUNDEFFECTASSIGNMENT(int32_t rungs, int32_t cols);
/* The symbol cells on channel 1..20 (0 for another channel), and the same
   cells taken off it; both count exactly the cells the clear changes. */
RUNGCORE_API int32_t GETTOTALSYMBOLSUSINGSOUNDEFFECTCHANNEL(int32_t rungs, int32_t cols,
                                                            int32_t channel);
RUNGCORE_API int32_t CLEARSOUNDEFFECTSINSYMBOLSUSINGCHANNEL(int32_t rungs, int32_t cols,
                                                            int32_t channel);
