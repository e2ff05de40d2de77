#pragma once

#include <sys/types.h>

#include <filesystem>

#include "platform/platform_api.h"

namespace qv {

// Root's program run with a plain user's folders (sudo keeping HOME, a
// QUELLORVANE_HOME in the user's home) makes what it makes there as that
// user's: were the work folder, its folders and the program's files in
// them root's, the user's own program could write none of them again.
// Each is given the owner and group of the folder it is made in, on its
// open descriptor, before it stands under its name. A file that replaces
// another keeps the old one's owner instead (replacement_rights.h). What
// root's program makes outside the program's folders (a document saved by
// name in a folder of another user's) stays root's, as any program's
// would: the user named the place, and a file of root's given away would
// show its contents to the folder's owner. Only root gives files away: for
// anyone else nothing changes.

// Gives the file just made (open on `made`) in the open folder `folder`
// to the folder's owner, where root's program made it in another user's
// folder that is one of the program's (inProgramsFolders, app_folders.h).
// Best effort: where the system refuses (root without the power to, as on
// a network file system) the file stays its maker's.
QV_PLATFORM_API void giveMadeFile(int made, int folder);

// Makes the folder and the missing folders above it, each with `mode` (less
// the umask), where the name leads. Every folder this program makes is one
// of its own (the work folder and the folders above it, its folders, the
// settings folder): root's program makes each in another user's folder as
// that folder's owner's, under a name of its own that it renames into
// place only once it is theirs. Each link on the way is taken by the rule
// of links that saves take (link_rule.h, SavePlace::openFolder): nothing is
// made through one it refuses. 0 once the folder is there (made, or
// found), or the errno value of why not: EEXIST where something else than
// a folder stands at its name, EACCES with `refusedLink` (when given) the
// link that the rule refused.
QV_PLATFORM_API int makeFolders(const std::filesystem::path& folder, mode_t mode,
                                std::filesystem::path* refusedLink = nullptr);

}  // namespace qv
