#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"
#include "engine/store/diagram_store.h"

namespace rungcore::sim {

// Power points come in sets of three: set s owns entries 3s - 2 .. 3s of the
// POWERPOINT list and flood bits 3s - 2 .. 3s. At most ten sets.
inline constexpr int32_t kMaxPowerSets = 10;

// The sets whose first entry exists in the list.
inline int32_t powerSetCount() {
    const int32_t entries = store::diagram().powerPoints.upperBound();
    const int32_t sets = (entries + 2) / 3;
    return sets < kMaxPowerSets ? sets : kMaxPowerSets;
}

inline const POWERPOINT* powerEntry(int32_t index) {
    return store::diagram().powerPoints.at(index);
}

// A supply (PowerType 3 or less), judged by the set's first entry; the
// other sets are transformer secondaries.
inline bool isSupplySet(int32_t set) {
    const POWERPOINT* first = powerEntry(3 * set - 2);
    return first && first->PowerType <= 3;
}

// The flood bit of an entry, or -1 when its PointIndex names no bit 1..30.
inline int32_t floodBitOf(const POWERPOINT& point) {
    return point.PointIndex >= 1 && point.PointIndex <= 30 ? point.PointIndex : -1;
}

}  // namespace rungcore::sim
