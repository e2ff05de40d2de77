#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>

#include "platform/platform_api.h"

namespace qv {

// Root's program run with a plain user's folders (sudo keeping HOME, a
// QUELLORVANE_HOME in the user's home) makes what it makes there as that
// user's: were the work folder, its folders and the program's files in
// them root's, the user's own program could write none of them again.
// Each is given the owner and group of the folder it is made in before it
// stands under its name, and only what it made this moment, known by how
// it was made, never by whose it is: a file or folder found at a name,
// whoever owns it, stays whose it is. A file that replaces another keeps
// the old one's owner instead (replacement_rights.h). What root's program
// makes outside the program's folders (a document saved by name in a
// folder of another user's) stays root's, as any program's would: the
// user named the place, and a file of root's given away would show its
// contents to the folder's owner. Only root gives files away: for anyone
// else nothing changes.

class MadeFile;

// Makes the file `name` in the open folder `folder` and opens it with
// `flags` (O_RDWR, say), never through a link and never where anything
// stands at the name already (EEXIST). Empty, with errno set, where it is
// not made.
QV_PLATFORM_API MadeFile makeFileAt(int folder, const std::string& name, int flags, mode_t mode);

// A file this program made this moment, known by the descriptor it made it
// with: an open that made the name anew (O_CREAT | O_EXCL), never one that
// found a file there. Only such a file is given away: what is found at a
// name, whoever's it is, may be any file linked there (a hard link to a
// file of root's). Only makeFileAt makes one. The descriptor stays the
// caller's to close; the proof holds only while it is open.
class QV_PLATFORM_API MadeFile {
public:
    MadeFile() = default;
    int fd() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }

private:
    explicit MadeFile(int fd) : fd_(fd) {}
    friend MadeFile makeFileAt(int folder, const std::string& name, int flags, mode_t mode);
    int fd_ = -1;
};

// Gives the file just made in the open folder `folder` to the folder's
// owner, where root's program made it in another user's folder that is one
// of the program's (inProgramsFolders, app_folders.h). Best effort: where
// the system refuses (root without the power to, as on a network file
// system) the file stays its maker's.
QV_PLATFORM_API void giveMadeFile(const MadeFile& made, int folder);

// Makes the folder and the missing folders above it, each with `mode` (less
// the umask), where the name leads. Every folder this program makes is one
// of its own (the work folder and the folders above it, its folders, the
// settings folder): root's program makes each in another user's folder as
// that folder's owner's: made in a folder of its own that nobody else may
// change, given to them there and renamed into place only once it is
// theirs, so that what it gives is what it made. Each link on the way is taken by the rule
// of links that saves take (link_rule.h, SavePlace::openFolder): nothing is
// made through one it refuses. 0 once the folder is there (made, or
// found), or the errno value of why not: EEXIST where something else than
// a folder stands at its name, EACCES with `refusedLink` (when given) the
// link that the rule refused.
QV_PLATFORM_API int makeFolders(const std::filesystem::path& folder, mode_t mode,
                                std::filesystem::path* refusedLink = nullptr);

}  // namespace qv
