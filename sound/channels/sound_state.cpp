#include "sound/channels/sound_state.h"

namespace rungcorese {

void ChannelSlot::freeSounds() {
    voices.release();
    record.Loaded = 0;
    loadedLibrary.fill(0);
    loadedIndex = 0;
}

SoundState::~SoundState() { shutDown(); }

ChannelSlot* SoundState::channel(int32_t number) {
    if (number < 1 || number > SOUND_CHANNEL_COUNT) return nullptr;
    return &channels[static_cast<std::size_t>(number - 1)];
}

void SoundState::shutDown() {
    // Sources and buffers belong to the context: free them before it goes.
    for (ChannelSlot& slot : channels) slot.freeSounds();
    preview.release();
    ramps.release();
    output.reset();
}

SoundState& soundState() {
    static SoundState state;
    return state;
}

}  // namespace rungcorese
