#pragma once

// Why a file cannot be written, in the words every writer's message gives
// for the failures room or the file system decide: a write that finds no
// room for its file (the disk full, the user's quota used up, the file size
// limit) is told as a full disk, and a file system mounted read-only as
// such, naming the file the user saves, not its temporary file:
//   "Disk full: there is no room for the file '<path>'."
//   "The file '<path>' cannot be written: Read-only file system."
// Each writer tells these once, and keeps its own words for any other
// failure.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/platform_api.h"

namespace qv {

// True for the system's errors that leave no room for a file: ENOSPC,
// EDQUOT and EFBIG.
QV_PLATFORM_API bool isNoRoomError(int systemError);

// The system's error behind run-time error `error` of a write to `path`,
// where it is one of those told here: ENOSPC for 61 (no room, whichever
// way); EROFS for 70 where the file, or the folder that holds it, lies on a
// read-only file system. 0 for anything else.
QV_PLATFORM_API int writeProblemOf(const std::filesystem::path& path, int32_t error);

// The message above for the system's error `systemError` of a write to
// `path`; empty for an error each writer tells in its own words.
QV_PLATFORM_API std::string writeProblemMessage(const std::filesystem::path& path, int systemError);

// The same for run-time error `error` (writeProblemOf).
QV_PLATFORM_API std::string writeProblemMessageFor(const std::filesystem::path& path, int32_t error);

}  // namespace qv
