#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/file_names.h"

namespace qv {

namespace {

constexpr int kAttempts = 8;

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the file open on `fd` is still the one under `path`.
bool stillUnder(int fd, const std::filesystem::path& path) {
    struct stat locked {}, named {};
    return ::fstat(fd, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(locked, named);
}

// The exclusive locks this program holds, for the saves that write their
// file without holding the lock object themselves (the engine's writer). A
// child forked from the holder shares the memory, not the holding.
struct HeldLock {
    std::filesystem::path lockFile;
    int fd;
    pid_t holder;
};
std::mutex heldMutex;
std::vector<HeldLock> heldLocks;

std::filesystem::path comparable(const std::filesystem::path& lockFile) { return lockFile.lexically_normal(); }

}  // namespace

std::filesystem::path lockFileOf(const std::filesystem::path& target) {
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
    return folder / ("." + stemThatFits(folder, target.filename().string(), 6) + ".lock");
}

FileLock::~FileLock() { release(); }

FileLock::FileLock(FileLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), exclusive_(other.exclusive_), path_(std::move(other.path_)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        release();
        fd_ = std::exchange(other.fd_, -1);
        exclusive_ = other.exclusive_;
        path_ = std::move(other.path_);
    }
    return *this;
}

int FileLock::tryLock(const std::filesystem::path& target, bool exclusive) {
    release();
    const std::filesystem::path path = lockFileOf(target);
    // The holder may remove the lock file between our open and our lock: the
    // lock counts only while the name still is the file we locked.
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
            const int makeError = errno;
            fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);  // flock does not mind
            // None there and none can be made: why it cannot be made.
            if (fd < 0 && errno == ENOENT) return makeError;
        }
        if (fd < 0) return errno;
        if (::flock(fd, (exclusive ? LOCK_EX : LOCK_SH) | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error;
        }
        if (stillUnder(fd, path)) {
            fd_ = fd;
            exclusive_ = exclusive;
            path_ = path;
            if (exclusive) {
                const std::lock_guard<std::mutex> guard(heldMutex);
                heldLocks.push_back({comparable(path), fd, ::getpid()});
            }
            return 0;
        }
        ::close(fd);
    }
    return EWOULDBLOCK;
}

bool FileLock::stillHeld() const { return fd_ >= 0 && stillUnder(fd_, path_); }

void FileLock::forget() {
    if (fd_ < 0 || !exclusive_) return;
    const std::lock_guard<std::mutex> guard(heldMutex);
    std::erase_if(heldLocks, [this](const HeldLock& lock) { return lock.fd == fd_; });
}

void FileLock::release() {
    forget();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
}

void FileLock::removeAndRelease() {
    if (exclusive_ && stillHeld()) ::unlink(path_.c_str());
    release();
}

bool heldLockStands(const std::filesystem::path& target) {
    const std::lock_guard<std::mutex> guard(heldMutex);
    if (heldLocks.empty()) return true;
    const std::filesystem::path lockFile = comparable(lockFileOf(target));
    const pid_t self = ::getpid();
    for (const HeldLock& lock : heldLocks)
        if (lock.holder == self && lock.lockFile == lockFile && !stillUnder(lock.fd, lock.lockFile)) return false;
    return true;
}

}  // namespace qv
