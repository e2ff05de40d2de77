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

}  // namespace qv
