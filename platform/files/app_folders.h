#pragma once

#include <filesystem>

#include "platform/platform_api.h"

namespace qv {

// Read-only shipped data: $QUELLORVANE_DATA, else the build tree's data
// output beside the running binary, else <prefix>/share/quellorvane.
QV_PLATFORM_API std::filesystem::path dataFolder();

// Per-user writable work folder: $QUELLORVANE_HOME, else
// $XDG_DATA_HOME/Quellorvane (or ~/.local/share/Quellorvane), created 0700.
QV_PLATFORM_API std::filesystem::path workFolder();
// The same folder, only named: nothing is created.
QV_PLATFORM_API std::filesystem::path workFolderPath();

// The work folder's "Temp" folder, created 0700.
QV_PLATFORM_API std::filesystem::path tempFolder();

// Folder of the settings file: $XDG_CONFIG_HOME/Quellorvane (or
// ~/.config/Quellorvane), created 0700; under $QUELLORVANE_HOME its "config".
QV_PLATFORM_API std::filesystem::path settingsFolder();

}  // namespace qv
