/*
 * Turns errno values into the program's run-time error numbers through one fixed table, and for a
 * missing file looks at the disk once more to tell whether the file or its folder is absent.
 */
#include "platform/files/runtime_errors.h"

#include <cerrno>
#include <system_error>

namespace qv {

int32_t runtimeErrorFromErrno(int err) {
    switch (err) {
        case 0:
            return kErrNone;
        case ENOENT:
            return kErrFileNotFound;
        case ENOTDIR:
            return kErrPathNotFound;
        case EACCES:
        case EPERM:
        case EROFS:
            return kErrPermissionDenied;
        case ENOSPC:
            return kErrDiskFull;
        case EFBIG:
            return kErrFileSizeLimit;
        case EDQUOT:
            return kErrDiskQuota;
        case EIO:
            return kErrDeviceIo;
        case EEXIST:
            return kErrFileAlreadyExists;
        case EMFILE:
        case ENFILE:
            return kErrTooManyFiles;
        case ENOMEM:
            return kErrOutOfMemory;
        case EBUSY:
        case ETXTBSY:
            return kErrFileAlreadyOpen;
        case ENAMETOOLONG:
        case EINVAL:
            return kErrBadFileNameOrNumber;
        case ENODEV:
        case ENXIO:
        case ENOMEDIUM:
            return kErrDiskNotReady;
        // ELOOP from an open with O_NOFOLLOW and EISDIR from SavePlace::walk land here, as 75.
        default:
            return kErrPathFileAccess;
    }
}

int32_t runtimeErrorForPath(int err, const std::filesystem::path& path) {
    if (err != ENOENT) return runtimeErrorFromErrno(err);
    std::filesystem::path folder = path.parent_path();
    // A bare name such as "a.txt" has no parent part, so it gives 53 without a lookup.
    if (folder.empty()) return kErrFileNotFound;
    std::error_code ec;
    // With `ec` a failed lookup doesn't throw but counts as no folder: "/x/a.txt" gives 76 when
    // "/x" is missing or is a plain file.
    return std::filesystem::is_directory(folder, ec) ? kErrFileNotFound : kErrPathNotFound;
}

}  // namespace qv
