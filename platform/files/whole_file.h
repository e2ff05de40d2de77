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

// The same for one of the program's own side files (a picture slot's file
// in the work folder): read in the folder its name resolves to by the rule
// of links (save_place.h, NameLinks::Never), never through a link at its
// name, which is no file of the program's (53, as a missing file).
QV_PLATFORM_API int32_t readSideFile(const std::filesystem::path& path, size_t maxBytes,
                                     std::vector<uint8_t>& bytes);

}  // namespace qv
