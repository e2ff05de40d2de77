#pragma once

// Descriptions, wire labels and terminal labels of cells, in their boxes.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

/* Texts are drawn only above zoom 0.4; outlines only with the flag set and
   the power off. A non-zero scheme counts as 1. */
RUNGCORE_API void DISPLAYDRAWDESCRIPTIONTEXT(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                             const int32_t* outlines, int32_t firstRung,
                                             int32_t lastRung, int32_t firstCol, int32_t lastCol,
                                             int32_t xScroll, int32_t yScroll, int32_t scheme,
                                             float zoom);
RUNGCORE_API void DISPLAYDRAWWIREIDTEXT(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                        int32_t outlines, int32_t firstRung, int32_t lastRung,
                                        int32_t firstCol, int32_t lastCol, int32_t xScroll,
                                        int32_t yScroll, int32_t scheme, float zoom);
RUNGCORE_API void DISPLAYDRAWTERMINALIDTEXT(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                            int32_t outlines, int32_t firstRung, int32_t lastRung,
                                            int32_t firstCol, int32_t lastCol, int32_t xScroll,
                                            int32_t yScroll, int32_t scheme, float zoom);
/* A text wrapped as a multi-line edit box two pixels narrower than the box
   wraps it, in the font selected in hDC. The edit-box handle is kept for
   callers that pass one; the wrapping is the engine's own. Alignment bits:
   0 centre, 1 right, 2 centre vertically, 3 bottom. */
RUNGCORE_API void DRAWDESCRIPTIONTEXT(int32_t hDC, int32_t editBox, const char* text,
                                      int32_t lineHeight, int32_t left, int32_t top,
                                      int32_t right, int32_t bottom, int32_t alignment);
/* One label from the wire-id or terminal-id texts into a box, with the font
   and text colour selected in hDC. */
RUNGCORE_API void DRAWWIREIDTEXT(int32_t hDC, int32_t textIndex, int32_t layer,
                                 const RUNGCORE_RECT* box);
RUNGCORE_API void DRAWLTTERMINALIDTEXT(int32_t hDC, int32_t textIndex, const RUNGCORE_RECT* box);
RUNGCORE_API void DRAWRBTERMINALIDTEXT(int32_t hDC, int32_t textIndex, int32_t layer,
                                       const RUNGCORE_RECT* box);
