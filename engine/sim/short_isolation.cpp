// After a short has tripped the main breaker: only the paths that carry the
// short keep their power, so the user can see where it is. Every junction
// of a rung line with a vertical line is cut in turn and each of its arms
// probed: an arm whose removal parts the shorted points carried the short,
// any other arm is a dead end and goes dark.

#include <array>
#include <vector>

#include "engine/rungcore/edit_grid.h"
#include "engine/rungcore/sim_flow_map.h"
#include "engine/rungcore/sim_power.h"
#include "engine/rungcore/sim_power_switch.h"
#include "engine/sim/flood.h"
#include "engine/sim/flow_map.h"
#include "engine/sim/map_geometry.h"
#include "engine/sim/power_sets.h"

namespace {

using namespace rungcore::sim;

struct ShortedSets {
    std::array<std::array<bool, 3>, kMaxPowerSets + 1> entry{};
    std::array<int32_t, kMaxPowerSets + 1> count{};
};

ShortedSets findShortedEntries() {
    ShortedSets shorted;
    for (int32_t set = 1; set <= powerSetCount(); ++set) {
        for (int32_t place = 1; place <= 3; ++place) {
            const POWERPOINT* point = powerEntry(3 * set - 3 + place);
            if (!point || point->Used == 0) continue;
            if (ISPOWERPOINTSHORTED(set, place) != 0) {
                shorted.entry[static_cast<size_t>(set)][static_cast<size_t>(place - 1)] = true;
                ++shorted.count[static_cast<size_t>(set)];
            }
        }
    }
    return shorted;
}

bool carries(int32_t value, int32_t bit) { return ((value >> bit) & 1) != 0; }

// The entries of the set (the third only when in use) whose map points
// still carry the bit.
int32_t entriesCarrying(int32_t set, int32_t bit) {
    int32_t count = 0;
    for (int32_t place = 1; place <= 3; ++place) {
        const POWERPOINT* point = powerEntry(3 * set - 3 + place);
        if (!point || (place == 3 && point->Used == 0)) continue;
        if (carries(flowMaps().test.get(point->MapRung, point->MapCol), bit)) ++count;
    }
    return count;
}

// Probes the arms of junction j for the bit of a shorted entry of the set:
// the bit is taken off the part of the circuit beyond the arm and put back
// when that parted the shorted entries. Putting it back on the points the
// reset cleared gives what a backup copy of the bit would, without copying
// the whole map for every arm.
void probeJunction(const MapPoint& j, bool withLeftArm, int32_t set, int32_t bit,
                   int32_t shortedCount, std::vector<int32_t*>& cleared) {
    auto& test = flowMaps().test;
    const int32_t kept = test.get(j.r, j.c);
    const MapPoint arms[4] = {{j.r - 1, j.c}, {j.r, j.c + 1}, {j.r + 1, j.c}, {j.r, j.c - 1}};
    for (int32_t a = 0; a < (withLeftArm ? 4 : 3); ++a) {
        test.set(j.r, j.c, 0);
        const MapPoint& arm = arms[a];
        if (!carries(test.get(arm.r, arm.c), bit)) continue;
        resetBitNoting(bit, arm.r, arm.c, cleared);
        if (entriesCarrying(set, bit) < shortedCount)
            for (int32_t* point : cleared) *point |= 1 << bit;
    }
    test.set(j.r, j.c, kept);
}

}  // namespace

RUNGCORE_API void HIGHLIGHTSHORTEDAREA(void) {
    const ShortedSets shorted = findShortedEntries();
    RESETFLOWMAPTESTARRAY();
    for (int32_t set = 1; set <= powerSetCount(); ++set) {
        for (int32_t place = 1; place <= 3; ++place) {
            if (!shorted.entry[static_cast<size_t>(set)][static_cast<size_t>(place - 1)]) continue;
            const POWERPOINT* point = powerEntry(3 * set - 3 + place);
            const int32_t bit = point ? floodBitOf(*point) : -1;
            if (bit > 0) FLOWPOWERINMAP(bit, point->MapRung, point->MapCol);
        }
    }
    FLOWMAPALLCOMMONPOINTS();

    std::vector<int32_t*> cleared;
    const int32_t bottomRung = GETRUNGUSAGEEND(0, 0);
    const int32_t rightCol = GETRUNGUSAGEEND(0, 1);
    for (int32_t set = 1; set <= powerSetCount(); ++set) {
        const int32_t shortedCount = shorted.count[static_cast<size_t>(set)];
        for (int32_t place = 1; place <= 3; ++place) {
            if (!shorted.entry[static_cast<size_t>(set)][static_cast<size_t>(place - 1)]) continue;
            const int32_t bit = floodBitOf(*powerEntry(3 * set - 3 + place));
            if (bit <= 0) continue;
            for (int32_t rung = 1; rung <= bottomRung - 1; ++rung) {
                for (int32_t k = 0; k <= rightCol - 1; ++k)
                    probeJunction({8 * rung, 8 * k + 3}, k > 0, set, bit, shortedCount, cleared);
            }
        }
    }
}
