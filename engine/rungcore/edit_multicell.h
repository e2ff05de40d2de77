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
   its first rung and column) is highlighted, with its set-1 objects, their
   placements and texts. */
RUNGCORE_API void DELETEHIGHLIGHTEDMULTICELLSYMBOLS(void);

/* Hit tests: the first symbol whose outline (less the scroll) holds the
   point; the first editable text box of a symbol under the point. 0 none. */
RUNGCORE_API int32_t GETMULTICELLSYMBOLIDFROMXY(int32_t window, int32_t x, int32_t y, int32_t xScroll,
                                                int32_t yScroll);
RUNGCORE_API int32_t GETMULTICELLSYMBOLTEXTBOXID(int32_t window, int32_t symbol, int32_t x, int32_t y,
                                                 int32_t xScroll, int32_t yScroll);
/* Position bits of a covered cell (0 first column, 1 inside, 2 last column;
   3 first rung, 4 inside, 5 last rung) and its symbol; 0 when uncovered. */
RUNGCORE_API int32_t ISCELLPARTOFMULTICELLSYMBOL(int32_t rung, int32_t layer, int32_t col, int32_t* symbol);
RUNGCORE_API int32_t DOESRUNGINTERSECTMULTICELLSYMBOL(int32_t rung, int32_t layer, int32_t* symbol);
RUNGCORE_API int32_t DOESCOLUMNINTERSECTMULTICELLSYMBOL(int32_t col, int32_t layer, int32_t* symbol);
RUNGCORE_API int32_t ISENTIREMULTICELLSYMBOLHIGHLIGHTED(int32_t symbol);
RUNGCORE_API int32_t ISAREANEEDEDFORMULTICELLSYMBOLEMPTY(int32_t rung, int32_t col, int32_t width, int32_t height);
RUNGCORE_API int32_t GETSTARTINGPOSITIONFORMULTICELLSYMBOL(int32_t rung, int32_t col, int32_t width,
                                                           int32_t height, int32_t* outRung, int32_t* outCol);

/* Draws every symbol: base pictures, then the item each covered cell
   shows; returns 0. */
RUNGCORE_API int32_t DISPLAYDRAWMULTICELLSYMBOLOBJECTS(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                                       int32_t xScroll, int32_t yScroll, int32_t scheme,
                                                       int32_t outlines);
RUNGCORE_API void DRAWMULTICELLSYMBOLOBJECTPICTUREITEM(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                                       int32_t xScroll, int32_t yScroll, int32_t symbol,
                                                       int32_t object, int32_t itemRelative, int32_t scheme,
                                                       int32_t outlines, int32_t overrideColour,
                                                       int32_t useOverride, float zoom);

/* Reads a multi-cell symbol data file of the kind asked for, places it at
   the first free area from (startRung, startCol) and loads its objects and
   cell data. 0 placed; -1 empty; -2 wrong kind; -3 newer version; -4 tags
   missing or out of order; -5 unreadable or truncated; -6 no room. The
   diagram changes only when the whole file is good. */
RUNGCORE_API int32_t LOADMULTICELLSYMBOLDATAFILE(const char* path, int32_t symbolId, int32_t startRung,
                                                 int32_t startCol, int32_t* symbol, int32_t* rung, int32_t* col);
