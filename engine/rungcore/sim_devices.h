#pragma once

// The device tests of the simulation pass. Each walks its run array once
// and returns 1 when a device changed, else 2 while one is still timing or
// waiting, else 0; contact steps a test asks for wait in the devices'
// Status words until the pass moves the contacts.

#include "engine/rungcore/api.h"

RUNGCORE_API int32_t TEST2WIRESTANDARDRELAYS(void);
RUNGCORE_API int32_t TEST2WIREINTERVALRELAYS(void);
RUNGCORE_API int32_t TEST2WIRERECYCLERELAYS(void);
RUNGCORE_API int32_t TEST2WIRELATCHINGRELAYS(void);
RUNGCORE_API int32_t TEST3WIRELATCHINGRELAYS(void);
RUNGCORE_API int32_t TEST3WIREALTERNATINGRELAYS(void);
RUNGCORE_API int32_t TEST4WIRESTANDARDRELAYS(void);

/* Horns, buzzers and indicator lights (array 0): 1 when a load changed,
   else 2 while one is turning on or off, else 0. Load states in Status:
   0 off, 7 turning on, 11 turning on with its NC switches settled, 6 on,
   1 turning off, 5 turning off with its NO switches settled. */
RUNGCORE_API int32_t TESTLOADS(void);
/* Push-to-test indicator lights (array 11): 1 when a light changed. */
RUNGCORE_API int32_t TESTINDICATORSPUSHTOTEST(void);
/* Motors (array 1): 1 when a motor changed, else 2 while pending switch
   steps remain, else 0. */
RUNGCORE_API int32_t TESTMOTORS(void);

/* Standard (array 9) and up/down counters (array 10): 1 when a counter was
   reset, tripped or untripped, else 0. */
RUNGCORE_API int32_t TESTSTANDARDCOUNTERS(void);
RUNGCORE_API int32_t TESTUPDOWNCOUNTERS(void);
