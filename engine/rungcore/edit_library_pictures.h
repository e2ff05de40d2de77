#pragma once

// The library picture data: the frame-1 drawing steps of every symbol of
// the library open in the symbol library window, kept packed so the symbol
// drawing routines can draw straight from them; and the count of a
// symbol's drawing objects in one frame and view.

#include "engine/rungcore/api.h"
#include "engine/rungcore/drawing_object_array.h"
#include "engine/rungcore/records.h"

/* Erases and dimensions LIBPICDATA to 0..n; RESIZE keeps the contents. */
RUNGCORE_API void SIZELIBPICDATAARRAY(int32_t n);
RUNGCORE_API void RESIZELIBPICDATAARRAY(int32_t n);
/* One element through the SYMBOLDRAW converters; an index outside 0..ub
   reads zeros and writes nothing. */
RUNGCORE_API void GETLIBPICDATASTRUCTURE(int32_t n, SYMBOLDRAW* record);
RUNGCORE_API void SETLIBPICDATASTRUCTURE(int32_t n, const SYMBOLDRAW* record);
/* Element 0 of LIBPICDATA, valid until the array is sized again. */
RUNGCORE_API const SYMBOLDRAW_PACKED* GETLIBPICDATAARRAYPTR(void);
RUNGCORE_API int32_t GETUBLIBPICDATA(void);

/* The objects among 1..count whose Group is the frame and whose Flags is
   the view. */
RUNGCORE_API int32_t GETTOTALOBJECTSINFRAME(const SYMBOLDRAWEDITARRAY* objects, int32_t count,
                                            int32_t frame, int32_t view);
