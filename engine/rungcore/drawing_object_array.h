#pragma once

// An array of packed drawing objects that the engine's drawing-layer
// operations work on in place: the engine's own object sets (addresses from
// GETDRAWINGOBJECTARRAYPTR) or an array of the program's own (symbol editor,
// drawing tools), handed over through GETSYMBOLDRAWEDITARRAYPTR.

#include "engine/rungcore/records.h"

#ifdef __cplusplus
#include "engine/rungcore/vb_array.hpp"
typedef rungcore::VbArray<SYMBOLDRAWEDIT_PACKED> SYMBOLDRAWEDITARRAY;
#else
typedef struct SYMBOLDRAWEDITARRAY SYMBOLDRAWEDITARRAY;
#endif
