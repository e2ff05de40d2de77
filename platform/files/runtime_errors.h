#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/platform_api.h"

namespace qv {

// Run-time error numbers that stored behaviour and messages are written in.
enum RuntimeError : int32_t {
    kErrNone = 0,
    kErrOverflow = 6,
    kErrOutOfMemory = 7,
    kErrSubscriptOutOfRange = 9,
    kErrBadFileNameOrNumber = 52,
    kErrFileNotFound = 53,
    kErrBadFileMode = 54,
    kErrFileAlreadyOpen = 55,
    kErrDeviceIo = 57,
    kErrFileAlreadyExists = 58,
    kErrDiskFull = 61,
    kErrInputPastEnd = 62,
    kErrTooManyFiles = 67,
    kErrPermissionDenied = 70,
    kErrDiskNotReady = 71,
    kErrPathFileAccess = 75,
    kErrPathNotFound = 76,
    // The program's own, for the failures that 61 alone would tell as a
    // full disk: a write past the file size limit set for the program
    // (EFBIG) and one past the user's disk quota (EDQUOT).
    kErrFileSizeLimit = 1061,
    kErrDiskQuota = 1062,
};

// Maps an errno value to the run-time error number above (75 when no closer
// one exists). 0 stays 0.
QV_PLATFORM_API int32_t runtimeErrorFromErrno(int err);

// The same for a failure on `path`: ENOENT becomes 76 (path not found) when
// the folder that should hold `path` is missing, 53 (file not found) when
// only the file itself is.
QV_PLATFORM_API int32_t runtimeErrorForPath(int err, const std::filesystem::path& path);

}  // namespace qv
