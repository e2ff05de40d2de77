// The program's own folders: an own folder is known by what it is, however
// it is spelt.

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
#include "platform/files/runtime_errors.h"
#include "platform/files/whole_file.h"
#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::NameLinks;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;
using qv::test::readBytes;
using qv::test::TempFolder;
using qv::test::writeBytes;

std::function<int32_t(std::FILE*)> writing(const std::string& bytes) {
    return [bytes](std::FILE* file) {
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0 : 61;
    };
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
