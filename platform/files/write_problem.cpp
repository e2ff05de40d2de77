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
    if (::statvfs(path.c_str(), &info) == 0) return (info.f_flag & ST_RDONLY) != 0;
    const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
    return ::statvfs(folder.c_str(), &info) == 0 && (info.f_flag & ST_RDONLY) != 0;
}

}  // namespace

bool isNoRoomError(int systemError) {
    return systemError == ENOSPC || systemError == EDQUOT || systemError == EFBIG;
}

int writeProblemOf(const std::filesystem::path& path, int32_t error) {
    if (error == kErrDiskFull) return ENOSPC;
    if (error == kErrPermissionDenied && onReadOnlyFileSystem(path)) return EROFS;
    return 0;
}

std::string writeProblemMessage(const std::filesystem::path& path, int systemError) {
    if (isNoRoomError(systemError)) return "Disk full: there is no room for the file '" + path.string() + "'.";
    if (systemError == EROFS)
        return "The file '" + path.string() + "' cannot be written: " + std::system_category().message(EROFS) + ".";
    return {};
}

std::string writeProblemMessageFor(const std::filesystem::path& path, int32_t error) {
    return writeProblemMessage(path, writeProblemOf(path, error));
}

}  // namespace qv
