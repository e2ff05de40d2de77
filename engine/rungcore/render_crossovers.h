#pragma once

// Crossover settings and the marks drawn where connecting lines meet at the
// right end of a horizontal cell.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

/* The stored styles: Connection 0 plain, 1 dot; NoConnection 0 jogs, 1 gap. */
RUNGCORE_API void SETXOVERCONNECTION(int32_t style);
RUNGCORE_API int32_t GETXOVERCONNECTION(void);
RUNGCORE_API void SETXOVERNOCONNECTION(int32_t style);
RUNGCORE_API int32_t GETXOVERNOCONNECTION(void);
RUNGCORE_API void SETXOVERMAXSELECTIONS(int32_t value);
RUNGCORE_API int32_t GETXOVERMAXSELECTIONS(void);
/* The crossover box size of window 0 or 1, 0 for any other index. */
RUNGCORE_API int32_t GETXOVERBOXSIZE(int32_t window);
/* Derives MaxSelections and the kinds offered from the two styles. */
RUNGCORE_API void SETXOVERSELECTIONS(void);

RUNGCORE_API void DISPLAYDRAWXOVERS(int32_t hDC, int32_t window, int32_t firstRung,
                                    int32_t lastRung, int32_t firstCol, int32_t lastCol,
                                    int32_t xScroll, int32_t yScroll, int32_t showBoxes,
                                    const RUNGCORE_RECT* clip, int32_t scheme);
/* The marks of the one grid point at the right end of horizontal cell
   (rung, col); the changed-area repaint calls it point by point. */
RUNGCORE_API void DRAWCELLXOVERS(int32_t hDC, int32_t window, int32_t rung, int32_t col,
                                 int32_t xScroll, int32_t yScroll, int32_t showBoxes,
                                 const RUNGCORE_RECT* clip, int32_t scheme);
RUNGCORE_API void DRAWXOVER(int32_t hDC, int32_t window, int32_t boxSize, int32_t kind,
                            const RUNGCORE_RECT* box, int32_t horizontalColour,
                            int32_t verticalColour, int32_t backgroundColour);
RUNGCORE_API void DRAWLARGEXOVER(int32_t hDC, int32_t boxSize, int32_t kind,
                                 const RUNGCORE_RECT* box, int32_t horizontalColour,
                                 int32_t verticalColour, int32_t backgroundColour, float zoom);
/* The box outline in palette colour (index) of scheme 0, open in the middle
   of each side where the lines pass. */
RUNGCORE_API void DRAWLARGEXOVERBOX(int32_t hDC, int32_t boxSize, const RUNGCORE_RECT* box,
                                    int32_t paletteIndex);
