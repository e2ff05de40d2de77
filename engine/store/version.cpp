/*
 * Exports RUNGCORE_VERSION so callers can read the library's version number.
 */
#include "engine/rungcore/enums.h"
#include "engine/rungcore/store_exports.h"

RUNGCORE_API int32_t GETDLLVERSION(void) { return RUNGCORE_VERSION; }
