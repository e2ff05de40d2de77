#pragma once

// Exports of the data store: window, display and settings records.

#include "engine/rungcore/api.h"
#include "engine/rungcore/records.h"

RUNGCORE_API int32_t GETDLLVERSION(void);
