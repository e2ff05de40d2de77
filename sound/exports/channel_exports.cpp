// The twenty channel records: copies in and out, loading and clearing.
#include <cstring>

#include "sound/channels/channel_loader.h"
#include "sound/channels/sound_state.h"
#include "sound/exports/text_args.h"
#include "sound/format/error_texts.h"
#include "sound/format/fixed_text.h"
#include "sound/format/sel_layout.h"
#include "sound/playback/volume.h"
#include "sound/rungcorese.h"

using namespace rungcorese;

namespace {

// A channel counts as assigned only when SoundIndex is positive and the library name holds more
// than blanks. A zeroed record fails on both counts, and a blank-padded empty name is trimmed to
// nothing.
bool hasSoundAssigned(const SOUNDEFFECTCHANNEL& record) {
    return record.SoundIndex > 0 &&
           !trimmedField(record.LibraryName, sizeof record.LibraryName).empty();
}

// Puts a slot back to its empty state: the sounds are freed, then every record field is zeroed,
// Loaded and SoundIndex included, and the volume returns to full. The caller must already hold the
// state's mutex, since nothing is locked here.
void clearSlot(ChannelSlot& slot) {
    slot.freeSounds();
    slot.record = SOUNDEFFECTCHANNEL{};
    slot.bufferVolume = SOUND_VOLUME_FULL;
}

}  // namespace

RUNGCORESE_API int32_t GETTOTALCHANNELSUSED(int32_t mode) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    int32_t count = 0;
    for (const ChannelSlot& slot : state.channels) {
        // Mode 0 counts only assigned channels whose sounds are not loaded yet; any other mode
        // counts every assigned channel. With three assigned channels of which one is loaded, mode
        // 0 gives 2 and mode 1 gives 3.
        if (hasSoundAssigned(slot.record) && (mode != 0 || slot.record.Loaded == 0)) ++count;
    }
    return count;
}

// Returns the length of the error text, not a success flag, so 0 means there is nothing to report.
// The checks form a chain in which the first failure picks the message, and loadChannel is reached
// only with a valid slot, the right library type and a running output.
RUNGCORESE_API int32_t LOADSOUNDEFFECTCHANNEL(const char* librariesFolder, int32_t channel,
                                              int32_t libraryType, char* errorText,
                                              int32_t errorTextSize) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    std::string error;
    ChannelSlot* slot = state.channel(channel);
    if (slot == nullptr)
        error = text::kBadChannel;
    else if (libraryType != sel::kLibraryType)
        error = text::kBadLibraryType;
    else if (!state.output)
        error = text::kNotInitialized;
    else
        error = loadChannel(*slot, textArg(librariesFolder), &state.ramps);
    return giveText(error, errorText, errorTextSize);
}

RUNGCORESE_API int32_t CLEARSOUNDEFFECTCHANNEL(int32_t channel) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    ChannelSlot* slot = state.channel(channel);
    if (slot == nullptr) return 0;
    clearSlot(*slot);
    return 1;
}

RUNGCORESE_API int32_t CLEARALLSOUNDEFFECTCHANNELS(int32_t /*reserved*/) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    for (ChannelSlot& slot : state.channels) clearSlot(slot);
    return 1;
}

RUNGCORESE_API int32_t GETSOUNDEFFECTCHANNELSTRUCTURE(int32_t channel, SOUNDEFFECTCHANNEL* record) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    ChannelSlot* slot = state.channel(channel);
    if (slot == nullptr || record == nullptr) return 0;
    std::memcpy(record, &slot->record, sizeof *record);
    return 1;
}

RUNGCORESE_API int32_t SETSOUNDEFFECTCHANNELSTRUCTURE(int32_t channel,
                                                      const SOUNDEFFECTCHANNEL* record) {
    SoundState& state = soundState();
    std::lock_guard lock(state.mutex);
    ChannelSlot* slot = state.channel(channel);
    if (slot == nullptr || record == nullptr) return 0;
    // The sounds in memory stay only while the record still names them and
    // says they are loaded; Loaded never claims sounds that are not there.
    const bool sameSounds =
        slot->holdsSounds() && record->Loaded != 0 && record->SoundIndex == slot->loadedIndex &&
        std::memcmp(record->LibraryName, slot->loadedLibrary.data(), sizeof record->LibraryName) ==
            0;
    // This must come before the record is overwritten, because the comparison belongs to the
    // sounds held now. The names are compared byte by byte over the whole field, so the same name
    // with different padding also counts as a change and frees the sounds.
    if (!sameSounds) slot->freeSounds();
    std::memcpy(&slot->record, record, sizeof *record);
    // The copy above brought in the caller's Loaded value. A record that arrives with Loaded = 1
    // but another SoundIndex therefore ends up stored with Loaded = 0.
    if (!sameSounds) slot->record.Loaded = 0;
    return 1;
}

// Works on the caller's own record and not on a channel slot, which is why no state is fetched and
// no lock is taken.
RUNGCORESE_API int32_t READCHANNELSUPPORTEDCLASSES(const char* librariesFolder,
                                                   SOUNDEFFECTCHANNEL* record) {
    if (record == nullptr) return 0;
    return readSupportedClasses(*record, textArg(librariesFolder)) ? 1 : 0;
}
