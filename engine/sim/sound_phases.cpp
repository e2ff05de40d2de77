/*
 * Counts devices by joining two stores: the phase comes from the run array, the channel from the
 * diagram cell at the device's position.
 */
#include "engine/sim/sound_phases.h"

#include "engine/sim/run_arrays.h"
#include "engine/store/diagram_store.h"

namespace rungcore::sim {

int32_t countSoundPhaseOnChannel(int32_t array, int32_t phase, int32_t channel, int32_t except) {
    const RunList* list = runArray(array);
    if (!list) return 0;
    int32_t count = 0;
    for (int32_t i = 1; i <= list->upperBound(); ++i) {
        // Elements start at 1, so an `except` of 0 leaves none out.
        if (i == except) continue;
        const CircuitRun& device = *list->at(i);
        const LADINDEX_PACKED* cell =
            store::diagram().cells.at(device.Rung, device.Layer, device.Col);
        if (cell && cell->SoundEffectIndex == channel && device.Phase == phase) ++count;
    }
    return count;
}

}  // namespace rungcore::sim
