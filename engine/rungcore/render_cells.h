#pragma once

// The cell pass and the single drawing operations it uses.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

RUNGCORE_API void DISPLAYDRAWSYMBOLS(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                     int32_t firstRung, int32_t lastRung, int32_t firstCol,
                                     int32_t lastCol, int32_t xScroll, int32_t yScroll, float zoom);
/* The straight line of a plain line cell. */
RUNGCORE_API void DRAWLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                           const RUNGCORE_RECT* symbolBox, int32_t colour, int32_t penStyle);
/* A cell's left/top or right/bottom connecting line; a colour of -1 keeps
   the pen that is selected. */
RUNGCORE_API void DRAWLTCONNECTINGLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                                       const RUNGCORE_RECT* symbolBox, int32_t colour,
                                       int32_t shortened, int32_t penStyle);
RUNGCORE_API void DRAWRBCONNECTINGLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                                       const RUNGCORE_RECT* symbolBox, int32_t colour,
                                       int32_t shortened, int32_t penStyle);
/* The line above when bit 0 of the line byte is set, shortened by its bit 3. */
RUNGCORE_API void DRAWLTCONNECTINGLINEPROCEDURE(int32_t hDC, const SYMBOLSIZE* size,
                                                int32_t layer, const RUNGCORE_RECT* symbolBox,
                                                int32_t colour, int32_t penStyle,
                                                int32_t lineByte, int32_t unused);
RUNGCORE_API void DRAWRBCONNECTINGLINEPROCEDURE(int32_t hDC, const SYMBOLSIZE* size,
                                                int32_t layer, const RUNGCORE_RECT* symbolBox,
                                                int32_t colour, int32_t penStyle,
                                                int32_t lineByte, int32_t unused);
/* The corner stubs of a symbol. */
RUNGCORE_API void DRAWEXTRALINES(int32_t hDC, const SYMBOLSIZE* size, int32_t power,
                                 int32_t stubBits, int32_t rung, int32_t layer, int32_t col,
                                 const RUNGCORE_RECT* symbolBox, int32_t colourIndex,
                                 int32_t extension, int32_t scheme);
/* The box outline with the pen and brush that are selected. */
RUNGCORE_API void DRAWEMPTYSYMBOLBOX(int32_t hDC, const RUNGCORE_RECT* symbolBox);
RUNGCORE_API void DISPLAYPOWERPOINTID(int32_t hDC, const RUNGCORE_RECT* symbolBox, int32_t rung,
                                      int32_t layer, int32_t col, float zoom);
/* 1 when the group numbers match in size and the highlight type fits the
   class type, else 0. */
RUNGCORE_API int32_t ISCELLHIGHLIGHTED(int32_t group, int32_t highlightType, int32_t cellGroup,
                                       int32_t classType);
RUNGCORE_API void DISPLAYUPDATESYMBOLTESTSPOTS(int32_t hDC, int32_t window,
                                               const RUNGCORE_RECT* clip, const DISPLAY* display,
                                               const SYMBOLSIZE* size, int32_t xScroll,
                                               int32_t yScroll, int32_t clipToBox);
