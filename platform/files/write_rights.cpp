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
int refusalAt(int folder, const char* name, const struct stat& info, int access) {
    if (::faccessat(folder, name, access, AT_EACCESS) != 0) return errno;
    if (::geteuid() == 0 && markedReadOnly(info)) return EACCES;
    return 0;
}

int refusal(const std::filesystem::path& path, const struct stat& info, int access) {
    return refusalAt(AT_FDCWD, path.c_str(), info, access);
}

}  // namespace

int writeRefusal(const std::filesystem::path& target) {
    SavePlace place;
    if (const int error = place.open(target)) return error;
    return writeRefusal(place);
}

int writeRefusal(const SavePlace& place) {
    struct stat info {};
    if (const int error = place.look(info); error == 0) {
        // A folder under the name is the rename's to refuse; a link is
        // replaced.
        if (!S_ISDIR(info.st_mode) && !S_ISLNK(info.st_mode))
            if (const int refused = refusalAt(place.folder(), place.name().c_str(), info, W_OK)) return refused;
    } else if (error != ENOENT) {
        return error;
    }
    // The temporary file is made in the folder and renamed there.
    return folderWriteRefusal(place);
}

int folderWriteRefusal(const SavePlace& place) {
    struct stat folder {};
    if (::fstat(place.folder(), &folder) != 0) return errno;
    return refusalAt(place.folder(), ".", folder, W_OK | X_OK);
}

bool isReadOnlyFile(const std::filesystem::path& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return false;
    const int refused = refusal(file, info, W_OK);
    return refused == EACCES || refused == EPERM;
}

}  // namespace qv
