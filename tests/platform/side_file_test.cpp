#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/files/app_folders.h"
#include "platform/files/runtime_errors.h"
#include "platform/files/side_files.h"
#include "platform/files/whole_file.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::test::TempFolder;
using qv::test::writeBytes;

std::string asText(const std::vector<uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

// The program's own side files are read where they are, never through a
// link: a link at the name reads as no file, one on the way in the
// program's own folder is refused, and the file a link points to is not
// read.
TEST(SideFile, AReadFollowsNoLinkAtTheNameNorInTheProgramsOwnFolder) {
    TempFolder top;
    const fs::path work = top.path() / "work", elsewhere = top.path() / "elsewhere";
    fs::create_directories(work / "Temp");
    fs::create_directories(elsewhere);
    qv::keepOwnFilesIn(work);
    writeBytes(elsewhere / "secret", "secret");
    writeBytes(work / "bitmap_1.tmp", "picture");
    ASSERT_EQ(::symlink((elsewhere / "secret").c_str(), (work / "bitmap_2.tmp").c_str()), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), (work / "Linked").c_str()), 0);
    struct Case {
        const char* path;  // under the work folder
        int32_t error;
        const char* bytes;
    } const cases[] = {
        {"bitmap_1.tmp", qv::kErrNone, "picture"},
        {"bitmap_2.tmp", qv::kErrFileNotFound, ""},
        {"bitmap_3.tmp", qv::kErrFileNotFound, ""},
        {"Linked/secret", qv::kErrPermissionDenied, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> bytes;
        EXPECT_EQ(qv::readSideFile(work / c.path, 1000, bytes), c.error);
        EXPECT_EQ(asText(bytes), c.bytes);
    }
}

// A side file is removed where it is: a link at its name goes itself, the
// file it points to stays, and none is removed through a link in the
// program's own folder.
TEST(SideFile, ARemovalFollowsNoLink) {
    TempFolder top;
    const fs::path work = top.path() / "work", elsewhere = top.path() / "elsewhere";
    fs::create_directories(work);
    fs::create_directories(elsewhere);
    qv::keepOwnFilesIn(work);
    writeBytes(elsewhere / "usage.log", "elsewhere");
    writeBytes(work / "own.log", "own");
    ASSERT_EQ(::symlink((elsewhere / "usage.log").c_str(), (work / "usage.log").c_str()), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), (work / "Temp").c_str()), 0);
    qv::removeSideFile(work / "own.log");
    qv::removeSideFile(work / "usage.log");
    qv::removeSideFile(work / "Temp" / "usage.log");
    EXPECT_FALSE(fs::exists(fs::symlink_status(work / "own.log")));
    EXPECT_FALSE(fs::exists(fs::symlink_status(work / "usage.log")));
    EXPECT_EQ(qv::test::readBytes(elsewhere / "usage.log"), "elsewhere");
}

// Every reader of a file in the program's own folders (the auto save and the
// undo steps in the work folder, read as documents are) follows no link on
// the way there, and a link at the name only as the rule of links lets it:
// the user's own link is followed, another user's only onto a file of
// theirs (root's program, a work folder of the user's).
TEST(SideFile, EveryReaderInTheProgramsOwnFolderFollowsALinkOnlyByTheRule) {
    TempFolder top;
    ::chmod(top.path().c_str(), 0755);
    const fs::path work = top.path() / "work", elsewhere = top.path() / "elsewhere";
    fs::create_directories(work);
    fs::create_directories(elsewhere);
    writeBytes(elsewhere / "secret", "secret");
    ::chmod((elsewhere / "secret").c_str(), 0600);
    writeBytes(work / "Undo_Dat.Tmp", "undo");
    ASSERT_EQ(::symlink((elsewhere / "secret").c_str(), (work / "mine.lad").c_str()), 0);
    ASSERT_EQ(::symlink(elsewhere.c_str(), (work / "Temp").c_str()), 0);
    qv::keepOwnFilesIn(work);
    qv::keepOwnFilesIn(work / "Temp");
    struct Case {
        fs::path path;
        int32_t error;
        const char* bytes;
    };
    std::vector<Case> cases = {
        {work / "Undo_Dat.Tmp", qv::kErrNone, "undo"},
        {work / "mine.lad", qv::kErrNone, "secret"},
        {work / "Temp" / "secret", qv::kErrPermissionDenied, ""},
    };
    if (::geteuid() == 0) {
        const fs::path users = qv::test::makePlainUsersFolder(top.path(), "users");
        ASSERT_FALSE(users.empty());
        writeBytes(users / "theirs.lad", "theirs");
        ASSERT_TRUE(qv::test::giveRights(users / "theirs.lad", {qv::test::kPlainUser, qv::test::kPlainGroup, 0644}));
        ASSERT_TRUE(qv::test::plantLink(elsewhere / "secret", work / "autosave.tmp", qv::test::kPlainUser));
        ASSERT_TRUE(qv::test::plantLink(users / "theirs.lad", work / "Redo_Dat.Tmp", qv::test::kPlainUser));
        cases.push_back({work / "autosave.tmp", qv::kErrPermissionDenied, ""});
        cases.push_back({work / "Redo_Dat.Tmp", qv::kErrNone, "theirs"});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        std::vector<uint8_t> bytes;
        EXPECT_EQ(qv::readWholeFile(c.path, 1000, bytes), c.error);
        EXPECT_EQ(asText(bytes), c.bytes);
    }
}

}  // namespace
