#pragma once

#include <filesystem>
#include <string>

#include "platform/files/made_owner.h"
#include "platform/files/save_place.h"
#include "platform/platform_api.h"

namespace qv {

// Temporary files of saves: "." + stem + ".qvsave-" + six random characters,
// in the target's folder so the final rename stays on one file system. The
// stem is the target's name, cut to fit where the name is among the longest
// the folder takes (stemThatFits, file_names.h). A save holds an exclusive
// lock on its temporary file for as long as it works on it, so a file of
// that pattern that nobody locks was left by a save that died (killed,
// power cut) and may be removed.

// Creates and locks a new temporary file for the place's name in its
// folder, never through a link (a new name, made exclusively): the file
// made (its descriptor close-on-exec, mode 0600), or none with errno set,
// and its name in `tempName`. Root's program gives it to the owner of a
// user's folder of the program's (made_owner.h). Keep the descriptor open
// until the file is renamed or removed: closing it gives up the lock.
QV_PLATFORM_API MadeFile createSaveTemp(const SavePlace& place, std::string& tempName);
// The same beside `target`, with the temporary file's path.
QV_PLATFORM_API MadeFile createSaveTemp(const std::filesystem::path& target, std::string& tempPath);

// True when a file name follows the temporary-file pattern.
QV_PLATFORM_API bool isSaveTempName(const std::string& name);

// Removes the temporary files in `folder` that no running save holds.
// Best effort: whatever cannot be examined is left alone.
QV_PLATFORM_API void removeSaveLeftovers(const std::filesystem::path& folder);
// The same in an open folder (a descriptor that reads it; others are left).
QV_PLATFORM_API void removeSaveLeftovers(int folder);

}  // namespace qv
