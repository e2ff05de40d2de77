#include "engine/sim/sound_out.h"

namespace rungcore::sim {

void startSound(int32_t, int32_t, int32_t) {}
void stopSound(int32_t, int32_t) {}
void stopAllSounds() {}
int32_t soundPosition(int32_t, int32_t) { return 0; }
int32_t channelBufferBytes(int32_t, int32_t) { return 0; }
int32_t soundStatus(int32_t, int32_t) { return 0; }

}  // namespace rungcore::sim
