// The engine's sound switch.

#include "engine/rungcore/sim_sound_switch.h"
#include "engine/sim/sound_out.h"

namespace rungcore::sim {

SoundSwitch& soundSwitch() {
    static SoundSwitch state;
    return state;
}

// Any nonzero value counts as on, since the host's number is stored unchanged.
bool soundsEnabled() { return soundSwitch().enabled != 0; }

}  // namespace rungcore::sim

RUNGCORE_API void ACCESSSOUNDEFFECTSINFO(int32_t operation, SOUNDEFFECTSINFO* info) {
    if (!info) return;
    auto& state = rungcore::sim::soundSwitch();
    // Operation 1 copies from `info` into the switch; every other value copies the switch out to
    // `info`.
    if (operation == 1) {
        state.enabled = info->Enabled;
        state.initialized = info->Initialized;
    } else {
        info->Enabled = state.enabled;
        info->Initialized = state.initialized;
    }
}
