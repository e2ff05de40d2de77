// The full recomputation of FLOWMAPTEST: every supply, every common-point
// group and every transformer whose primary side is powered.

#include <algorithm>
#include <vector>

#include "engine/rungcore/enums.h"
#include "engine/rungcore/sim_flow_map.h"
#include "engine/rungcore/sim_power.h"
#include "engine/sim/flood.h"
#include "engine/sim/flow_map.h"
#include "engine/sim/map_geometry.h"
#include "engine/sim/power_sets.h"
#include "engine/sim/power_sources.h"
#include "engine/sim/transformer_cells.h"

namespace {

using rungcore::sim::MapPoint;
using rungcore::sim::flowMaps;

void floodEntry(int32_t index) {
    const POWERPOINT* point = rungcore::sim::powerEntry(index);
    if (!point || point->Used == 0) return;
    const int32_t bit = rungcore::sim::floodBitOf(*point);
    if (bit > 0) rungcore::sim::floodBit(bit, point->MapRung, point->MapCol);
}

// One sweep over the groups; true when a member received a bit it lacked.
bool sweepCommonPoints() {
    auto& store = rungcore::store::diagram();
    const int32_t bits = std::min<int32_t>(store.powerPoints.upperBound(), 30);
    bool flooded = false;
    for (int32_t g = 1; g <= store.commonPointPtrs.upperBound(); ++g) {
        const INDEXRANGE& range = *store.commonPointPtrs.at(g);
        int32_t reaching = 0;
        for (int32_t m = range.Start; m <= range.End; ++m) {
            if (const COMMONPOINT_PACKED* member = store.commonPoints.at(m)) {
                const MapPoint centre = rungcore::sim::centreOf(member->Rung, member->Layer, member->Col);
                reaching |= flowMaps().test.get(centre.r, centre.c);
            }
        }
        for (int32_t m = range.Start; m <= range.End; ++m) {
            const COMMONPOINT_PACKED* member = store.commonPoints.at(m);
            if (!member) continue;
            const MapPoint centre = rungcore::sim::centreOf(member->Rung, member->Layer, member->Col);
            for (int32_t n = 1; n <= bits; ++n) {
                const int32_t mask = 1 << n;
                if (!(reaching & mask) || (flowMaps().test.get(centre.r, centre.c) & mask)) continue;
                rungcore::sim::floodBit(n, centre.r, centre.c);
                // A centre that cannot take the bit (it does not conduct)
                // would be asked again and again; only a bit that arrived
                // counts as flooded.
                if (flowMaps().test.get(centre.r, centre.c) & mask) flooded = true;
            }
        }
    }
    return flooded;
}

int32_t flowAt(int32_t code, const rungcore::sim::CellPosition& cell) {
    MapPoint point;
    rungcore::sim::namedMapPoint(code, cell.rung, cell.layer, cell.col, point);
    return flowMaps().test.get(point.r, point.c);
}

bool primaryPowered(const XFMR_PACKED& transformer) {
    rungcore::sim::CellPosition cells[3];
    rungcore::sim::transformerCells(transformer, cells);
    const int32_t code = rungcore::sim::primaryCode(transformer);
    const int32_t f1 = flowAt(code, cells[0]), f2 = flowAt(code, cells[1]), f3 = flowAt(code, cells[2]);
    if (transformer.Style == POWERTYPE_XFMR_THREE_PHASE)
        return rungcore::sim::threePointPower(f1, f2, f3, 1) == 3;
    return rungcore::sim::twoPointPower(f1, f3) == 1;
}

void energiseTransformers() {
    auto& transformers = rungcore::store::diagram().transformers;
    std::vector<bool> energised(static_cast<size_t>(transformers.upperBound()) + 1, false);
    bool any = true;
    while (any) {
        any = false;
        for (int32_t i = 1; i <= transformers.upperBound(); ++i) {
            const XFMR_PACKED& transformer = *transformers.at(i);
            if (transformer.Enabled == 0 || energised[static_cast<size_t>(i)]) continue;
            if (!primaryPowered(transformer)) continue;
            energised[static_cast<size_t>(i)] = true;
            any = true;
            for (int32_t k = 0; k < 3; ++k) floodEntry(transformer.PowerPointIndex + k);
            FLOWMAPALLCOMMONPOINTS();
        }
    }
}

}  // namespace

RUNGCORE_API void FLOWPOWERINMAP(int32_t bit, int32_t r, int32_t c) {
    rungcore::sim::floodBit(bit, r, c);
}

RUNGCORE_API void ERASEPOWERINMAP(int32_t bit, int32_t r, int32_t c) {
    rungcore::sim::eraseBit(bit, r, c);
}

RUNGCORE_API void RESETPOWERINMAP(int32_t bit, int32_t r, int32_t c) {
    rungcore::sim::resetBit(bit, r, c);
}

RUNGCORE_API void COPYFLOWMAPTESTID(int32_t fromBit, int32_t toBit) {
    if (fromBit < 0 || fromBit > 31 || toBit < 0 || toBit > 31) return;
    const uint32_t to = 1u << toBit;
    for (int32_t& value : flowMaps().test.items()) {
        const uint32_t v = static_cast<uint32_t>(value);
        const uint32_t copied = ((v >> fromBit) & 1u) ? (v | to) : (v & ~to);
        value = static_cast<int32_t>(copied);
    }
}

RUNGCORE_API void FLOWMAPALLCOMMONPOINTS(void) {
    while (sweepCommonPoints()) {
    }
}

RUNGCORE_API void FLOWMAPALLPOWERPOINTS(void) {
    RESETFLOWMAPTESTARRAY();
    for (int32_t set = 1; set <= rungcore::sim::powerSetCount(); ++set) {
        if (!rungcore::sim::isSupplySet(set)) continue;
        for (int32_t k = 0; k < 3; ++k) floodEntry(3 * set - 2 + k);
    }
    FLOWMAPALLCOMMONPOINTS();
    energiseTransformers();
}
