// Starting, stopping and watching sounds, and channel volumes.
#include <algorithm>

#include "sound/channels/sound_state.h"
#include "sound/playback/volume.h"
#include "sound/rungcorese.h"

using namespace rungcorese;

namespace {

// Hook and context are copied together under the lock, and the hook is called after it is
// released. A hook that calls back into an export therefore does not run into a lock held here.
void report(int32_t event, int32_t channel, int32_t sound, int32_t startByte) {
    SoundState& state = soundState();
    SoundEventHook hook;
    void* context;
    {
        std::lock_guard lock(state.mutex);
        hook = state.hook;
        context = state.hookContext;
    }
    if (hook) hook(context, event, channel, sound, startByte);
}

// The channel's sounds when the output runs and the channel holds any.
VoiceSet* loadedVoices(SoundState& state, int32_t channel) {
    // The pointer returned leads into the shared slot, so the caller must hold the state's mutex
    // before calling and for as long as it uses the voices.
    ChannelSlot* slot = state.channel(channel);
    if (!state.output || slot == nullptr || !slot->holdsSounds()) return nullptr;
    return &slot->voices;
}

}  // namespace

RUNGCORESE_API int32_t STARTSOUND(int32_t channel, int32_t sound, int32_t startByte) {
    // Reported before the lock is taken, since report locks the same mutex itself. It also comes
    // before any check, so the hook sees each request, including those that then return 0.
    report(SOUND_EVENT_START, channel, sound, startByte);
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    VoiceSet* voices = loadedVoices(state, channel);
    return voices && voices->start(sound, startByte) ? 1 : 0;
}

RUNGCORESE_API int32_t STOPSOUND(int32_t channel, int32_t sound) {
    report(SOUND_EVENT_STOP, channel, sound, 0);
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    VoiceSet* voices = loadedVoices(state, channel);
    // Sounds are numbered from 1 to count. Anything outside that range gives 0 and stops nothing.
    if (voices == nullptr || sound < 1 || sound > voices->count()) return 0;
    voices->stop(sound);
    return 1;
}

RUNGCORESE_API int32_t STOPALLSOUNDS(int32_t /*reserved*/) {
    report(SOUND_EVENT_STOP_ALL, 0, 0, 0);
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    // Goes through the slots directly, without asking whether the output runs or a slot holds
    // sounds, and the answer is 1 either way.
    for (ChannelSlot& slot : state.channels) slot.voices.stopAll();
    return 1;
}

RUNGCORESE_API int32_t GETSOUNDPOSITION(int32_t channel, int32_t sound) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    VoiceSet* voices = loadedVoices(state, channel);
    // 0 is also the answer when the channel is invalid, has no sounds or the output is not
    // running, so it does not prove that a sound stands at its start.
    return voices ? voices->position(sound) : 0;
}

RUNGCORESE_API int32_t GETCHANNELBUFFERBYTES(int32_t channel, int32_t sound) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    VoiceSet* voices = loadedVoices(state, channel);
    return voices ? voices->bytes(sound) : 0;
}

RUNGCORESE_API int32_t GETSOUNDSTATUS(int32_t channel, int32_t sound) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    VoiceSet* voices = loadedVoices(state, channel);
    return voices ? voices->status(sound) : 0;
}

RUNGCORESE_API int32_t GETBUFFERVOLUMEVALUEFROMINDEX(int32_t percent) {
    return bufferVolumeFromPercent(percent);
}

RUNGCORESE_API int32_t SETCHANNELVOLUME(int32_t channel, int32_t bufferVolume) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    ChannelSlot* slot = state.channel(channel);
    if (slot == nullptr) return 0;
    // The clamped value is stored even when no output runs. A value above SOUND_VOLUME_FULL is
    // kept as SOUND_VOLUME_FULL, one below SOUND_VOLUME_SILENT as SOUND_VOLUME_SILENT.
    slot->bufferVolume = std::clamp<int32_t>(bufferVolume, SOUND_VOLUME_SILENT, SOUND_VOLUME_FULL);
    // The voices take a gain and not the stored volume, hence the conversion.
    if (state.output) slot->voices.setGain(gainFromBufferVolume(slot->bufferVolume));
    return 1;
}
