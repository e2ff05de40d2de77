#include "engine/sim/sim_state.h"

#include "engine/sim/flow_map.h"
#include "engine/sim/run_arrays.h"
#include "engine/sim/sim_log.h"

namespace rungcore::sim {

void resetSimulationState() {
    eraseFlowMaps();
    clearRunArrays();
    resetLogState();
}

}  // namespace rungcore::sim
