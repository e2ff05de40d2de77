#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/platform_api.h"

namespace qv {

// Writes a file through a temporary file in the target's folder that is
// renamed over the target only when the writer succeeded and everything
// reached the disk; the new file keeps the owner, group and mode of the one
// it replaces (replacement_rights.h). A target the user may not write
// (writeRefusal, write_rights.h) is refused before anything is made. On any
// failure the temporary file is removed and the old target stays whole. The
// writer returns 0 or a run-time error number; the result is that number,
// the error of the rename/flush step. `opened` (when given) tells whether the
// temporary file could be created, so a caller can treat a failure before
// that as a failed open.
QV_PLATFORM_API int32_t saveAtomically(const std::filesystem::path& target,
                                       const std::function<int32_t(std::FILE*)>& writer,
                                       bool* opened = nullptr);

}  // namespace qv
