// The map points from which the power points and the transformer
// secondaries flood.

#include "engine/rungcore/sim_flow_map.h"
#include "engine/sim/map_geometry.h"
#include "engine/sim/power_sets.h"
#include "engine/sim/transformer_cells.h"
#include "engine/store/diagram_store.h"

namespace {

// Gives power points the map position from which their power floods. Supply points are placed at
// the centre of their own cell, transformer secondaries at a named point of the transformer's
// cells. A code that names no map point leaves the old position in place.
void placeAt(POWERPOINT& point, int32_t code, int32_t rung, int32_t layer, int32_t col) {
    rungcore::sim::MapPoint mapPoint;
    if (!rungcore::sim::namedMapPoint(code, rung, layer, col, mapPoint)) return;
    point.MapRung = mapPoint.r;
    point.MapCol = mapPoint.c;
}

}  // namespace

RUNGCORE_API void SETALLPOWERPOINTMAPPOSITIONS(void) {
    auto& store = rungcore::store::diagram();
    for (int32_t set = 1; set <= rungcore::sim::powerSetCount(); ++set) {
        if (!rungcore::sim::isSupplySet(set)) continue;
        for (int32_t k = 0; k < 3; ++k) {
            // Set 2 covers entries 4, 5 and 6. The set counts as a supply by its first entry, but
            // each entry must be in use to be placed.
            POWERPOINT* point = store.powerPoints.at(3 * set - 2 + k);
            if (point && point->Used != 0)
                placeAt(*point, rungcore::sim::kCodeCentre, point->Rung, point->Layer, point->Col);
        }
    }
    for (int32_t i = 1; i <= store.transformers.upperBound(); ++i) {
        const XFMR_PACKED& transformer = *store.transformers.at(i);
        rungcore::sim::CellPosition cells[3];
        rungcore::sim::transformerCells(transformer, cells);
        for (int32_t k = 0; k < 3; ++k) {
            // A transformer's three secondary entries are consecutive from PowerPointIndex,
            // matched in order to its three cells.
            if (POWERPOINT* point = store.powerPoints.at(transformer.PowerPointIndex + k))
                placeAt(*point, rungcore::sim::secondaryCode(transformer), cells[k].rung,
                        cells[k].layer, cells[k].col);
        }
    }
}
