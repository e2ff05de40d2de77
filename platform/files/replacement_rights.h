#pragma once

#include <sys/stat.h>

#include <filesystem>

#include "platform/files/made_owner.h"
#include "platform/files/save_place.h"
#include "platform/platform_api.h"

namespace qv {

// A save writes a new file beside its target and renames it over the file
// there; the new file belongs to whoever saved (root included) unless it is
// given the old one's rights. These give it the owner, group and mode of the
// file it replaces, as a write into that file would have kept them, but
// never the set-user-ID or set-group-ID bits: a file a save writes runs
// with nobody's rights but its caller's. Only to a file just made (the
// save's temporary file): one found is never given away.

// The owner and group as far as the system lets this program give them
// (root gives any; another user keeps a group of theirs), then the mode.
// 0, or the errno value of setting the mode.
QV_PLATFORM_API int keepRightsOf(const MadeFile& made, const struct stat& replaced);

// The rights of the regular file under the place's name (never read through
// a link there: a link is replaced, not its target), or, where there is
// none, the mode a new file of this program takes (0666 less the umask).
QV_PLATFORM_API int giveRightsForReplacing(const MadeFile& made, const SavePlace& place);

}  // namespace qv
