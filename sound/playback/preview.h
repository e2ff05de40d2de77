#pragma once

#include "sound/format/sel_reader.h"
#include "sound/playback/audio_output.h"

namespace rungcorese {

// Plays one sound once, at full volume, and returns when it has ended (on
// the loopback device: once its length has been mixed). False when it could
// not be played.
bool playPreview(AudioOutput& output, LibrarySound sound);

}  // namespace rungcorese
