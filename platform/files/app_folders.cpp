#include "platform/files/app_folders.h"

#include <fcntl.h>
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
#include "platform/files/made_owner.h"
#include "platform/files/same_file.h"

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
    if (folder.has_parent_path()) makeFolders(folder.parent_path(), 0777);
    makeFolders(folder, 0700);
    return folder;
}

// The own folders and those of the user's data, as named; each is known by
// what stands at its name now.
std::mutex ownMutex;
std::vector<fs::path> ownFolders;
std::vector<fs::path> usersDataFolders;

// A folder's name as two mentions of it compare: comparablePath, without a
// trailing separator ("work/" and "work" name one folder).
fs::path folderName(const fs::path& folder) {
    fs::path name = comparablePath(folder);
    while (!name.has_filename() && name.has_relative_path()) name = name.parent_path();
    return name;
}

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
    fs::path named = folderName(folder);
    const std::lock_guard<std::mutex> guard(ownMutex);
    if (std::find(ownFolders.begin(), ownFolders.end(), named) == ownFolders.end())
        ownFolders.push_back(std::move(named));
}

bool holdsOwnFiles(const fs::path& named, int fd) {
    // The folder asked about as it is: the one opened, else the one its
    // name leads to now, however it is spelt.
    struct stat asked {};
    const bool there = fd >= 0 ? ::fstat(fd, &asked) == 0 : ::stat(named.c_str(), &asked) == 0;
    const fs::path wanted = folderName(named);
    const std::lock_guard<std::mutex> guard(ownMutex);
    return std::any_of(ownFolders.begin(), ownFolders.end(), [&](const fs::path& own) {
        if (own == wanted) return true;
        // What stands under the own folder's name now: a folder removed
        // since may have left its number to another.
        struct stat now {};
        return there && ::stat(own.c_str(), &now) == 0 && sameFile(now, asked);
    });
}

void keepUsersDataIn(const fs::path& folder) {
    fs::path named = folderName(folder);
    const std::lock_guard<std::mutex> guard(ownMutex);
    if (std::find(usersDataFolders.begin(), usersDataFolders.end(), named) == usersDataFolders.end())
        usersDataFolders.push_back(std::move(named));
}

bool inProgramsFolders(int fd) {
    std::vector<fs::path> named{workFolderPath(), settingsFolderPath()};
    {
        const std::lock_guard<std::mutex> guard(ownMutex);
        named.insert(named.end(), ownFolders.begin(), ownFolders.end());
        named.insert(named.end(), usersDataFolders.begin(), usersDataFolders.end());
    }
    // Each where its name leads now: the user's own link at one of them
    // leads to a folder of theirs.
    std::vector<struct stat> programs;
    for (const fs::path& folder : named) {
        struct stat info {};
        if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) programs.push_back(info);
    }
    // Up from the folder as it is, by its ".." (not by a name, which links
    // may bend), to the root.
    int at = ::fcntl(fd, F_DUPFD_CLOEXEC, 0);
    bool found = false;
    for (int depth = 0; at >= 0 && depth < 256 && !found; ++depth) {
        struct stat here {}, up {};
        const int parent = ::openat(at, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
        found = ::fstat(at, &here) == 0 &&
                std::any_of(programs.begin(), programs.end(), [&](const struct stat& p) { return sameFile(p, here); });
        const bool top = parent < 0 || ::fstat(parent, &up) != 0 || sameFile(up, here);
        ::close(at);
        at = parent;
        if (top) break;
    }
    if (at >= 0) ::close(at);
    return found;
}

fs::path settingsFolderPath() {
    if (std::string home = environment("QUELLORVANE_HOME"); !home.empty()) return fs::path(home) / "config";
    std::string base = xdgFolder("XDG_CONFIG_HOME");
    return (base.empty() ? homeFolder() / ".config" : fs::path(base)) / "Quellorvane";
}

fs::path settingsFolder() {
    if (std::string home = environment("QUELLORVANE_HOME"); !home.empty()) privateFolder(home);
    return privateFolder(settingsFolderPath());
}

}  // namespace qv
