// The command that gives root's file or folder back to the user, run by
// root at any later moment: the user may by then have exchanged any folder
// on its path, or the name itself, for a link to the system's folder that
// holds one of the same name. It gives back only what the program saw, and
// nothing of the system's, whatever the user does before or while it runs.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/core/util/give_back_place.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

using namespace qv::test::give_back;

namespace {

using qv::test::FileRights;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;
using qv::test::TempFolder;
using qv::test::writeBytes;

// Renames `path` aside and puts a link of the user's to `to` at its name.
bool exchangeForLink(const fs::path& path, const fs::path& to) {
    fs::path aside = path;
    aside += ".aside";
    return ::rename(path.c_str(), aside.c_str()) == 0 && ::symlink(to.c_str(), path.c_str()) == 0;
}

// Takes the link away and puts back what was renamed aside.
bool putBack(const fs::path& path) {
    fs::path aside = path;
    aside += ".aside";
    return ::unlink(path.c_str()) == 0 && ::rename(aside.c_str(), path.c_str()) == 0;
}

// Between the message and root's running its command, the user exchanges
// a folder on its path (their work folder, their dotfiles that their own
// link leads to) or the name itself for a link to the system's folder or
// file of the same name, or, where the system lets a user link another's
// file (fs.protected_hardlinks off), for a second name of the system's
// file; or, where a command killed before left its folder with a second
// name of root's file, that folder for a link to the system's folder of
// that name or for a folder of their own with a file of that name in it.
// The command then changes nothing: not the system's, nor what the
// program saw, now elsewhere, nor the user's file. Once the user puts
// everything back, the same command gives back what the program saw, and
// leaves nothing behind.
TEST(GiveBackCommand, ChangesOnlyWhatTheProgramSawWhateverTheUserExchangesOnItsPath) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's files and a plain user";
    struct Case {
        const char* name;
        // Root's at `given`, where the program meets it writing `writes`.
        std::function<bool(const Place&)> make;
        std::function<fs::path(const Place&)> given, writes;
        // What the user exchanges, and how it is put back.
        std::function<bool(const Place&)> exchange, undo;
    };
    const auto work = [](const Place& at) { return at.work; };
    const auto autoSave = [](const Place& at) { return at.work / "autosave.tmp"; };
    const auto config = [](const Place& at) { return at.work / "config"; };
    const auto dotfile = [](const Place& at) { return at.dotfiles / "Quellorvane.INI"; };
    const auto itself = [](const std::function<fs::path(const Place&)>& path) { return path; };
    const auto linkInPlaceOf = [](const std::function<fs::path(const Place&)>& path) {
        return [path](const Place& at) {
            const fs::path mine = path(at);
            const fs::path theirs = at.system / fs::relative(mine, at.home);
            return asTheUser([&] { return exchangeForLink(mine, theirs); });
        };
    };
    const auto putBackAt = [](const std::function<fs::path(const Place&)>& path) {
        return [path](const Place& at) { return asTheUser([&] { return putBack(path(at)); }); };
    };
    const auto left = [](const Place& at) { return at.work / kLeftoverName; };
    const auto leftBeside = [&](const Place& at) { return roots(autoSave(at), false) && leftover(at.work, autoSave(at)); };
    const std::vector<Case> cases = {
        {"root's file, the work folder exchanged for a link to the system's",
         [&](const Place& at) { return roots(autoSave(at), false); }, autoSave, itself(autoSave), linkInPlaceOf(work),
         putBackAt(work)},
        {"root's folder, the work folder exchanged for a link to the system's",
         [&](const Place& at) { return roots(config(at), true); }, config, itself(config), linkInPlaceOf(work),
         putBackAt(work)},
        {"root's file behind the user's own link, the dotfiles exchanged for a link to the system's",
         [&](const Place& at) {
             return roots(dotfile(at), false) &&
                    qv::test::plantLink(dotfile(at).string(), at.work / "Quellorvane.INI", kPlainUser);
         },
         dotfile, [](const Place& at) { return at.work / "Quellorvane.INI"; },
         linkInPlaceOf([](const Place& at) { return at.dotfiles; }),
         putBackAt([](const Place& at) { return at.dotfiles; })},
        {"root's file, its name exchanged for a link to the system's file",
         [&](const Place& at) { return roots(autoSave(at), false); }, autoSave, itself(autoSave),
         linkInPlaceOf(autoSave), putBackAt(autoSave)},
        {"root's folder, its name exchanged for a link to the system's folder",
         [&](const Place& at) { return roots(config(at), true); }, config, itself(config), linkInPlaceOf(config),
         putBackAt(config)},
        {"root's file, its name exchanged for a second name of the system's file",
         [&](const Place& at) { return roots(autoSave(at), false); }, autoSave, itself(autoSave),
         [&](const Place& at) {
             // The user renames; root makes the second name the user could
             // make where the system lets them.
             fs::path aside = autoSave(at);
             aside += ".aside";
             return asTheUser([&] { return ::rename(autoSave(at).c_str(), aside.c_str()) == 0; }) &&
                    ::link((at.system / "qvhome" / "autosave.tmp").c_str(), autoSave(at).c_str()) == 0;
         },
         putBackAt(autoSave)},
        {"root's file with the second name a killed command left, that folder exchanged for a link to the system's "
         "folder of that name",
         leftBeside, autoSave, itself(autoSave), linkInPlaceOf(left), putBackAt(left)},
        {"root's file with the second name a killed command left, that folder exchanged for the user's with their "
         "file of that second name",
         leftBeside, autoSave, itself(autoSave),
         [&](const Place& at) {
             return asTheUser([&] {
                 fs::path aside = left(at);
                 aside += ".aside";
                 if (::rename(left(at).c_str(), aside.c_str()) != 0 || !fs::create_directory(left(at))) return false;
                 writeBytes(left(at) / "f", "the user's");
                 return true;
             });
         },
         [&](const Place& at) {
             return asTheUser([&] {
                 fs::path aside = left(at);
                 aside += ".aside";
                 return qv::test::readBytes(left(at) / "f") == "the user's" && fs::remove(left(at) / "f") &&
                        fs::remove(left(at)) && ::rename(aside.c_str(), left(at).c_str()) == 0;
             });
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.name);
        TempFolder top;
        Place at;
        ASSERT_TRUE(makePlace(top.path(), at));
        ASSERT_TRUE(each.make(at));
        const std::map<fs::path, FileRights> system = rightsIn(at.system);
        const fs::path given = each.given(at);
        const std::map<fs::path, FileRights> seen = rightsIn(given.parent_path());
        const std::string command = commandOf(toldOf(at, each.writes(at)));
        ASSERT_NE(command, "");

        ASSERT_TRUE(each.exchange(at));
        EXPECT_NE(runAsRoot(command, at.top), 0) << command;
        EXPECT_EQ(rightsIn(at.system), system);
        ASSERT_TRUE(each.undo(at));
        EXPECT_EQ(rightsIn(given.parent_path()), seen) << "changed while elsewhere";

        EXPECT_EQ(runAsRoot(command, at.top), 0) << command;
        EXPECT_EQ(qv::test::rightsOf(given).owner, kPlainUser);
        if (fs::is_directory(given)) {
            EXPECT_EQ(qv::test::rightsOf(given / "Quellorvane.INI").owner, kPlainUser);
        }
        EXPECT_EQ(rightsIn(at.system), system);
        EXPECT_EQ(leftIn(given.parent_path()), std::vector<std::string>());
        EXPECT_EQ(toldOf(at, each.writes(at)), "");
    }
}

// The user exchanges, again and again while root runs the command, their
// work folder for a link to the system's and back, and root's file for a
// second name of the system's file and back (one rename each, as a
// program of theirs can, so that a check and a change may each meet
// another). Root's file is made root's again after each run, so that
// every run meets it as the program saw it. The system's file and folder
// stay root's; once the user stops, the command gives the file back.
TEST(GiveBackCommand, ChangesNothingOfTheSystemsWhileTheUserExchangesNamesAsItRuns) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's files and a plain user";
    TempFolder top;
    Place at;
    ASSERT_TRUE(makePlace(top.path(), at));
    const fs::path file = at.work / "autosave.tmp", system = at.system / "qvhome" / "autosave.tmp";
    const fs::path decoy = at.work / "decoy", link = at.home / "link", stop = at.top / "stop";
    ASSERT_TRUE(roots(file, false));
    ASSERT_EQ(::link(system.c_str(), decoy.c_str()), 0);
    ASSERT_TRUE(qv::test::plantLink((at.system / "qvhome").string(), link, kPlainUser));
    const std::map<fs::path, FileRights> before = rightsIn(at.system);
    const std::string command = commandOf(toldOf(at, file));
    ASSERT_NE(command, "");
    const int seen = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    ASSERT_GE(seen, 0);

    std::atomic<int> userEnded{-1};
    std::thread user([&] {
        const int result = qv::test::runAsUser(kPlainUser, kPlainGroup, {}, [&] {
            long count = 0;
            for (; ::access(stop.c_str(), F_OK) != 0; ++count) {
                ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, decoy.c_str(), RENAME_EXCHANGE);
                if (count % 3 == 0) ::renameat2(AT_FDCWD, at.work.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
            }
            // Everything back where it was.
            struct stat name {};
            if (::lstat(at.work.c_str(), &name) == 0 && S_ISLNK(name.st_mode))
                ::renameat2(AT_FDCWD, at.work.c_str(), AT_FDCWD, link.c_str(), RENAME_EXCHANGE);
            if (::lstat(file.c_str(), &name) == 0 && name.st_nlink == 2)
                ::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, decoy.c_str(), RENAME_EXCHANGE);
            return count > 0 ? 0 : 1;
        });
        userEnded = result;
    });
    // As many runs as a loaded machine makes in some seconds.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(6);
    int runs = 0;
    bool kept = true;
    for (; kept && runs < 200 && std::chrono::steady_clock::now() < end; ++runs) {
        runAsRoot(command, at.top);
        kept = rightsIn(at.system) == before;
        EXPECT_EQ(::fchown(seen, 0, 0), 0);
    }
    writeBytes(stop, "");
    user.join();
    ::close(seen);
    EXPECT_TRUE(kept) << "the system's given away after " << runs << " runs";
    EXPECT_EQ(userEnded, 0) << "the user's exchanges did not run";
    EXPECT_GE(runs, 3);

    runAsRoot(command, at.top);
    EXPECT_EQ(qv::test::rightsOf(file).owner, kPlainUser);
    EXPECT_EQ(rightsIn(at.system), before);
    EXPECT_EQ(leftIn(at.work), std::vector<std::string>());
}

// A folder of root's (0700) in the user's work folder, that the user
// renames to the name a killed command's folder bears: no check can tell
// it from one (a rename changes neither its device, inode, owner, mode nor
// time of last write), so the user's program tells it as left, with a
// command that cleans it up, for root's file beside it or alone. What
// stands in it at the name of the second name is removed only where a
// command can have left it there: a file with a name besides, as a second
// name that a command took is, or the user's file, as one it gave whose
// other name went since; anything else (a file of root's or of a third
// user's with no other name, a link, a FIFO, a folder) stays as it is, the
// folder still there, and the command ends in failure, still giving back
// root's file beside it.
TEST(GiveBackCommand, CleansUpOnlyWhatACommandLeftInAFolderOfRootsRenamedAsOneLeft) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's files and a plain user";
    struct Kind {
        const char* name;
        // Makes root's entry at `f`; `other` is the system's file.
        std::function<bool(const fs::path& f, const fs::path& other)> make;
        bool removed;
    };
    const std::vector<Kind> kinds = {
        {"a file of root's with no other name",
         [](const fs::path& f, const fs::path&) {
             writeBytes(f, "root's own");
             return true;
         },
         false},
        {"a link to the system's file",
         [](const fs::path& f, const fs::path& other) { return ::symlink(other.c_str(), f.c_str()) == 0; }, false},
        {"a FIFO", [](const fs::path& f, const fs::path&) { return ::mkfifo(f.c_str(), 0600) == 0; }, false},
        {"a folder", [](const fs::path& f, const fs::path&) { return fs::create_directory(f); }, false},
        {"a file of a third user's with no other name",
         [](const fs::path& f, const fs::path&) {
             writeBytes(f, "theirs");
             return ::chown(f.c_str(), 2002, 2002) == 0;
         },
         false},
        {"a second name of the system's file",
         [](const fs::path& f, const fs::path& other) { return ::link(other.c_str(), f.c_str()) == 0; }, true},
        {"a file of the user's with no other name",
         [](const fs::path& f, const fs::path&) {
             writeBytes(f, "the user's");
             return ::chown(f.c_str(), kPlainUser, kPlainGroup) == 0;
         },
         true},
    };
    // One case, stopping at its first failure.
    const auto run = [](const Kind& kind, bool beside) {
        TempFolder top;
        Place at;
        ASSERT_TRUE(makePlace(top.path(), at));
        const fs::path file = at.work / "autosave.tmp", kept = at.work / "kept", left = at.work / kLeftoverName;
        const fs::path other = at.system / "qvhome" / "autosave.tmp";
        if (beside) {
            ASSERT_TRUE(roots(file, false));
        }
        ASSERT_TRUE(fs::create_directory(kept));
        ASSERT_TRUE(kind.make(kept / "f", other));
        ASSERT_EQ(::chmod(kept.c_str(), 0700), 0);
        ASSERT_TRUE(asTheUser([&] { return ::rename(kept.c_str(), left.c_str()) == 0; }));
        struct stat before {};
        ASSERT_EQ(::lstat((left / "f").c_str(), &before), 0);
        const std::map<fs::path, FileRights> system = rightsIn(at.system);

        const std::string note = toldOf(at, file);
        EXPECT_NE(note.find("The folder '" + left.string() + "' belongs to root"), std::string::npos) << note;
        const std::string command = commandOf(note);
        ASSERT_NE(command.find(kLeftoverName), std::string::npos) << command;
        const int status = runAsRoot(command, at.top);
        EXPECT_EQ(rightsIn(at.system), system);
        if (kind.removed) {
            EXPECT_EQ(status, 0) << command;
            EXPECT_EQ(leftIn(at.work), std::vector<std::string>());
            if (beside) {
                EXPECT_EQ(qv::test::rightsOf(file).owner, kPlainUser);
            }
            return;
        }
        EXPECT_NE(status, 0) << command;
        struct stat after {};
        ASSERT_EQ(::lstat((left / "f").c_str(), &after), 0) << "removed";
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_nlink, before.st_nlink);
        if (beside) {
            struct stat given {};
            ASSERT_EQ(::lstat(file.c_str(), &given), 0);
            EXPECT_EQ(given.st_uid, kPlainUser);
            EXPECT_EQ(given.st_nlink, 1u);
            EXPECT_EQ(qv::test::readBytes(file), "root's");
        }
    };
    for (const Kind& kind : kinds)
        for (const bool beside : {true, false}) {
            SCOPED_TRACE(std::string(kind.name) + (beside ? ", root's file beside" : ", alone"));
            run(kind, beside);
        }
}

}  // namespace
