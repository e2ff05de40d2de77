/*
 * Declares transformer drawing at two levels: passes over a screen area or a printed page, and
 * helpers that draw one part of a transformer into a box given by the caller. The screen passes
 * place things by scroll offsets, the print pass by page offsets and the cell ranges from
 * render_print_passes.h. ISXFMRVISIBLE returns a bit mask, not a yes or no: 3 means the first and
 * middle cells are in range and the last is not, 7 that all three are.
 */
#pragma once

// Transformers: jumpers, connecting lines, terminal labels and the "P"/"S"
// marks that the symbol picture does not hold.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"
#include "engine/rungcore/render_print_passes.h"

/* Every transformer whose area meets the clip; the four values after the
   clip are not read. */
RUNGCORE_API void DISPLAYDRAWXFMRCONNECTINGLINES(int32_t hDC, int32_t window,
                                                 const RUNGCORE_RECT* clip, int32_t unused1,
                                                 int32_t unused2, int32_t unused3, int32_t unused4,
                                                 int32_t xScroll, int32_t yScroll);
// Takes one cell range per layer, vertical cells first. Both have the same type, so the compiler
// does not catch a swap.
RUNGCORE_API void DISPLAYPDRAWXFMRCONNECTINGLINES(int32_t hDC, const PAGECELLRANGE* verticalCells,
                                                  const PAGECELLRANGE* horizontalCells,
                                                  int32_t xOffset, int32_t yOffset, int32_t power,
                                                  int32_t extension);
// Limited by a range of cells, not by a clip rectangle as the connecting-line pass is; the order
// is both rungs, then both columns.
RUNGCORE_API void DISPLAYDRAWXFMRORIENTATIONLABELS(int32_t hDC, int32_t window, int32_t firstRung,
                                                   int32_t lastRung, int32_t firstCol,
                                                   int32_t lastCol, int32_t xScroll,
                                                   int32_t yScroll);
/* Bit 0 the first, bit 1 the middle, bit 2 the last cell inside the range. */
RUNGCORE_API int32_t ISXFMRVISIBLE(const XFMR* transformer, int32_t firstRung, int32_t lastRung,
                                   int32_t firstCol, int32_t lastCol);
// The slot before scheme must still be filled, or scheme lands in the wrong place.
RUNGCORE_API void DRAWXFMRJUMPERLINES(int32_t hDC, int32_t window, int32_t layer,
                                      const RUNGCORE_RECT* box, int32_t enabled,
                                      int32_t windingType, int32_t rotated, int32_t unused,
                                      int32_t scheme);
// The cell is given by rung, layer and col, its place on the device context by box, so both must
// describe the same cell.
RUNGCORE_API void DRAWXFMRPRIMARYCONNECTINGLINES(int32_t hDC, int32_t window,
                                                 const SYMBOLSIZE* size, int32_t rung,
                                                 int32_t layer, int32_t col,
                                                 const RUNGCORE_RECT* box, int32_t power,
                                                 int32_t enabled, int32_t extension,
                                                 int32_t scheme);
// Same argument order as the primary form.
RUNGCORE_API void DRAWXFMRSECONDARYCONNECTINGLINES(int32_t hDC, int32_t window,
                                                   const SYMBOLSIZE* size, int32_t rung,
                                                   int32_t layer, int32_t col,
                                                   const RUNGCORE_RECT* box, int32_t power,
                                                   int32_t enabled, int32_t extension,
                                                   int32_t scheme);
// Takes the transformer record itself instead of a cell position, and does not change it through
// this pointer.
RUNGCORE_API void DRAWXFMRCONNECTIONLABELS(int32_t hDC, int32_t window, const RUNGCORE_RECT* box,
                                           const XFMR* transformer, int32_t scheme);
