// The main power switch and the sound switch of a run.

#include "engine/rungcore/enums.h"
#include "engine/rungcore/sim_run_state.h"
#include "engine/sim/sound_out.h"

namespace rungcore::sim {

// The one instance behind all entry points of the run switches, created on first use.
RunSwitches& runSwitches() {
    static RunSwitches switches;
    return switches;
}

bool soundsEnabled() { return runSwitches().soundEnabled != 0; }

}  // namespace rungcore::sim

using rungcore::sim::runSwitches;

// Operation 1 stores the caller's values; any other operation copies the stored ones out.
RUNGCORE_API void ACCESSSOUNDEFFECTSINFO(int32_t operation, SOUNDEFFECTSINFO* info) {
    if (!info) return;
    auto& switches = runSwitches();
    if (operation == 1) {
        switches.soundEnabled = info->Enabled;
        switches.soundInitialized = info->Initialized;
    } else {
        info->Enabled = switches.soundEnabled;
        info->Initialized = switches.soundInitialized;
    }
}

RUNGCORE_API void SETGLBPOWERSWITCH(int32_t state) {
    using namespace rungcore::sim;
    const int32_t old = runSwitches().powerSwitch;
    // Sounds belong to a real change between on, off and tripped: setting the same state again, or
    // entering or leaving POWER_DISABLED, plays nothing.
    if (soundsEnabled() && state != old && state != POWER_DISABLED && old != POWER_DISABLED) {
        constexpr int32_t kMainBreaker = 1, kBackground = 2;
        switch (state) {
        case POWER_ON:
            startSound(kMainBreaker, 1, 0);
            startSound(kBackground, 1, 0);
            break;
        case POWER_TRIPPED:
            // Stopping comes first; the other way round it would cut off the breaker sound just
            // started.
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
    // Stored even when sounds are disabled, and only after the comparison with the old state is
    // done.
    runSwitches().powerSwitch = state;
}

RUNGCORE_API int32_t GETGLBPOWERSWITCH(void) { return runSwitches().powerSwitch; }
