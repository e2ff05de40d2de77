#pragma once

#include <string>

#include "sound/channels/sound_state.h"

namespace rungcorese {

// Loads the sounds of the library record that the slot's record names
// (LibraryName, SoundIndex) onto the current output and fills Loaded,
// LoadedSoundName and SupportedClasses. Gives an empty text when loaded,
// else the reason; the slot then holds no sounds. Stopped sounds fade out on
// `ramps`.
std::string loadChannel(ChannelSlot& slot, const std::string& librariesFolder,
                        FadeRamps* ramps = nullptr);

// Sets the record's SupportedClasses from the class list of the library
// record it names, looked up as loadChannel looks it up. None when it names
// no sound or that record cannot be read (false): the classes of a sound it
// no longer plays must not stay.
bool readSupportedClasses(SOUNDEFFECTCHANNEL& record, const std::string& librariesFolder);

}  // namespace rungcorese
