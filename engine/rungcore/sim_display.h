#pragma once

// What a running circuit shows: power flow repainted where it changed, the
// test spots of symbols in the colour of their power, and status boxes with
// remaining delays, counts and faults. Everything draws into the back
// buffers of window 0 and, when the screen is split, window 1; a window
// whose back buffer is not registered is left alone, so the logic runs
// headless.

#include "engine/rungcore/api.h"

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
