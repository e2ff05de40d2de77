#pragma once

// Power flooding through the flow map and the questions asked of the
// result: whether a device sits between two points of one supply, whether a
// supply is shorted. Bits: power point n floods bit n (1..30); set s owns
// bits 3s - 2 .. 3s; bit 0 is scratch.

#include "engine/rungcore/api.h"

RUNGCORE_API void FLOWPOWERINMAP(int32_t bit, int32_t r, int32_t c);
/* bit -1 removes every bit of the points reached, 0..31 that bit only. */
RUNGCORE_API void ERASEPOWERINMAP(int32_t bit, int32_t r, int32_t c);
RUNGCORE_API void RESETPOWERINMAP(int32_t bit, int32_t r, int32_t c);
/* At every point the second bit := the first bit. */
RUNGCORE_API void COPYFLOWMAPTESTID(int32_t fromBit, int32_t toBit);
RUNGCORE_API void FLOWMAPALLCOMMONPOINTS(void);
/* Recomputes FLOWMAPTEST from nothing: supplies, common points, then the
   transformers whose primary is powered. */
RUNGCORE_API void FLOWMAPALLPOWERPOINTS(void);

/* 1 when exactly one point of some set reaches each end and they differ. */
RUNGCORE_API int32_t GET2PTPOWERSOURCERESULT(int32_t x, int32_t y);
/* mode 0: 1 for the first set with all three points in x | y | z. Other
   modes, over sets of PowerType 3 or 6: 3 for all three, else 2 when some
   set has two, else 0. */
RUNGCORE_API int32_t GET3PTPOWERSOURCERESULT(int32_t x, int32_t y, int32_t z, int32_t mode);
/* The first shorted set (1..10), 0 when none. Entries not in use or not
   placed on the map are not read. */
RUNGCORE_API int32_t ISCIRCUITSHORTED(void);
/* -1 when point k (1..3) of set s carries the bit of another point of s. */
RUNGCORE_API int32_t ISPOWERPOINTSHORTED(int32_t set, int32_t point);
/* The number of power points in use whose ColorIndex is colour. */
RUNGCORE_API int32_t TESTFORPOWERFLOWCOLOR(int32_t colour);
