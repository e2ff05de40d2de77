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
