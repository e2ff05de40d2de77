#include "engine/sim/sound_out.h"

#include "sound/rungcorese.h"

namespace rungcore::sim {

void startSound(int32_t channel, int32_t sound, int32_t startByte) {
    if (channel != 0) STARTSOUND(channel, sound, startByte);
}
void stopSound(int32_t channel, int32_t sound) {
    if (channel != 0) STOPSOUND(channel, sound);
}
void stopAllSounds() { STOPALLSOUNDS(2); }
int32_t soundPosition(int32_t channel, int32_t sound) { return GETSOUNDPOSITION(channel, sound); }
int32_t channelBufferBytes(int32_t channel, int32_t sound) {
    return GETCHANNELBUFFERBYTES(channel, sound);
}
int32_t soundStatus(int32_t channel, int32_t sound) { return GETSOUNDSTATUS(channel, sound); }

}  // namespace rungcore::sim
