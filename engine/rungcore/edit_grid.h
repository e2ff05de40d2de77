#pragma once

// The used area of the grid: per rung and layer the first and last used
// column, and the whole diagram's top, bottom, leftmost and rightmost. A cell
// is used when its SymbolPtr or either line byte is non-zero.

#include "engine/rungcore/api.h"

/* rung <= 0 rebuilds every rung for both layers; rung >= 1 only that rung
   and layer. Element 0 (the whole diagram) is always rebuilt. */
RUNGCORE_API void SETRUNGUSAGEARRAY(int32_t rung, int32_t layer);
RUNGCORE_API int32_t GETRUNGUSAGESTART(int32_t rung, int32_t layer);
RUNGCORE_API int32_t GETRUNGUSAGEEND(int32_t rung, int32_t layer);
RUNGCORE_API int32_t GETRUNGUSAGEMIN(int32_t rung);
RUNGCORE_API int32_t GETRUNGUSAGEMAX(int32_t rung);
RUNGCORE_API int32_t GETRUNGUSAGEARRAYUBOUND(void);
RUNGCORE_API int32_t GETTOPRUNG(void);
RUNGCORE_API int32_t GETBOTTOMRUNG(void);
RUNGCORE_API int32_t GETABSLEFTCOL(void);
RUNGCORE_API int32_t GETABSRIGHTCOL(void);
RUNGCORE_API int32_t GETLEFTCOL(int32_t rung, int32_t layer);
RUNGCORE_API int32_t GETRIGHTCOL(int32_t rung, int32_t layer);
/* 0 (and outs 0) for an empty grid. */
RUNGCORE_API int32_t GETFIRSTUSEDRUNG(int32_t* layer, int32_t* col);
RUNGCORE_API int32_t GETLASTUSEDRUNG(int32_t* layer, int32_t* col);
RUNGCORE_API int32_t GETFIRSTUSEDCOL(int32_t* rung, int32_t* layer);
RUNGCORE_API int32_t GETLASTUSEDCOL(int32_t* rung, int32_t* layer);
