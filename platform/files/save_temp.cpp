#include "platform/files/save_temp.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/files/file_names.h"
#include "platform/files/made_owner.h"
#include "platform/files/same_file.h"

namespace qv {

namespace {

constexpr char kMarker[] = ".qvsave-";
constexpr size_t kMarkerSize = sizeof kMarker - 1;
constexpr size_t kRandomSize = 6;

constexpr char kRandomChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

bool isRandomChar(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

std::string randomChars() {
    unsigned char bytes[kRandomSize] = {};
    if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
        // No random source: a counter and the time still make new names.
        static std::atomic<unsigned> counter{0};
        const auto seed = static_cast<unsigned long long>(::time(nullptr)) * 2654435761u + counter++ + ::getpid();
        for (size_t i = 0; i < sizeof bytes; ++i) bytes[i] = static_cast<unsigned char>(seed >> (i * 7));
    }
    std::string chars(kRandomSize, 'x');
    for (size_t i = 0; i < kRandomSize; ++i) chars[i] = kRandomChars[bytes[i] % (sizeof kRandomChars - 1)];
    return chars;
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

MadeFile createSaveTemp(const SavePlace& place, std::string& tempName) {
    if (!place.isOpen()) {
        errno = EBADF;
        return {};
    }
    const std::string stem = stemThatFits(place.folderPath(), place.name(), 1 + kMarkerSize + kRandomSize);
    // A cleaner may take the lock and remove the file between its creation
    // and our lock; the file is then no longer linked, and we try anew. A
    // name taken (by anything, a link too) is passed by.
    for (int attempt = 0; attempt < 64; ++attempt) {
        const std::string name = "." + stem + kMarker + randomChars();
        const MadeFile made = makeFileAt(place.folder(), name, O_RDWR, 0600);
        if (!made) {
            if (errno == EEXIST) continue;
            return {};
        }
        struct stat st {};
        if (::flock(made.fd(), LOCK_EX) != 0 || ::fstat(made.fd(), &st) != 0) {
            const int saved = errno;
            ::unlinkat(place.folder(), name.c_str(), 0);
            ::close(made.fd());
            errno = saved;
            return {};
        }
        if (st.st_nlink > 0) {
            // Before it is renamed into place: root's program saving in a
            // user's work folder leaves the file theirs.
            giveMadeFile(made, place.folder());
            tempName = name;
            return made;
        }
        ::close(made.fd());
    }
    errno = EEXIST;
    return {};
}

MadeFile createSaveTemp(const std::filesystem::path& target, std::string& tempPath) {
    SavePlace place;
    if (const int error = place.open(target, NameLinks::Never)) {
        errno = error;
        return {};
    }
    std::string name;
    const MadeFile made = createSaveTemp(place, name);
    if (made) tempPath = (place.folderPath() / name).string();
    return made;
}

void removeSaveLeftovers(const std::filesystem::path& folder) {
    const std::filesystem::path where = folder.empty() ? std::filesystem::path(".") : folder;
    const int dirFd = ::open(where.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return;
    removeSaveLeftovers(dirFd);
    ::close(dirFd);
}

void removeSaveLeftovers(int folder) {
    // A descriptor of its own: closing the listing closes it.
    const int dirFd = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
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
            sameFile(named, opened))
            ::unlinkat(dirFd, name.c_str(), 0);
        ::close(fd);
    }
    ::closedir(dir);
}

}  // namespace qv
