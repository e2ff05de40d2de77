#pragma once

// The steps of the full recomputation of FLOWMAPTEST, written once for any
// place the bits are kept: the map points themselves, or the connected
// areas of the map (the fast re-flood). `Flow` gives
//   reset()                 every bit cleared,
//   get(r, c)               the bits at map point (r, c), 0 outside,
//   flood(bit, r, c)        the bit flooded from (r, c) as floodBit does.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/rungcore/enums.h"
#include "engine/rungcore/sim_power.h"
#include "engine/sim/map_geometry.h"
#include "engine/sim/power_sets.h"
#include "engine/sim/power_sources.h"
#include "engine/sim/transformer_cells.h"

namespace rungcore::sim::floodsteps {

template <class Flow>
void floodEntry(Flow& flow, int32_t index) {
    const POWERPOINT* point = powerEntry(index);
    if (!point || point->Used == 0) return;
    const int32_t bit = floodBitOf(*point);
    if (bit > 0) flow.flood(bit, point->MapRung, point->MapCol);
}

// One sweep over the groups; true when a member received a bit it lacked.
template <class Flow>
bool sweepCommonPoints(Flow& flow) {
    auto& store = rungcore::store::diagram();
    const int32_t bits = std::min<int32_t>(store.powerPoints.upperBound(), 30);
    bool flooded = false;
    for (int32_t g = 1; g <= store.commonPointPtrs.upperBound(); ++g) {
        const INDEXRANGE& range = *store.commonPointPtrs.at(g);
        int32_t reaching = 0;
        for (int32_t m = range.Start; m <= range.End; ++m) {
            if (const COMMONPOINT_PACKED* member = store.commonPoints.at(m)) {
                const MapPoint centre = centreOf(member->Rung, member->Layer, member->Col);
                reaching |= flow.get(centre.r, centre.c);
            }
        }
        for (int32_t m = range.Start; m <= range.End; ++m) {
            const COMMONPOINT_PACKED* member = store.commonPoints.at(m);
            if (!member) continue;
            const MapPoint centre = centreOf(member->Rung, member->Layer, member->Col);
            for (int32_t n = 1; n <= bits; ++n) {
                const int32_t mask = 1 << n;
                if (!(reaching & mask) || (flow.get(centre.r, centre.c) & mask)) continue;
                flow.flood(n, centre.r, centre.c);
                // A centre that cannot take the bit (it does not conduct)
                // would be asked again and again; only a bit that arrived
                // counts as flooded.
                if (flow.get(centre.r, centre.c) & mask) flooded = true;
            }
        }
    }
    return flooded;
}

template <class Flow>
void allCommonPoints(Flow& flow) {
    while (sweepCommonPoints(flow)) {
    }
}

template <class Flow>
int32_t flowAt(Flow& flow, int32_t code, const CellPosition& cell) {
    MapPoint point;
    namedMapPoint(code, cell.rung, cell.layer, cell.col, point);
    return flow.get(point.r, point.c);
}

template <class Flow>
bool primaryPowered(Flow& flow, const XFMR_PACKED& transformer) {
    CellPosition cells[3];
    transformerCells(transformer, cells);
    const int32_t code = primaryCode(transformer);
    const int32_t f1 = flowAt(flow, code, cells[0]), f2 = flowAt(flow, code, cells[1]),
                  f3 = flowAt(flow, code, cells[2]);
    if (transformer.Style == POWERTYPE_XFMR_THREE_PHASE) return threePointPower(f1, f2, f3, 1) == 3;
    return twoPointPower(f1, f3) == 1;
}

template <class Flow>
void energiseTransformers(Flow& flow) {
    auto& transformers = rungcore::store::diagram().transformers;
    std::vector<bool> energised(static_cast<size_t>(transformers.upperBound()) + 1, false);
    bool any = true;
    while (any) {
        any = false;
        for (int32_t i = 1; i <= transformers.upperBound(); ++i) {
            const XFMR_PACKED& transformer = *transformers.at(i);
            if (transformer.Enabled == 0 || energised[static_cast<size_t>(i)]) continue;
            if (!primaryPowered(flow, transformer)) continue;
            energised[static_cast<size_t>(i)] = true;
            any = true;
            for (int32_t k = 0; k < 3; ++k) floodEntry(flow, transformer.PowerPointIndex + k);
            allCommonPoints(flow);
        }
    }
}

// Every supply set, the common points, then the transformers.
template <class Flow>
void floodAll(Flow& flow) {
    flow.reset();
    for (int32_t set = 1; set <= powerSetCount(); ++set) {
        if (!isSupplySet(set)) continue;
        for (int32_t k = 0; k < 3; ++k) floodEntry(flow, 3 * set - 2 + k);
    }
    allCommonPoints(flow);
    energiseTransformers(flow);
}

}  // namespace rungcore::sim::floodsteps
