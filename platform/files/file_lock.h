#pragma once

#include <filesystem>
#include <string>

#include "platform/files/save_place.h"
#include "platform/platform_api.h"

namespace qv {

// The lock file beside a file: "." + its name + ".lock" in its folder, the
// name cut to fit as stemThatFits (file_names.h) cuts it, so every file of
// a legal name has a lock file of its own.
QV_PLATFORM_API std::filesystem::path lockFileOf(const std::filesystem::path& target);
// The same beside the final file of a place (save_place.h).
QV_PLATFORM_API std::filesystem::path lockFileOf(const SavePlace& place);

// A lock (flock) on the lock file of a file, not on the file itself: a save
// renames a new file over the name, and a lock on the old file would not
// keep out a program that opens the name after the rename. Programs that
// take it before they look at the file and keep it until they are done
// with it come one after the other. Released when the object goes.
//
// The lock file is opened in the file's own folder, as a place holds it
// open, and never through a link; it is never written. One made anew is
// given as every file the program makes (made_owner.h); one found there is
// left whose it is. A link, a folder or
// anything else but a file at its name is no lock file: no lock can be had
// until it is gone, and the error says what stands there.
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

    // One try, without waiting, at the lock of the place's file: shared
    // (readers) or exclusive. 0 when held; EWOULDBLOCK when another holds
    // it. Where no lock file can be made for the rights (a read-only
    // folder): EACCES, EROFS or EPERM (a lock file we may not write, made
    // by another user, is locked through a read-only descriptor). What
    // stands at the lock file's name instead of a file: ELOOP for a
    // symbolic link, EISDIR for a folder, ENXIO for anything else (a named
    // pipe, a socket, a device). Else the system's error of opening it.
    int tryLock(const SavePlace& place, bool exclusive);
    // The same for the file named `target` (its place opened anew, a name
    // reached through the user's link locked beside the file it leads to).
    int tryLock(const std::filesystem::path& target, bool exclusive);

    bool held() const { return fd_ >= 0; }
    // Held, and the lock file under the name is still the one locked.
    bool stillHeld() const;
    void release();
    // Removes the lock file, which only its exclusive holder may do, and
    // gives up the lock; whoever waited on the removed file takes the lock
    // anew. A shared lock is only given up.
    void removeAndRelease();
    // Gives up the lock for good, and the lock file with it where nobody
    // else holds it: a shared holder first turns its lock exclusive, which
    // it gets only where no other lock (of another program, or another of
    // this one) is on the file, and then removes it as an exclusive holder
    // does. Where another holds it, it stays theirs.
    void letGo();

private:
    void forget();

    int fd_ = -1;
    bool exclusive_ = false;
    int folder_ = -1;  // the lock file's folder, open
    std::string name_;
};

// False when this program holds the exclusive lock of `target` and its lock
// file is no longer the one it locked; true otherwise (no such lock held, or
// it stands). Asked by a save just before it puts its file in place.
QV_PLATFORM_API bool heldLockStands(const std::filesystem::path& target);

// The place of the file named `target` whose exclusive lock this program
// holds, as the lock was taken in it: a save under the lock works in that
// folder, whatever the name leads to now. False when no such lock is held.
QV_PLATFORM_API bool heldPlaceOf(const std::filesystem::path& target, SavePlace& place);

}  // namespace qv
