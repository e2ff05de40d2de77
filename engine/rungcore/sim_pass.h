#pragma once

// The simulation pass and the movement of contacts: a pass runs every
// device test in a fixed order and, after each family that asked for it,
// opens contacts before it closes others; a closing that shorts a supply
// ends the pass.

#include "engine/rungcore/api.h"

/* 0, or -1 when a contact or switch change left a power-point set shorted.
   Does nothing (0) until SETTESTALLFLAG has been called once. */
RUNGCORE_API int32_t TESTALL(void);
RUNGCORE_API void SETTESTALLFLAG(void);

/* The opening and the closing half of the pending contact steps of a run
   array's coils. */
RUNGCORE_API int32_t OPENCONTACTS(int32_t runArray);
RUNGCORE_API int32_t CLOSECONTACTS(int32_t runArray, int32_t* shorted);

/* The contacts of the coil at (rung, layer, col) that follow `key` (0
   instantaneous, 1 delayed); 1 when a contact changed. */
RUNGCORE_API int32_t ACTIVATENCAUXCONTACTS(int32_t rung, int32_t layer, int32_t col, int32_t key);
RUNGCORE_API int32_t ACTIVATENOAUXCONTACTS(int32_t rung, int32_t layer, int32_t col, int32_t key);
RUNGCORE_API int32_t DEACTIVATENCAUXCONTACTS(int32_t rung, int32_t layer, int32_t col, int32_t key);
RUNGCORE_API int32_t DEACTIVATENOAUXCONTACTS(int32_t rung, int32_t layer, int32_t col, int32_t key);

/* The contacts of a multi-position switch operated (activate) or not
   (deactivate) in position p (0-based). */
RUNGCORE_API int32_t ACTIVATEMPNCAUXCONTACTS(int32_t rung, int32_t layer, int32_t col,
                                             int32_t position);
RUNGCORE_API int32_t ACTIVATEMPNOAUXCONTACTS(int32_t rung, int32_t layer, int32_t col,
                                             int32_t position);
RUNGCORE_API int32_t DEACTIVATEMPNCAUXCONTACTS(int32_t rung, int32_t layer, int32_t col,
                                               int32_t position);
RUNGCORE_API int32_t DEACTIVATEMPNOAUXCONTACTS(int32_t rung, int32_t layer, int32_t col,
                                               int32_t position);
