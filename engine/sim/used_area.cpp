/*
 * Reads the used extents of the grid from the rung-usage table, giving empty ranges where nothing
 * is recorded.
 */
#include "engine/sim/used_area.h"

namespace rungcore::sim {

UsedArea usedArea() {
    const RUNGUSAGE* whole = store::diagram().rungUsage.at(0);
    if (!whole) return {};
    // In element 0 the index selects rungs or columns, not layers.
    return {whole->Start[0], whole->Start[1], whole->End[0], whole->End[1]};
}

ColumnRange usedColumns(int32_t rung, int32_t layer) {
    if (rung < 1 || layer < 0 || layer > 1) return {};
    const RUNGUSAGE* usage = store::diagram().rungUsage.at(rung);
    if (!usage || usage->Start[layer] < 1 || usage->End[layer] < 1) return {};
    return {usage->Start[layer], usage->End[layer]};
}

}  // namespace rungcore::sim
