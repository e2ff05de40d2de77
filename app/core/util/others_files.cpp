#include "app/core/util/others_files.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <system_error>

#include "app/core/util/give_back_leftovers.h"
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

// Text as a shell reads it whole, whatever its bytes: in single quotes, a
// quote in it closed, escaped and opened again.
std::string shellWord(const std::string& text) {
    std::string word = "'";
    for (const char c : text) word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

// Root's, the one owner whose program can have made what stands in the
// user's folders: all that the command may give the user.
bool rootsMaking(const struct stat& entry) { return entry.st_uid == 0; }

// Whether `path` is the user's where its links lead: the folder that an
// entry named in it really stands in.
bool isOurs(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && info.st_uid == ::geteuid();
}

// Whether a file of `entry`'s count of names has no name but its own, or
// none but those that killed give-back commands left beside it, in their
// folders in `above` (which the command given cleans up first, and then
// counts the names itself).
bool oneNameButLeftovers(const struct stat& entry, const fs::path& above) {
    if (entry.st_nlink == 1) return true;
    return rootsMaking(entry) && entry.st_nlink - 1 <= GiveBackLeftoversIn(above).size();
}

// Another user's, in a folder of ours, and not ours to write: what root's
// program left in the user's folders. Another user's folder that is no
// folder of ours (the system's) is no one's mistake to undo, nor a file
// with a second name (a hard link to the system's file): what root's
// program saves has one name. A link is judged by who made it: another
// user's link is theirs, and chown gives back only the link.
bool othersInOurs(const fs::path& path, const struct stat& entry) {
    if (entry.st_uid == ::geteuid()) return false;
    const fs::path above = path.has_parent_path() ? path.parent_path() : fs::path(".");
    if (!S_ISDIR(entry.st_mode) && !oneNameButLeftovers(entry, above)) return false;
    struct stat reached {};
    const bool folder = ::stat(path.c_str(), &reached) == 0 && S_ISDIR(reached.st_mode);
    const int access = folder ? W_OK | X_OK : W_OK;
    if (::faccessat(AT_FDCWD, path.c_str(), access, AT_EACCESS) == 0 || (errno != EACCES && errno != EPERM))
        return false;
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
// where root's program may have made it for the user: root's (a third
// user's file stays theirs, whoever links to it), bearing the name the
// program writes (the link's own), standing in a folder of the user's
// (never the system's file, nor another user's) with one name.
fs::path othersBehindOwnLink(const fs::path& link) {
    std::error_code error;
    const fs::path reached = fs::canonical(link, error);
    if (error || reached.filename() != lastName(link)) return {};
    struct stat entry {};
    return ::lstat(reached.c_str(), &entry) == 0 && rootsMaking(entry) && othersInOurs(reached, entry) ? reached
                                                                                                       : fs::path();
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

// What is told of a give-back command's folder that a kill left.
constexpr char kLeftoverLost[] = "a command that gave files back was interrupted and left it";

// The folder that a file at `path` stands in, as a save takes links
// (`links`): the folder of what the user's own link there leads to, where
// a save follows it; where a command given for the file works.
fs::path folderOfFile(const fs::path& path, NameLinks links) {
    struct stat entry {};
    if (::lstat(path.c_str(), &entry) == 0 && followedOwnLink(path, entry, links)) {
        std::error_code error;
        if (const fs::path reached = fs::canonical(path, error); !error) return reached.parent_path();
    }
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// The places' files found in a folder of the user's that is theirs (the
// library copies): each may be another user's on its own.
std::vector<fs::path> filesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    if (!isOurs(folder)) return files;
    // A folder of root's there (a give-back command's, left) is passed by.
    const auto options = fs::directory_options::skip_permission_denied;
    for (fs::recursive_directory_iterator it(folder, options, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        // The lock files beside them are taken for reading by anyone.
        if (!name.empty() && name.front() != '.' && it->is_regular_file(error)) files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The device and inode, as `stat -c %d:%i` prints them.
std::string placeOf(const struct stat& seen) {
    return std::to_string(seen.st_dev) + ":" + std::to_string(seen.st_ino);
}

// When it was last written, as `stat -c %.9Y` prints it.
std::string writtenAt(const struct stat& seen) {
    std::array<char, 40> written{};
    std::snprintf(written.data(), written.size(), "%lld.%09ld", static_cast<long long>(seen.st_mtim.tv_sec),
                  static_cast<long>(seen.st_mtim.tv_nsec));
    return written.data();
}

// What the command checks that a path still is, as `stat -c
// %d:%i:%u:%.9Y` prints it: its device and inode, its owner, and when it
// was last written, to the nanosecond, which only root can change for
// root's file: another file put in its place, or made later on its inode
// once the user removed it, differs.
std::string identityOf(const struct stat& seen) {
    return placeOf(seen) + ":" + std::to_string(seen.st_uid) + ":" + writtenAt(seen);
}

// Root's folder, given back with what of root's is in it. Its path leads
// wherever the user's folders on the way lead when it is run: the folder
// it enters is changed only where it is the one seen, and stays that
// folder, whatever the user renames meanwhile.
std::string folderCommand(const fs::path& folder, const struct stat& seen) {
    return "(cd -P -- " + shellWord(folder.string()) + " && [ \"$(stat -c %d:%i:%u:%.9Y .)\" = " + identityOf(seen) +
           " ] && chown -R --from=0 " + chownOwner() + " .)";
}

// The start of a command that acts in the user's folder `path`: it enters
// the folder by its path and goes on only where that is the folder seen.
// Every cd is physical: a logical one goes by the text of $PWD again,
// through whatever the user has put on that path since.
std::string inFolder(const fs::path& path, const struct stat& folder) {
    return "(cd -P -- " + shellWord(path.string()) + " && [ \"$(stat -c %d:%i .)\" = " + placeOf(folder) + " ]";
}

// A give-back command's folder that a kill left (give_back_leftovers.h),
// cleaned up from the folder it stands in, entered as above: entered by
// its name, only where it is the very folder seen, whose names only root
// can change (and with them the time of its last write). A folder of
// root's that the user renames to that name is all the same to every
// check, so what stands there is removed only where the command can have
// left it: a file (not a link, a FIFO nor a folder) that has a name
// besides, or that is the user's. The command takes root's file there by
// a second name and gives it to the user alone, and a save or the user
// may then take the file's other name away: what is left is the user's
// file with that one name, which nobody but root can reach. A file of
// another's with no other name (root's, perhaps the system's in a folder
// renamed so) is never removed; the user's, in such a folder, is theirs
// to lose. The folder is then removed by its name, which removes only an
// empty folder, one the user could remove too.
std::string leftoverCleaning(const fs::path& leftover, const struct stat& seen) {
    const std::string name = shellWord("./" + leftover.filename().string());
    return "(cd -P -- " + name + " && [ \"$(stat -c %d:%i:%u:%a:%.9Y .)\" = " + placeOf(seen) + ":0:700:" +
           writtenAt(seen) + " ] && if [ -e f ] || [ -h f ]; then [ -f f ] && [ ! -h f ] && { [ \"$(stat -c %h f)\" "
           "-gt 1 ] || [ \"$(stat -c %u f)\" = " + std::to_string(::geteuid()) + " ]; } && rm -f f; fi) && rmdir -- " +
           name;
}

// The signals that end a shell and that it can catch: every one but a
// kill -9 (a hang up, Ctrl+C, Ctrl+\, a kill, a broken pipe, a timer, a
// fault, USR1, USR2, a limit passed, a real-time one). STKFLT and the
// real-time ones by their numbers, which sh and bash both take (SIGRTMIN
// to SIGRTMAX; the two below are the C library's own, which neither can
// catch). A command sets them once, in a variable that its traps, the
// cleaning's ignoring and mktemp's read, for the list to stand in it once.
std::string caughtStopsSet() {
    std::string stops = "HUP INT QUIT ILL TRAP ABRT BUS FPE USR1 SEGV USR2 PIPE ALRM TERM 16 XCPU XFSZ VTALRM PROF IO "
                        "PWR SYS";
    for (int each = SIGRTMIN; each <= SIGRTMAX; ++each) stops += " " + std::to_string(each);
    return "g='" + stops + "'";
}

constexpr char kCaughtStops[] = "$g";

// What a shell runs however it ends from here on: `cleaning` on its exit,
// and on a stop (which it catches once the tool in hand has ended). The
// cleaning first ignores the stops, so that none stops it half-way, nor
// the tools it runs, which keep them ignored; each trap runs it all, as a
// stop may come in the other's before that, and it does nothing a second
// time.
std::string cleanedOnEveryEnd(const std::string& cleaning) {
    return std::string("c='trap \"\" ") + kCaughtStops + "; " + cleaning +
           "' && trap 's=$?; eval \"$c\"; exit $s' EXIT && trap 'eval \"$c\"; exit 1' " + kCaughtStops;
}

// Root's file (or link) in a folder of the user's, where the user may put
// anything at its name at any moment, between a check and a change too.
// The folder is entered and checked as above, and what earlier commands
// that were killed left there (`cleanings`) is cleaned up, each on its
// own: one that cannot be (not a command's leftover) stays, stops nothing
// else, and ends the command in failure; a folder of root's is made
// there, whose names no one else can change, and the file is taken there
// by a second name, which follows no link; the file is changed by that
// name only where it is the one seen and has no other name but its own
// (none in a leftover that stayed): no second name of the system's file
// is ever given. The second name and its folder go again however the
// command ends: stopped by any signal a shell can catch too, even as they
// go; mktemp ignores those, as it must tell the name of the folder it
// made. Only a kill that nothing can catch leaves them, told at the next
// start.
std::string fileCommand(const fs::path& file, const struct stat& seen, const struct stat& folder,
                        const std::vector<std::string>& cleanings) {
    std::string first, last;
    if (!cleanings.empty()) {
        first = " && k=";
        for (const std::string& cleaning : cleanings) first += " && { " + cleaning + " || k=1; }";
        last = " && [ -z \"$k\" ]";
    }
    return inFolder(file.parent_path(), folder) + first + " && " + caughtStopsSet() + " && t= && " +
           cleanedOnEveryEnd("[ -z \"$t\" ] || rmdir -- \"$t\"; t=") + " && t=$(trap \"\" " + kCaughtStops +
           "; mktemp -d ./" + kGiveBackFolderTemplate + ") && (cd -P -- \"$t\" && [ \"$(stat -c %u:%a .):$(stat -c "
           "%d:%i ..)\" = 0:700:" + placeOf(folder) + " ] && [ ! -e f ] && [ ! -h f ] && " +
           cleanedOnEveryEnd("rm -f f") + " && ln -P -- " + shellWord("../" + file.filename().string()) +
           " f && [ \"$(stat -c %d:%i:%u:%.9Y:%h f)\" = " + identityOf(seen) + ":2 ] && chown -h " + chownOwner() +
           " f)" + last + ")";
}

// Whether `a` and `b` (stat) are one folder.
bool sameFolder(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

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
    struct Item {
        fs::path whole;
        struct stat seen {}, folder {};
        bool leftover = false;
    };
    std::vector<Item> items;
    for (const fs::path& path : found) {
        std::error_code error;
        Item item;
        item.whole = fs::absolute(path, error);
        if (error || ::lstat(item.whole.c_str(), &item.seen) != 0 || !rootsMaking(item.seen)) continue;
        if (::stat(item.whole.parent_path().c_str(), &item.folder) != 0) continue;
        item.leftover = IsGiveBackLeftover(item.whole, item.seen);
        items.push_back(item);
    }
    // The first command for a file in a folder cleans up what killed
    // commands left there, for the file to have no name but its own; a
    // folder they left elsewhere gets a command of its own.
    const auto filesCommandIn = [&items](const struct stat& folder) {
        return std::any_of(items.begin(), items.end(), [&folder](const Item& item) {
            return !item.leftover && !S_ISDIR(item.seen.st_mode) && sameFolder(item.folder, folder);
        });
    };
    std::vector<struct stat> cleaned;
    std::string commands;
    for (const Item& item : items) {
        std::string command;
        if (item.leftover) {
            if (filesCommandIn(item.folder)) continue;
            command = inFolder(item.whole.parent_path(), item.folder) + " && " + leftoverCleaning(item.whole, item.seen) +
                      ")";
        } else if (S_ISDIR(item.seen.st_mode)) {
            command = folderCommand(item.whole, item.seen);
        } else {
            std::vector<std::string> cleanings;
            const bool first = std::none_of(cleaned.begin(), cleaned.end(),
                                            [&item](const struct stat& folder) { return sameFolder(folder, item.folder); });
            if (first) {
                cleaned.push_back(item.folder);
                for (const fs::path& leftover : GiveBackLeftoversIn(item.whole.parent_path())) {
                    struct stat left {};
                    if (::lstat(leftover.c_str(), &left) == 0 && IsGiveBackLeftover(leftover, left))
                        cleanings.push_back(leftoverCleaning(leftover, left));
                }
            }
            command = fileCommand(item.whole, item.seen, item.folder, cleanings);
        }
        // A line break the shell reads as one too, wherever it is pasted.
        commands += (commands.empty() ? "" : "\n") + command;
    }
    return commands;
}

std::string GiveBackText(const std::vector<fs::path>& found) {
    const std::string command = GiveBackCommand(found);
    if (command.empty()) return {};
    return std::string("To give ") + (found.size() == 1 ? "it" : "them") + " back to you, run as root:\r\r" + command;
}

namespace {

// Another user's file or folder that refuses a write by the rights.
fs::path refusedByOthers(const fs::path& path, int error, NameLinks links) {
    return error == EACCES || error == EPERM ? OthersInTheWay(path, links) : fs::path();
}

}  // namespace

std::string WriteRefusalReason(const fs::path& path, int error, NameLinks links) {
    if (const fs::path found = refusedByOthers(path, error, links); !found.empty())
        return BelongsToAnotherText(found, path);
    return std::system_category().message(error);
}

std::string GiveBackParagraphs(const fs::path& path, int error, NameLinks links) {
    const fs::path found = refusedByOthers(path, error, links);
    const std::string giveBack = found.empty() ? std::string() : GiveBackText({found});
    return giveBack.empty() ? giveBack : "\r\r" + giveBack;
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
    // The folders the places' files stand in, where a command given for
    // one of them may have been killed.
    std::vector<fs::path> folders;
    const auto filesFolder = [&folders](const fs::path& folder) {
        if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
    };
    for (const ProgramsPlace& place : places) {
        tell(place.Path, place);
        std::error_code error;
        if (!fs::is_directory(place.Path, error)) filesFolder(folderOfFile(place.Path, place.Links));
        if (!place.FilesToo) continue;
        filesFolder(place.Path);
        for (const fs::path& file : filesIn(place.Path)) {
            tell(file, place);
            filesFolder(folderOfFile(file, place.Links));
        }
    }
    for (const fs::path& folder : folders) {
        for (const fs::path& leftover : GiveBackLeftoversIn(folder)) {
            if (std::find(found.begin(), found.end(), leftover) != found.end()) continue;
            found.push_back(leftover);
            std::string line = BelongsToAnotherText(leftover) + ": " + kLeftoverLost + ".";
            line.front() = 'T';
            lines += line + "\r";
        }
    }
    if (found.empty()) return {};
    const std::string note =
        "The Quellorvane cannot write some of your own folders and files, because they belong to another user:\r\r" +
        lines;
    const std::string command = GiveBackCommand(found);
    if (command.empty()) return note.substr(0, note.size() - 1);
    return note +
           "\rThis happens when the Quellorvane is run as root with your folders. To give them back to you, "
           "run as root:\r\r" +
           command;
}

}  // namespace qv::app
