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

// The folders whose files are the program's own (the work folder and its
// "Temp" folder as handed out above, and those named here): a save follows
// no link at a name in them, the program's own files (NameLinks::Never)
// none on their way through them either (save_place.h), and a read no link
// on the way and one at a name only by the rule of links (regular_file.h).
// The folders of the user's data kept in the work folder (the library
// copies, the settings folder) are reached by the rule of links.
QV_PLATFORM_API void keepOwnFilesIn(const std::filesystem::path& folder);
// Whether a folder, as opened (`fd`) or else as its name leads now, is one
// of them: known by what it is, however either is spelt.
QV_PLATFORM_API bool holdsOwnFiles(const std::filesystem::path& named, int fd);

// A folder of the user's data that the work folder names but that a link
// of the user's may keep elsewhere (the library copies): counted among the
// program's folders (inProgramsFolders) where its name leads.
QV_PLATFORM_API void keepUsersDataIn(const std::filesystem::path& folder);
// Whether the open folder `fd` is one the program keeps the user's files
// in: the work folder, the settings folder, one kept by keepOwnFilesIn or
// keepUsersDataIn, each where its name leads now, or a folder below one of
// them. Not a folder the user named for a document.
QV_PLATFORM_API bool inProgramsFolders(int fd);

// Folder of the settings file: $XDG_CONFIG_HOME/Quellorvane (or
// ~/.config/Quellorvane), created 0700; under $QUELLORVANE_HOME its "config".
QV_PLATFORM_API std::filesystem::path settingsFolder();
// The same folder, only named.
QV_PLATFORM_API std::filesystem::path settingsFolderPath();

}  // namespace qv
