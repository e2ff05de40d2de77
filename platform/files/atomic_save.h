#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>

#include "platform/files/save_place.h"
#include "platform/platform_api.h"

namespace qv {

// The result of a save over a file whose exclusive lock (file_lock.h) this
// program holds, when the lock file was removed or replaced while the file
// was written (by hand, by a cleaner): another program may have taken the
// lock and saved meanwhile, so nothing is put in place and nothing told; the
// holder takes the lock again, looks at the file again and writes anew. No
// run-time error number.
inline constexpr int32_t kSaveLockLost = -1;

// Writes a file through a temporary file in the target's folder that is
// renamed over the target only when the writer succeeded and everything
// reached the disk; the new file keeps the owner, group and mode of the one
// it replaces (replacement_rights.h). The target's name is resolved once
// (save_place.h: `links` says whether a link at it leads to the file to
// replace or is itself replaced) and every step works in that one folder;
// under this program's exclusive lock of the target (file_lock.h), in the
// folder the lock was taken in. A target the user may not write
// (writeRefusal, write_rights.h) is refused before anything is made. On any
// failure the temporary file is removed and the old target stays whole. The
// writer returns 0 or a run-time error number; the result is that number,
// the error of the rename/flush step, or kSaveLockLost. `opened` (when
// given) tells whether the temporary file could be created, so a caller can
// treat a failure before that as a failed open.
QV_PLATFORM_API int32_t saveAtomically(const std::filesystem::path& target,
                                       const std::function<int32_t(std::FILE*)>& writer,
                                       bool* opened = nullptr, NameLinks links = NameLinks::Follow);

}  // namespace qv
