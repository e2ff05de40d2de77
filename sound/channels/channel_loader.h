#pragma once

#include <string>

#include "sound/channels/sound_state.h"

namespace rungcorese {

// Loads the sounds of the library record that the slot's record names
// (LibraryName, SoundIndex) onto the current output and fills Loaded,
// LoadedSoundName and SupportedClasses. Gives an empty text when loaded,
// else the reason; the slot then holds no sounds. Stopped sounds fade out on
// `ramps`.
// SupportedClasses from a record header: its class list, 0 after the last.
void fillSupportedClasses(SOUNDEFFECTCHANNEL& record, const RecordHeaderBytes& header);

// Sets the record's SupportedClasses from the library record it names, as
// found in the sound-library folders: none when it names no sound. When that
// record cannot be read the classes the record holds stay, so a diagram from
// a machine with other libraries keeps what its cells may use.
void refreshSupportedClasses(SOUNDEFFECTCHANNEL& record);

std::string loadChannel(ChannelSlot& slot, const std::string& librariesFolder,
                        FadeRamps* ramps = nullptr);

}  // namespace rungcorese
