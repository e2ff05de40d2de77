// Which supply powers a device, from the power-point bits at its terminals,
// and whether a supply is shorted.

#include "engine/sim/power_sources.h"

#include <bit>

#include "engine/rungcore/enums.h"
#include "engine/rungcore/sim_power.h"
#include "engine/sim/flow_map.h"
#include "engine/sim/power_sets.h"

namespace rungcore::sim {

namespace {

// Answers power questions by reading flood bits, where each set of three power points owns three
// neighbouring bits. Device tests take the values at the terminals and compare them set by set, so
// points of different sets do not add up to a supply. Short tests look instead at the map where a
// power point sits and ask whether another point of its set has reached it. The results are
// therefore only as fresh as the last flood.
uint32_t setBits(int32_t flow, int32_t set) {
    return (static_cast<uint32_t>(flow) >> (3 * set - 2)) & 7u;
}

constexpr int32_t kPowerPointBits = 0x7FFFFFFE;  // bits 1..30

// The FLOWMAPTEST value at an entry's map point, or nothing when the entry
// is not in use or was never placed inside the map.
bool placedValue(int32_t index, int32_t& value) {
    const POWERPOINT* point = powerEntry(index);
    if (!point || point->Used == 0) return false;
    const MapArray<int32_t>& test = flowMaps().test;
    if (point->MapRung < 1 || point->MapRung > test.rungBound() || point->MapCol < 1 ||
        point->MapCol > test.colBound())
        return false;
    value = test.get(point->MapRung, point->MapCol);
    return true;
}

bool carries(int32_t value, int32_t bit) { return ((static_cast<uint32_t>(value) >> bit) & 1u) != 0; }

}  // namespace

int32_t twoPointPower(int32_t x, int32_t y) {
    if (x == 0 || y == 0) return 0;
    for (int32_t set = 1; set <= kMaxPowerSets; ++set) {
        const uint32_t a = setBits(x, set), b = setBits(y, set);
        // Each terminal must carry exactly one point of the set, and not the same one. Values 2
        // and 4 give 1 and 2 here, so the device is powered; 6 and 4 fail, because the first
        // terminal carries two points.
        if (std::popcount(a) == 1 && std::popcount(b) == 1 && a != b) return 1;
    }
    return 0;
}

int32_t threePointPower(int32_t x, int32_t y, int32_t z, int32_t mode) {
    // The terminals are merged, so only the number of different points counts. Values 2, 4 and 8
    // merge to 14, which is 7 within set 1: the result is 1 in mode 0, or 3 otherwise if the set
    // is three-phase.
    const int32_t d = x | y | z;
    int32_t result = 0;
    for (int32_t set = 1; set <= powerSetCount(); ++set) {
        const int count = std::popcount(setBits(d, set));
        if (mode == 0) {
            if (count == 3) return 1;
            continue;
        }
        const POWERPOINT* first = powerEntry(3 * set - 2);
        const int32_t type = first ? first->PowerType : 0;
        if (type != POWERTYPE_THREE_PHASE && type != POWERTYPE_XFMR_THREE_PHASE) continue;
        if (count == 3) return 3;
        // Two phases are only remembered, since a later set may still supply all three.
        if (count == 2) result = 2;
    }
    return result;
}

// Gives -1 when neither value has power, 1 when they share a power point, and 0 otherwise.
int32_t commonPowerPoint(int32_t x, int32_t y) {
    if (x == 0 && y == 0) return -1;
    if (x == 0 || y == 0) return 0;
    return (x & y & kPowerPointBits) != 0 ? 1 : 0;
}

int32_t shortedSet() {
    for (int32_t set = 1; set <= powerSetCount(); ++set) {
        int32_t a = 0, b = 0;
        // The first entry is checked against the other two and the second against the third, which
        // covers the three pairs of a set. Set 2 looks for bits 5 and 6 at entry 4, then bit 6 at
        // entry 5.
        if (placedValue(3 * set - 2, a) && (carries(a, 3 * set - 1) || carries(a, 3 * set)))
            return set;
        if (placedValue(3 * set - 1, b) && carries(b, 3 * set)) return set;
    }
    return 0;
}

}  // namespace rungcore::sim

RUNGCORE_API int32_t GET2PTPOWERSOURCERESULT(int32_t x, int32_t y) {
    return rungcore::sim::twoPointPower(x, y);
}

RUNGCORE_API int32_t GET3PTPOWERSOURCERESULT(int32_t x, int32_t y, int32_t z, int32_t mode) {
    return rungcore::sim::threePointPower(x, y, z, mode);
}

RUNGCORE_API int32_t ISCIRCUITSHORTED(void) { return rungcore::sim::shortedSet(); }

RUNGCORE_API int32_t ISPOWERPOINTSHORTED(int32_t set, int32_t point) {
    using namespace rungcore::sim;
    if (set < 1 || set > kMaxPowerSets || point < 1 || point > 3) return 0;
    const POWERPOINT* entry = powerEntry(3 * (set - 1) + point);
    if (!entry) return 0;
    const int32_t value = flowMaps().test.get(entry->MapRung, entry->MapCol);
    // A point's own bit is expected at its own place, so only the other two count as a short.
    for (int32_t i = 1; i <= 3; ++i)
        if (i != point && carries(value, 3 * (set - 1) + i)) return -1;
    return 0;
}

// Returns how many power points in use have this colour, so 0 means none does.
RUNGCORE_API int32_t TESTFORPOWERFLOWCOLOR(int32_t colour) {
    const auto& points = rungcore::store::diagram().powerPoints;
    int32_t count = 0;
    for (int32_t i = 1; i <= points.upperBound(); ++i) {
        const POWERPOINT& point = *points.at(i);
        if (point.Used != 0 && point.ColorIndex == colour) ++count;
    }
    return count;
}
