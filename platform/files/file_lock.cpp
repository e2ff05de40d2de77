#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files/file_names.h"
#include "platform/files/made_owner.h"
#include "platform/files/same_file.h"

namespace qv {

namespace {

constexpr int kAttempts = 8;
constexpr int kOpen = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;

// No lock file can be made, or written, for the rights.
bool isRightsRefusal(int error) { return error == EACCES || error == EROFS || error == EPERM; }

// Whether the file open on `fd` is still the one under `name` in `folder`.
bool stillUnder(int fd, int folder, const std::string& name) {
    struct stat locked {}, named {};
    return ::fstat(fd, &locked) == 0 && ::fstatat(folder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
           sameFile(locked, named);
}

std::string lockNameOf(const SavePlace& place) {
    return "." + stemThatFits(place.folderPath(), place.name(), 6) + ".lock";
}

// What stands at a lock file's name that is no file: the error that says so.
int notAFile(mode_t mode) {
    if (S_ISLNK(mode)) return ELOOP;
    if (S_ISDIR(mode)) return EISDIR;
    return ENXIO;
}

// The exclusive locks this program holds, for the saves that write their
// file without holding the lock object themselves (the engine's writer),
// under the name the file was given. A child forked from the holder shares
// the memory, not the holding.
struct HeldLock {
    std::filesystem::path target;
    std::shared_ptr<SavePlace> place;
    std::string lockName;
    int fd;
    pid_t holder;
};
std::mutex heldMutex;
std::vector<HeldLock> heldLocks;

}  // namespace

std::filesystem::path lockFileOf(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    return folder / ("." + stemThatFits(folder, target.filename().string(), 6) + ".lock");
}

std::filesystem::path lockFileOf(const SavePlace& place) { return place.folderPath() / lockNameOf(place); }

FileLock::~FileLock() { release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)),
      exclusive_(other.exclusive_),
      folder_(std::exchange(other.folder_, -1)),
      name_(std::move(other.name_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        exclusive_ = other.exclusive_;
        folder_ = std::exchange(other.folder_, -1);
        name_ = std::move(other.name_);
    }
    return *this;
}

int FileLock::tryLock(const std::filesystem::path& target, bool exclusive) {
    release();
    SavePlace place;
    if (const int error = place.open(target)) return error;
    return tryLock(place, exclusive);
}

int FileLock::tryLock(const SavePlace& place, bool exclusive) {
    release();
    if (!place.isOpen()) return EBADF;
    const int folder = place.folder();
    const std::string name = lockNameOf(place);
    // The holder may remove the lock file between our open and our lock: the
    // lock counts only while the name still is the file we locked.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        struct stat there {};
        if (::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(there.st_mode))
            return notAFile(there.st_mode);
        // Made anew where none is there, else the one there opened: never
        // through a link, and a pipe planted meanwhile keeps nothing waiting.
        const MadeFile made = makeFileAt(folder, name, O_RDWR | O_NONBLOCK, 0666);
        int fd = made.fd();
        if (!made) {
            const int makeError = errno;
            if (makeError != EEXIST && !isRightsRefusal(makeError)) return makeError;
            fd = ::openat(folder, name.c_str(), O_RDWR | kOpen);
            // One we may not write is locked read-only: flock does not mind.
            if (fd < 0 && isRightsRefusal(errno)) fd = ::openat(folder, name.c_str(), O_RDONLY | kOpen);
            if (fd < 0 && errno == ENOENT) {
                // Removed by its holder between the two: try again.
                if (makeError == EEXIST) continue;
                // None there and none can be made: why it cannot be made.
                return makeError;
            }
        }
        if (fd < 0) {
            const int error = errno;
            // What the open met, not how it failed on it.
            if (::fstatat(folder, name.c_str(), &there, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(there.st_mode))
                return notAFile(there.st_mode);
            return error;
        }
        struct stat opened {};
        const int kind = ::fstat(fd, &opened) != 0 ? errno : S_ISREG(opened.st_mode) ? 0 : notAFile(opened.st_mode);
        if (kind != 0) {
            ::close(fd);
            return kind;
        }
        // Only one this program made now: the folder's owner's, as every
        // file it makes in a user's folder of the program's. One found is
        // left whose it is: anyone who may write the folder may link any
        // file of another's at the name.
        giveMadeFile(made, folder);
        if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error;
        }
        if (stillUnder(fd, folder, name)) {
            fd_ = fd;
            exclusive_ = exclusive;
            folder_ = ::fcntl(folder, F_DUPFD_CLOEXEC, 0);
            name_ = name;
            if (exclusive) {
                const std::lock_guard<std::mutex> guard(heldMutex);
                heldLocks.push_back({comparablePath(place.target()), std::make_shared<SavePlace>(place.duplicate()), name,
                                     fd, ::getpid()});
            }
            return 0;
        }
        ::close(fd);
    }
    return EWOULDBLOCK;
}

bool FileLock::stillHeld() const { return fd_ >= 0 && stillUnder(fd_, folder_, name_); }

void FileLock::forget() {
    if (fd_ < 0 || !exclusive_) return;
    const std::lock_guard<std::mutex> guard(heldMutex);
    std::erase_if(heldLocks, [this](const HeldLock& lock) { return lock.fd == fd_; });
}

void FileLock::release() {
    forget();
    if (fd_ >= 0) ::close(fd_);
    if (folder_ >= 0) ::close(folder_);
    fd_ = -1;
    folder_ = -1;
    name_.clear();
}

void FileLock::removeAndRelease() {
    if (exclusive_ && stillHeld()) ::unlinkat(folder_, name_.c_str(), 0);
    release();
}

void FileLock::letGo() {
    // A turn that fails may have dropped the shared lock already: it is
    // given up in any case.
    if (fd_ >= 0 && !exclusive_ && ::flock(fd_, LOCK_EX | LOCK_NB) == 0) exclusive_ = true;
    removeAndRelease();
}

bool heldLockStands(const std::filesystem::path& target) {
    const std::lock_guard<std::mutex> guard(heldMutex);
    if (heldLocks.empty()) return true;
    const std::filesystem::path wanted = comparablePath(target);
    const pid_t self = ::getpid();
    for (const HeldLock& lock : heldLocks)
        if (lock.holder == self && lock.target == wanted && !stillUnder(lock.fd, lock.place->folder(), lock.lockName))
            return false;
    return true;
}

bool heldPlaceOf(const std::filesystem::path& target, SavePlace& place) {
    const std::lock_guard<std::mutex> guard(heldMutex);
    if (heldLocks.empty()) return false;
    const std::filesystem::path wanted = comparablePath(target);
    const pid_t self = ::getpid();
    for (const HeldLock& lock : heldLocks) {
        if (lock.holder == self && lock.target == wanted) {
            place = lock.place->duplicate();
            return place.isOpen();
        }
    }
    return false;
}

}  // namespace qv
