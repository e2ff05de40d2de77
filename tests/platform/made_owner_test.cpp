// What root's program makes in a plain user's folders: the work folder,
// its folders and the program's files there are the user's, so that the
// user's own program goes on writing them; what it makes elsewhere, and a
// file it replaces, keep the owner any program would give them.

#include "platform/files/made_owner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/files/app_folders.h"
#include "platform/files/atomic_save.h"
#include "platform/files/file_lock.h"
#include "platform/files/save_place.h"
#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"
#include "tests/support/writing.h"

namespace {

namespace fs = std::filesystem;
using qv::NameLinks;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;
using qv::test::kThirdUser;
using qv::test::readBytes;
using qv::test::ScopedEnv;
using qv::test::TempFolder;
using qv::test::writeBytes;
using qv::test::writing;

mode_t umaskNow() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

uid_t ownerOf(const fs::path& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0 ? info.st_uid : static_cast<uid_t>(-1);
}

// Every name under `folder`, links not followed.
std::vector<fs::path> everythingUnder(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) found.push_back(entry.path());
    return found;
}

// The folders and variables the program's folders are found by, cleared,
// with HOME a plain user's home.
struct UsersHome {
    TempFolder top;
    fs::path home = qv::test::makePlainUsersFolder(top.path(), "user");
    ScopedEnv work{"QUELLORVANE_HOME", std::nullopt};
    ScopedEnv xdgData{"XDG_DATA_HOME", std::nullopt};
    ScopedEnv xdgConfig{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv userHome{"HOME", home.string()};
};

// The files the program makes as its own in the work folder and its
// folders, each as it saves them.
struct MadeFile {
    fs::path path;
    NameLinks links;
};
std::vector<MadeFile> programsFiles(const fs::path& work, const fs::path& settings) {
    return {{work / "autosave.tmp", NameLinks::Never},
            {work / "Temp" / "usage.log", NameLinks::Never},
            {settings / "Quellorvane.INI", NameLinks::Follow},
            {work / "Symbol Libraries" / "STANDARD.SLB", NameLinks::Follow},
            {work / "ModifiedLibrary" / "Library Before Delete.Slb", NameLinks::Never}};
}

// Root's program with a plain user's work folder, new or theirs already,
// named by QUELLORVANE_HOME or found under HOME: every folder it makes
// (the work folder and those above it, "Temp", "config", the library
// copies' folder, "ModifiedLibrary") and every file of its own there (the
// auto save, the usage log, the settings file, a library copy, a backup,
// a lock file) are the user's, each folder with the mode it is made with;
// nothing of the making is left behind; and the user's own program then
// saves each file and makes a folder in each.
TEST(MadeOwner, RootsProgramMakesAPlainUsersWorkFolderAndItsFilesTheirs) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    struct Case {
        const char* what;
        bool homeOverride;  // QUELLORVANE_HOME, else the XDG folders under HOME
        bool workThere;     // the user made the work folder already
    } const cases[] = {
        {"a new work folder named by QUELLORVANE_HOME", true, false},
        {"the user's work folder named by QUELLORVANE_HOME", true, true},
        {"a new work folder found under HOME", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UsersHome user;
        ASSERT_FALSE(user.home.empty());
        const fs::path work = c.homeOverride ? user.home / "qvhome" : user.home / ".local/share/Quellorvane";
        const fs::path settings = c.homeOverride ? work / "config" : user.home / ".config/Quellorvane";
        std::optional<ScopedEnv> named;
        if (c.homeOverride) named.emplace("QUELLORVANE_HOME", work.string());
        if (c.workThere) {
            ASSERT_EQ(qv::test::runAsUser(kPlainUser, kPlainGroup, {}, [&] { return ::mkdir(work.c_str(), 0700); }),
                      0);
        }

        EXPECT_EQ(qv::workFolder(), work);
        EXPECT_EQ(qv::tempFolder(), work / "Temp");
        EXPECT_EQ(qv::settingsFolder(), settings);
        EXPECT_EQ(qv::makeFolders(work / "Symbol Libraries", 0777), 0);
        EXPECT_EQ(qv::makeFolders(work / "ModifiedLibrary", 0777), 0);
        for (const MadeFile& file : programsFiles(work, settings))
            EXPECT_EQ(qv::saveAtomically(file.path, writing("root's"), nullptr, file.links), 0) << file.path;
        qv::FileLock lock;
        EXPECT_EQ(lock.tryLock(settings / "Quellorvane.INI", true), 0);
        lock.release();

        for (const fs::path& made : everythingUnder(user.home)) {
            EXPECT_EQ(ownerOf(made), kPlainUser) << made;
            EXPECT_EQ(made.filename().string().rfind(".qvfolder-", 0), std::string::npos) << made;
        }
        EXPECT_EQ(qv::test::rightsOf(work / "Temp").mode, 0700u);
        EXPECT_EQ(qv::test::rightsOf(settings).mode, 0700u);
        EXPECT_EQ(qv::test::rightsOf(work / "Symbol Libraries").mode, 0777u & ~umaskNow());
        if (!c.workThere) {
            EXPECT_EQ(qv::test::rightsOf(work).mode, 0700u);
        }

        const int usersProgram = qv::test::runAsUser(kPlainUser, kPlainGroup, {}, [&] {
            int failed = 0;
            for (const MadeFile& file : programsFiles(work, settings)) {
                if (qv::saveAtomically(file.path, writing("user's"), nullptr, file.links) != 0) ++failed;
                if (qv::makeFolders(file.path.parent_path() / "made", 0700) != 0) ++failed;
            }
            return failed;
        });
        EXPECT_EQ(usersProgram, 0);
        for (const MadeFile& file : programsFiles(work, settings)) EXPECT_EQ(readBytes(file.path), "user's");
    }
}

enum class Owner { Root, PlainUser, Third };
uid_t uidOf(Owner owner) { return owner == Owner::Root ? 0 : owner == Owner::PlainUser ? kPlainUser : kThirdUser; }

// Just inside the edge of that rule. Root's own work folder stays root's.
// A document root's program saves by name in a folder of the user's
// outside the program's folders is root's, as any program's would be (and
// a file of root's given away would show its contents to the folder's
// owner). A file that a save replaces in the user's work folder keeps its
// owner, whoever that is. The user's own link at their library copies'
// folder leads root's copies, and the folders made for them, to the user's
// folder it points to, theirs. A plain user's program makes in a folder of
// another user's that all may write its own files and folders, as before.
TEST(MadeOwner, WhatRootsProgramMakesElsewhereOrReplacesKeepsItsOwner) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    struct Case {
        const char* what;
        const char* made;     // below the home: what is saved ("/" ends a folder made)
        Owner home;           // whose the home is
        Owner oldFile;        // whose the file replaced is (Root where none)
        bool replaces;
        bool usersProgram;    // the plain user's program makes it, else root's
        Owner expected;
    } const cases[] = {
        {"root's own work folder", "qvhome/Temp/usage.log", Owner::Root, Owner::Root, false, false, Owner::Root},
        {"a folder in root's own work folder", "qvhome/ModifiedLibrary/", Owner::Root, Owner::Root, false, false,
         Owner::Root},
        {"a document saved by name in the user's home", "Start Stop.lad", Owner::PlainUser, Owner::Root, false,
         false, Owner::Root},
        {"root's old auto save replaced in the user's work folder", "qvhome/autosave.tmp", Owner::PlainUser,
         Owner::Root, true, false, Owner::Root},
        {"the user's settings file replaced", "qvhome/config/Quellorvane.INI", Owner::PlainUser, Owner::PlainUser,
         true, false, Owner::PlainUser},
        {"a third user's file replaced in the user's work folder", "qvhome/Temp/usage.log", Owner::PlainUser,
         Owner::Third, true, false, Owner::Third},
        {"a copy through the user's link at their library folder", "qvhome/Symbol Libraries/STANDARD.SLB",
         Owner::PlainUser, Owner::Root, false, false, Owner::PlainUser},
        {"a folder through the user's link at their library folder", "qvhome/Symbol Libraries/Examples/",
         Owner::PlainUser, Owner::Root, false, false, Owner::PlainUser},
        {"the plain user's program in a folder all may write", "qvhome/Temp/usage.log", Owner::Third, Owner::Root,
         false, true, Owner::PlainUser},
        {"the plain user's program makes a folder all may write in", "qvhome/Temp/made/", Owner::Third, Owner::Root,
         false, true, Owner::PlainUser},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UsersHome user;
        ASSERT_FALSE(user.home.empty());
        const fs::path home = user.home, work = home / "qvhome", synced = home / "synced";
        ScopedEnv named("QUELLORVANE_HOME", work.string());
        // The work folder and its folders as their owner made them; "Symbol
        // Libraries" the user's link to a folder of theirs.
        fs::create_directories(work / "Temp");
        fs::create_directories(work / "config");
        fs::create_directories(synced);
        ASSERT_TRUE(qv::test::plantLink(synced, work / "Symbol Libraries", kPlainUser));
        const uid_t homeOwner = uidOf(c.home);
        for (const fs::path& folder : {home, work, work / "Temp", work / "config", synced})
            ASSERT_TRUE(qv::test::giveRights(folder, {homeOwner, homeOwner, c.usersProgram ? 0777u : 0755u}));
        qv::keepOwnFilesIn(work / "Temp");
        qv::keepUsersDataIn(work / "Symbol Libraries");

        const std::string made = c.made;
        const bool folder = made.back() == '/';
        const fs::path path = home / fs::path(made).lexically_normal();
        const fs::path target = folder ? path.parent_path() : path;
        if (c.replaces) {
            writeBytes(target, "old");
            ASSERT_TRUE(qv::test::giveRights(target, {uidOf(c.oldFile), uidOf(c.oldFile), 0644}));
        }
        const auto make = [&] {
            return folder ? qv::makeFolders(target, 0755) : qv::saveAtomically(target, writing("new"));
        };
        const int result = c.usersProgram ? qv::test::runAsUser(kPlainUser, kPlainGroup, {}, make) : make();
        EXPECT_EQ(result, 0);
        EXPECT_EQ(ownerOf(target), uidOf(c.expected));
        EXPECT_TRUE(fs::is_symlink(work / "Symbol Libraries"));
        EXPECT_EQ(ownerOf(work / "Symbol Libraries"), kPlainUser);
    }
}

// What a look at an open file tells of whose it is and what it holds.
struct FileSeen {
    qv::test::FileRights rights;
    std::string bytes;
    bool operator==(const FileSeen&) const = default;
};
std::ostream& operator<<(std::ostream& out, const FileSeen& seen) { return out << seen.rights << " " << seen.bytes; }
FileSeen seenOn(int fd) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {};
    std::string bytes(static_cast<size_t>(info.st_size), '\0');
    if (::pread(fd, bytes.data(), bytes.size(), 0) != static_cast<ssize_t>(bytes.size())) return {};
    return {{info.st_uid, info.st_gid, static_cast<mode_t>(info.st_mode & 07777)}, bytes};
}

// Root's program with a plain user's work folder, where a file of root's
// stands at the name of the lock file of a file the program reads or saves
// there or in the settings folder: a hard link the user made to a file of root's (where the system
// lets anyone link any file they can see), or root's own file. The program
// reads and saves as ever, under a lock on the file it found, but gives
// away only what it made: the file found keeps its owner, group, mode and
// bytes while the lock is held and after, and the file saved is the
// user's as ever.
TEST(MadeOwner, RootsProgramGivesAwayNoFileItFindsAtALockFilesName) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    struct Case {
        const char* what;
        const char* file;  // below the work folder ("config" the settings folder)
        bool saves;        // under the exclusive lock, else read under the shared one
    } const cases[] = {
        {"a library copy read", "Symbol Libraries/STANDARD.SLB", false},
        {"a library copy changed", "Symbol Libraries/STANDARD.SLB", true},
        {"a file of the settings folder saved", "config/Quellorvane.INI", true},
        {"a diagram saved in the work folder", "Start Stop.lad", true},
    };
    for (const Case& c : cases) {
        for (const bool link : {true, false}) {
            SCOPED_TRACE(std::string(c.what) + (link ? ", a link to root's file at the lock's name"
                                                     : ", root's file at the lock's name"));
            UsersHome user;
            ASSERT_FALSE(user.home.empty());
            const fs::path work = user.home / "qvhome";
            ScopedEnv named("QUELLORVANE_HOME", work.string());
            ASSERT_EQ(qv::workFolder(), work);
            ASSERT_EQ(qv::settingsFolder(), work / "config");
            ASSERT_EQ(qv::makeFolders(work / "Symbol Libraries", 0777), 0);
            const fs::path target = work / c.file;
            ASSERT_EQ(qv::saveAtomically(target, writing("old")), 0);
            ASSERT_EQ(ownerOf(target), kPlainUser);

            const fs::path lockFile = qv::lockFileOf(target);
            const qv::test::OwnersFolders owners = qv::test::makeOwnersFolders(user.top.path());
            ASSERT_TRUE(owners.made());
            const fs::path roots = owners.roots / "x.lad";
            if (link) {
                ASSERT_EQ(::link(roots.c_str(), lockFile.c_str()), 0);
            } else {
                writeBytes(lockFile, "root's");
                ASSERT_EQ(::chmod(lockFile.c_str(), 0600), 0);
            }
            const int found = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC);
            ASSERT_GE(found, 0);
            const FileSeen before = seenOn(found);
            ASSERT_EQ(before, (FileSeen{{0, 0, 0600}, "root's"}));

            qv::FileLock lock;
            ASSERT_EQ(lock.tryLock(target, c.saves), 0);
            if (c.saves) {
                EXPECT_EQ(qv::saveAtomically(target, writing("new")), 0);
            } else {
                EXPECT_EQ(readBytes(target), "old");
            }
            EXPECT_EQ(seenOn(found), before) << "while the lock is held";
            if (c.saves) {
                lock.removeAndRelease();
            } else {
                lock.letGo();
            }
            EXPECT_EQ(seenOn(found), before) << "once the lock is given up";
            EXPECT_EQ(qv::test::rightsOf(roots), before.rights);
            EXPECT_EQ(readBytes(target), c.saves ? "new" : "old");
            EXPECT_EQ(ownerOf(target), kPlainUser);
            ::close(found);
        }
    }
}

// Folders are made by the rule of links that saves take: root's program
// makes a folder through a user's link, at the name or on the way, only
// where the link leads to a folder of that user's, and else makes nothing,
// not even where the folder is there already, and names the link it
// refused; a link of root's own, or of the plain user's in their own
// program, leads anywhere.
TEST(MadeOwner, FoldersAreMadeOnlyThroughLinksTheRuleFollows) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and other users";
    TempFolder top;
    const qv::test::OwnersFolders owners = qv::test::makeOwnersFolders(top.path());
    ASSERT_TRUE(owners.made());
    const fs::path theirs = qv::test::makePlainUsersFolder(top.path(), "theirs");
    ASSERT_FALSE(theirs.empty());
    fs::create_directory(owners.roots / "there");
    fs::create_directory(owners.users / "there");
    struct Case {
        const char* what;
        uid_t linkOwner;
        fs::path linkText;
        const char* below;  // the folder made, under the link
        bool usersProgram;
        bool made;
    } const cases[] = {
        {"a folder below a user's link to root's folder", kPlainUser, owners.roots, "Examples", false, false},
        {"folders below it", kPlainUser, owners.roots, "Examples/More", false, false},
        {"root's folder there already, reached by it", kPlainUser, owners.roots, "there", false, false},
        {"the folder it names itself", kPlainUser, owners.roots, "", false, false},
        {"a folder below another user's link to the user's folder", kThirdUser, owners.users, "Examples", false,
         false},
        {"a folder below a user's link to their own folder", kPlainUser, owners.users, "Examples", false, true},
        {"folders below it", kPlainUser, owners.users, "Examples/More", false, true},
        {"a folder below root's link to root's folder", 0, owners.roots, "Examples", false, true},
        {"the user's program, below their own link", kPlainUser, owners.users, "Examples", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path link = theirs / "Symbol Libraries";
        fs::remove(link);
        ASSERT_TRUE(qv::test::plantLink(c.linkText, link, c.linkOwner));
        const qv::test::FolderState before = qv::test::stateOf(c.linkText);
        const fs::path folder = *c.below ? link / c.below : link;
        fs::path refused;
        const auto make = [&] { return qv::makeFolders(folder, 0755, &refused); };
        const int result = c.usersProgram ? qv::test::runAsUser(kPlainUser, kPlainGroup, {}, make) : make();
        EXPECT_EQ(result, c.made ? 0 : EACCES);
        if (c.made) {
            EXPECT_TRUE(fs::is_directory(c.linkText / c.below));
            fs::remove_all(c.linkText / "Examples");
        } else {
            EXPECT_EQ(refused, link);
            EXPECT_EQ(qv::test::stateOf(c.linkText), before) << "nothing made through the link";
        }
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

}  // namespace
