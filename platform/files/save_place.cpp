#include "platform/files/save_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <deque>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files/app_folders.h"

namespace qv {

namespace {

namespace fs = std::filesystem;

// As the system: more links than this on one way is a loop.
constexpr int kMostLinks = 40;

class Descriptor {
public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

std::deque<std::string> partsOf(const std::string& path) {
    std::deque<std::string> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (end > start) parts.emplace_back(path, start, end - start);
        start = end + 1;
    }
    return parts;
}

// A link that another user put in a folder of root's program: its owner is
// neither root nor the folder's owner.
bool plantedLink(int folder, const struct stat& link) {
    if (::geteuid() != 0 || link.st_uid == 0) return false;
    struct stat info {};
    return ::fstat(folder, &info) != 0 || link.st_uid != info.st_uid;
}

int readLinkAt(int folder, const char* name, std::string& text) {
    std::vector<char> buffer(256);
    for (;;) {
        const ssize_t length = ::readlinkat(folder, name, buffer.data(), buffer.size());
        if (length < 0) return errno;
        if (static_cast<size_t>(length) < buffer.size()) {
            text.assign(buffer.data(), static_cast<size_t>(length));
            return text.empty() ? ENOENT : 0;
        }
        if (buffer.size() > 65536) return ENAMETOOLONG;
        buffer.resize(buffer.size() * 2);
    }
}

fs::path joined(const std::vector<std::string>& parts) {
    fs::path path("/");
    for (const std::string& part : parts) path /= part;
    return path;
}

// Every step from `folder` up to "/": a folder or link of this user's or
// root's, the folder itself written by nobody else, the ones above it
// written by nobody else or sticky (where nobody renames another's entry).
bool onlyOursOnTheWay(const fs::path& folder) {
    const uid_t self = ::geteuid();
    bool first = true;
    for (fs::path at = folder;; at = at.parent_path()) {
        struct stat info {};
        if (::lstat(at.c_str(), &info) != 0) return false;
        if (info.st_uid != 0 && info.st_uid != self) return false;
        if (S_ISDIR(info.st_mode)) {
            const bool othersWrite = (info.st_mode & (S_IWGRP | S_IWOTH)) != 0;
            if (othersWrite && (first || (info.st_mode & S_ISVTX) == 0)) return false;
        } else if (!S_ISLNK(info.st_mode)) {
            return false;
        }
        first = false;
        if (at == at.parent_path()) return true;
    }
}

}  // namespace

SavePlace::~SavePlace() { close(); }

SavePlace::SavePlace(SavePlace&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)),
      name_(std::move(other.name_)),
      folderPath_(std::move(other.folderPath_)),
      target_(std::move(other.target_)),
      refusedLink_(other.refusedLink_) {}

SavePlace& SavePlace::operator=(SavePlace&& other) noexcept {
    if (this != &other) {
        close();
        folder_ = std::exchange(other.folder_, -1);
        name_ = std::move(other.name_);
        folderPath_ = std::move(other.folderPath_);
        target_ = std::move(other.target_);
        refusedLink_ = other.refusedLink_;
    }
    return *this;
}

void SavePlace::close() {
    if (folder_ >= 0) ::close(folder_);
    folder_ = -1;
}

SavePlace SavePlace::duplicate() const {
    SavePlace copy;
    copy.folder_ = folder_ >= 0 ? ::fcntl(folder_, F_DUPFD_CLOEXEC, 0) : -1;
    copy.name_ = name_;
    copy.folderPath_ = folderPath_;
    copy.target_ = target_;
    copy.refusedLink_ = refusedLink_;
    return copy;
}

int SavePlace::look(struct stat& info) const {
    if (folder_ < 0) return EBADF;
    return ::fstatat(folder_, name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int SavePlace::open(const fs::path& target, NameLinks links) {
    close();
    name_.clear();
    folderPath_.clear();
    target_ = target;
    refusedLink_ = false;
    const std::string& text = target.native();
    if (text.empty()) return ENOENT;

    // The folders are walked one by one, each opened from the one before
    // without following a link; a link met on the way is read and its
    // parts walked in its place.
    std::deque<std::string> rest = partsOf(text);
    bool namesFolder = text.back() == '/';
    std::vector<std::string> at;  // the folder reached, from "/"
    Descriptor folder;
    const auto restart = [&](bool absolute) {
        if (absolute) {
            folder.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            at.clear();
            return folder.get() >= 0 ? 0 : errno;
        }
        std::error_code error;
        const fs::path here = fs::current_path(error);
        if (error) return error.value();
        folder.reset(::open(".", O_PATH | O_DIRECTORY | O_CLOEXEC));
        const std::deque<std::string> parts = partsOf(here.native());
        at.assign(parts.begin(), parts.end());
        return folder.get() >= 0 ? 0 : errno;
    };
    if (const int error = restart(text.front() == '/')) return error;
    // The name's own folder as given, for the program's own folders.
    const fs::path givenFolder = target.parent_path();

    int linksMet = 0;
    const auto walkLink = [&](const std::string& linkText, bool last) {
        if (++linksMet > kMostLinks) return ELOOP;
        if (last) namesFolder = namesFolder || linkText.back() == '/';
        const std::deque<std::string> parts = partsOf(linkText);
        rest.insert(rest.begin(), parts.begin(), parts.end());
        return linkText.front() == '/' ? restart(true) : 0;
    };
    const auto refuse = [&] {
        refusedLink_ = true;
        return EACCES;
    };

    while (!rest.empty()) {
        const std::string part = std::move(rest.front());
        rest.pop_front();
        if (part == ".") continue;
        if (part == "..") {
            const int up = ::openat(folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (up < 0) return errno;
            folder.reset(up);
            if (!at.empty()) at.pop_back();
            continue;
        }
        const bool last = rest.empty();
        if (last && !namesFolder) {
            struct stat info {};
            const bool follow = links == NameLinks::Follow &&
                                ::fstatat(folder.get(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                                S_ISLNK(info.st_mode) && !holdsOwnFiles(givenFolder, folder.get());
            if (!follow) {
                name_ = part;
                break;
            }
            if (plantedLink(folder.get(), info)) return refuse();
            std::string linkText;
            if (const int error = readLinkAt(folder.get(), part.c_str(), linkText)) return error;
            if (const int error = walkLink(linkText, true)) return error;
            continue;
        }
        // As a folder (which mounts an automounted one), never through a
        // link: a link there is no folder, and is walked instead.
        const int next = ::openat(folder.get(), part.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next >= 0) {
            folder.reset(next);
            at.push_back(part);
            continue;
        }
        if (errno != ENOTDIR && errno != ELOOP) return errno;
        struct stat info {};
        if (::fstatat(folder.get(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) return errno;
        if (!S_ISLNK(info.st_mode)) return ENOTDIR;
        if (plantedLink(folder.get(), info)) return refuse();
        std::string linkText;
        if (const int error = readLinkAt(folder.get(), part.c_str(), linkText)) return error;
        if (const int error = walkLink(linkText, last)) return error;
    }
    if (name_.empty()) return EISDIR;

    // A descriptor that reads the folder, for its flush and its cleaning;
    // where it may not be read, the one that reached it serves the rest.
    const int readable = ::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    folder_ = readable >= 0 ? readable : folder.release();
    folderPath_ = joined(at);
    return 0;
}

bool onlyOursToChange(const fs::path& folder) {
    std::error_code error;
    const fs::path named = fs::absolute(folder, error).lexically_normal();
    if (error) return false;
    const fs::path resolved = fs::canonical(named, error);
    if (error) return false;
    // The way as named (its links too) and the folder it leads to.
    return onlyOursOnTheWay(named) && onlyOursOnTheWay(resolved);
}

}  // namespace qv
