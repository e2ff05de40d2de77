// The full recomputation of FLOWMAPTEST: every supply, every common-point
// group and every transformer whose primary side is powered. A re-flood
// tries the fast one over the map's connected areas first.

#include "engine/rungcore/sim_flow_map.h"
#include "engine/sim/fast_reflood.h"
#include "engine/sim/flood.h"
#include "engine/sim/flood_all_steps.h"
#include "engine/sim/flow_map.h"

namespace {

bool& plainRefloodMode() {
    static bool plain = false;
    return plain;
}

using rungcore::sim::flowMaps;

// The bits kept in FLOWMAPTEST itself.
struct PointFlow {
    void reset() { RESETFLOWMAPTESTARRAY(); }
    int32_t get(int32_t r, int32_t c) const { return rungcore::sim::flowMaps().test.get(r, c); }
    void flood(int32_t bit, int32_t r, int32_t c) { rungcore::sim::floodBit(bit, r, c); }
};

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
    PointFlow flow;
    rungcore::sim::floodsteps::allCommonPoints(flow);
}

RUNGCORE_API void FLOWMAPALLPOWERPOINTS(void) {
    if (!plainRefloodMode() && rungcore::sim::fastReflood()) return;
    PointFlow flow;
    rungcore::sim::floodsteps::floodAll(flow);
    rungcore::sim::fullRefloodDone();
}

RUNGCORE_API void SETPLAINREFLOOD(int32_t plain) { plainRefloodMode() = plain != 0; }
