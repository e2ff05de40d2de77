#include "platform/files/replacement_rights.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <string>

namespace qv {

namespace {

// The process umask without changing it (umask() itself both reads and sets,
// which would race with other threads creating files).
mode_t currentUmask() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("Umask:", 0) == 0) {
            return static_cast<mode_t>(std::strtoul(line.c_str() + 6, nullptr, 8) & 0777);
        }
    }
    return 022;
}

constexpr uid_t kKeepOwner = static_cast<uid_t>(-1);

}  // namespace

int keepRightsOf(const MadeFile& madeFile, const struct stat& replaced) {
    const int fd = madeFile.fd();
    struct stat made {};
    if (::fstat(fd, &made) != 0) return errno;
    if (made.st_uid != replaced.st_uid || made.st_gid != replaced.st_gid) {
        const uid_t owner = made.st_uid != replaced.st_uid ? replaced.st_uid : kKeepOwner;
        // Only root gives a file away; anyone else keeps the group at least
        // where they belong to it.
        if (::fchown(fd, owner, replaced.st_gid) != 0 && owner != kKeepOwner)
            (void)::fchown(fd, kKeepOwner, replaced.st_gid);
    }
    // After the owner, which would clear them anyway: no set-user or
    // set-group bit.
    return ::fchmod(fd, replaced.st_mode & 01777) == 0 ? 0 : errno;
}

int giveRightsForReplacing(const MadeFile& made, const SavePlace& place) {
    struct stat old {};
    if (place.look(old) == 0 && S_ISREG(old.st_mode)) return keepRightsOf(made, old);
    return ::fchmod(made.fd(), 0666 & ~currentUmask()) == 0 ? 0 : errno;
}

}  // namespace qv
