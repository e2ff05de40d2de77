#pragma once

// The circuit run arrays: at power-on the cells are sorted into twelve
// arrays, one per device family the simulation pass tests (0 horns, buzzers
// and indicator lights; 1 motors; 2 two-wire standard, 3 interval,
// 4 recycle, 5 two-wire latching, 6 three-wire latching, 7 alternating,
// 8 four-wire standard relays; 9 standard and 10 up/down counters;
// 11 push-to-test lights). Elements 1..n are the devices in scan order.

#include "engine/rungcore/api.h"

RUNGCORE_API void BUILDALLCIRCUITRUNARRAYS(void);
/* Appends the cells whose symbol has the class type, or else the class (-1
   matches nothing); a non-zero restart starts again at element 1. */
RUNGCORE_API void BUILDCIRCUITRUNARRAY(int32_t array, int32_t classType, int32_t symbolClass,
                                       int32_t restart);
RUNGCORE_API void RESETALLCIRCUITRUNARRAYS(void);
/* 1..n of the first element at that cell, 0 when none. */
RUNGCORE_API int32_t GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(int32_t array, int32_t rung,
                                                             int32_t layer, int32_t col);
/* Cells of the used area whose symbol has the class type or the class. */
RUNGCORE_API int32_t GETTOTALOFCLASSTYPE(int32_t classType, int32_t symbolClass);
/* Frame 0 and Status 0 for every load of rungs 1..rungs, columns 1..cols. */
RUNGCORE_API void RESETLOADSTATUSTOOFF(int32_t rungs, int32_t cols);
