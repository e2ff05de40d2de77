#pragma once

#include "engine/rungcore/records.h"

namespace rungcore::store {

// Turns a cell of diagram files older than 1.05 into the current packed cell.
// DashedLines and Assignment2Ptr keep what the destination held; the fields
// the old form lacks become 0.
void CONVERTOLDLADINDEX(const LADINDEX_OLD_PACKED& old, LADINDEX_PACKED& cell);

}  // namespace rungcore::store
