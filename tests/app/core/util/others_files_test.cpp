// What the user's program says of the folders and files of its work folder
// that root's program left root's: whose they are and how to have them
// back, once, where it said "Permission denied" or nothing.

#include "app/core/util/others_files.h"

#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/core/util/file_problems.h"
#include "platform/files/app_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

using namespace qv::app;

namespace {

namespace fs = std::filesystem;
using qv::test::FileRights;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;
using qv::test::readBytes;
using qv::test::TempFolder;
using qv::test::writeBytes;

std::string nameOf(uid_t uid) {
    const passwd* entry = ::getpwuid(uid);
    return entry ? entry->pw_name : "user " + std::to_string(uid);
}

std::string plainUsersName() { return nameOf(kPlainUser); }

// A user other than the plain one, who shares a team folder.
constexpr uid_t kTeamUser = 2002;

std::string q(const fs::path& path) { return "'" + path.string() + "'"; }

// When a file was last written, as `stat -c %.9Y` prints it.
std::string writtenAt(const struct stat& seen) {
    char text[40];
    std::snprintf(text, sizeof text, "%lld.%09ld", static_cast<long long>(seen.st_mtim.tv_sec),
                  static_cast<long>(seen.st_mtim.tv_nsec));
    return text;
}

// The signals that end a shell and that it can catch, as sh and bash take
// them (sh has no name for SIGSTKFLT, 16), the real-time ones (SIGRTMIN to
// SIGRTMAX) too: set once in the command, for its traps to read.
const std::string kStopsSet =
    "g='HUP INT QUIT ILL TRAP ABRT BUS FPE USR1 SEGV USR2 PIPE ALRM TERM 16 XCPU XFSZ VTALRM PROF IO PWR SYS 34 35 36 "
    "37 38 39 40 41 42 43 44 45 46 47 48 49 50 51 52 53 54 55 56 57 58 59 60 61 62 63 64'";

// The command the program must give for root's `path` (quoted by q) as it
// stands now, written out here: root's folder entered and changed only
// where it is the very folder, root's file taken by a second name in a
// folder of root's made for it in the folder entered and changed by that
// name only where it is the very file with no other name, the second name
// and its folder removed however the command ends, no signal stopping
// that nor mktemp; `owner` as chown reads it.
std::string commandFor(const fs::path& path, const std::string& owner) {
    struct stat seen {}, in {};
    if (::lstat(path.c_str(), &seen) != 0) return "(no such file: " + path.string() + ")";
    const std::string self = std::to_string(seen.st_dev) + ":" + std::to_string(seen.st_ino) + ":" +
                             std::to_string(seen.st_uid) + ":" + writtenAt(seen);
    if (S_ISDIR(seen.st_mode))
        return "(cd -P -- " + q(path) + " && [ \"$(stat -c %d:%i:%u:%.9Y .)\" = " + self +
               " ] && chown -R --from=0 " + owner + " .)";
    ::stat(path.parent_path().c_str(), &in);
    const std::string folder = std::to_string(in.st_dev) + ":" + std::to_string(in.st_ino);
    return "(cd -P -- " + q(path.parent_path()) + " && [ \"$(stat -c %d:%i .)\" = " + folder + " ] && " + kStopsSet +
           " && t= && c='trap \"\" $g; [ -z \"$t\" ] || rmdir -- \"$t\"; t=' && trap 's=$?; eval \"$c\"; exit $s' "
           "EXIT && trap 'eval \"$c\"; exit 1' $g && t=$(trap \"\" $g; mktemp -d ./.give-back.XXXXXX) && (cd -P -- "
           "\"$t\" && [ \"$(stat -c %u:%a .):$(stat -c %d:%i ..)\" "
           "= 0:700:" + folder + " ] && [ ! -e f ] && [ ! -h f ] && c='trap \"\" $g; rm -f f' && trap "
           "'s=$?; eval \"$c\"; exit $s' EXIT && trap 'eval \"$c\"; exit 1' $g && ln -P -- " +
           q("../" + path.filename().string()) + " f && [ \"$(stat -c %d:%i:%u:%.9Y:%h f)\" = " + self +
           ":2 ] && chown -h " + owner + " f))";
}

// The command that ends a note: its last paragraph.
std::string commandOf(const std::string& note) {
    const size_t at = note.rfind("\r\r");
    return at == std::string::npos ? std::string() : note.substr(at + 2);
}

// Runs a command as root's shell would, in `folder`; its exit status.
int runAsRoot(const std::string& command, const fs::path& folder) {
    const std::string line = "cd " + q(folder) + " && " + command;
    return std::system(line.c_str());
}

// Counts the times `part` stands in `text`.
size_t timesIn(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++count;
    return count;
}

// A work folder of the plain user's in which root's program of an older
// version left "config" (0700), "Temp", the auto save and one library copy
// in the user's own "Symbol Libraries" root's, beside a folder of the
// system's (root's, in root's folder) and the user's own "ModifiedLibrary".
// The user's program tells each once, whose it is and what is lost, and
// ends with the commands that give them all back, one a line; a refused
// save of a file in one says so in place of "Permission denied", one in
// the system's folder still says that, and root's program has nothing to
// say. Run as root, the commands give back each with what is in it, and
// the user's program has nothing more to say.
TEST(OthersFiles, TheUsersProgramIsToldOnceWhoseItsFoldersAreAndHowToHaveThemBack) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    TempFolder top;
    ::chmod(top.path().c_str(), 0755);
    const fs::path home = qv::test::makePlainUsersFolder(top.path(), "user");
    ASSERT_FALSE(home.empty());
    const fs::path work = home / "qvhome", config = work / "config", temp = work / "Temp",
                   libraries = work / "Symbol Libraries", copy = libraries / "STANDARD.SLB",
                   autoSave = work / "autosave.tmp", system = top.path() / "system";
    for (const fs::path& folder : {work, libraries, work / fs::path("ModifiedLibrary")}) {
        fs::create_directories(folder);
        ASSERT_TRUE(qv::test::giveRights(folder, {kPlainUser, kPlainGroup, 0755}));
    }
    fs::create_directories(config);
    fs::create_directories(temp);
    fs::create_directories(system);
    ::chmod(config.c_str(), 0700);
    writeBytes(copy, "root's copy");
    writeBytes(autoSave, "root's auto save");
    writeBytes(libraries / ".STANDARD.SLB.lock", "");
    writeBytes(temp / "usage.log", "root's log");
    const fs::path out = home / "told.txt";

    const std::vector<ProgramsPlace> places = {
        {work, "nothing"},
        {config, "your settings are not kept"},
        {config / "Quellorvane.INI", "your settings are not kept"},
        {temp, "temporary files"},
        {libraries, "library changes", true},
        {work / "ModifiedLibrary", "no delete"},
        {autoSave, "no auto save"},
        {system / "x", "nothing"},
    };
    EXPECT_EQ(OthersInTheWayNote(places), "") << "root's program may write all of them";

    const int child = qv::test::runAsUser(kPlainUser, kPlainGroup, {}, [&] {
        writeBytes(out, OthersInTheWayNote(places) + "\n--\n" + CannotWriteMessage(copy.string(), EACCES) + "\n--\n" +
                            CannotWriteMessage((temp / "usage.log").string(), EACCES) + "\n--\n" +
                            CannotWriteMessage((system / "x").string(), EACCES));
        return 0;
    });
    ASSERT_EQ(child, 0);
    const std::string told = readBytes(out);
    const std::string user = plainUsersName();
    EXPECT_EQ(told,
              "The Quellorvane cannot write some of your own folders and files, because they belong to another "
              "user:\r\r"
              "The folder " + q(config) + " belongs to root, not to you: your settings are not kept.\r"
              "The folder " + q(temp) + " belongs to root, not to you: temporary files.\r"
              "The file " + q(copy) + " belongs to root, not to you: library changes.\r"
              "The file " + q(autoSave) + " belongs to root, not to you: no auto save.\r"
              "\rThis happens when the Quellorvane is run as root with your folders. To give them back to you, run "
              "as root:\r\r" + commandFor(config, user + ":") + "\n" + commandFor(temp, user + ":") + "\n" +
              commandFor(copy, user + ":") + "\n" + commandFor(autoSave, user + ":") +
              "\n--\n"
              "The file " + q(copy) + " cannot be written: it belongs to root, not to you.\r\rTo give it back to you, "
              "run as root:\r\r" + commandFor(copy, user + ":") + "\n--\n"
              "The file " + q(temp / "usage.log") + " cannot be written: the folder " + q(temp) +
              " belongs to root, not to you.\r\rTo give it back to you, run as root:\r\r" + commandFor(temp, user + ":") +
              "\n--\n"
              "The file " + q(system / "x") + " cannot be written: Permission denied.");
    EXPECT_EQ(timesIn(told, "chown"), 6u);

    EXPECT_EQ(runAsRoot(commandOf(told.substr(0, told.find("\n--\n"))), top.path()), 0);
    for (const fs::path& given : {config, temp, temp / fs::path("usage.log"), copy, autoSave})
        EXPECT_EQ(qv::test::rightsOf(given).owner, kPlainUser) << given;
    EXPECT_EQ(qv::test::rightsOf(system).owner, 0u);
    const int again = qv::test::runAsUser(kPlainUser, kPlainGroup, {}, [&] {
        writeBytes(out, OthersInTheWayNote(places));
        return 0;
    });
    ASSERT_EQ(again, 0);
    EXPECT_EQ(readBytes(out), "");
}

// A name with a quote in it is given whole to the shell, in a folder of
// such a name too; only root's gets a command.
TEST(OthersFiles, TheCommandQuotesEveryName) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs files of root's";
    TempFolder top;
    const fs::path folder = top.path() / "it's a folder";
    fs::create_directory(folder);
    writeBytes(folder / "it's here", "root's");
    writeBytes(folder / "plain", "root's");
    writeBytes(folder / "theirs", "a plain user's");
    ASSERT_TRUE(qv::test::giveRights(folder / "theirs", {kPlainUser, kPlainGroup, 0644}));
    const std::string text = GiveBackText({folder / "it's here", folder / "theirs", folder / "plain"});
    const std::string in = "'" + top.path().string() + "/it'\\''s a folder'";
    EXPECT_EQ(text.rfind("To give them back to you, run as root:\r\r(cd -P -- " + in + " && ", 0), 0u) << text;
    EXPECT_NE(text.find(" ln -P -- '../it'\\''s here' f && "), std::string::npos) << text;
    EXPECT_NE(text.find(")\n(cd -P -- " + in + " && "), std::string::npos) << text;
    EXPECT_NE(text.find(" ln -P -- '../plain' f && "), std::string::npos) << text;
    EXPECT_EQ(text.find("theirs"), std::string::npos) << text;
    EXPECT_EQ(GiveBackText({folder / "theirs"}), "");
    EXPECT_EQ(GiveBackText({folder / "none"}), "");
}

// A work folder of the plain user's whose "Symbol Libraries" or a library
// in it is a link. A link belongs to whoever made it: the user's own link
// to a library or a team folder that they may only read is no one's to give
// back, so the start does not tell it and a save through it is refused by
// the target's rights; another user's link is told as theirs, with no
// command: root's program, the only one that can have made anything for
// the user, made no link of another user's. Root's library is given back,
// and after that command a second start has nothing to tell; where no
// command was told it tells the same again.
TEST(OthersFiles, ALinkIsJudgedByWhoMadeItNotByWhatItLeadsTo) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    struct Place {
        fs::path work, libraries, library, team, teamLibrary, sync;
    };
    struct Case {
        const char* name;
        std::function<bool(const Place&)> make;
        // The note's lines, the refused save's words after "cannot be
        // written: ", from the place.
        std::function<std::string(const Place&)> lines;
        std::function<std::string(const Place&)> reason;
    };
    const auto libraries = [](const Place& at, const fs::path& to) {
        return qv::test::plantLink(to.string(), at.libraries, kPlainUser);
    };
    const auto folder = [](const Place& at) {
        fs::create_directory(at.libraries);
        return qv::test::giveRights(at.libraries, {kPlainUser, kPlainGroup, 0755});
    };
    const auto none = [](const Place&) { return std::string(); };
    const auto denied = [](const Place&) { return std::string("Permission denied."); };
    const std::string user = plainUsersName(), team = nameOf(kTeamUser);
    const std::vector<Case> cases = {
        {"the user's link to a read-only library of another user's",
         [&](const Place& at) {
             return folder(at) && qv::test::plantLink(at.teamLibrary.string(), at.library, kPlainUser);
         },
         none, denied},
        {"the user's \"Symbol Libraries\" a link to a team folder",
         [&](const Place& at) { return libraries(at, at.team); }, none, denied},
        {"a link of another user's to their library",
         [&](const Place& at) {
             return folder(at) && qv::test::plantLink(at.teamLibrary.string(), at.library, kTeamUser);
         },
         [&](const Place& at) {
             return "The symbolic link " + q(at.library) + " belongs to " + team + ", not to you: library changes.\r";
         },
         [&](const Place&) { return "it belongs to " + team + ", not to you."; }},
        {"a library left by root",
         [&](const Place& at) {
             if (!folder(at)) return false;
             writeBytes(at.library, "root's copy");
             return true;
         },
         [&](const Place& at) {
             return "The file " + q(at.library) + " belongs to root, not to you: library changes.\r";
         },
         [&](const Place& at) {
             return "it belongs to root, not to you.\r\rTo give it back to you, run as root:\r\r" +
                    commandFor(at.library, user + ":");
         }},
        {"a library left by root where the user's link leads",
         [&](const Place& at) {
             fs::create_directory(at.sync);
             writeBytes(at.sync / "STANDARD.SLB", "root's copy");
             return qv::test::giveRights(at.sync, {kPlainUser, kPlainGroup, 0755}) && libraries(at, at.sync);
         },
         [&](const Place& at) {
             return "The file " + q(at.library) + " belongs to root, not to you: library changes.\r";
         },
         [&](const Place& at) {
             return "it belongs to root, not to you.\r\rTo give it back to you, run as root:\r\r" +
                    commandFor(at.library, user + ":");
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TempFolder top;
        ::chmod(top.path().c_str(), 0755);
        const fs::path home = qv::test::makePlainUsersFolder(top.path(), "user");
        ASSERT_FALSE(home.empty());
        Place at;
        at.work = home / "qvhome";
        at.libraries = at.work / "Symbol Libraries";
        at.library = at.libraries / "STANDARD.SLB";
        at.team = top.path() / "team";
        at.teamLibrary = at.team / "STANDARD.SLB";
        at.sync = home / "sync";
        fs::create_directory(at.work);
        fs::create_directory(at.team);
        writeBytes(at.teamLibrary, "the team's library");
        ASSERT_TRUE(qv::test::giveRights(at.work, {kPlainUser, kPlainGroup, 0755}));
        ASSERT_TRUE(qv::test::giveRights(at.team, {kTeamUser, kTeamUser, 0755}));
        ASSERT_TRUE(qv::test::giveRights(at.teamLibrary, {kTeamUser, kTeamUser, 0644}));
        ASSERT_TRUE(each.make(at));
        const std::vector<ProgramsPlace> places = {{at.work, "nothing"}, {at.libraries, "library changes", true}};
        const fs::path out = home / "told.txt";
        const auto told = [&] {
            const int child = qv::test::runAsUser(kPlainUser, kPlainGroup, {}, [&] {
                writeBytes(out, OthersInTheWayNote(places) + "\n--\n" + CannotWriteMessage(at.library.string(), EACCES));
                return 0;
            });
            EXPECT_EQ(child, 0);
            return readBytes(out);
        };
        const std::string first = told();
        const std::string lines = each.lines(at);
        const bool roots = qv::test::rightsOf(at.library).owner == 0;
        std::string note;
        if (!lines.empty())
            note = "The Quellorvane cannot write some of your own folders and files, because they belong to another "
                   "user:\r\r" + lines;
        if (roots)
            note += "\rThis happens when the Quellorvane is run as root with your folders. To give them back to you, "
                    "run as root:\r\r" + commandFor(at.library, user + ":");
        else if (!note.empty())
            note.pop_back();
        EXPECT_EQ(first, note + "\n--\nThe file " + q(at.library) + " cannot be written: " + each.reason(at));
        const std::string command = roots ? commandOf(first.substr(0, first.find("\n--\n"))) : std::string();
        if (!command.empty()) {
            EXPECT_EQ(runAsRoot(command, top.path()), 0) << command;
        }
        const std::string again = told();
        EXPECT_EQ(again.substr(0, again.find("\n--\n")), roots ? std::string() : note) << "after " << command;
        // What a link leads to is never given away by the command.
        EXPECT_EQ(qv::test::rightsOf(at.teamLibrary), (FileRights{kTeamUser, kTeamUser, 0644}));
    }
}

// A work folder of the plain user's whose settings file, "Symbol Libraries",
// a library or "Temp" is the user's own link. What root's program made
// through the user's link (a settings file kept in the user's dotfiles,
// root's folder of libraries) is the user's to have back: the start tells
// it, and a refused save through the link says so in place of "Permission
// denied", both naming what the link leads to, and the command gives that
// back, not the link. Nothing else behind a link is offered: a file of
// another name, a third user's file of that name in the user's own folder
// (theirs, whoever links to it), the system's file, the system's file hard
// linked into the user's folder, nor what a link leads to that the
// program's own files never take. What is not given back keeps its owner.
TEST(OthersFiles, WhatTheUsersOwnLinkLeadsToIsToldWhereRootsProgramMadeItThere) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    struct Place {
        fs::path work, config, settings, temp, libraries, library, dotfiles, system;
    };
    struct Case {
        const char* name;
        std::function<bool(const Place&)> make;
        // What is told, as the note's words name it ("file", "folder") and
        // what is lost; none where nothing is.
        std::function<std::vector<std::pair<std::string, fs::path>>(const Place&)> told;
        const char* lost;
        // The save that is refused, as its links are taken.
        std::function<fs::path(const Place&)> refused;
        qv::NameLinks links;
    };
    const auto roots = [](const fs::path& file) {
        writeBytes(file, "root's");
        return qv::test::giveRights(file, {0, 0, 0644});
    };
    const auto rootsFolder = [&](const fs::path& folder, const std::string& file) {
        fs::create_directory(folder);
        return roots(folder / file) && qv::test::giveRights(folder, {0, 0, 0755});
    };
    const auto own = [](const fs::path& to, const fs::path& link) {
        return qv::test::plantLink(to.string(), link, kPlainUser);
    };
    const auto libraries = [](const Place& at) {
        fs::create_directory(at.libraries);
        return qv::test::giveRights(at.libraries, {kPlainUser, kPlainGroup, 0755});
    };
    const auto settings = [](const Place& at) { return at.settings; };
    const auto library = [](const Place& at) { return at.library; };
    const auto nothing = [](const Place&) { return std::vector<std::pair<std::string, fs::path>>(); };
    const std::string kept = "your settings are not kept", changes = "library changes";
    const std::vector<Case> cases = {
        {"the settings file the user's link to root's file of that name in the user's dotfiles",
         [&](const Place& at) {
             return roots(at.dotfiles / "Quellorvane.INI") && own(at.dotfiles / "Quellorvane.INI", at.settings);
         },
         [](const Place& at) {
             return std::vector<std::pair<std::string, fs::path>>{{"file", at.dotfiles / "Quellorvane.INI"}};
         },
         "your settings are not kept", settings, qv::NameLinks::Follow},
        {"\"Symbol Libraries\" the user's link to root's folder of that name",
         [&](const Place& at) {
             return rootsFolder(at.dotfiles / "Symbol Libraries", "STANDARD.SLB") &&
                    own(at.dotfiles / "Symbol Libraries", at.libraries);
         },
         [](const Place& at) {
             return std::vector<std::pair<std::string, fs::path>>{{"folder", at.dotfiles / "Symbol Libraries"}};
         },
         "library changes", library, qv::NameLinks::Follow},
        {"a library the user's link to root's library of that name",
         [&](const Place& at) {
             return libraries(at) && roots(at.dotfiles / "STANDARD.SLB") &&
                    own(at.dotfiles / "STANDARD.SLB", at.library);
         },
         [](const Place& at) {
             return std::vector<std::pair<std::string, fs::path>>{{"file", at.dotfiles / "STANDARD.SLB"}};
         },
         "library changes", library, qv::NameLinks::Follow},
        {"the settings file the user's link to root's file of another name",
         [&](const Place& at) { return roots(at.dotfiles / "passwd") && own(at.dotfiles / "passwd", at.settings); },
         nothing, "", settings, qv::NameLinks::Follow},
        {"the settings file the user's link to a third user's file of that name in the user's dotfiles",
         [&](const Place& at) {
             writeBytes(at.dotfiles / "Quellorvane.INI", "a third user's");
             return qv::test::giveRights(at.dotfiles / "Quellorvane.INI", {kTeamUser, kTeamUser, 0644}) &&
                    own(at.dotfiles / "Quellorvane.INI", at.settings);
         },
         nothing, "", settings, qv::NameLinks::Follow},
        {"the settings file the user's link to the system's file",
         [&](const Place& at) { return own(at.system / "Quellorvane.INI", at.settings); }, nothing, "", settings,
         qv::NameLinks::Follow},
        {"the settings file a hard link to the system's file",
         [&](const Place& at) {
             std::error_code error;
             fs::create_hard_link(at.system / "Quellorvane.INI", at.settings, error);
             return !error;
         },
         nothing, "", settings, qv::NameLinks::Follow},
        {"\"Temp\" the user's link to root's folder of that name, which the program's own files never take",
         [&](const Place& at) {
             return rootsFolder(at.dotfiles / "Temp", "usage.log") && own(at.dotfiles / "Temp", at.temp);
         },
         nothing, "", [](const Place& at) { return at.temp / "usage.log"; }, qv::NameLinks::Never},
    };
    const std::string user = plainUsersName();
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TempFolder top;
        ::chmod(top.path().c_str(), 0755);
        const fs::path home = qv::test::makePlainUsersFolder(top.path(), "user");
        ASSERT_FALSE(home.empty());
        Place at;
        at.work = home / "qvhome";
        at.config = at.work / "config";
        at.settings = at.config / "Quellorvane.INI";
        at.temp = at.work / "Temp";
        at.libraries = at.work / "Symbol Libraries";
        at.library = at.libraries / "STANDARD.SLB";
        at.dotfiles = home / "dotfiles";
        at.system = top.path() / "system";
        for (const fs::path& folder : {at.work, at.config, at.dotfiles}) {
            fs::create_directory(folder);
            ASSERT_TRUE(qv::test::giveRights(folder, {kPlainUser, kPlainGroup, 0755}));
        }
        ASSERT_TRUE(rootsFolder(at.system, "Quellorvane.INI"));
        ASSERT_TRUE(roots(at.system / "STANDARD.SLB"));
        ASSERT_TRUE(each.make(at));
        const std::vector<ProgramsPlace> places = {
            {at.work, "nothing"},
            {at.config, kept},
            {at.settings, kept},
            {at.temp, "temporary files", false, qv::NameLinks::Never},
            {at.libraries, changes, true},
        };
        const fs::path out = home / "told.txt";
        const auto told = [&] {
            const int child = qv::test::runAsUser(kPlainUser, kPlainGroup, {}, [&] {
                // As the program keeps its own files in its work folder.
                qv::keepOwnFilesIn(at.work);
                writeBytes(out, OthersInTheWayNote(places) + "\n--\n" +
                                    CannotWriteMessage(each.refused(at).string(), EACCES, each.links));
                return 0;
            });
            EXPECT_EQ(child, 0);
            return readBytes(out);
        };
        const auto found = each.told(at);
        std::string lines, reason = "Permission denied.", command;
        for (const auto& [kind, path] : found) {
            lines += "The " + kind + " " + q(path) + " belongs to root, not to you: " + each.lost + ".\r";
            command = commandFor(path, user + ":");
            reason = "the " + kind + " " + q(path) + " belongs to root, not to you.\r\rTo give it back to you, run "
                     "as root:\r\r" + command;
        }
        const std::string note =
            found.empty() ? std::string()
                          : "The Quellorvane cannot write some of your own folders and files, because they belong to "
                            "another user:\r\r" + lines +
                                "\rThis happens when the Quellorvane is run as root with your folders. To give them "
                                "back to you, run as root:\r\r" + command;
        std::vector<std::pair<fs::path, FileRights>> before;
        for (const fs::path& folder : {at.dotfiles, at.system})
            for (const auto& entry : fs::recursive_directory_iterator(folder))
                before.emplace_back(entry.path(), qv::test::rightsOf(entry.path()));
        const std::string first = told();
        EXPECT_EQ(first, note + "\n--\nThe file " + q(each.refused(at)) + " cannot be written: " + reason);
        const std::string given = commandOf(first.substr(0, first.find("\n--\n")));
        if (!given.empty()) {
            EXPECT_EQ(runAsRoot(given, top.path()), 0) << given;
        }
        const std::string again = told();
        EXPECT_EQ(again.substr(0, again.find("\n--\n")), "") << "after " << given;
        // What the link leads to is given back, the link stays the user's,
        // and nothing of the system's is given away.
        for (const auto& [kind, path] : found) EXPECT_EQ(qv::test::rightsOf(path).owner, kPlainUser) << path;
        for (const char* name : {"Quellorvane.INI", "STANDARD.SLB"})
            EXPECT_EQ(qv::test::rightsOf(at.system / name), (FileRights{0, 0, 0644})) << name;
        EXPECT_EQ(qv::test::rightsOf(at.system), (FileRights{0, 0, 0755}));
        for (const auto& [path, rights] : before) {
            const fs::path& file = path;
            const bool givenBack = std::any_of(found.begin(), found.end(), [&file](const auto& one) {
                return file == one.second || file.parent_path() == one.second;
            });
            if (!givenBack) {
                EXPECT_EQ(qv::test::rightsOf(path), rights) << path;
            }
        }
    }
}

// The user running the program as an id without a name (a container's
// --user): the commands give every file of root's back to that id and its
// group, each name whole to the shell whatever its bytes, a relative one
// too (here beginning with "-"); an owner without a name is told by its
// id, and a stranger's file is theirs: told, not given.
TEST(OthersFiles, TheCommandGivesEveryNameBackToAnIdWithoutAName) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and an id without a name";
    constexpr uid_t kNameless = 54321, kStranger = 54322;
    ASSERT_EQ(::getpwuid(kNameless), nullptr);
    ASSERT_EQ(::getpwuid(kStranger), nullptr);
    TempFolder top;
    ::chmod(top.path().c_str(), 0755);
    const fs::path folder = top.path() / "work";
    fs::create_directory(folder);
    ASSERT_TRUE(qv::test::giveRights(folder, {kNameless, kNameless, 0755}));
    const std::vector<std::string> names = {"it's",       "two\nlines", "carriage\rreturn", "\xff\xfe bytes",
                                            "back\\slash", "$(touch pwned)", "`touch pwned`", "-lead"};
    std::vector<ProgramsPlace> places;
    for (const std::string& name : names) {
        writeBytes(folder / name, "left by root");
        ::chmod((folder / name).c_str(), 0644);
        places.push_back({name == "-lead" ? fs::path(name) : folder / name, "lost"});
    }
    writeBytes(folder / "stranger's", "left by a stranger");
    ASSERT_TRUE(qv::test::giveRights(folder / "stranger's", {kStranger, kStranger, 0644}));
    places.push_back({folder / "stranger's", "lost"});
    const fs::path out = folder / "told.txt";
    const int child = qv::test::runAsUser(kNameless, kNameless, {}, [&] {
        if (::chdir(folder.c_str()) != 0) return 1;
        writeBytes(out, OthersInTheWayNote(places));
        return 0;
    });
    ASSERT_EQ(child, 0);
    const std::string note = readBytes(out);
    EXPECT_NE(note.find("The file " + q(folder / "stranger's") + " belongs to user 54322, not to you: lost."),
              std::string::npos)
        << note;
    const std::string command = commandOf(note);
    EXPECT_EQ(timesIn(command, " chown -h 54321:54321 f))"), names.size()) << command;
    EXPECT_EQ(runAsRoot(command, top.path()), 0) << command;
    for (const std::string& name : names)
        EXPECT_EQ(qv::test::rightsOf(folder / name), (FileRights{kNameless, kNameless, 0644})) << name;
    EXPECT_EQ(qv::test::rightsOf(folder / "stranger's"), (FileRights{kStranger, kStranger, 0644}));
    EXPECT_FALSE(fs::exists(top.path() / "pwned"));
    EXPECT_FALSE(fs::exists(folder / "pwned"));
    // Nothing left beside them: the names, the stranger's and the note.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()),
              static_cast<std::ptrdiff_t>(names.size() + 2));
}

}  // namespace
