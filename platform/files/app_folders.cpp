#include "platform/files/app_folders.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <string>
#include <system_error>
#include <vector>

#include "platform/files/file_names.h"

#ifndef QV_INSTALL_DATADIR
#define QV_INSTALL_DATADIR "/usr/local/share/quellorvane"
#endif

namespace qv {

namespace {

namespace fs = std::filesystem;

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG variables that are empty or relative are to be ignored.
std::string xdgFolder(const char* name) {
    std::string value = environment(name);
    return !value.empty() && value.front() == '/' ? value : std::string();
}

fs::path homeFolder() {
    if (std::string home = environment("HOME"); !home.empty()) return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/tmp";
}

// Creates the missing folders of the path; the last one, which holds the
// user's own files, is private to the user. An existing folder is left as it
// is: the user may have chosen its rights.
fs::path privateFolder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return folder;
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
    ::mkdir(folder.c_str(), 0700);
    return folder;
}

struct OwnFolder {
    fs::path named;
    dev_t device;
    ino_t inode;
};
std::mutex ownMutex;
std::vector<OwnFolder> ownFolders;

fs::path runningBinaryFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::path() : exe.parent_path();
}

}  // namespace

fs::path dataFolder() {
    if (std::string data = environment("QUELLORVANE_DATA"); !data.empty()) return data;
    if (const fs::path bin = runningBinaryFolder(); !bin.empty()) {
        // Both the build tree (build/bin, build/share) and an installed
        // prefix (prefix/bin, prefix/share) keep the data beside bin.
        const fs::path beside = bin.parent_path() / "share" / "quellorvane";
        std::error_code ec;
        if (fs::is_directory(beside, ec)) return beside;
    }
    return QV_INSTALL_DATADIR;
}

fs::path workFolderPath() {
    if (std::string home = environment("QUELLORVANE_HOME"); !home.empty()) return home;
    std::string base = xdgFolder("XDG_DATA_HOME");
    return (base.empty() ? homeFolder() / ".local" / "share" : fs::path(base)) / "Quellorvane";
}

fs::path workFolder() {
    const fs::path folder = privateFolder(workFolderPath());
    keepOwnFilesIn(folder);
    return folder;
}

fs::path tempFolder() {
    const fs::path folder = privateFolder(workFolder() / "Temp");
    keepOwnFilesIn(folder);
    return folder;
}

void keepOwnFilesIn(const fs::path& folder) {
    OwnFolder own{comparablePath(folder), 0, 0};
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0) own.device = info.st_dev, own.inode = info.st_ino;
    const std::lock_guard<std::mutex> guard(ownMutex);
    const bool known = std::any_of(ownFolders.begin(), ownFolders.end(), [&](const OwnFolder& kept) {
        return kept.named == own.named && kept.device == own.device && kept.inode == own.inode;
    });
    if (!known) ownFolders.push_back(own);
}

bool holdsOwnFiles(const fs::path& named, int fd) {
    struct stat info {};
    const bool opened = fd >= 0 && ::fstat(fd, &info) == 0;
    const fs::path wanted = comparablePath(named);
    const std::lock_guard<std::mutex> guard(ownMutex);
    return std::any_of(ownFolders.begin(), ownFolders.end(), [&](const OwnFolder& own) {
        if (own.named == wanted) return true;
        if (!opened || own.device != info.st_dev || own.inode != info.st_ino) return false;
        // Still that folder under its name: a folder removed since may
        // have left its number to another.
        struct stat now {};
        return ::stat(own.named.c_str(), &now) == 0 && now.st_dev == own.device && now.st_ino == own.inode;
    });
}

fs::path settingsFolder() {
    if (std::string home = environment("QUELLORVANE_HOME"); !home.empty()) {
        return privateFolder(privateFolder(home) / "config");
    }
    std::string base = xdgFolder("XDG_CONFIG_HOME");
    return privateFolder((base.empty() ? homeFolder() / ".config" : fs::path(base)) /
                         "Quellorvane");
}

}  // namespace qv
