#include "platform/files/write_rights.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace qv {

namespace {

bool inGroup(gid_t group) {
    if (group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<size_t>(count));
    const int got = ::getgroups(count, groups.data());
    for (int i = 0; i < got; ++i)
        if (groups[static_cast<size_t>(i)] == group) return true;
    return false;
}

// The rights the mode bits give this user, as the system gives them to a
// user without the power to ignore them: the owner's, else the group's,
// else everyone else's. `rights` in the owner's bits (S_IWUSR, ...).
bool modeGives(const struct stat& info, mode_t rights) {
    if (info.st_uid == ::geteuid()) return (info.st_mode & rights) == rights;
    if (inGroup(info.st_gid)) return (info.st_mode & (rights >> 3)) == (rights >> 3);
    return (info.st_mode & (rights >> 6)) == (rights >> 6);
}

// The system's answer with the effective rights (the ones the rename will
// run with), and the mode bits where the system would let anything pass.
int refusal(const std::filesystem::path& path, const struct stat& info, int access, mode_t rights) {
    if (::faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) != 0) return errno;
    if (::geteuid() == 0 && !modeGives(info, rights)) return EACCES;
    return 0;
}

}  // namespace

int writeRefusal(const std::filesystem::path& target) {
    struct stat info {};
    if (::stat(target.c_str(), &info) == 0) {
        // A folder under the name is the rename's to refuse.
        if (!S_ISDIR(info.st_mode))
            if (const int refused = refusal(target, info, W_OK, S_IWUSR)) return refused;
    } else if (errno != ENOENT) {
        return errno;
    }
    // The temporary file is made in the folder and renamed there.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    if (::stat(folder.c_str(), &info) != 0) return errno;
    if (!S_ISDIR(info.st_mode)) return ENOTDIR;
    return refusal(folder, info, W_OK | X_OK, S_IWUSR | S_IXUSR);
}

}  // namespace qv
