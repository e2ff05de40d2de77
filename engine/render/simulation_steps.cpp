/*
 * Thin wrappers through which the drawing passes reach the power-flow map, the test spots and the
 * symbol status.
 */
#include "engine/render/simulation_steps.h"

#include "engine/rungcore/sim_display.h"
#include "engine/rungcore/sim_flow_map.h"
#include "engine/rungcore/sim_power.h"
#include "engine/sim/test_spot_fill.h"

namespace rungcore::render {

void recomputePowerFlow() { FLOWMAPALLPOWERPOINTS(); }

void cellFlowValues(int32_t rung, int32_t layer, int32_t col, int32_t flags[6]) {
    GETPOWERFLOWFLAGS(rung, layer, col, flags);
}

// Two steps: the cell's point is first turned into a map row and column, then the map is read
// there.
int32_t flowValueAtMapPoint(int32_t code, int32_t rung, int32_t layer, int32_t col) {
    int32_t r = 0, c = 0;
    LADDERTOMAPPOS(code, rung, layer, col, &r, &c);
    return GETFLOWMAPTESTVALUE(r, c);
}

void repaintTestSpots(DeviceContext& dc, const RUNGCORE_RECT& box, const LADINDEX_PACKED& cell,
                      int32_t layer, float zoom, TESTSPOT spots[6], int32_t clipToBox) {
    // The fill works on a copy, so whatever it changes in the entries never reaches the caller's
    // `spots`.
    TESTSPOT entries[6];
    for (int32_t k = 0; k < 6; ++k) entries[k] = spots[k];
    sim::fillTestSpots(dc, box, cell, layer, zoom, entries, clipToBox != 0);
}

void drawSymbolStatus(const PassArgs& pass) {
    DISPLAYSYMBOLSTATUS(pass.hDC, pass.window, &pass.clip, pass.firstRung, pass.lastRung,
                        pass.firstCol, pass.lastCol, pass.xScroll, pass.yScroll);
}

}  // namespace rungcore::render
