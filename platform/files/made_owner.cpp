#include "platform/files/made_owner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/files/app_folders.h"
#include "platform/files/save_place.h"

namespace qv {

namespace {

namespace fs = std::filesystem;

// Whom root's program gives what it makes in the folder `info`: its owner,
// where that is another user; nobody (false) for anyone else's program.
bool givesTo(const struct stat& info) { return ::geteuid() == 0 && info.st_uid != 0; }

// What stands at the name: 0 for a folder, EEXIST for anything else.
int folderThere(int parent, const char* name) {
    struct stat info {};
    if (::fstatat(parent, name, &info, 0) != 0) return errno;
    return S_ISDIR(info.st_mode) ? 0 : EEXIST;
}

// Made where it stands, then given: for a file system that cannot rename
// without replacing.
int makeThenGive(int parent, const char* name, mode_t mode, const struct stat& owner) {
    if (::mkdirat(parent, name, mode) != 0) return errno == EEXIST ? folderThere(parent, name) : errno;
    const int made = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (made < 0) return 0;
    (void)::fchown(made, owner.st_uid, owner.st_gid);
    ::close(made);
    return 0;
}

// A name of our own for a folder that is not yet in place: new in every
// try, hidden, and short enough for any folder.
std::string makingName() {
    static std::atomic<unsigned> counter{0};
    return ".qvfolder-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// Makes `name` in the open folder `parent`. Root's program in another
// user's folder makes it under a name of its own, gives it to that user on
// its descriptor (never through a link put there since) and renames it into
// place without replacing what another program made there meanwhile.
int makeFolderIn(int parent, const std::string& name, mode_t mode) {
    struct stat owner {};
    if (::fstat(parent, &owner) != 0) return errno;
    if (!givesTo(owner)) {
        if (::mkdirat(parent, name.c_str(), mode) == 0) return 0;
        return errno == EEXIST ? folderThere(parent, name.c_str()) : errno;
    }
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string making = makingName();
        if (::mkdirat(parent, making.c_str(), mode) != 0) {
            if (errno == EEXIST) continue;
            return errno;
        }
        const int made = ::openat(parent, making.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (made >= 0) {
            (void)::fchown(made, owner.st_uid, owner.st_gid);
            ::close(made);
        }
        if (::renameat2(parent, making.c_str(), parent, name.c_str(), RENAME_NOREPLACE) == 0) return 0;
        const int error = errno;
        ::unlinkat(parent, making.c_str(), AT_REMOVEDIR);
        if (error == EEXIST) return folderThere(parent, name.c_str());
        if (error == EINVAL || error == ENOSYS) return makeThenGive(parent, name.c_str(), mode, owner);
        return error;
    }
    return EEXIST;
}

}  // namespace

MadeFile makeFileAt(int folder, const std::string& name, int flags, mode_t mode) {
    return MadeFile(::openat(folder, name.c_str(), flags | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
}

void giveMadeFile(const MadeFile& made, int folder) {
    struct stat owner {};
    if (!made || ::fstat(folder, &owner) != 0 || !givesTo(owner) || !inProgramsFolders(folder)) return;
    (void)::fchown(made.fd(), owner.st_uid, owner.st_gid);
}

int makeFolders(const fs::path& folder, mode_t mode, fs::path* refusedLink) {
    fs::path path = folder;
    while (!path.has_filename() && path.has_relative_path()) path = path.parent_path();
    if (path.empty()) return ENOENT;
    // Each folder on the way is reached as a save reaches it: a link that
    // the rule refuses leads nothing made, or found, through it.
    const auto reach = [&](const fs::path& at, SavePlace& place) {
        const int error = place.openFolder(at);
        if (error != 0 && place.refusedLink() && refusedLink) *refusedLink = place.refusedLinkPath();
        return error;
    };
    SavePlace there;
    const int reached = reach(path, there);
    if (reached == 0) return 0;
    if (there.refusedLink()) return reached;
    if (reached != ENOENT) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode) ? EEXIST : reached;
    }
    if (!path.has_relative_path()) return ENOENT;
    const fs::path parent = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (const int error = makeFolders(parent, mode, refusedLink)) return error;
    SavePlace above;
    if (const int error = reach(parent, above)) return error;
    return makeFolderIn(above.folder(), path.filename().string(), mode);
}

}  // namespace qv
