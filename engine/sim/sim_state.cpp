/*
 * Resets the stores of the simulation one after another; the log reset also forgets the registered
 * window handles and returns the capacity to 1.
 */
#include "engine/sim/sim_state.h"

#include "engine/sim/flow_map.h"
#include "engine/sim/run_arrays.h"
#include "engine/sim/sim_log.h"
#include "engine/sim/power_switch.h"
#include "engine/sim/sim_pass_state.h"
#include "engine/sim/sound_out.h"

namespace rungcore::sim {

void resetSimulationState() {
    eraseFlowMaps();
    clearRunArrays();
    resetLogState();
    testAllFlag() = 0;
    soundSwitch() = SoundSwitch{};
    resetPowerSwitch();
}

}  // namespace rungcore::sim
