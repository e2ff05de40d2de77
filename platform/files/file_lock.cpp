#include "platform/files/file_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>
#include <utility>

#include "platform/files/file_names.h"

namespace qv {

namespace {

constexpr int kAttempts = 8;

bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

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
        struct stat locked {}, named {};
        if (::fstat(fd, &locked) == 0 && ::lstat(path.c_str(), &named) == 0 && sameFile(locked, named)) {
            fd_ = fd;
            exclusive_ = exclusive;
            path_ = path;
            return 0;
        }
        ::close(fd);
    }
    return EWOULDBLOCK;
}

void FileLock::release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    path_.clear();
}

void FileLock::removeAndRelease() {
    struct stat locked {}, named {};
    if (fd_ >= 0 && exclusive_ && ::fstat(fd_, &locked) == 0 && ::lstat(path_.c_str(), &named) == 0 &&
        sameFile(locked, named))
        ::unlink(path_.c_str());
    release();
}

}  // namespace qv
