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

}  // namespace rungcorese
