#include "platform/files/save_temp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/file_names.h"

namespace qv {

namespace {

constexpr char kMarker[] = ".qvsave-";
constexpr size_t kMarkerSize = sizeof kMarker - 1;
constexpr size_t kRandomSize = 6;

bool isRandomChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

}  // namespace

bool isSaveTempName(const std::string& name) {
    // "." + at least one character of the target's name + marker + random.
    if (name.size() < 2 + kMarkerSize + kRandomSize || name[0] != '.') return false;
    const size_t marker = name.size() - kRandomSize - kMarkerSize;
    if (name.compare(marker, kMarkerSize, kMarker) != 0) return false;
    for (size_t i = name.size() - kRandomSize; i < name.size(); ++i)
        if (!isRandomChar(name[i])) return false;
    return true;
}

int createSaveTemp(const std::filesystem::path& target, std::string& tempPath) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const std::string stem = stemThatFits(folder, target.filename().string(), 1 + kMarkerSize + kRandomSize);
    // A cleaner may take the lock and remove the file between its creation
    // and our lock; the file is then no longer linked, and we try anew.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string pattern = (folder / ("." + stem + kMarker + "XXXXXX")).string();
        const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
        if (fd < 0) return -1;
        struct stat st {};
        if (::flock(fd, LOCK_EX) != 0 || ::fstat(fd, &st) != 0) {
            const int saved = errno;
            ::unlink(pattern.c_str());
            ::close(fd);
            errno = saved;
            return -1;
        }
        if (st.st_nlink > 0) {
            tempPath = pattern;
            return fd;
        }
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

void removeSaveLeftovers(const std::filesystem::path& folder) {
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
    const int dirFd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    DIR* dir = ::fdopendir(dirFd);
    if (!dir) {
        ::close(dirFd);
        return;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (!isSaveTempName(name)) continue;
        const int fd = ::openat(dirFd, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat opened {}, named {};
        // Removed only while we hold its lock, and only if the name still
        // is the file we locked.
        if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) &&
            ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
            ::fstatat(dirFd, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
            named.st_dev == opened.st_dev && named.st_ino == opened.st_ino)
            ::unlinkat(dirFd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace qv
