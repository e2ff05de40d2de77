#include "platform/files/write_problem.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>

#include <cerrno>
#include <string>

#include "platform/files/runtime_errors.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::test::TempFolder;

// No room for the file is told by what left none: the disk, the file size
// limit set for the program, the user's quota; each names the file. A
// read-only file system is told as such; anything else is left to each
// writer's own words.
TEST(WriteProblem, EachErrorGetsItsWords) {
    const fs::path file = "/home/ann/Plant 1.lad";
    struct Case {
        int error;
        const char* message;
        const char* reason;
    } const cases[] = {
        {ENOSPC, "Disk full: there is no room for the file '/home/ann/Plant 1.lad'.", "the disk is full"},
        {EFBIG,
         "The file '/home/ann/Plant 1.lad' cannot be written: it would pass the file size limit set for this "
         "program.",
         "it would pass the file size limit set for this program"},
        {EDQUOT, "The file '/home/ann/Plant 1.lad' cannot be written: your disk quota is used up.",
         "your disk quota is used up"},
        {EROFS, "The file '/home/ann/Plant 1.lad' cannot be written: Read-only file system.", ""},
        {EACCES, "", ""},
        {EPERM, "", ""},
        {EIO, "", ""},
        {ENOENT, "", ""},
        {0, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        EXPECT_EQ(qv::writeProblemMessage(file, c.error), c.message);
        EXPECT_EQ(qv::noRoomReason(c.error), c.reason);
        EXPECT_EQ(qv::isNoRoomError(c.error), c.error == ENOSPC || c.error == EDQUOT || c.error == EFBIG);
    }
}

// From the run-time error a writer kept, made from the system's error
// (runtime_errors.h): each way of no room comes back as the system's error
// it was, and its words; 70 is a read-only file system only where the
// file's file system is one.
TEST(WriteProblem, ARunTimeErrorGivesTheProblemBehindIt) {
    TempFolder folder;
    const fs::path file = folder.file("plant.lad");
    for (const int systemError : {ENOSPC, EFBIG, EDQUOT}) {
        SCOPED_TRACE(systemError);
        const int32_t kept = qv::runtimeErrorFromErrno(systemError);
        EXPECT_EQ(qv::writeProblemOf(file, kept), systemError);
        EXPECT_EQ(qv::writeProblemMessageFor(file, kept), qv::writeProblemMessage(file, systemError));
    }
    for (const int32_t error : {0, 57, 70, 75, 53}) {
        SCOPED_TRACE(error);
        EXPECT_EQ(qv::writeProblemOf(file, error), 0);
        EXPECT_EQ(qv::writeProblemMessageFor(file, error), "");
    }
}

TEST(WriteProblem, PermissionDeniedOnAReadOnlyFileSystemIsThat) {
    TempFolder folder;
    const fs::path mounted = folder.path() / "ro";
    fs::create_directory(mounted);
    const int code = qv::test::runInChild([&] {
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("tmpfs", mounted.c_str(), "tmpfs", 0, "size=64k") != 0)
            return qv::test::kChildCannotRun;
        qv::test::writeBytes(mounted / "there.lad", "old");
        if (::mount(nullptr, mounted.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0)
            return qv::test::kChildCannotRun;
        // A file that is there and one that would be new.
        for (const char* name : {"there.lad", "new.lad"}) {
            if (qv::writeProblemOf(mounted / name, 70) != EROFS) return 1;
            if (qv::writeProblemMessageFor(mounted / name, 70) !=
                "The file '" + (mounted / name).string() + "' cannot be written: Read-only file system.")
                return 2;
            if (qv::writeProblemOf(mounted / name, 61) != ENOSPC) return 3;
        }
        return 0;
    });
    if (code == qv::test::kChildCannotRun) GTEST_SKIP() << "no private tmpfs mount here";
    EXPECT_EQ(code, 0);
}

}  // namespace
