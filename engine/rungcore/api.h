#pragma once

#include <stdint.h>

// Every export of the engine keeps its historical upper-case name and C
// linkage, so the program binds them by name.
#ifdef __cplusplus
#define RUNGCORE_EXTERN_C extern "C"
#else
#define RUNGCORE_EXTERN_C
#endif

#define RUNGCORE_API RUNGCORE_EXTERN_C __attribute__((visibility("default")))

// Truth values across the interface.
#define RUNGCORE_TRUE (-1)
#define RUNGCORE_FALSE 0
