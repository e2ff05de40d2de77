/*
 * Records usage event 32, 33 or 31 for power type 1, 2 or 3 before the engine is asked, so refused
 * sets count too; other types go through uncounted.
 */
#include "app/editing/cells/power_point_sets.h"

#include "engine/rungcore.h"

namespace qv::app {

int32_t AddPowerPointSet(UsageLog& usage, int32_t powerType, int32_t rung, int32_t col,
                         const RUNGCORE_CELL* cells, int32_t show, int32_t withLines, int32_t* firstRung,
                         int32_t* firstCol) {
    const int32_t event = powerType == 1 ? 32 : powerType == 2 ? 33 : powerType == 3 ? 31 : 0;
    if (event) RecordUsage(usage, event);
    return SETPOWERPOINTS(powerType, rung, col, cells, show, withLines, firstRung, firstCol);
}

}  // namespace qv::app
