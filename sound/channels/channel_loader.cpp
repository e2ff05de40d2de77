/*
 * Turns the library name and sound index in a channel's record into playable voices. Loading first
 * empties the slot, then resolves the library, reads the record's header and sounds, and hands
 * them to the voices together with volume and joins. The record is marked loaded only after the
 * voices accept everything. A lighter path reads just the header to refresh the supported classes,
 * leaving the voices alone.
 */
#include "sound/channels/channel_loader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "sound/format/class_list.h"
#include "sound/format/error_texts.h"
#include "sound/format/fixed_text.h"
#include "sound/format/sel_reader.h"
#include "sound/library/library_paths.h"
#include "sound/playback/volume.h"

namespace rungcorese {

namespace {

void fillSupportedClasses(SOUNDEFFECTCHANNEL& record, const RecordHeaderBytes& header) {
    const std::string list =
        trimmedField(header.data() + sel::kClassListOffset, sel::kClassListBytes);
    const std::vector<int32_t> types = parseClassList(list);
    // Classes beyond the record's slots are dropped; with fewer, the remaining slots stay 0 from
    // the fill.
    constexpr std::size_t kSlots = std::size(SOUNDEFFECTCHANNEL{}.SupportedClasses);
    std::fill(std::begin(record.SupportedClasses), std::end(record.SupportedClasses), 0);
    std::copy_n(types.begin(), std::min(kSlots, types.size()), record.SupportedClasses);
}

void clearSupportedClasses(SOUNDEFFECTCHANNEL& record) {
    std::fill(std::begin(record.SupportedClasses), std::end(record.SupportedClasses), 0);
}

// A motor's start runs on into its run, plain and overloaded (sounds 1 into
// 2, 4 into 5), so the run follows without a gap.
std::vector<VoiceSet::Join> handOvers(const SOUNDEFFECTCHANNEL& record) {
    // The joins depend on the class list, so SupportedClasses must be filled before this is
    // called.
    constexpr int32_t kMotorClassType = 18;
    if (std::find(std::begin(record.SupportedClasses), std::end(record.SupportedClasses),
                  kMotorClassType) == std::end(record.SupportedClasses)) {
        return {};
    }
    return {{1, 2}, {4, 5}};
}

}  // namespace

bool readSupportedClasses(SOUNDEFFECTCHANNEL& record, const std::string& librariesFolder) {
    // Cleared before the first check, so each false return below leaves no classes behind.
    clearSupportedClasses(record);
    if (record.SoundIndex < 1 ||
        trimmedField(record.LibraryName, sizeof record.LibraryName).empty()) {
        return false;
    }
    // The name is passed at its full field width, since a fixed field need not end in a zero byte.
    auto path = resolveLibraryName(librariesFolder,
                                   std::string(record.LibraryName, sizeof record.LibraryName));
    if (!path.ok()) return false;
    auto library = SelLibrary::open(path.value(), false);
    if (!library.ok()) return false;
    auto header = library.value().header(record.SoundIndex);
    if (!header.ok()) return false;
    fillSupportedClasses(record, header.value());
    return true;
}

std::string loadChannel(ChannelSlot& slot, const std::string& librariesFolder,
                        FadeRamps* ramps) {
    // Done before any check, so a load that stops early leaves the channel without its former
    // sounds and with Loaded at 0.
    slot.freeSounds();
    SOUNDEFFECTCHANNEL& record = slot.record;
    const std::string storedName(record.LibraryName, sizeof record.LibraryName);
    if (record.SoundIndex < 1 ||
        trimmedField(record.LibraryName, sizeof record.LibraryName).empty()) {
        return text::kNoSoundAssigned;
    }
    auto path = resolveLibraryName(librariesFolder, storedName);
    if (!path.ok()) return path.error();
    auto library = SelLibrary::open(path.value(), true);
    if (!library.ok()) return library.error();

    // A negative count means there is no such record, while 0 means the record exists but is
    // empty; each has its own error text.
    const int32_t count = library.value().soundCount(record.SoundIndex);
    if (count < 0) return text::kNoSuchRecord;
    if (count == 0) return text::kNoSoundsInRecord;
    auto header = library.value().header(record.SoundIndex);
    if (!header.ok()) return header.error();

    // All sounds are read before any reaches the voices, so one unreadable sound ends the load
    // with none handed over. Sounds are numbered from 1.
    std::vector<LibrarySound> sounds;
    for (int32_t i = 1; i <= count; ++i) {
        auto sound = library.value().sound(record.SoundIndex, i);
        if (!sound.ok()) return sound.error();
        sounds.push_back(std::move(sound.value()));
    }

    // The joins need the new classes before the load has succeeded, so they are worked out on a
    // copy and the record keeps its old classes if the voices fail.
    SOUNDEFFECTCHANNEL loaded = record;
    fillSupportedClasses(loaded, header.value());
    slot.bufferVolume = bufferVolumeFromPercent(record.Volume);
    if (std::string error = slot.voices.load(sounds, gainFromBufferVolume(slot.bufferVolume),
                                             handOvers(loaded), ramps);
        !error.empty()) {
        return error;
    }
    record.Loaded = 1;
    // The header begins with the sound's name; the copy takes exactly the field's size.
    std::memcpy(record.LoadedSoundName, header.value().data(), sizeof record.LoadedSoundName);
    fillSupportedClasses(record, header.value());
    // Remembers the source of these voices, because callers can change the record's name and index
    // later without loading again.
    std::copy(std::begin(record.LibraryName), std::end(record.LibraryName),
              slot.loadedLibrary.begin());
    slot.loadedIndex = record.SoundIndex;
    return {};
}

}  // namespace rungcorese
