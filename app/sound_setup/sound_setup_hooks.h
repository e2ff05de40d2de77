#pragma once

// Fills the editing hooks of the sound windows: the set-up dialog of the
// Options menu, the symbol menu's sound selection, the volume window of the
// View menu, and the defaults dialogs of the environment options.

namespace qv::app {

class AppContext;

void InstallSoundSetup(AppContext& app);

}  // namespace qv::app
