#pragma once

#include <cstdint>

namespace rungcore::sim {

// The engine's side of the sound-effects library. Whether a sound is made
// at all is the caller's choice: soundsEnabled() gives the user's switch.
bool soundsEnabled();
void startSound(int32_t channel, int32_t sound, int32_t startByte);
void stopSound(int32_t channel, int32_t sound);
void stopAllSounds();
int32_t soundPosition(int32_t channel, int32_t sound);
int32_t channelBufferBytes(int32_t channel, int32_t sound);
int32_t soundStatus(int32_t channel, int32_t sound);

// The switch itself, and the power switch.
struct RunSwitches {
    int32_t soundEnabled = 0;
    int32_t soundInitialized = 0;
    int32_t powerSwitch = 0;
};
RunSwitches& runSwitches();

inline bool powerOn() { return runSwitches().powerSwitch == 1; }

}  // namespace rungcore::sim
