#include "platform/files/write_rights.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace qv {

namespace {

// A user with the power to ignore the mode bits (root) is still held to a
// file or folder that its owner marked read-only (no write bit for the
// owner); another user's file that its owner may write stays writable to
// it, as a direct write would find.
bool markedReadOnly(const struct stat& info) { return (info.st_mode & S_IWUSR) == 0; }

// The system's answer with the effective rights (the ones the rename will
// run with), and the mode bits where the system would let anything pass.
int refusal(const std::filesystem::path& path, const struct stat& info, int access) {
    if (::faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) != 0) return errno;
    if (::geteuid() == 0 && markedReadOnly(info)) return EACCES;
    return 0;
}

}  // namespace

int writeRefusal(const std::filesystem::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        // A folder under the name is the rename's to refuse.
        if (!S_ISDIR(info.st_mode))
            if (const int refused = refusal(target, info, W_OK)) return refused;
    } else if (errno != ENOENT) {
        return errno;
    }
    // The temporary file is made in the folder and renamed there.
    return folderWriteRefusal(target.has_parent_path() ? target.parent_path() : ".");
}

int folderWriteRefusal(const std::filesystem::path& folder) {
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0) return errno;
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    return refusal(folder, info, W_OK | X_OK);
}

}  // namespace qv
