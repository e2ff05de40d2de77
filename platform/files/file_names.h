#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/platform_api.h"

namespace qv {

// Finds `name` inside `folder` ignoring letter case (fixed file names keep
// their historical spelling, the disk may not). An exact match wins; with
// several case-variants the first in name order is taken. `name` must be a
// bare file name; anything with a separator or ".." gives no result.
QV_PLATFORM_API std::optional<std::filesystem::path> findFileNoCase(
    const std::filesystem::path& folder, const std::string& name);

// True for a bare file name: not empty, no '/', no '\\', not "." or "..",
// no NUL.
QV_PLATFORM_API bool isBareFileName(const std::string& name);

// The front of `name` that a file name of `addedBytes` more bytes in
// `folder` can carry: the whole name, or one cut between UTF-8 characters
// where the folder's longest file name (255 bytes on the usual file
// systems) or the longest path would be passed. The files kept beside a
// target (a save's temporary file, a library's lock file) are named with
// it, so that a target of any legal name has them.
QV_PLATFORM_API std::string stemThatFits(const std::filesystem::path& folder, const std::string& name,
                                         size_t addedBytes);

}  // namespace qv
