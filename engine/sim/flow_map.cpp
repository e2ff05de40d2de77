/*
 * Owns the three maps of a run as one static object, in which only the flow map notes its changed
 * points, and derives their bounds from the used area.
 */
#include "engine/sim/flow_map.h"

#include "engine/sim/used_area.h"

namespace rungcore::sim {

FlowMaps& flowMaps() {
    static FlowMaps maps = [] {
        FlowMaps fresh;
        fresh.map.shape(1, 1);
        fresh.map.noteChanges(true);
        fresh.test.shape(1, 1);
        fresh.modified.shape(1, 1);
        return fresh;
    }();
    return maps;
}

int32_t mapRungBound() {
    const int32_t bottom = usedArea().bottomRung;
    // Bottom rung 3 gives 26; a negative one counts as 0 and gives 2.
    return 8 * (bottom < 0 ? 0 : bottom) + 2;
}

int32_t mapColBound() {
    const int32_t right = usedArea().rightCol;
    return 8 * (right < 0 ? 0 : right) + 2;
}

void eraseFlowMaps() {
    FlowMaps& maps = flowMaps();
    maps.map.shape(1, 1);
    maps.test.shape(1, 1);
    maps.modified.shape(1, 1);
}

}  // namespace rungcore::sim
