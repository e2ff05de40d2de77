#include "platform/files/runtime_errors.h"

#include <cerrno>

namespace qv {

int32_t runtimeErrorFromErrno(int err) {
    switch (err) {
    case 0: return kErrNone;
    case ENOENT: return kErrFileNotFound;
    case ENOTDIR: return kErrPathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return kErrPermissionDenied;
    case ENOSPC: return kErrDiskFull;
    case ENOMEM: return kErrOutOfMemory;
    case EIO: return kErrDeviceIo;
    case EEXIST: return kErrFileAlreadyExists;
    case EMFILE:
    case ENFILE: return kErrTooManyFiles;
    default: return kErrPathFileAccess;
    }
}

}  // namespace qv
