#pragma once

// Switching the sound system on and loading the channels' sounds when the
// power goes on. Sounds are played by the engine during a run; the program
// only starts the output and fills the channels.

#include <cstdint>
#include <functional>

namespace qv::app {

class AppContext;

// Where the user is sent to get a working sound system.
inline constexpr const char* kSoundSystemDownloadPage = "https://openal-soft.org/#download";

// Starts the sound output for a window (0 started). Tests replace it to
// stand for a machine whose sound cannot start; an empty one puts the
// library's own back.
using SoundSystemStarter = std::function<int32_t(int32_t mainWindow)>;
void SetSoundSystemStarter(SoundSystemStarter starter);

// 0 when the sound system started (the engine's switch then says so),
// -1 when it did not: the user is asked whether to open the download page.
int32_t InitSoundEffects(AppContext& app);

// Loads every assigned channel that is not loaded yet, with a progress
// window while it does. A channel that fails is reported and marked failed
// for the session (its record and the cells' channels stay); the others
// still load.
void LoadSoundEffectsForRun(AppContext& app);

}  // namespace qv::app
