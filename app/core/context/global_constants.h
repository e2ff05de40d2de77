#pragma once

// The constants start-up sets once: undo captions, the engine's power switch
// and symbol size, the global data file's tables; and the colour schemes
// the program starts from.

#include <array>
#include <cstdint>
#include <filesystem>

#include "app/core/context/app_state.h"

namespace qv::app {

void SetUndoCaptions(UndoState& undo);

// Reads "TQXGLB.DAT" of `dataFolder` into `shell.Global` after setting the
// other constants. False after the message that ends start-up.
bool InitializeGlobalConstants(ShellState& shell, const std::filesystem::path& dataFolder);

// True when the file's first four bytes are the single `version`.
bool CheckDataFileVersion(const std::filesystem::path& file, float version);

// The built-in "Original Colors" screen scheme. Words it does not name get
// colours that show on its grey background.
void SetOriginalColorScheme(SCHEMEINFO& scheme);
// Forces the print scheme's background, line colour and palette and hands
// it to the engine as scheme 1.
void SetPrintColorScheme(SCHEMEINFO& scheme);

// Channel i of the sound-effects library takes element i (1..20), with the
// classes of the sound it names as the library in `librariesFolder` gives
// them (the defaults keep no classes of their own); one naming no sound is
// cleared.
void ApplySoundChannels(const std::array<SOUNDEFFECTCHANNEL, kSoundChannelCount + 1>& channels,
                        const std::filesystem::path& librariesFolder);

// A light grey bitmap of the engine's snap-grid bitmap size for a window,
// selected into a memory context with a transparent background.
BITMAPOBJECT CreateSnapGridBitmap(int32_t window);

}  // namespace qv::app
