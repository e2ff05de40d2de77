#pragma once

// Small routines of the store: old cells, file block copies, text-array
// shrinking, crossover clean-up.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

#ifdef __cplusplus
#include <string>

#include "engine/rungcore/vb_array.hpp"
typedef rungcore::VbArray<std::string> RUNGCORE_TEXTARRAY;
#else
typedef struct RUNGCORE_TEXTARRAY RUNGCORE_TEXTARRAY;
#endif

/* Turns a cell of diagram files older than 1.05 into the current cell in
   place; used by the diagram loader. */
RUNGCORE_API void CONVERTOLDLADINDEX(const LADINDEX_OLD_PACKED* old, LADINDEX_PACKED* cell);

/* Copies `count` bytes from the source file's position to the destination's
   (count < 1: everything to the end of the source). Stops at the first
   error, which is shown in a message box only with showErrors non-zero. The
   first argument is not read. */
RUNGCORE_API void COPYFILEDATADLL(int32_t unused, int32_t sourceFile, int32_t destinationFile,
                                  int32_t count, int32_t showErrors);

/* Re-dimensions a text array to 0..n keeping elements 1..n, element 0 empty. */
RUNGCORE_API void RESIZESTRINGARRAYKEEP(RUNGCORE_TEXTARRAY* texts, int32_t n);

/* Clears every crossover mark in the used area that is not crossed by four
   present, unjoined lines. */
RUNGCORE_API void RESETINVALIDXOVERS(void);
