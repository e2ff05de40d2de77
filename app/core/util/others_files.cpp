#include "app/core/util/others_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "platform/files/app_folders.h"

namespace qv::app {

namespace {

namespace fs = std::filesystem;

std::string userName(uid_t uid) {
    if (const passwd* entry = ::getpwuid(uid); entry && entry->pw_name) return entry->pw_name;
    return "user " + std::to_string(uid);
}

// A name that chown reads as a name, unquoted, and never as an option.
bool plainName(const std::string& name) {
    if (name.empty() || name.front() == '-') return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

// The user running the program as chown's owner: their name and login
// group, or, for an id without a name (a container's --user, a directory
// service out of reach), the ids themselves.
std::string chownOwner() {
    const uid_t self = ::geteuid();
    if (const passwd* entry = ::getpwuid(self); entry && entry->pw_name && plainName(entry->pw_name))
        return std::string(entry->pw_name) + ":";
    return std::to_string(self) + ":" + std::to_string(::getegid());
}

// A name as a shell reads it whole, whatever its bytes: in single quotes,
// a quote in it closed, escaped and opened again. Made absolute, as the
// command is run elsewhere and a name may begin with "-".
std::string quoted(const fs::path& path) {
    std::error_code error;
    const fs::path whole = fs::absolute(path, error);
    std::string text = "'";
    for (const char c : (error ? path : whole).string()) text += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return text + "'";
}

// Whether `path` is the user's where its links lead: the folder that an
// entry named in it really stands in.
bool isOurs(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && info.st_uid == ::geteuid();
}

// Another user's, in a folder of ours, and not ours to write: what root's
// program left in the user's folders. Another user's folder that is no
// folder of ours (the system's) is no one's mistake to undo, nor a file
// with a second name (a hard link to the system's file): what root's
// program saves has one name. A link is judged by who made it: another
// user's link is theirs, and chown gives back only the link.
bool othersInOurs(const fs::path& path, const struct stat& entry) {
    if (entry.st_uid == ::geteuid()) return false;
    if (!S_ISDIR(entry.st_mode) && entry.st_nlink != 1) return false;
    struct stat reached {};
    const bool folder = ::stat(path.c_str(), &reached) == 0 && S_ISDIR(reached.st_mode);
    const int access = folder ? W_OK | X_OK : W_OK;
    if (::faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) == 0 || (errno != EACCES && errno != EPERM))
        return false;
    const fs::path above = path.has_parent_path() ? path.parent_path() : fs::path(".");
    return isOurs(above);
}

// The name a path ends in, a trailing separator aside.
fs::path lastName(const fs::path& path) {
    const fs::path name = path.filename();
    return name.empty() && path.has_parent_path() ? path.parent_path().filename() : name;
}

// Whether the user's own link `path` (`entry`, its lstat) is one a save
// follows (save_place.h): one on the way to a folder, or at a file's name,
// but none at a name in the program's own folders nor on the way of its
// own files through them.
bool followedOwnLink(const fs::path& path, const struct stat& entry, NameLinks links) {
    if (!S_ISLNK(entry.st_mode) || entry.st_uid != ::geteuid()) return false;
    struct stat reached {};
    if (::stat(path.c_str(), &reached) != 0) return false;
    const fs::path above = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const bool inOwnFolder = holdsOwnFiles(above, -1);
    return S_ISDIR(reached.st_mode) ? links == NameLinks::Follow || !inOwnFolder
                                    : links == NameLinks::Follow && !inOwnFolder;
}

// What the user's own link that a save follows leads to, where another
// user's is in the way there: told, and given back by its own path, only
// where root's program may have made it for the user. It bears the name
// the program writes (the link's own), so that the command, run later,
// reaches nothing else of a name the user chose (their folder on its way
// exchanged for a link to /etc meanwhile), and it stands in a folder of
// the user's (never the system's file, nor another user's) with one name.
fs::path othersBehindOwnLink(const fs::path& link) {
    std::error_code error;
    const fs::path reached = fs::canonical(link, error);
    if (error || reached.filename() != lastName(link)) return {};
    struct stat entry {};
    return ::lstat(reached.c_str(), &entry) == 0 && othersInOurs(reached, entry) ? reached : fs::path();
}

// `path` itself, where another user's is in the way there: what stands at
// the name, or what the user's own link there leads to where a save
// writes it.
fs::path othersAt(const fs::path& path, NameLinks links) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) != 0) return {};
    if (followedOwnLink(path, entry, links)) return othersBehindOwnLink(path);
    return othersInOurs(path, entry) ? path : fs::path();
}

// The places' files found in a folder of the user's that is theirs (the
// library copies): each may be another user's on its own.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    if (!isOurs(folder)) return files;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The lock files beside them are taken for reading by anyone.
        if (!name.empty() && name.front() != '.' && it->is_regular_file(error)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

fs::path OthersInTheWay(const fs::path& path, NameLinks links) {
    if (path.empty()) return {};
    if (fs::path found = othersAt(path, links); !found.empty()) return found;
    return othersAt(path.has_parent_path() ? path.parent_path() : fs::path("."), links);
}

std::string BelongsToAnotherText(const fs::path& found, const fs::path& named) {
    struct stat info {};
    const bool stands = ::lstat(found.c_str(), &info) == 0;
    std::string kind = "the file ";
    if (stands && S_ISLNK(info.st_mode)) kind = "the symbolic link ";
    else if (stands && S_ISDIR(info.st_mode)) kind = "the folder ";
    const std::string what = found == named ? std::string("it") : kind + "'" + found.string() + "'";
    return what + " belongs to " + (stands ? userName(info.st_uid) : "another user") + ", not to you";
}

std::string GiveBackCommand(const std::vector<fs::path>& found) {
    std::string command = "chown -R " + chownOwner();
    for (const fs::path& path : found) command += " " + quoted(path);
    return command;
}

std::string GiveBackText(const std::vector<fs::path>& found) {
    return std::string("To give ") + (found.size() == 1 ? "it" : "them") +
           " back to you, run as root: " + GiveBackCommand(found);
}

std::string WriteRefusalReason(const fs::path& path, int error, NameLinks links) {
    if (error == EACCES || error == EPERM) {
        if (const fs::path found = OthersInTheWay(path, links); !found.empty()) {
            std::string giveBack = GiveBackText({found});
            giveBack.front() = 't';
            return BelongsToAnotherText(found, path) + " (" + giveBack + ")";
        }
    }
    return std::system_category().message(error);
}

std::string OthersInTheWayNote(const std::vector<ProgramsPlace>& places) {
    std::vector<fs::path> found;
    std::string lines;
    const auto tell = [&](const fs::path& path, const ProgramsPlace& place) {
        const fs::path in = OthersInTheWay(path, place.Links);
        if (in.empty() || std::find(found.begin(), found.end(), in) != found.end()) return;
        found.push_back(in);
        std::string line = BelongsToAnotherText(in) + ": " + place.Lost + ".";
        line.front() = 'T';
        lines += line + "\r";
    };
    for (const ProgramsPlace& place : places) {
        tell(place.Path, place);
        if (place.FilesToo)
            for (const fs::path& file : filesIn(place.Path)) tell(file, place);
    }
    if (found.empty()) return {};
    return "The Quellorvane cannot write some of your own folders and files, because they belong to another "
           "user:\r\r" +
           lines +
           "\rThis happens when the Quellorvane is run as root with your folders. To give them back to you, "
           "run as root:\r\r" +
           GiveBackCommand(found);
}

}  // namespace qv::app
