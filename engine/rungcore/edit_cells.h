#pragma once

// Texts of cells: deleting one renumbers the pointers of every cell.

#include "engine/rungcore/api.h"

/* Kinds: 2 description, 3/4 left-top/right-bottom terminal id, 5/6
   left-top/right-bottom wire id; other kinds do nothing. The cell's pointer
   becomes 0; when its text was removed, every pointer into the same array
   above it (both sides for terminal and wire ids) drops by one. */
RUNGCORE_API void DELETESYMBOLTEXTINARRAY(int32_t rung, int32_t layer, int32_t col, int32_t kind);
/* Lowers every wire-id pointer (both sides) above `deleted` by one. */
RUNGCORE_API void UPDATEWIREIDPTRSAFTERDELETE(int32_t deleted);

// Erasing cells.

#include "engine/rungcore/enums.h"
#include "engine/rungcore/records.h"

/* Clears the whole cell but for its saved lines, which come back as its
   lines; marks the diagram modified. */
RUNGCORE_API void ERASECELLSTRUCTURE(int32_t rung, int32_t layer, int32_t col);
/* The line byte becomes its saved nibble moved down; marks the diagram
   modified. */
RUNGCORE_API void RESETCONNECTINGLINE(uint8_t* line);
/* Deletes the cell's texts, kinds 2 to 6 in order. */
RUNGCORE_API void DELETEALLCELLTEXT(int32_t rung, int32_t layer, int32_t col);

// Empty cells for placements (SymbolPtr 0). The out arrays run 1..count:
// the caller passes at least count + 1 elements each.

/* count cells in a row: arrangement 1 vertical cells along a rung, 0
   horizontal cells down a column; first from the start onward, then before
   it. -1 found, 0 none. */
RUNGCORE_API int32_t GETEMPTYCONTINGENTCELLS(int32_t count, int32_t arrangement, int32_t startRung,
                                             int32_t startCol, int32_t* rungs, int32_t* layers,
                                             int32_t* cols);
/* The first count empty cells: rungs, layer 0 then 1, columns. */
RUNGCORE_API int32_t GETANYEMPTYCELLS(int32_t count, int32_t* rungs, int32_t* layers, int32_t* cols);
/* The next empty cell from the start (layer hint 1 skips the start's
   vertical cell), then the cells before it. -1 found, 0 none. */
RUNGCORE_API int32_t GETNEXTEMPTYCELL(int32_t startRung, int32_t layerHint, int32_t startCol,
                                      int32_t* rung, int32_t* layer, int32_t* col);

// Power-point sets: three POWERPOINT records per set (3s-2 .. 3s), at most
// ten sets of power points and transformer secondaries together.

#include "engine/rungcore/render_types.h"

/* Places a set of power type 1..3 (two points for type 1, else three): with
   rung < 0 in cells[1..n] as given, else in empty cells searched from
   (rung, col). 0 placed, 1 not enough empty cells, 2 ten sets exist; the
   refusals are shown with `show` non-zero. */
RUNGCORE_API int32_t SETPOWERPOINTS(int32_t powerType, int32_t rung, int32_t col, const RUNGCORE_CELL* cells,
                                    int32_t show, int32_t withLines, int32_t* firstRung, int32_t* firstCol);
/* One more than the highest display id of the supply sets before the last
   three records. */
RUNGCORE_API int32_t GETNEXTPOWERPOINTDISPLAYID(void);
