#pragma once

// The screen pipeline: full redraws, the ordered drawing pass, the visible
// cell range, erasing, scrolling and showing the back buffers. Drawing goes
// into the window's registered back buffer; DISPLAYREFRESH, REFRESHALLSCREENS
// and INVALIDATEDISPLAYRECT show it (the host presents the rectangle).

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

RUNGCORE_API void DISPLAYSCREEN(int32_t window, int32_t refresh, const HIGHLIGHTAREA* highlight);
RUNGCORE_API void DISPLAYDRAW(int32_t hDC, int32_t window, int32_t firstRung, int32_t lastRung,
                              int32_t firstCol, int32_t lastCol, int32_t erase,
                              const RUNGCORE_RECT* clip, int32_t xScroll, int32_t yScroll,
                              const HIGHLIGHTAREA* highlight, int32_t gridXOffset,
                              int32_t gridYOffset, int32_t snapGrid);
RUNGCORE_API void ERASEDISPLAY(int32_t window);
RUNGCORE_API void DISPLAYERASEBACKGROUND(int32_t hDC, const DISPLAY* display,
                                         const SYMBOLSIZE* size, const FONTOPTIONS* terminalIds,
                                         const FONTOPTIONS* wireIds, int32_t firstRung,
                                         int32_t lastRung, int32_t firstCol, int32_t lastCol,
                                         int32_t xScroll, int32_t yScroll, float zoom);
RUNGCORE_API void GETDISPLAYSTARTEND(int32_t window, int32_t wholeCells, int32_t xScroll,
                                     int32_t yScroll, const RUNGCORE_RECT* clip,
                                     DISPLAYSTARTSTOP* range, float zoom);
RUNGCORE_API void SETDISPLAYSTARTSTOPSTRUCTURE(int32_t window, const DISPLAYSTARTSTOP* range);
RUNGCORE_API void GETDISPLAYSTARTSTOPSTRUCTURE(int32_t window, DISPLAYSTARTSTOP* range);
RUNGCORE_API void SETCLIPAREATOFULL(int32_t window);
RUNGCORE_API void DISPLAYREFRESH(int32_t window);
RUNGCORE_API void REFRESHALLSCREENS(void);
/* Store the new scroll offset first (SETDLLHSCROLLGLOBALS/...VSCROLL...),
   then scroll by the difference new - old: 0 or more left/up, below 0
   right/down. */
RUNGCORE_API void SCROLLSCREENLEFT(int32_t window, int32_t pixels, int32_t xScroll,
                                   int32_t yScroll, const HIGHLIGHTAREA* highlight);
RUNGCORE_API void SCROLLSCREENRIGHT(int32_t window, int32_t delta, int32_t xScroll,
                                    int32_t yScroll, const HIGHLIGHTAREA* highlight);
RUNGCORE_API void SCROLLSCREENUP(int32_t window, int32_t pixels, int32_t xScroll, int32_t yScroll,
                                 const HIGHLIGHTAREA* highlight);
RUNGCORE_API void SCROLLSCREENDOWN(int32_t window, int32_t delta, int32_t xScroll,
                                   int32_t yScroll, const HIGHLIGHTAREA* highlight);
/* 0 or 1 for the diagram window with that handle, else -1. */
RUNGCORE_API int32_t GETINDEXFROMHWND(int32_t hWnd);
