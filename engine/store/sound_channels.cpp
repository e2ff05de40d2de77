/*
 * Carries the sound library's channel records across as raw bytes and back, with channel 1 at
 * index 0 of the set. Storing hands the bytes over unchanged, Loaded included; only reading clears
 * it.
 */
#include "engine/store/sound_channels.h"

#include <cstring>

#include "sound/rungcorese.h"

namespace rungcore::store {

// The memcpy calls below size themselves by the record, so both must match.
static_assert(sizeof(SOUNDEFFECTCHANNEL) == sizeof(SoundChannelBytes));

SoundChannelSet readSoundChannels() {
    SoundChannelSet set{};
    for (int32_t channel = 1; channel <= SOUND_CHANNEL_COUNT; ++channel) {
        SOUNDEFFECTCHANNEL record{};
        GETSOUNDEFFECTCHANNELSTRUCTURE(channel, &record);
        record.Loaded = 0;
        std::memcpy(set[static_cast<size_t>(channel - 1)].data(), &record, sizeof record);
    }
    return set;
}

void clearSoundChannels() { CLEARALLSOUNDEFFECTCHANNELS(2); }

void storeSoundChannel(int32_t channel, const SoundChannelBytes& bytes) {
    SOUNDEFFECTCHANNEL record{};
    std::memcpy(&record, bytes.data(), sizeof record);
    SETSOUNDEFFECTCHANNELSTRUCTURE(channel, &record);
}

}  // namespace rungcore::store
