#pragma once

// Multi-cell symbols in the grid: the objects of set 1 that draw them, their
// outlines and the picture item each covered cell shows.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

/* A coordinate of the base picture in a window: mode 1 the left edge of the
   vertical cell before column start + cells, 2 the right edge of the one in
   it, 3 the centre of the horizontal cell before it, 4 the middle of the
   symbol; plus the pixels scaled by the zoom. GETMULTICELLSYMBOLY likewise
   down the rungs. */
RUNGCORE_API int32_t GETMULTICELLSYMBOLX(int32_t window, int32_t colStart, int32_t width, int32_t pixels,
                                         int32_t cells, int32_t mode);
RUNGCORE_API int32_t GETMULTICELLSYMBOLY(int32_t window, int32_t rungStart, int32_t height, int32_t pixels,
                                         int32_t cells, int32_t mode);
/* The corners of one object of set 1 for a window, on the symbol's cells
   (itemRelative 0) or relative to the cell that shows its item. */
RUNGCORE_API void SETMULTICELLSYMBOLOBJECTVALUES(int32_t window, int32_t symbol, int32_t object,
                                                 int32_t itemRelative);
/* Every symbol's objects for window 0; picture-item ranges beyond set 1
   are emptied first. */
RUNGCORE_API void SETALLMULTICELLSYMBOLOBJECTVALUES(void);
RUNGCORE_API void GETMULTICELLSYMBOLOUTLINERECT(int32_t window, int32_t symbol, RUNGCORE_RECT* rect);
/* Stores window 2's outline in Outline and Outline2. */
RUNGCORE_API void SETMULTICELLSYMBOLOUTLINERECT(int32_t symbol);
RUNGCORE_API void SETALLMULTICELLSYMBOLOUTLINERECTS(void);

/* Chooses the picture item of every border cell of every symbol from the
   lines that reach it from outside; returns 0. */
RUNGCORE_API int32_t SETALLMULTICELLSYMBOLPICTUREITEMPTRS(void);

/* The first multi-cell symbol that covers the cell; 0 none. */
RUNGCORE_API int32_t GETMULTICELLSYMBOLIDFROMPOSITION(int32_t rung, int32_t layer, int32_t col);
/* Removes every multi-cell symbol whose anchor cell (the horizontal cell at
   its first rung and column) is highlighted; its set-1 objects stay. */
RUNGCORE_API void DELETEHIGHLIGHTEDMULTICELLSYMBOLS(void);
