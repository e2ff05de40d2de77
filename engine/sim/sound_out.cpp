#include "engine/sim/sound_out.h"

#include "sound/rungcorese.h"

namespace rungcore::sim {

// Every start and stop obeys the user's sound switch here, so no caller can
// make a sound while the sounds are off.
void startSound(int32_t channel, int32_t sound, int32_t startByte) {
    if (channel != 0 && soundsEnabled()) STARTSOUND(channel, sound, startByte);
}
void stopSound(int32_t channel, int32_t sound) {
    if (channel != 0 && soundsEnabled()) STOPSOUND(channel, sound);
}
void stopAllSounds() {
    if (soundsEnabled()) STOPALLSOUNDS(2);
}
int32_t soundPosition(int32_t channel, int32_t sound) { return GETSOUNDPOSITION(channel, sound); }
int32_t channelBufferBytes(int32_t channel, int32_t sound) {
    return GETCHANNELBUFFERBYTES(channel, sound);
}
int32_t soundStatus(int32_t channel, int32_t sound) { return GETSOUNDSTATUS(channel, sound); }

}  // namespace rungcore::sim
