#pragma once

#include <array>
#include <cstdint>

namespace rungcore::store {

// The twenty channel records belong to the sound-effects library; diagram
// files carry their bytes as they are.
using SoundChannelBytes = std::array<uint8_t, 372>;
using SoundChannelSet = std::array<SoundChannelBytes, 20>;

SoundChannelSet readSoundChannels();
void clearSoundChannels();
// Channel 1..20.
void storeSoundChannel(int32_t channel, const SoundChannelBytes& record);

}  // namespace rungcore::store
