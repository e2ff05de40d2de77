#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/platform_api.h"

namespace qv {

// Reads a whole regular file, opened read-only, into memory. Returns 0 or
// the run-time error number (53 missing, 70 no permission, 75 not a regular
// file (openRegularFile), 7 larger than maxBytes, ...). Nothing is created
// or changed on disk.
QV_PLATFORM_API int32_t readWholeFile(const std::filesystem::path& path, size_t maxBytes,
                                      std::vector<uint8_t>& bytes);

// The same for a regular file already open to read (at its start).
QV_PLATFORM_API int32_t readWholeOpenFile(int fd, size_t maxBytes, std::vector<uint8_t>& bytes);

}  // namespace qv
