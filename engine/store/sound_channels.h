#pragma once

#include <array>
#include <cstdint>

namespace rungcore::store {

// The twenty channel records belong to the sound-effects library; diagram
// files carry their bytes as they are.
using SoundChannelBytes = std::array<uint8_t, 372>;
using SoundChannelSet = std::array<SoundChannelBytes, 20>;

// The records as a diagram file keeps them: Loaded (whether this session's
// sound library holds the channel's sounds, set when a run loads them) is
// kept 0, as every reading sets it, so a run leaves the file's bytes alone.
SoundChannelSet readSoundChannels();
void clearSoundChannels();
// Channel 1..20.
void storeSoundChannel(int32_t channel, const SoundChannelBytes& record);

}  // namespace rungcore::store
