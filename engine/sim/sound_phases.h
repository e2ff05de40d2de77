#pragma once

#include <cstdint>

namespace rungcore::sim {

// The devices of a run array, other than element `except`, on sound
// channel `channel` whose sound phase is `phase`.
int32_t countSoundPhaseOnChannel(int32_t array, int32_t phase, int32_t channel, int32_t except);

}  // namespace rungcore::sim
