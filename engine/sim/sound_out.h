#pragma once

#include <cstdint>

namespace rungcore::sim {

// The engine's side of the sound-effects library. Starting and stopping
// sounds does nothing while the user's switch (soundsEnabled()) is off.
bool soundsEnabled();
void startSound(int32_t channel, int32_t sound, int32_t startByte);
void stopSound(int32_t channel, int32_t sound);
void stopAllSounds();
int32_t soundPosition(int32_t channel, int32_t sound);
int32_t channelBufferBytes(int32_t channel, int32_t sound);
int32_t soundStatus(int32_t channel, int32_t sound);

// The switch itself (SOUNDEFFECTSINFO).
struct SoundSwitch {
    int32_t enabled = 0;
    int32_t initialized = 0;
};
SoundSwitch& soundSwitch();

}  // namespace rungcore::sim
