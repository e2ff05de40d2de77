#pragma once

// The print cell pass and its lines: scheme 1, symbols at zoom 1.0, lines
// in the 16 standard colours, dashes of 4 pixels with gaps of 4, both end
// points drawn, no editing aids.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

/* A page's cells of one layer. */
typedef struct PAGECELLRANGE {
    int16_t RungStart;
    int16_t RungEnd;
    int16_t ColStart;
    int16_t ColEnd;
} PAGECELLRANGE;
RUNGCORE_CHECK_SIZE(PAGECELLRANGE, 8);

RUNGCORE_API void DISPLAYPDRAWSYMBOLS(int32_t hDC, int32_t window, const RUNGCORE_RECT* clip,
                                      const PAGECELLRANGE* verticalCells,
                                      const PAGECELLRANGE* horizontalCells, int32_t xOffset,
                                      int32_t yOffset, int32_t power, int32_t extension);
RUNGCORE_API void DRAWPLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                            const RUNGCORE_RECT* symbolBox, int32_t colourIndex, int32_t dashed);
/* A shortened line ends the centre offset short of the grid point. */
RUNGCORE_API void DRAWPLTSOLIDCONNECTINGLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                                             const RUNGCORE_RECT* symbolBox, int32_t colourIndex,
                                             int32_t dashed, int32_t extension, int32_t shortened);
RUNGCORE_API void DRAWPRBSOLIDCONNECTINGLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                                             const RUNGCORE_RECT* symbolBox, int32_t colourIndex,
                                             int32_t dashed, int32_t extension, int32_t shortened);
/* The line above when bit 0 of the line byte is set, shortened by its bit 3. */
RUNGCORE_API void DRAWPLTCONNECTINGLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                                        const RUNGCORE_RECT* symbolBox, int32_t colourIndex,
                                        int32_t dashed, int32_t lineByte, int32_t extension);
RUNGCORE_API void DRAWPRBCONNECTINGLINE(int32_t hDC, const SYMBOLSIZE* size, int32_t layer,
                                        const RUNGCORE_RECT* symbolBox, int32_t colourIndex,
                                        int32_t dashed, int32_t lineByte, int32_t extension);
