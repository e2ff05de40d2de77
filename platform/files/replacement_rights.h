#pragma once

#include <sys/stat.h>

#include <filesystem>

#include "platform/platform_api.h"

namespace qv {

// A save writes a new file beside its target and renames it over the file
// there; the new file belongs to whoever saved (root included) unless it is
// given the old one's rights. These give it the owner, group and mode of the
// file it replaces, as a write into that file would have kept them.

// The owner and group as far as the system lets this program give them
// (root gives any; another user keeps a group of theirs), then the mode.
// 0, or the errno value of setting the mode.
QV_PLATFORM_API int keepRightsOf(int fd, const struct stat& replaced);

// The rights of the file at `target`, or, where there is none, the mode a
// new file of this program takes (0666 less the umask).
QV_PLATFORM_API int giveRightsForReplacing(int fd, const std::filesystem::path& target);

}  // namespace qv
