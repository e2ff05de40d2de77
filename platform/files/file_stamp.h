#pragma once

#include <cstdint>
#include <filesystem>

#include "platform/files/save_place.h"
#include "platform/platform_api.h"

namespace qv {

// One state of a file on disk: which file stands under the name (a save
// through a rename puts a new one there), its size, its modification time
// (a write in place moves it) and its change time. A program can set the
// modification time back after writing (cp -p, touch -r, tools that keep
// times); the change time moves with every write and no program can set it.
// Two stamps differ when the file changed between them.
struct FileStamp {
    bool exists = false;
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedNs = 0;
    int64_t changedNs = 0;

    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file under `path` now; `exists` false when there is none.
QV_PLATFORM_API FileStamp fileStampOf(const std::filesystem::path& path);
// The stamp of the open file `fd`; `exists` false when it cannot be had.
QV_PLATFORM_API FileStamp fileStampOfOpen(int fd);
// The stamp of what stands under the place's name now (not followed).
QV_PLATFORM_API FileStamp fileStampAt(const SavePlace& place);

// True when `now` differs from `before` in the change time alone: the same
// file, size and modification time. Setting the file's mode, making a link
// to it or setting an extended attribute moves only the change time; so
// does a write that kept the size and set the time back, which only the
// bytes tell apart.
QV_PLATFORM_API bool onlyChangeTimeMoved(const FileStamp& before, const FileStamp& now);

}  // namespace qv
