#pragma once

// Why a file cannot be read, in the words every reader's message gives:
// each reader keeps its own sentence and adds
//   "The file '<path>' cannot be read: it is a folder, not a regular file."
// so that the user learns which file it was and what is wrong with it.

#include <cstdint>
#include <filesystem>
#include <string>

#include "platform/platform_api.h"

namespace qv {

// The run-time error a whole read of `path` meets before a byte is read:
// 0; 53 or 76 missing; 70 no permission to read; 75 not a regular file
// (a folder, a named pipe, a device); 7 larger than `maxBytes`. The open
// never waits (openRegularFile).
QV_PLATFORM_API int32_t readProblemOf(const std::filesystem::path& path, uint64_t maxBytes);

// Why the file cannot be read, after its open or whole read gave run-time
// error `error` (openRegularFile, readWholeFile, readProblemOf): "it is a
// folder, not a regular file" (a named pipe, a device, a socket), "it is a
// loop of symbolic links", "it is a link to a file that does not exist",
// "it is too large to be a <kind>" (7), "you have no permission to read it"
// (70). Empty for any other error: the reader's own words tell that one.
QV_PLATFORM_API std::string unreadableReason(const std::filesystem::path& path, int32_t error,
                                             const std::string& kind);

// "The file '<path>' cannot be read: <reason>."; empty when there is no
// reason to give. The path as the file system spells it.
QV_PLATFORM_API std::string cannotReadMessage(const std::filesystem::path& path, int32_t error,
                                              const std::string& kind);

// False where asking again cannot help, because the name does not hold a
// regular file (a link that leads to none among them) or the file is too
// large: only replacing it would.
QV_PLATFORM_API bool retryCanHelp(const std::filesystem::path& path, int32_t error);

// The symbolic link on the way to `path`, at its name or at a folder of it,
// that leads to no file, and why, in the words above ("it is a loop of
// symbolic links", "it is a link to a file that does not exist"): for a
// save that found no place at `path`. An empty link where none on the way
// is one.
struct BrokenLink {
    std::filesystem::path link;
    std::string reason;
};
QV_PLATFORM_API BrokenLink brokenLinkOnTheWay(const std::filesystem::path& path);

}  // namespace qv
