#pragma once

// Queries of the editing model that the drawing and hit testing ask.

#include "engine/rungcore/api.h"
#include "engine/rungcore/render_types.h"

/* The first power point at the cell: its index (left unchanged when there
   is none), its set number and its place 1..3 in the set (both 0 when none). */
RUNGCORE_API void GETPOWERPOINTNUMBER(int32_t rung, int32_t layer, int32_t col, int32_t* index,
                                      int32_t* setNumber, int32_t* pointInSet);
/* Index of the first power point of power type 3 or below (a supply) / above
   3 (a transformer secondary) at the cell, 0 none. */
RUNGCORE_API int32_t ISCELLPOWERPOINT(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API int32_t ISCELLXFMR(int32_t rung, int32_t layer, int32_t col);
/* The rung / column under a window point and the nearer layer. */
RUNGCORE_API int32_t GETRUNGFROMY(int32_t window, int32_t y, int32_t yScroll, int32_t* layer);
RUNGCORE_API int32_t GETCOLUMNFROMX(int32_t window, int32_t x, int32_t xScroll, int32_t* layer);
/* The outline of a drawing object being created, its points scaled by the zoom. */
RUNGCORE_API void DRAWCURRENTOBJECT(int32_t hDC, int32_t objectType, int32_t penStyle,
                                    int32_t penWidth, int32_t cornerSize, int32_t colour,
                                    const RUNGCORE_POINT* point1, const RUNGCORE_POINT* point2,
                                    float zoom);
