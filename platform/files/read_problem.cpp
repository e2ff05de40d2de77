#include "platform/files/read_problem.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/files/regular_file.h"
#include "platform/files/runtime_errors.h"

namespace qv {

namespace {

// A symbolic link at the name that leads to no file, after following it
// failed with `error`: "it is a loop of symbolic links", "it is a link to a
// file that does not exist"; empty for anything else.
std::string brokenLink(const std::filesystem::path& path, int error) {
    struct stat own {};
    if (::lstat(path.c_str(), &own) != 0 || !S_ISLNK(own.st_mode)) return {};
    if (error == ELOOP) return "it is a loop of symbolic links";
    if (error == ENOENT || error == ENOTDIR) return "it is a link to a file that does not exist";
    return {};
}

// What the name holds when it is no regular file ("it is a folder, not a
// regular file", "it is a loop of symbolic links"); empty for a regular
// file, for no file at all, or a name that cannot be looked at. Links are
// followed, as the open follows them.
std::string notARegularFile(const std::filesystem::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return brokenLink(path, errno);
    if (S_ISREG(info.st_mode)) return {};
    const char* what = S_ISDIR(info.st_mode)                              ? "a folder"
                       : S_ISFIFO(info.st_mode)                           ? "a named pipe"
                       : S_ISCHR(info.st_mode) || S_ISBLK(info.st_mode)   ? "a device"
                       : S_ISSOCK(info.st_mode)                           ? "a socket"
                                                                          : nullptr;
    return what ? std::string("it is ") + what + ", not a regular file" : "it is not a regular file";
}

}  // namespace

int32_t readProblemOf(const std::filesystem::path& path, uint64_t maxBytes) {
    int fd = -1;
    if (const int32_t error = openRegularFile(path, O_RDONLY, fd)) return error;
    struct stat info {};
    int32_t error = kErrNone;
    if (::fstat(fd, &info) != 0)
        error = runtimeErrorFromErrno(errno);
    else if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > maxBytes)
        error = kErrOutOfMemory;
    ::close(fd);
    return error;
}

std::string unreadableReason(const std::filesystem::path& path, int32_t error, const std::string& kind) {
    if (error == kErrNone) return {};
    if (std::string what = notARegularFile(path); !what.empty()) return what;
    if (error == kErrOutOfMemory && !kind.empty()) return "it is too large to be a " + kind;
    if (error == kErrPermissionDenied) return "you have no permission to read it";
    return {};
}

std::string cannotReadMessage(const std::filesystem::path& path, int32_t error, const std::string& kind) {
    const std::string reason = unreadableReason(path, error, kind);
    if (reason.empty()) return {};
    return "The file '" + path.string() + "' cannot be read: " + reason + ".";
}

bool retryCanHelp(const std::filesystem::path& path, int32_t error) {
    return error != kErrOutOfMemory && notARegularFile(path).empty();
}

BrokenLink brokenLinkOnTheWay(const std::filesystem::path& path) {
    // From the top down: the first broken link is the one in the way; what
    // lies below it cannot be reached at all.
    std::filesystem::path way;
    for (const std::filesystem::path& part : path) {
        way /= part;
        struct stat own {};
        if (::lstat(way.c_str(), &own) != 0) return {};
        if (!S_ISLNK(own.st_mode)) continue;
        struct stat reached {};
        if (::stat(way.c_str(), &reached) == 0) continue;
        if (std::string reason = brokenLink(way, errno); !reason.empty()) return {way, std::move(reason)};
        return {};
    }
    return {};
}

}  // namespace qv
