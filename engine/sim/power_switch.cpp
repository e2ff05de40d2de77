// The main power switch and the sounds of its changes.

#include "engine/sim/power_switch.h"

#include "engine/rungcore/enums.h"
#include "engine/rungcore/sim_power_switch.h"
#include "engine/sim/sound_out.h"

namespace rungcore::sim {
namespace {

// Keeps the power state in one variable; the setter hands the old and the new value to the sound
// code before it stores the new one, since the change could not be seen afterwards, while the
// reset writes the state directly and stays silent.
int32_t g_state = POWER_OFF;

void playSwitchSounds(int32_t from, int32_t to) {
    if (!soundsEnabled() || from == to || from == POWER_DISABLED || to == POWER_DISABLED) return;
    constexpr int32_t kMainBreaker = 1, kBackground = 2;
    switch (to) {
    case POWER_ON:
        startSound(kMainBreaker, 1, 0);
        startSound(kBackground, 1, 0);
        break;
    case POWER_TRIPPED:
        // Stopping comes first: it ends the background sound that POWER_ON started, and done later
        // it would cut off the breaker sound.
        stopAllSounds();
        startSound(kMainBreaker, 2, 0);
        break;
    case POWER_OFF:
        stopAllSounds();
        startSound(kMainBreaker, 3, 0);
        break;
    default: break;
    }
}

}  // namespace

int32_t powerSwitch() { return g_state; }
void resetPowerSwitch() { g_state = POWER_OFF; }

}  // namespace rungcore::sim

RUNGCORE_API void SETGLBPOWERSWITCH(int32_t state) {
    rungcore::sim::playSwitchSounds(rungcore::sim::g_state, state);
    rungcore::sim::g_state = state;
}

RUNGCORE_API int32_t GETGLBPOWERSWITCH(void) { return rungcore::sim::powerSwitch(); }
