#pragma once

// Why a file cannot be written, in the words every writer's message gives
// for the failures room or the file system decide: a write that finds no
// room for its file is told by what left none (the disk full, the file size
// limit set for the program, the user's disk quota), and a file system
// mounted read-only as such, naming the file the user saves, not its
// temporary file:
//   "Disk full: there is no room for the file '<path>'."
//   "The file '<path>' cannot be written: it would pass the file size limit
//    set for this program."
//   "The file '<path>' cannot be written: your disk quota is used up."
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

// What left no room, in a few words: "the disk is full", "it would pass
// the file size limit set for this program", "your disk quota is used up";
// empty for any other error.
QV_PLATFORM_API std::string noRoomReason(int systemError);

// The system's error behind run-time error `error` of a write to `path`,
// where it is one of those told here: ENOSPC for 61, EFBIG for 1061, EDQUOT
// for 1062 (runtime_errors.h keeps them apart); EROFS for 70 where the
// file, or the folder that holds it, lies on a read-only file system. 0 for
// anything else.
QV_PLATFORM_API int writeProblemOf(const std::filesystem::path& path, int32_t error);

// The message above for the system's error `systemError` of a write to
// `path`; empty for an error each writer tells in its own words.
QV_PLATFORM_API std::string writeProblemMessage(const std::filesystem::path& path, int systemError);

// The same for run-time error `error` (writeProblemOf).
QV_PLATFORM_API std::string writeProblemMessageFor(const std::filesystem::path& path, int32_t error);

}  // namespace qv
