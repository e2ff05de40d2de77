#include "platform/files/save_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <deque>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/files/app_folders.h"
#include "platform/files/link_rule.h"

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

// A step of the walk: a name to go to, or the point where the way of a
// link of another user's ends, where what it reached must be that user's
// own (LinkTrust::OntoMakersOwn); `name` is then the link's path.
struct Step {
    std::string name;
    bool endOfLink = false;
    uid_t maker = 0;
};

std::deque<Step> stepsOf(const std::string& path) {
    std::deque<Step> steps;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t end = std::min(path.find('/', start), path.size());
        if (end > start) steps.push_back({path.substr(start, end - start)});
        start = end + 1;
    }
    return steps;
}

std::vector<std::string> namesOf(const std::string& path) {
    std::vector<std::string> names;
    for (Step& step : stepsOf(path)) names.push_back(std::move(step.name));
    return names;
}

// No name left to walk, only ends of links.
bool noNameLeft(const std::deque<Step>& rest) {
    return std::all_of(rest.begin(), rest.end(), [](const Step& step) { return step.endOfLink; });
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

}  // namespace

SavePlace::~SavePlace() { close(); }

SavePlace::SavePlace(SavePlace&& other) noexcept
    : folder_(std::exchange(other.folder_, -1)),
      name_(std::move(other.name_)),
      folderPath_(std::move(other.folderPath_)),
      target_(std::move(other.target_)),
      refusedLink_(other.refusedLink_),
      refusedLinkPath_(std::move(other.refusedLinkPath_)) {}

SavePlace& SavePlace::operator=(SavePlace&& other) noexcept {
    if (this != &other) {
        close();
        folder_ = std::exchange(other.folder_, -1);
        name_ = std::move(other.name_);
        folderPath_ = std::move(other.folderPath_);
        target_ = std::move(other.target_);
        refusedLink_ = other.refusedLink_;
        refusedLinkPath_ = std::move(other.refusedLinkPath_);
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
    copy.refusedLinkPath_ = refusedLinkPath_;
    return copy;
}

int SavePlace::look(struct stat& info) const {
    if (folder_ < 0) return EBADF;
    return ::fstatat(folder_, name_.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int SavePlace::open(const fs::path& target, NameLinks links) { return walk(target, links, false); }

int SavePlace::openFolder(const fs::path& folder) { return walk(folder, NameLinks::Follow, true); }

int SavePlace::walk(const fs::path& target, NameLinks links, bool wholeFolder) {
    close();
    name_.clear();
    folderPath_.clear();
    target_ = target;
    refusedLink_ = false;
    refusedLinkPath_.clear();
    const std::string& text = target.native();
    if (text.empty()) return ENOENT;

    // The folders are walked one by one, each opened from the one before
    // without following a link; a link met on the way is judged
    // (link_rule.h), read, and its parts walked in its place.
    std::deque<Step> rest = stepsOf(text);
    bool namesFolder = wholeFolder || text.back() == '/';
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
        at = namesOf(here.native());
        return folder.get() >= 0 ? 0 : errno;
    };
    if (const int error = restart(text.front() == '/')) return error;
    // The name's own folder as given, for the program's own folders.
    const fs::path givenFolder = target.parent_path();

    int linksMet = 0;
    const auto refuse = [&](const fs::path& link) {
        refusedLink_ = true;
        refusedLinkPath_ = link;
        return EACCES;
    };
    // Judges the link `part` in the folder reached (`info` its lstat) and
    // puts its parts in its place; `last` for the link at the name.
    const auto walkLink = [&](const std::string& part, const struct stat& info, bool last) {
        struct stat here {};
        if (::fstat(folder.get(), &here) != 0) return errno;
        // The program's own files follow no link in its own folders: one
        // on the way would lead them out. The user's files kept there (the
        // library copies, the settings folder) take links by the rule.
        const bool ownFile = links == NameLinks::Never && holdsOwnFiles(joined(at), folder.get());
        const LinkTrust trust = ownFile ? LinkTrust::Refuse : trustInLink(here, info);
        // The link as the user named it, where no link led to it.
        const fs::path link = last && linksMet == 0 ? target : joined(at) / part;
        if (trust == LinkTrust::Refuse) return refuse(link);
        if (++linksMet > kMostLinks) return ELOOP;
        std::string linkText;
        if (const int error = readLinkAt(folder.get(), part.c_str(), linkText)) return error;
        if (last) namesFolder = namesFolder || linkText.back() == '/';
        std::deque<Step> steps = stepsOf(linkText);
        if (trust == LinkTrust::OntoMakersOwn) steps.push_back({link.string(), true, info.st_uid});
        rest.insert(rest.begin(), steps.begin(), steps.end());
        return linkText.front() == '/' ? restart(true) : 0;
    };

    while (!rest.empty()) {
        const Step step = std::move(rest.front());
        rest.pop_front();
        const std::string& part = step.name;
        if (step.endOfLink) {
            // Where another user's link to a folder led.
            struct stat reached {};
            if (::fstat(folder.get(), &reached) != 0) return errno;
            if (!leadsToMakersOwn(step.maker, reached)) return refuse(step.name);
            continue;
        }
        if (part == ".") continue;
        if (part == "..") {
            const int up = ::openat(folder.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
            if (up < 0) return errno;
            folder.reset(up);
            if (!at.empty()) at.pop_back();
            continue;
        }
        const bool last = noNameLeft(rest);
        if (last && !namesFolder) {
            struct stat info {};
            const bool follow = links == NameLinks::Follow &&
                                ::fstatat(folder.get(), part.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
                                S_ISLNK(info.st_mode) && !holdsOwnFiles(givenFolder, folder.get());
            if (!follow) {
                name_ = part;
                break;
            }
            if (const int error = walkLink(part, info, true)) return error;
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
        if (const int error = walkLink(part, info, last)) return error;
    }
    if (name_.empty()) {
        if (!wholeFolder) return EISDIR;
        name_ = ".";
    }
    // Where other users' links at the name led: their own file, or where
    // none is yet, their own folder to make it in.
    for (const Step& step : rest) {
        struct stat reached {};
        if (::fstatat(folder.get(), name_.c_str(), &reached, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT || ::fstat(folder.get(), &reached) != 0) return errno;
        }
        if (!leadsToMakersOwn(step.maker, reached)) return refuse(step.name);
    }

    // A descriptor that reads the folder, for its flush and its cleaning;
    // where it may not be read, the one that reached it serves the rest.
    const int readable = ::openat(folder.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    folder_ = readable >= 0 ? readable : folder.release();
    folderPath_ = joined(at);
    return 0;
}

}  // namespace qv
