// The program's own folders and the links in them: the folders of the
// user's data in the work folder (the library copies, the settings folder)
// take links by the rule of links, the program's own scratch files take
// none; and an own folder is known by what it is, however it is spelt.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/app_folders.h"
#include "platform/files/atomic_save.h"
#include "platform/files/regular_file.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/save_place.h"
#include "platform/files/side_files.h"
#include "platform/files/whole_file.h"
#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"
#include "tests/support/writing.h"

namespace {

namespace fs = std::filesystem;
using qv::NameLinks;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;
using qv::test::readBytes;
using qv::test::TempFolder;
using qv::test::writeBytes;
using qv::test::writing;

// The folders the program keeps its files in, as it names them at its start.
void keepTheProgramsFolders(const fs::path& work) {
    for (const fs::path& own : {work, work / "Temp", work / "ModifiedLibrary", work / "TempTutorialFiles"})
        qv::keepOwnFilesIn(own);
}

// A save through the link and a read back, as one number: the save's
// result (0 saved, 1 refused as a link, 9 else) and ten times the read's.
int saveAndReadThrough(const fs::path& file, NameLinks links) {
    const auto code = [](int32_t error) { return error == 0 ? 0 : error == qv::kErrPermissionDenied ? 1 : 9; };
    const int32_t saved = qv::saveAtomically(file, writing("saved"), nullptr, links);
    std::vector<uint8_t> bytes;
    const int32_t read = qv::readPlacedFile(file, 1000, bytes, links);
    if (read == 0 && std::string(bytes.begin(), bytes.end()) != "saved") return 99;
    return code(saved) + 10 * code(read);
}
constexpr int kFollowed = 0;
constexpr int kRefused = 11;

enum class Who { PlainUser, Root };

// The folders of the user's data in the work folder ("Symbol Libraries",
// where the user's copies of the shipped libraries are, and "config", the
// settings folder under QUELLORVANE_HOME) as links of the user's own to a
// synced or backed-up folder: the libraries and the settings file are
// saved and read where the link leads, as anywhere else. Another user's
// link there leads only onto that user's own folder (root's program with a
// user's work folder). The program's own scratch files (a side file in
// "Temp" or "ModifiedLibrary", or a link in "Temp") follow no link. Both
// as the plain user in their own work folder and as root in it.
TEST(OwnFolders, TheUsersDataInTheWorkFolderTakesLinksByTheRuleTheScratchFilesNone) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        Who program;    // whose program saves
        Who linkMaker;  // who made the link at `entry`
        Who leadsTo;    // whose folder the link leads to
        const char* entry;
        NameLinks links;
        int expected;
    } const cases[] = {
        {"the user's library copies through their own link", Who::PlainUser, Who::PlainUser, Who::PlainUser,
         "Symbol Libraries", NameLinks::Follow, kFollowed},
        {"the user's settings folder through their own link", Who::PlainUser, Who::PlainUser, Who::PlainUser,
         "config", NameLinks::Follow, kFollowed},
        {"the usage log through the user's own link at Temp", Who::PlainUser, Who::PlainUser, Who::PlainUser, "Temp",
         NameLinks::Never, kRefused},
        {"a library's backup through the user's own link at ModifiedLibrary", Who::PlainUser, Who::PlainUser,
         Who::PlainUser, "ModifiedLibrary", NameLinks::Never, kRefused},
        {"a side file through the user's own link in Temp", Who::PlainUser, Who::PlainUser, Who::PlainUser,
         "Temp/synced", NameLinks::Never, kRefused},
        {"root's program: the user's library copies through their link to their own folder", Who::Root,
         Who::PlainUser, Who::PlainUser, "Symbol Libraries", NameLinks::Follow, kFollowed},
        {"root's program: the user's settings folder through their link to their own folder", Who::Root,
         Who::PlainUser, Who::PlainUser, "config", NameLinks::Follow, kFollowed},
        {"root's program: the user's link at the library copies to root's folder", Who::Root, Who::PlainUser,
         Who::Root, "Symbol Libraries", NameLinks::Follow, kRefused},
        {"root's program: the user's link at the settings folder to root's folder", Who::Root, Who::PlainUser,
         Who::Root, "config", NameLinks::Follow, kRefused},
        {"root's program: root's own link at the library copies to root's folder", Who::Root, Who::Root, Who::Root,
         "Symbol Libraries", NameLinks::Follow, kFollowed},
        {"root's program: the usage log through the user's link at Temp to their own folder", Who::Root,
         Who::PlainUser, Who::PlainUser, "Temp", NameLinks::Never, kRefused},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.program == Who::Root && !root) continue;  // needs root's program and a plain user
        TempFolder top;
        ::chmod(top.path().c_str(), 0755);
        // The plain user's folders, made as they would make them: by the
        // user's own process where this one is root.
        const fs::path home = root ? qv::test::makePlainUsersFolder(top.path(), "user") : top.path();
        ASSERT_FALSE(home.empty());
        const fs::path work = home / "work", synced = home / "synced", roots = top.path() / "roots";
        const auto makeUsersFolders = [&] {
            fs::create_directories(work / fs::path(c.entry).parent_path());
            fs::create_directories(synced);
            writeBytes(synced / "x", "old");
            return 0;
        };
        ASSERT_EQ(root ? qv::test::runAsUser(kPlainUser, kPlainGroup, {}, makeUsersFolders) : makeUsersFolders(), 0);
        fs::create_directories(roots);
        ::chmod(roots.c_str(), 0700);
        writeBytes(roots / "x", "old");
        const fs::path target = c.leadsTo == Who::Root ? roots : synced;
        const fs::path link = work / c.entry;

        int result = -1;
        if (c.program == Who::Root) {
            ASSERT_TRUE(qv::test::plantLink(target, link, c.linkMaker == Who::Root ? 0 : kPlainUser));
            keepTheProgramsFolders(work);
            result = saveAndReadThrough(link / "x", c.links);
        } else {
            const auto usersProgram = [&] {
                if (::symlink(target.c_str(), link.c_str()) != 0) return 98;
                keepTheProgramsFolders(work);
                return saveAndReadThrough(link / "x", c.links);
            };
            result = root ? qv::test::runAsUser(kPlainUser, kPlainGroup, {}, usersProgram) : usersProgram();
        }
        EXPECT_EQ(result, c.expected);
        EXPECT_EQ(readBytes(target / "x"), c.expected == kFollowed ? "saved" : "old");
        EXPECT_EQ(readBytes((target == roots ? synced : roots) / "x"), "old");
        EXPECT_TRUE(fs::is_symlink(link));
    }
}

enum class Reader { Document, SideFile, Placed };
enum class Save { Followed, Replaced, Refused };

// Every file the program keeps in the work folder, with a link at its name
// to a file elsewhere: the user's own link to a file of theirs, and (root's
// program with the user's work folder) the user's link to a file of root's.
// Each is read and saved as the program does it, the read first: the
// files of the user's data in its folders (a library copy, the settings
// file) follow the link by the rule, as anywhere; the program's own files
// in the work folder itself and in "Temp" (the colour schemes, the undo
// steps, the auto save, a picture slot's file, the usage log) are never
// written through it, and read through it only as the rule lets it (a
// picture slot's file and the usage log through none).
TEST(OwnFolders, EachFileOfTheWorkFolderTakesALinkAtItsNameAsItsKindDoes) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* name;  // in the work folder
        Reader reader;
        NameLinks links;   // the save's
        int32_t usersRead, rootsRead;  // the error of a read through the user's link, by the user and by root
        Save usersSave, rootsSave;
    } const cases[] = {
        {"Symbol Libraries/MY_LIB.SLB", Reader::Placed, NameLinks::Follow, 0, qv::kErrPermissionDenied, Save::Followed,
         Save::Refused},
        {"config/Quellorvane.INI", Reader::Placed, NameLinks::Follow, 0, qv::kErrPermissionDenied, Save::Followed,
         Save::Refused},
        {"Quellorvane Schemes.dat", Reader::Document, NameLinks::Follow, 0, qv::kErrPermissionDenied, Save::Replaced,
         Save::Replaced},
        {"Undo_Dat.Tmp", Reader::Document, NameLinks::Follow, 0, qv::kErrPermissionDenied, Save::Replaced,
         Save::Replaced},
        {"autosave.tmp", Reader::Document, NameLinks::Never, 0, qv::kErrPermissionDenied, Save::Replaced,
         Save::Replaced},
        {"bitmap_1.tmp", Reader::SideFile, NameLinks::Never, qv::kErrFileNotFound, qv::kErrFileNotFound,
         Save::Replaced, Save::Replaced},
        {"Temp/1.log", Reader::SideFile, NameLinks::Never, qv::kErrFileNotFound, qv::kErrFileNotFound,
         Save::Replaced, Save::Replaced},
    };
    // The read's error and the save's result as one number, small enough
    // for a child's exit code.
    const auto code = [](int32_t error) {
        return error == 0 ? 0 : error == qv::kErrFileNotFound ? 1 : error == qv::kErrPermissionDenied ? 2 : 9;
    };
    const auto readAndSave = [&](const fs::path& file, const Case& c) {
        std::vector<uint8_t> bytes;
        const int32_t read = c.reader == Reader::Document ? qv::readWholeFile(file, 1000, bytes)
                             : c.reader == Reader::SideFile
                                 ? qv::readSideFile(file, 1000, bytes)
                                 : qv::readPlacedFile(file, 1000, bytes, NameLinks::Follow);
        if (std::string(bytes.begin(), bytes.end()) != (read == 0 ? "theirs" : "")) return 99;
        return code(read) * 10 + code(qv::saveAtomically(file, writing("saved"), nullptr, c.links));
    };
    for (const bool rootsProgram : {false, true}) {
        if (rootsProgram && !root) continue;  // needs root's program and a plain user
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(rootsProgram ? "root's program, the user's link to root's file: "
                                                  : "the user's own link to their file: ") +
                         c.name);
            TempFolder top;
            ::chmod(top.path().c_str(), 0755);
            const fs::path home = root ? qv::test::makePlainUsersFolder(top.path(), "user") : top.path();
            ASSERT_FALSE(home.empty());
            const fs::path work = home / "work", file = work / c.name;
            const fs::path target = rootsProgram ? top.path() / "roots" / "file" : home / "elsewhere" / "file";
            const auto makeUsersFiles = [&] {
                fs::create_directories(file.parent_path());
                if (!rootsProgram) {
                    fs::create_directories(target.parent_path());
                    writeBytes(target, "theirs");
                    if (::symlink(target.c_str(), file.c_str()) != 0) return 1;
                }
                return 0;
            };
            ASSERT_EQ(root ? qv::test::runAsUser(kPlainUser, kPlainGroup, {}, makeUsersFiles) : makeUsersFiles(), 0);
            if (rootsProgram) {
                fs::create_directories(target.parent_path());
                ::chmod(target.parent_path().c_str(), 0700);
                writeBytes(target, "theirs");
                ASSERT_TRUE(qv::test::plantLink(target, file, kPlainUser));
            }
            int result = -1;
            const auto program = [&] {
                keepTheProgramsFolders(work);
                return readAndSave(file, c);
            };
            if (rootsProgram || !root)
                result = program();
            else
                result = qv::test::runAsUser(kPlainUser, kPlainGroup, {}, program);
            const Save save = rootsProgram ? c.rootsSave : c.usersSave;
            EXPECT_EQ(result, code(rootsProgram ? c.rootsRead : c.usersRead) * 10 +
                                  code(save == Save::Refused ? qv::kErrPermissionDenied : 0));
            EXPECT_EQ(readBytes(target), save == Save::Followed ? "saved" : "theirs");
            EXPECT_EQ(fs::is_symlink(file), save != Save::Replaced);
            if (save == Save::Replaced) {
                EXPECT_EQ(readBytes(file), "saved");
            }
        }
    }
}

// The work folder is known as the program's own however it was named (the
// name kept as given: QUELLORVANE_HOME as shell completion writes it, with a
// trailing "/") and however a file in it is named: by what the folder is.
// A folder beside it, or above it, is not.
TEST(OwnFolders, AFolderIsKnownByWhatItIsHoweverSpelt) {
    const std::vector<std::string> spellings = {"work", "work/", "work//", "work/.", "work/./", "./work",
                                                "sub/../work", "alias", "alias/"};
    for (const std::string& kept : spellings) {
        SCOPED_TRACE("kept as " + kept);
        TempFolder top;
        fs::create_directories(top.path() / "work");
        fs::create_directories(top.path() / "sub");
        fs::create_directories(top.path() / "beside");
        ASSERT_EQ(::symlink("work", (top.path() / "alias").c_str()), 0);
        qv::keepOwnFilesIn(top.path().string() + "/" + kept);
        for (const std::string& asked : spellings) {
            SCOPED_TRACE("asked as " + asked);
            const fs::path named = top.path().string() + "/" + asked;
            EXPECT_TRUE(qv::holdsOwnFiles(named, -1));
            const int fd = ::open(named.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
            ASSERT_GE(fd, 0);
            EXPECT_TRUE(qv::holdsOwnFiles(top.path() / "beside", fd));
            ::close(fd);
        }
        EXPECT_FALSE(qv::holdsOwnFiles(top.path() / "beside", -1));
        EXPECT_FALSE(qv::holdsOwnFiles(top.path() / "work" / "..", -1));
        EXPECT_FALSE(qv::holdsOwnFiles(top.path(), -1));
        const int fd = ::open((top.path() / "beside").c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        EXPECT_FALSE(qv::holdsOwnFiles(top.path() / "beside", fd));
        ::close(fd);
    }
}

// Root's program with a user's work folder (sudo -E) named with a trailing
// "/" or spelt otherwise: the user's link at the auto save's name, or at an
// undo step's, to a file of root's is read by no reader of the program's
// files (the auto save's recovery, the undo steps, read as documents are)
// and written by no save (the save puts its file in the link's place).
// The user's link to a file of their own is read, as the rule lets it.
TEST(OwnFolders, RootsProgramReadsNothingOfRootsThroughAUsersLinkInTheWorkFolderHoweverSpelt) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    for (const char* kept : {"work/", "work//", "work/.", "sub/../work", "alias"}) {
        SCOPED_TRACE(std::string("kept as ") + kept);
        TempFolder top;
        ::chmod(top.path().c_str(), 0755);
        const fs::path work = qv::test::makePlainUsersFolder(top.path(), "work");
        ASSERT_FALSE(work.empty());
        ASSERT_FALSE(qv::test::makePlainUsersFolder(top.path(), "sub").empty());
        ASSERT_TRUE(qv::test::plantLink("work", top.path() / "alias", kPlainUser));
        const fs::path roots = top.path() / "roots";
        fs::create_directories(roots);
        ::chmod(roots.c_str(), 0700);
        writeBytes(roots / "secret", "root's secret");
        ::chmod((roots / "secret").c_str(), 0600);
        writeBytes(work / "theirs", "theirs");
        ASSERT_TRUE(qv::test::giveRights(work / "theirs", {kPlainUser, kPlainGroup, 0644}));
        ASSERT_TRUE(qv::test::plantLink(roots / "secret", work / "autosave.tmp", kPlainUser));
        ASSERT_TRUE(qv::test::plantLink(roots / "secret", work / "Undo_Dat.Tmp", kPlainUser));
        ASSERT_TRUE(qv::test::plantLink(work / "theirs", work / "Redo_Dat.Tmp", kPlainUser));
        const fs::path spelt = top.path().string() + "/" + kept;
        qv::keepOwnFilesIn(spelt);
        const qv::test::FolderState before = qv::test::stateOf(roots);

        struct Read {
            const char* name;
            int32_t error;
            const char* bytes;
        } const reads[] = {
            {"autosave.tmp", qv::kErrPermissionDenied, ""},
            {"Undo_Dat.Tmp", qv::kErrPermissionDenied, ""},
            {"Redo_Dat.Tmp", qv::kErrNone, "theirs"},
        };
        for (const fs::path& folder : {spelt, work}) {
            for (const Read& r : reads) {
                SCOPED_TRACE((folder / r.name).string());
                std::vector<uint8_t> bytes;
                EXPECT_EQ(qv::readWholeFile(folder / r.name, 1000, bytes), r.error);
                EXPECT_EQ(std::string(bytes.begin(), bytes.end()), r.bytes);
            }
        }
        // The undo step is saved as a document is; the auto save as a side file.
        EXPECT_EQ(qv::saveAtomically(spelt / "Undo_Dat.Tmp", writing("undo")), 0);
        EXPECT_EQ(qv::saveAtomically(spelt / "autosave.tmp", writing("auto"), nullptr, NameLinks::Never), 0);
        EXPECT_EQ(qv::test::stateOf(roots), before);
        EXPECT_EQ(readBytes(work / "Undo_Dat.Tmp"), "undo");
        EXPECT_EQ(readBytes(work / "autosave.tmp"), "auto");
        EXPECT_FALSE(fs::is_symlink(work / "Undo_Dat.Tmp"));
    }
}

}  // namespace
