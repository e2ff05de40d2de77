#pragma once

// Generated contact-location lists, each child listed by the rung number
// before it. A contact-location symbol is one of class type 13, for the
// generation and the drawing alike.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

/* The nearest relay coil before the cell (left along the rung or up the
   column), 0 when none or when another contact-location symbol comes first. */
RUNGCORE_API int32_t GETCOILCOLONLEFTORTOP(int32_t rung, int32_t layer, int32_t col);
RUNGCORE_API void GENERATECONTACTLOCATIONS(void);
RUNGCORE_API int32_t GETCONTACTLOCATIONTEXTLENGTH(int32_t n);
/* Copies list n into buffer (size bytes, always terminated); returns the
   bytes copied. */
RUNGCORE_API int32_t GETCONTACTLOCATIONTEXT(int32_t n, char* buffer, int32_t size);
/* Marks the block of contact-location symbols that starts at the cell and
   gives its size in window 0's pixels (left and top 0). Returns 0. */
RUNGCORE_API int32_t GETCONTACTLOCATIONDISPLAYRECT(int32_t rung, int32_t layer, int32_t col,
                                                   RUNGCORE_RECT* size);
