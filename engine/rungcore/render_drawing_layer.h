#pragma once

// Drawing the drawing layer and the legend, and the upkeep that keeps the
// layer drawable: visibility, squaring, spacing changes, picture slots,
// legend texts saved at set-up.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"
#include "engine/rungcore/render_types.h"

/* mode 0 screen, 1 print preview, 2 printer; returns the number of text
   boxes with text and page counts drawn. */
RUNGCORE_API int32_t DISPLAYDRAWDRAWINGOBJECTS(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                               int32_t xScroll, int32_t yScroll, int32_t mode, int32_t outlines,
                                               float zoom);
RUNGCORE_API void DISPLAYDRAWLEGENDOBJECTS(int32_t hDC, const RUNGCORE_RECT* clip, int32_t xOffset,
                                           int32_t yOffset, int32_t mode, int32_t unused, const char* pageText,
                                           float zoom);
RUNGCORE_API int32_t ISDRAWINGOBJECTVISIBLE(int32_t window, int32_t object);
RUNGCORE_API void MAKEXYSPROPORTIONAL(RUNGCORE_POINT* point1, RUNGCORE_POINT* point2);
RUNGCORE_API void RESETALLPROPORTIONALDRAWINGOBJECTSXYS(void);
RUNGCORE_API void RESETDONONAUTORESIZINGVALUES100PERCENT(void);
RUNGCORE_API void SETDONONAUTORESIZINGGRIDREFERENCEFROMVALUES(void);
RUNGCORE_API int32_t GETNEXTAVAILABLEBITMAPOBJECTPTR(int32_t wanted);
RUNGCORE_API void SETUPLEGENDPRETEXTARRAYSPROCEDURE(void);
RUNGCORE_API void RESTORELEGENDTEXTPROCEDURE(void);
