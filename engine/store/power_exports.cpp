#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/store/array_family.h"
#include "engine/store/diagram_store.h"

using rungcore::store::diagram;

// Power points (kept in their 32-bit form) and transformers.

RUNGCORE_SIZE_FAMILY(POWERPOINT, diagram().powerPoints)
RUNGCORE_UPPER_BOUND(GETUBPOWERPOINT, diagram().powerPoints)
RUNGCORE_BYTE_RECORD(GETPOWERPOINTSTRUCTURE, SETPOWERPOINTSTRUCTURE, diagram().powerPoints,
                     POWERPOINT)
RUNGCORE_FIELD_GETTER(GETPOWERPOINTCOLORINDEX, diagram().powerPoints, ColorIndex)
RUNGCORE_FIELD_SETTER(SETPOWERPOINTCOLORINDEX, diagram().powerPoints, ColorIndex)
RUNGCORE_FIELD_GETTER(GETPOWERPOINTPOWERTYPE, diagram().powerPoints, PowerType)

RUNGCORE_SIZE_FAMILY(XFMR, diagram().transformers)
RUNGCORE_UPPER_BOUND(GETUBXFMR, diagram().transformers)
RUNGCORE_CONVERTED_RECORD(GETXFMRSTRUCTURE, SETXFMRSTRUCTURE, diagram().transformers, XFMR,
                          SHORTTOLONGXFMR, LONGTOSHORTXFMR)
