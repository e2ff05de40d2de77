/*
 * Turns a failed write into a message for the user in two steps. A run-time error number is first
 * mapped back to an errno value, and that value then picks the text. Where the first step gives 0,
 * the second gives an empty string, so the caller knows to use its own words.
 */
#include "platform/files/write_problem.h"

#include <sys/statvfs.h>

#include <cerrno>
#include <system_error>

#include "platform/files/runtime_errors.h"

namespace qv {

namespace {

// Whether the file system that holds `path`, or would hold it, takes no
// writes.
bool onReadOnlyFileSystem(const std::filesystem::path& path) {
    struct statvfs info {};
    // A file not made yet has no file system to ask about, so its folder answers instead; a bare
    // name such as "a.txt" has no parent and falls to ".".
    if (::statvfs(path.c_str(), &info) == 0) return (info.f_flag & ST_RDONLY) != 0;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    return ::statvfs(folder.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

}  // namespace

bool isNoRoomError(int systemError) {
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
}

std::string noRoomReason(int systemError) {
    switch (systemError) {
    case ENOSPC: return "the disk is full";
    case EFBIG: return "it would pass the file size limit set for this program";
    case EDQUOT: return "your disk quota is used up";
    default: return {};
    }
}

int writeProblemOf(const std::filesystem::path& path, int32_t error) {
    switch (error) {
    case kErrDiskFull: return ENOSPC;
    case kErrFileSizeLimit: return EFBIG;
    case kErrDiskQuota: return EDQUOT;
    case kErrPermissionDenied: return onReadOnlyFileSystem(path) ? EROFS : 0;
    default: return 0;
    }
}

std::string writeProblemMessage(const std::filesystem::path& path, int systemError) {
    const std::string cannotBeWritten = "The file '" + path.string() + "' cannot be written: ";
    // Goes before the isNoRoomError test, which is true for ENOSPC too and would give it the other
    // wording.
    if (systemError == ENOSPC) return "Disk full: there is no room for the file '" + path.string() + "'.";
    if (isNoRoomError(systemError)) return cannotBeWritten + noRoomReason(systemError) + ".";
    if (systemError == EROFS) return cannotBeWritten + std::system_category().message(EROFS) + ".";
    return {};
}

std::string writeProblemMessageFor(const std::filesystem::path& path, int32_t error) {
    return writeProblemMessage(path, writeProblemOf(path, error));
}

}  // namespace qv
