#pragma once

// Display geometry and zoom: every zoomed value comes from window 2's
// unzoomed reference, rounded halves to even.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

/* Rescales window 0 or 1 and recomputes DISPLAY of both; returns the old zoom. */
RUNGCORE_API float SETSCREENZOOMVALUE(int32_t window, float zoom);
RUNGCORE_API float GETSCREENZOOMVALUE(int32_t window);
RUNGCORE_API void SETDISPLAYSTRUCTURE(int32_t window, int32_t copyToReference);
RUNGCORE_API void ZOOMSYMBOLSTRUCTURE(int32_t window, float zoom);
RUNGCORE_API void ZOOMDISPLAYSTRUCTURE(int32_t window, float zoom);
RUNGCORE_API void ZOOMXOVERSTRUCTURE(int32_t window, float zoom);
RUNGCORE_API void ZOOMTEXTBOXSTRUCTURE(FONTOPTIONS* zoomed, const FONTOPTIONS* unzoomed,
                                       float zoom);
RUNGCORE_API void ZOOMRECT(RUNGCORE_RECT* rect, float zoom);
RUNGCORE_API int32_t ZOOMINDRAWINGOBJECTXY(int32_t value, float zoom);
/* round(value / zoom); a window of zoom 0 gives the value back. */
RUNGCORE_API int32_t ZOOMOUTVALUE(int32_t window, int32_t value);
RUNGCORE_API int32_t GETMAXCOLS(void);
RUNGCORE_API int32_t GETMAXRUNGS(void);
RUNGCORE_API int32_t GETDIAGRAMTOTALSIZEX(int32_t window, int32_t col, int32_t layer);
RUNGCORE_API int32_t GETDIAGRAMTOTALSIZEY(int32_t window, int32_t rung, int32_t layer);
RUNGCORE_API int32_t GETTOTALSIZEXFROMCONNECTINGLINESIZE(int32_t lineLength);
RUNGCORE_API int32_t GETTOTALSIZEYFROMCONNECTINGLINESIZE(int32_t lineLength);
RUNGCORE_API int32_t GETVERTICALCELLLEFTWIDTH(int32_t window);
RUNGCORE_API int32_t GETVERTICALCELLRIGHTWIDTH(int32_t window);
