#pragma once

namespace rungcorese {

// OpenAL and the ALSA library print to the console when a machine has no
// sound card; the program has its own way to tell the user. Call before the
// first OpenAL call. A user who sets ALSOFT_LOGLEVEL keeps that setting.
void quietAudioLogs();

}  // namespace rungcorese
