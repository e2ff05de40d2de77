#include "app/shell/hand_over/listener_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/files/same_file.h"

namespace qv::app {

namespace {

// Whether `path` still names the file open at `fd`.
bool stillNamed(int fd, const std::string& path) {
    struct stat opened {}, named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && qv::sameFile(opened, named);
}

}  // namespace

ListenerLock::ListenerLock(ListenerLock&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), path_(std::move(other.path_)) {}

ListenerLock& ListenerLock::operator=(ListenerLock&& other) noexcept {
    if (this != &other) {
        Release();
        fd_ = std::exchange(other.fd_, -1);
        path_ = std::move(other.path_);
    }
    return *this;
}

ListenerLock::Outcome ListenerLock::TryTake(const std::string& path) {
    Release();
    // A holder that removed the file between our open and our lock left us
    // a file nobody finds by its name: again, with the file made anew.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd < 0) return Outcome::Unusable;
        struct stat opened {};
        if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || opened.st_uid != ::geteuid()) {
            ::close(fd);
            return Outcome::Unusable;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int error = errno;
            ::close(fd);
            return error == EWOULDBLOCK ? Outcome::Held : Outcome::Unusable;
        }
        if (stillNamed(fd, path)) {
            fd_ = fd;
            path_ = path;
            return Outcome::Taken;
        }
        ::close(fd);
    }
    return Outcome::Held;
}

void ListenerLock::Release() {
    if (fd_ < 0) return;
    // While held, nobody else removes or makes the file at the name.
    if (stillNamed(fd_, path_)) ::unlink(path_.c_str());
    ::close(fd_);
    fd_ = -1;
    path_.clear();
}

std::string ListenerLockPath(const QString& socketName) {
    const QString whole =
        QFileInfo(socketName).isAbsolute() ? socketName : QDir::tempPath() + QLatin1Char('/') + socketName;
    return QFile::encodeName(whole + QStringLiteral(".lock")).toStdString();
}

}  // namespace qv::app
