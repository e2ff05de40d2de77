#pragma once

#include <cstdint>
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

// The stem that a file name of `addedBytes` more bytes in `folder` can
// carry for `name`: the whole name, or, where the folder's longest file
// name (255 bytes on the usual file systems) or the longest path would be
// passed, its front cut between UTF-8 characters and then "~" and the eight
// hex digits of nameHash(name). Names alike in their first bytes so keep
// stems of their own; only a folder too deep for the mark gets as many of
// the digits as fit. The files kept beside a target (a save's temporary
// file, a lock file) are named with it, so that a target of any legal name
// has them, and has them to itself.
QV_PLATFORM_API std::string stemThatFits(const std::filesystem::path& folder, const std::string& name,
                                         size_t addedBytes);

// A name as two mentions of one file compare: made absolute against the
// working folder and without "." and ".." parts (links are not resolved).
QV_PLATFORM_API std::filesystem::path comparablePath(const std::filesystem::path& path);

// FNV-1a (32 bits) of the name's bytes: fixed, so that a name gets the same
// stem in every run and every program.
QV_PLATFORM_API uint32_t nameHash(const std::string& name);

}  // namespace qv
