// Steps shared by the operations the user drives during a run.

#include "engine/sim/head_actions.h"

#include "engine/rungcore/sim_clock_log.h"
#include "engine/rungcore/sim_display.h"
#include "engine/rungcore/sim_power.h"
#include "engine/sim/sound_out.h"

namespace rungcore::sim {

void playCellSound(const LADINDEX_PACKED& cell, int32_t event) {
    if (soundsEnabled()) startSound(cell.SoundEffectIndex, event, 0);
}

void logCellEvent(const LADINDEX_PACKED& cell, int32_t event, int32_t value) {
    ADDLINETOLOG(cell.DescriptionPtr, event, value, 1, -1.0f);
}

// When there is no short, *shorted is left untouched, so a caller that reads it clears it first,
// as MULTIPOSITIONCONTROLHEADPOSITIONCHANGED does.
bool shortFound(int32_t* shorted) {
    if (ISCIRCUITSHORTED() == 0) return false;
    if (shorted) *shorted = -1;
    return true;
}

void repaintCellPower(int32_t rung, int32_t layer, int32_t col) {
    // The power flow is renewed before the cell's test spots are repainted, so the spots come
    // after the new flow.
    REPAINTMAJORPOWERFLOWAREAS();
    REPAINTTESTSPOTSINALLWINDOWS(rung, layer, col, 0, 1);
}

}  // namespace rungcore::sim
