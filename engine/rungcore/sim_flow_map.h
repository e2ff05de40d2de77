#pragma once

// The flow map of a run: every grid position becomes 8 x 8 map points.
// FLOWMAP holds 0 (no conductor), 1 (conductor) or 255 (two conductors cross
// without joining); FLOWMAPTEST the bit set of the power points reaching each
// point (bit n = power point n, 1..30); FLOWMAPTESTMODIFIED a copy of it as
// last painted. Map points are (r, c): r on the rung axis 1..8B + 2, c on the
// column axis 1..8C + 2, B and C the bottom used rung and rightmost used
// column when the arrays are allocated. Every accessor checks its indexes:
// outside the map a read gives 0 and a write does nothing.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

/* Allocation: the shape above, all zero. The erase calls shrink to 0..1. */
RUNGCORE_API void RESETFLOWMAPARRAY(void);
RUNGCORE_API void RESETFLOWMAPTESTARRAY(void);
RUNGCORE_API void RESETFLOWMAPTESTMODIFIEDARRAY(void);
RUNGCORE_API void ERASEFLOWMAPARRAY(void);
/* FLOWMAPTEST and FLOWMAPTESTMODIFIED together. */
RUNGCORE_API void ERASEFLOWMAPTESTARRAY(void);

RUNGCORE_API void SETFLOWMAPFLAG(int32_t r, int32_t c, int32_t value);
RUNGCORE_API int32_t GETFLOWMAPFLAGVALUE(int32_t r, int32_t c);
RUNGCORE_API void SETFLOWMAPTESTS(int32_t r, int32_t c, int32_t value);
RUNGCORE_API int32_t GETFLOWMAPTESTVALUE(int32_t r, int32_t c);
/* FLOWMAPTESTMODIFIED := FLOWMAPTEST over the bounds of FLOWMAPTEST. */
RUNGCORE_API void SYNCHRONIZEFLOWMAPTESTS(void);
RUNGCORE_API int32_t GETFLOWMAPTESTSARRAYMAXX(void); /* column axis */
RUNGCORE_API int32_t GETFLOWMAPTESTSARRAYMAXY(void); /* rung axis */
RUNGCORE_API void GETFLOWMAPTESTUBOUNDS(int32_t* rungBound, int32_t* colBound);

/* The map point of a named point of a cell (1 body centre, 7/12 inner/outer
   end of the left/top line, 8/13 of the right/bottom line, 9 crossover
   point, 14..17 connection points 1..4). Another code leaves r and c. */
RUNGCORE_API void LADDERTOMAPPOS(int32_t pointCode, int32_t rung, int32_t layer, int32_t col,
                                 int32_t* r, int32_t* c);
/* The map point of local position (a along the cell, b across it), turned
   by the Rotated bits first: bit 1 means no turn whatever the others say;
   otherwise the first of bits 0 (half turn), 2 and 3 (flips) applies. */
RUNGCORE_API void LADDERTOMAPBYPOSITION(int32_t a, int32_t b, int32_t rung, int32_t layer,
                                        int32_t col, int32_t rotated, int32_t* r, int32_t* c);

/* Power-on preparation of the cells. */
RUNGCORE_API void SETALLINITIALMAPVALUES(void);
/* The six TestPointPtr bytes of a packed cell from its Rotated bits. */
RUNGCORE_API void SETTESTPOINTPTRS(LADINDEX_PACKED* cell, int32_t layer);
RUNGCORE_API void SETALLTESTPOINTPTRS(void);
/* Builds FLOWMAP from the cells (the arrays allocated first), then
   synchronises. */
RUNGCORE_API void SETMAPDLL(void);
RUNGCORE_API void SETALLPOWERPOINTMAPPOSITIONS(void);

/* The six test-point flags of a cell: flags[0..3] connection points 1..4,
   flags[4] the left/top line end, flags[5] the right/bottom line end; 0
   where the cell has no such point. */
RUNGCORE_API void GETPOWERFLOWFLAGS(int32_t rung, int32_t layer, int32_t col, int32_t* flags);
/* The highest set bit of 31..1, 0 when none. */
RUNGCORE_API int32_t GETLASTFLOWBIT(int32_t flow);

/* Multi-wire patterns of cells whose map value is above 1. state: 0 rest
   picture, 1 operated (or shorted for load patterns); half: 0 breaking,
   1 making. */
RUNGCORE_API void SETMULTIWIRESTATICMAPVALUES(const LADINDEX_PACKED* cell, int32_t rung,
                                              int32_t layer, int32_t col);
RUNGCORE_API void SETMULTIWIREDYNAMICMAPVALUES(const LADINDEX_PACKED* cell, int32_t rung,
                                               int32_t layer, int32_t col, int32_t state,
                                               int32_t half);

/* Re-flood mode: 0 (the default) lets a re-flood work on the connected
   areas of the map instead of every point, 1 makes every re-flood the plain
   full one. Both give the same maps; the plain mode is there to compare. */
RUNGCORE_API void SETPLAINREFLOOD(int32_t plain);
RUNGCORE_API int32_t GETFLOWMAPTESTMODIFIEDVALUE(int32_t r, int32_t c);
