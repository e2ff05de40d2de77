#pragma once

// What a running circuit shows: power flow repainted where it changed, the
// test spots of symbols in the colour of their power, and status boxes with
// remaining delays, counts and faults. Everything draws into the back
// buffers of window 0 and, when the screen is split, window 1; a window
// whose back buffer is not registered is left alone, so the logic runs
// headless.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"
#include "engine/rungcore/render_types.h"

/* FLOWMAPALLPOWERPOINTS, then REPAINTCHANGEDPOWERFLOWAREAS. */
RUNGCORE_API void REPAINTMAJORPOWERFLOWAREAS(void);
/* Repaints the lines and test spots whose power changed since the last
   repaint, then SYNCHRONIZEFLOWMAPTESTS. */
RUNGCORE_API void REPAINTCHANGEDPOWERFLOWAREAS(void);

/* One cell's test spots in the colours of their power; with redraw the
   symbol is drawn again first. */
RUNGCORE_API void REPAINTTESTSPOTSINALLWINDOWS(int32_t rung, int32_t layer, int32_t col,
                                               int32_t redraw, int32_t clip);
/* Every member of a switch group (group 1 and above). */
RUNGCORE_API void REPAINTSWITCHGROUPPOWERFLOW(int32_t group);
/* Every child of an assignment group, and the switch groups of children
   that are switches. */
RUNGCORE_API void REPAINTAUXILIARYCONTACTPOWERFLOW(int32_t group);

/* Shows a remaining delay in the cell's status box unless its text equals
   that of `shown`; 1 when drawn in a window, else 0. */
RUNGCORE_API int32_t SHOWREMAININGDELAY(int32_t rung, int32_t layer, int32_t col, float remaining,
                                        float shown, int32_t colour);
/* Shows a count; nothing for a cell with a fault. 1 when drawn. */
RUNGCORE_API int32_t SHOWCOUNTERCOUNTVALUE(int32_t rung, int32_t layer, int32_t col, int32_t value,
                                           int32_t colour);
/* Fills the cell's status box with the background in every window. */
RUNGCORE_API void ERASERUNNINGSTATUSBOX(int32_t rung, int32_t layer, int32_t col);
/* Redraws the fault and lock boxes of every visible symbol. */
RUNGCORE_API void UPDATEALLACTIVESYMBOLSTATUS(void);

/* ------------------------------------------------------ drawing steps -- */


/* The six spots' colour indexes (spot 1 first) from the cell's six flow
   values: the ColorIndex of the power point of each value's highest bit,
   element 0 of the power points for no power. */
RUNGCORE_API void SETREPAINTARRAYCOLORINDEXS(TESTSPOT* spots, const int32_t* flags);
/* Flood-fills the cell's present test spots with their colours, spreading
   over the symbol strokes up to the background; with clip set the fill is
   clipped to the symbol box grown by one (the clip stays selected). */
RUNGCORE_API void REPAINTSYMBOLTESTSPOTSBYAREA(int32_t hDC, const RUNGCORE_RECT* symbolBox,
                                               const LADINDEX_PACKED* cell, const TESTSPOT* spots,
                                               int32_t clip);
/* The status box beside a symbol (above a horizontal, right of a vertical
   one) into rect, drawn filled with palette colour 15 and framed in black. */
RUNGCORE_API void DRAWRUNNINGSTATUSBOX(int32_t hDC, int32_t layer, RUNGCORE_RECT* rect,
                                       const RUNGCORE_RECT* symbolBox, float zoom);
/* The fault and lock boxes of the symbols of the range that meet clip. */
RUNGCORE_API void DISPLAYSYMBOLSTATUS(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                      int32_t firstRung, int32_t lastRung, int32_t firstCol,
                                      int32_t lastCol, int32_t xScroll, int32_t yScroll);
