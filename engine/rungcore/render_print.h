#pragma once

// Drawing for the print preview on the screen.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"
#include "engine/rungcore/render_types.h"

/* Outlines of the printed pages over the diagram; nothing for a page width
   or height of 0 or less. */
RUNGCORE_API void DISPLAYDRAWPAGEOUTLINES2(int32_t hDC, const RUNGCORE_RECT* clip,
                                           int32_t xScroll, int32_t yScroll,
                                           const PAGESIZERECORD* page);
