#pragma once

#include "sound/format/sel_reader.h"
#include "sound/playback/audio_output.h"
#include "sound/playback/voice_set.h"

namespace rungcorese {

// The length of a sound in milliseconds, rounded.
int32_t soundMilliseconds(const LibrarySound& sound);

// Puts one sound into `voice` and starts it once, at full volume (a looping
// sound plays once too). False when it could not be played.
bool startPreview(VoiceSet& voice, LibrarySound sound);

// Plays one sound once, at full volume, and returns when it has ended (on
// the loopback device: once its length has been mixed). False when it could
// not be played.
bool playPreview(AudioOutput& output, LibrarySound sound);

}  // namespace rungcorese
