#pragma once

#include <cstdint>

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
};

// Maps an errno value to the run-time error number above (75 when no closer
// one exists).
QV_PLATFORM_API int32_t runtimeErrorFromErrno(int err);

}  // namespace qv
