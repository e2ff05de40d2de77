#pragma once

// Cell geometry: symbol boxes, the boxes derived from them, visibility
// tests, line counts at grid points, text room and test spots. Boxes are
// inclusive; clip rectangles exclude their right and bottom edges.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"
#include "engine/rungcore/render_types.h"

/* Symbol box edges before scrolling. */
RUNGCORE_API int32_t GETSYMBOLLC(const DISPLAY* display, const SYMBOLSIZE* size, int32_t col,
                                 int32_t layer);
RUNGCORE_API int32_t GETSYMBOLRC(const DISPLAY* display, const SYMBOLSIZE* size, int32_t col,
                                 int32_t layer);
RUNGCORE_API int32_t GETSYMBOLUR(const DISPLAY* display, const SYMBOLSIZE* size, int32_t rung,
                                 int32_t layer);
RUNGCORE_API int32_t GETSYMBOLLR(const DISPLAY* display, const SYMBOLSIZE* size, int32_t rung,
                                 int32_t layer);
RUNGCORE_API void GETSYMBOLBOXXY(const DISPLAY* display, const SYMBOLSIZE* size, int32_t rung,
                                 int32_t layer, int32_t col, RUNGCORE_RECT* box, int32_t xScroll,
                                 int32_t yScroll);

/* Boxes from a (scrolled) symbol box. */
RUNGCORE_API void GETDESCBOXXYFROMSYMXY(const FONTOPTIONS* format, int32_t layer,
                                        const RUNGCORE_RECT* symbolBox, RUNGCORE_RECT* box);
RUNGCORE_API void GETLTBOXIDXYFROMSYMXY(const FONTOPTIONS* format, int32_t layer,
                                        const RUNGCORE_RECT* symbolBox, RUNGCORE_RECT* box);
RUNGCORE_API void GETRBBOXIDXYFROMSYMXY(const FONTOPTIONS* format, int32_t layer,
                                        const RUNGCORE_RECT* symbolBox, RUNGCORE_RECT* box);
/* The left/top (rbFlag 0) or right/bottom line, halfWidth either side of
   the centre line. */
RUNGCORE_API void GETLINEXYFROMSYMXY(const SYMBOLSIZE* size, int32_t layer, int32_t rbFlag,
                                     const RUNGCORE_RECT* symbolBox, RUNGCORE_RECT* line,
                                     int32_t halfWidth);
RUNGCORE_API void GETXOVERXYFROMSYMXY(const SYMBOLSIZE* size, int32_t boxSize,
                                      const RUNGCORE_RECT* symbolBox, RUNGCORE_RECT* box);

/* -1 when the part meets the clip rectangle, else 0; the box is returned
   either way. Symbol and text boxes count only when they overlap the clip
   by more than their last column or row; lines count with any pixel. */
RUNGCORE_API int32_t ISSYMBOLAREAVISIBLE(const DISPLAY* display, const SYMBOLSIZE* size,
                                         int32_t rung, int32_t layer, int32_t col, int32_t xScroll,
                                         int32_t yScroll, const RUNGCORE_RECT* clip,
                                         RUNGCORE_RECT* box);
RUNGCORE_API int32_t ISDESCBOXAREAVISIBLE(const FONTOPTIONS* format, const DISPLAY* display,
                                          const SYMBOLSIZE* size, int32_t rung, int32_t layer,
                                          int32_t col, int32_t xScroll, int32_t yScroll,
                                          const RUNGCORE_RECT* clip, RUNGCORE_RECT* box);
RUNGCORE_API int32_t ISLTWIREIDAREAVISIBLE(const FONTOPTIONS* format, const DISPLAY* display,
                                           const SYMBOLSIZE* size, int32_t rung, int32_t layer,
                                           int32_t col, int32_t xScroll, int32_t yScroll,
                                           const RUNGCORE_RECT* clip, RUNGCORE_RECT* box);
RUNGCORE_API int32_t ISRBWIREIDAREAVISIBLE(const FONTOPTIONS* format, const DISPLAY* display,
                                           const SYMBOLSIZE* size, int32_t rung, int32_t layer,
                                           int32_t col, int32_t xScroll, int32_t yScroll,
                                           const RUNGCORE_RECT* clip, RUNGCORE_RECT* box);
RUNGCORE_API int32_t ISLTTERMINALIDAREAVISIBLE(const FONTOPTIONS* format, const DISPLAY* display,
                                               const SYMBOLSIZE* size, int32_t rung,
                                               int32_t layer, int32_t col, int32_t xScroll,
                                               int32_t yScroll, const RUNGCORE_RECT* clip,
                                               RUNGCORE_RECT* box);
RUNGCORE_API int32_t ISRBTERMINALIDAREAVISIBLE(const FONTOPTIONS* format, const DISPLAY* display,
                                               const SYMBOLSIZE* size, int32_t rung,
                                               int32_t layer, int32_t col, int32_t xScroll,
                                               int32_t yScroll, const RUNGCORE_RECT* clip,
                                               RUNGCORE_RECT* box);
RUNGCORE_API int32_t ISLTCONNECTINGLINEVISIBLE(const SYMBOLSIZE* size, int32_t layer,
                                               const RUNGCORE_RECT* clip,
                                               const RUNGCORE_RECT* symbolBox, RUNGCORE_RECT* line);
RUNGCORE_API int32_t ISRBCONNECTINGLINEVISIBLE(const SYMBOLSIZE* size, int32_t layer,
                                               const RUNGCORE_RECT* clip,
                                               const RUNGCORE_RECT* symbolBox, RUNGCORE_RECT* line);
/* -1 when any part of the cell meets the clip; window 0 or 1 for the text
   formats. */
RUNGCORE_API int32_t ISCELLVISIBLE(int32_t window, const DISPLAY* display, const SYMBOLSIZE* size,
                                   int32_t rung, int32_t layer, int32_t col, int32_t xScroll,
                                   int32_t yScroll, const RUNGCORE_RECT* clip);
/* 1 when every part meets the clip, else 0; always 0 for a window above 1. */
RUNGCORE_API int32_t ISENTIRECELLVISIBLE(int32_t window, const DISPLAY* display,
                                         const SYMBOLSIZE* size, int32_t rung, int32_t layer,
                                         int32_t col, int32_t xScroll, int32_t yScroll,
                                         const RUNGCORE_RECT* clip);

/* Lines (bit 0 set, bit 3 clear) meeting at the cell's left/top or
   right/bottom end. */
RUNGCORE_API int32_t CELLINTERSECTLT(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API int32_t CELLINTERSECTRB(int32_t rung, int32_t layer, int32_t col);

RUNGCORE_API int32_t GETHORIZONTALCELLUPPERHEIGHT(int32_t window);
RUNGCORE_API int32_t GETHORIZONTALCELLLOWERHEIGHT(int32_t window);

/* Positions of the present test spots of a cell; spots[0] is spot 1. */
RUNGCORE_API void GETSYMBOLTESTSPOTS(int32_t window, int32_t layer, const RUNGCORE_RECT* symbolBox,
                                     const LADINDEX_PACKED* cell, TESTSPOT* spots, float zoom);
