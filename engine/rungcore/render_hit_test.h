#pragma once

// Hit testing and cell positions.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"
#include "engine/rungcore/render_types.h"

/* The cell and part (a hot-area code, returned too) under the mouse pointer
   of the window, with the rectangle hit; all 0 and an empty rectangle when
   nothing is hit. */
RUNGCORE_API int32_t GETHOTAREA(int32_t hWnd, int32_t window, int32_t power, int32_t* rung,
                                int32_t* layer, int32_t* col, int32_t* part, RUNGCORE_RECT* rect,
                                int32_t xScroll, int32_t yScroll);
/* The rung under y (0 before the first) and the nearer layer. */
RUNGCORE_API int32_t GETRUNGNUMBERFROMY(int32_t window, int32_t y, int32_t* layer);
/* The column under x (0 before the first) and the nearer layer. */
RUNGCORE_API int32_t GETCOLNUMBERFROMX(int32_t window, int32_t x, int32_t* layer);
/* A view rectangle of the unzoomed diagram centred on a window point; every
   output is written (the overflows 0 when nothing was limited). */
RUNGCORE_API void GETDIAGRAMPOSITIONINFOFROMPOINT(
    int32_t window, const RUNGCORE_POINT* point, const RUNGCORE_RECT* rect, int32_t minimumX,
    int32_t minimumY, int32_t* firstCol, int32_t* firstRung, int32_t* lastCol, int32_t* lastRung,
    int32_t* x, int32_t* y, int32_t* xOverflow, int32_t* yOverflow);
