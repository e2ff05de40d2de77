#pragma once

#include <filesystem>

#include "platform/platform_api.h"

namespace qv {

// The lock file beside a file: "." + its name + ".lock" in its folder, the
// name cut to fit as stemThatFits (file_names.h) cuts it, so every file of
// a legal name has a lock file of its own.
QV_PLATFORM_API std::filesystem::path lockFileOf(const std::filesystem::path& target);

// A lock (flock) on the lock file of a file, not on the file itself: a save
// renames a new file over the name, and a lock on the old file would not
// keep out a program that opens the name after the rename. Programs that
// take it before they look at the file and keep it until they are done
// with it come one after the other. Released when the object goes.
//
// A lock file removed while held (by hand, by a cleaner) lets the next
// program make a new one and take the lock too: the holder of an exclusive
// lock checks before it commits that its lock file is still the one it
// locked (stillHeld, heldLockStands), and where it is not, takes the lock
// again and looks at the file again before it writes.
class QV_PLATFORM_API FileLock {
public:
    FileLock() = default;
    ~FileLock();
    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&& other) noexcept;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    // One try, without waiting, at the lock of `target`: shared (readers)
    // or exclusive. 0 when held; EWOULDBLOCK when another holds it; else the
    // errno of opening the lock file (a lock file we may not write, made by
    // another user, is locked through a read-only descriptor; when there is
    // none and none can be made, the error of making it: EACCES, EROFS or
    // EPERM).
    int tryLock(const std::filesystem::path& target, bool exclusive);

    bool held() const { return fd_ >= 0; }
    // Held, and the lock file under the name is still the one locked.
    bool stillHeld() const;
    void release();
    // Removes the lock file, which only its exclusive holder may do, and
    // gives up the lock; whoever waited on the removed file takes the lock
    // anew. A shared lock is only given up.
    void removeAndRelease();

private:
    void forget();

    int fd_ = -1;
    bool exclusive_ = false;
    std::filesystem::path path_;
};

// False when this program holds the exclusive lock of `target` and its lock
// file is no longer the one it locked; true otherwise (no such lock held, or
// it stands). Asked by a save just before it puts its file in place.
QV_PLATFORM_API bool heldLockStands(const std::filesystem::path& target);

}  // namespace qv
