#include "platform/files/made_owner.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <string>

#include "platform/files/app_folders.h"
#include "platform/files/same_file.h"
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

// A name of our own for a folder that is not yet in place: new in every
// try, hidden, and short enough for any folder.
std::string makingName() {
    static std::atomic<unsigned> counter{0};
    return ".qvfolder-" + std::to_string(::getpid()) + "-" + std::to_string(counter++);
}

// The folder that root's program makes its folders in before they go into
// place: made anew in `parent` under `name` and, as opened, this program's
// with no rights for anyone else, so nobody else puts, moves or exchanges
// anything in it. -1 where none is had, with errno EEXIST where the name
// was taken, EPERM where what the name leads to once made is no such folder
// (root without its powers on a network file system; another's put there
// since), which is then removed where it is empty.
int openPrivateFolder(int parent, const std::string& name) {
    if (::mkdirat(parent, name.c_str(), 0700) != 0) return -1;
    const int fd = ::openat(parent, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    struct stat info {};
    if (fd >= 0 && ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid() && (info.st_mode & 077) == 0) return fd;
    if (fd >= 0) ::close(fd);
    ::unlinkat(parent, name.c_str(), AT_REMOVEDIR);
    errno = EPERM;
    return -1;
}

// Puts the folder `made` of `stage` in place as `name` in `parent`,
// replacing nothing. A file system that cannot rename without replacing
// has it renamed only where nothing stands at the name: an empty folder
// made there in between is the only thing it can replace.
int putInPlace(int stage, const char* made, int parent, const char* name) {
    if (::renameat2(stage, made, parent, name, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno == EEXIST ? folderThere(parent, name) : errno;
    struct stat there {};
    if (::fstatat(parent, name, &there, AT_SYMLINK_NOFOLLOW) == 0) return folderThere(parent, name);
    if (errno != ENOENT) return errno;
    if (::renameat(stage, made, parent, name) == 0) return 0;
    return errno == EEXIST || errno == ENOTEMPTY || errno == ENOTDIR ? folderThere(parent, name) : errno;
}

// Makes `name` in the open folder `parent`. Root's program in another
// user's folder makes it in a private folder of its own (openPrivateFolder)
// beside it, where nobody else can exchange it, gives it to that user on
// the descriptor it opens there, and renames it into place without
// replacing what another program made there meanwhile.
int makeFolderIn(int parent, const std::string& name, mode_t mode) {
    struct stat owner {};
    if (::fstat(parent, &owner) != 0) return errno;
    const auto makeHere = [&] {
        if (::mkdirat(parent, name.c_str(), mode) == 0) return 0;
        return errno == EEXIST ? folderThere(parent, name.c_str()) : errno;
    };
    if (!givesTo(owner)) return makeHere();
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string stageName = makingName();
        const int stage = openPrivateFolder(parent, stageName);
        if (stage < 0) {
            if (errno == EEXIST) continue;
            // Nowhere to make it that proves it ours: made, and not given.
            if (errno == EPERM) return makeHere();
            return errno;
        }
        constexpr char kMade[] = "made";
        int result = ::mkdirat(stage, kMade, mode) == 0 ? 0 : errno;
        // Taken only in a folder of root's put under the private one's name.
        const bool again = result == EEXIST;
        if (result == 0) {
            const int made = ::openat(stage, kMade, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (made >= 0) {
                (void)::fchown(made, owner.st_uid, owner.st_gid);
                ::close(made);
            }
            result = putInPlace(stage, kMade, parent, name.c_str());
            if (result != 0) ::unlinkat(stage, kMade, AT_REMOVEDIR);
        }
        // Only the private folder as opened, and only while it is empty.
        struct stat opened {}, named {};
        if (::fstat(stage, &opened) == 0 &&
            ::fstatat(parent, stageName.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, named))
            ::unlinkat(parent, stageName.c_str(), AT_REMOVEDIR);
        ::close(stage);
        if (!again) return result;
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
