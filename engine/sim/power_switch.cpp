#include "engine/sim/power_switch.h"

#include "engine/rungcore/sim_power_switch.h"

namespace rungcore::sim {
namespace {

int32_t g_state = 0;

// The switch's sounds come with the sound channels; until they exist the
// sound switch is off and a change only stores the state.
void playSwitchSounds(int32_t /*from*/, int32_t /*to*/) {}

}  // namespace

int32_t powerSwitch() { return g_state; }
void resetPowerSwitch() { g_state = 0; }

}  // namespace rungcore::sim

RUNGCORE_API void SETGLBPOWERSWITCH(int32_t state) {
    rungcore::sim::playSwitchSounds(rungcore::sim::g_state, state);
    rungcore::sim::g_state = state;
}

RUNGCORE_API int32_t GETGLBPOWERSWITCH(void) { return rungcore::sim::powerSwitch(); }
