#include "platform/files/atomic_save.h"

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/files/file_lock.h"
#include "platform/files/runtime_errors.h"
#include "tests/support/child_process.h"
#include "tests/support/no_room.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"
#include "tests/support/writing.h"

namespace {

namespace fs = std::filesystem;
using qv::test::readBytes;
using qv::test::TempFolder;
using qv::test::writeBytes;
using qv::test::writing;

std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

mode_t modeOf(const fs::path& file) {
    struct stat info {};
    ::stat(file.c_str(), &info);
    return info.st_mode & 07777;
}

TEST(AtomicSave, ReplacesTheTarget) {
    TempFolder folder;
    writeBytes(folder.file("diagram.lad"), "old bytes");
    EXPECT_EQ(qv::saveAtomically(folder.file("diagram.lad"), writing("new content")), 0);
    EXPECT_EQ(readBytes(folder.file("diagram.lad")), "new content");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"diagram.lad"});
}

TEST(AtomicSave, ShorterFileLeavesNoStaleBytes) {
    TempFolder folder;
    writeBytes(folder.file("a.dat"), std::string(5000, 'x'));
    EXPECT_EQ(qv::saveAtomically(folder.file("a.dat"), writing("ab")), 0);
    EXPECT_EQ(readBytes(folder.file("a.dat")), "ab");
}

TEST(AtomicSave, NewFileTakesTheUmask) {
    TempFolder folder;
    const mode_t saved = ::umask(022);
    EXPECT_EQ(qv::saveAtomically(folder.file("new.dat"), writing("x")), 0);
    ::umask(saved);
    EXPECT_EQ(modeOf(folder.file("new.dat")), 0644u);
}

TEST(AtomicSave, KeepsTheRightsOfAnExistingTarget) {
    TempFolder folder;
    writeBytes(folder.file("private.dat"), "old");
    ::chmod(folder.file("private.dat").c_str(), 0640);
    EXPECT_EQ(qv::saveAtomically(folder.file("private.dat"), writing("new")), 0);
    EXPECT_EQ(modeOf(folder.file("private.dat")), 0640u);
}

TEST(AtomicSave, FailingWriterLeavesOldBytesAndNoTempFile) {
    TempFolder folder;
    writeBytes(folder.file("keep.dat"), "precious");
    const int32_t result = qv::saveAtomically(folder.file("keep.dat"), [](std::FILE* file) {
        std::fputs("half a file", file);
        return 57;
    });
    EXPECT_EQ(result, 57);
    EXPECT_EQ(readBytes(folder.file("keep.dat")), "precious");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"keep.dat"});
}

TEST(AtomicSave, ThrowingWriterLeavesOldBytesAndNoTempFile) {
    TempFolder folder;
    writeBytes(folder.file("keep.dat"), "precious");
    EXPECT_THROW(qv::saveAtomically(folder.file("keep.dat"),
                                    [](std::FILE*) -> int32_t { throw std::runtime_error("x"); }),
                 std::runtime_error);
    EXPECT_EQ(readBytes(folder.file("keep.dat")), "precious");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"keep.dat"});
}

TEST(AtomicSave, MissingFolderIsPathNotFound) {
    TempFolder folder;
    bool called = false;
    EXPECT_EQ(qv::saveAtomically(folder.path() / "gone" / "x.dat",
                                 [&](std::FILE*) { return called = true, 0; }),
              76);
    EXPECT_FALSE(called);
}

TEST(AtomicSave, ReadOnlyFolderRefusesAndKeepsTheOldFile) {
    TempFolder folder;
    const fs::path locked = folder.path() / "locked";
    fs::create_directory(locked);
    writeBytes(locked / "keep.dat", "precious");
    ::chmod(locked.c_str(), 0555);
    int32_t result = 0;
    {
        qv::test::WithoutFileOverride plainUser;
        if (!plainUser.ok()) GTEST_SKIP() << "cannot give up the right to ignore file rights";
        result = qv::saveAtomically(locked / "keep.dat", writing("new"));
    }
    ::chmod(locked.c_str(), 0755);
    EXPECT_TRUE(result == 70 || result == 75) << result;
    EXPECT_EQ(readBytes(locked / "keep.dat"), "precious");
    EXPECT_EQ(namesIn(locked), std::vector<std::string>{"keep.dat"});
}

// A save goes through a rename, which the system allows over any file of a
// folder the user may write: a file marked read-only, or a folder the user
// may not write, is refused before anything is made, as a direct write
// would be, by the mode bits even for a program that could ignore them.
TEST(AtomicSave, WhatTheUserMayNotWriteIsRefusedAndKept) {
    struct Case {
        const char* what;
        mode_t fileMode, folderMode;
        bool fileThere;
        int32_t result;
    } const cases[] = {
        {"a file marked read-only", 0444, 0755, true, 70},
        {"a file read-only for its owner", 0466, 0755, true, 70},
        {"a file in a folder the user may not write", 0644, 0555, true, 70},
        {"a new file in a folder the user may not write", 0644, 0555, false, 70},
        {"a file the user may write", 0644, 0755, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path inner = folder.path() / "inner";
        fs::create_directory(inner);
        const fs::path target = inner / "plant.lad";
        if (c.fileThere) {
            writeBytes(target, "precious");
            ::chmod(target.c_str(), c.fileMode);
        }
        ::chmod(inner.c_str(), c.folderMode);
        bool opened = true, called = false;
        const int32_t result = qv::saveAtomically(target, [&](std::FILE* file) {
            called = true;
            return writing("new")(file);
        }, &opened);
        ::chmod(inner.c_str(), 0755);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(called, c.result == 0);
        EXPECT_EQ(opened, c.result == 0);
        if (c.fileThere) {
            EXPECT_EQ(readBytes(target), c.result == 0 ? "new" : "precious");
            EXPECT_EQ(modeOf(target), c.fileMode);
        }
        EXPECT_EQ(namesIn(inner).size(), c.fileThere || c.result == 0 ? 1u : 0u);
    }
}

// Root is held only to what an owner marked read-only: another user's
// file and folder that their owner may write are saved as a direct write
// would save them.
TEST(AtomicSave, RootSavesAnotherUsersFileThatItsOwnerMayWrite) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the power to give files away";
    TempFolder folder;
    const fs::path inner = folder.path() / "theirs";
    fs::create_directory(inner);
    const fs::path target = inner / "plant.lad";
    writeBytes(target, "old");
    ::chmod(target.c_str(), 0644);
    ::chmod(inner.c_str(), 0755);
    ASSERT_EQ(::chown(target.c_str(), 65534, 65534), 0);
    ASSERT_EQ(::chown(inner.c_str(), 65534, 65534), 0);
    EXPECT_EQ(qv::saveAtomically(target, writing("new")), 0);
    EXPECT_EQ(readBytes(target), "new");
}

// A small file system of its own, in a child so the mount is seen by no one
// else; machines that do not allow it skip the test.
int saveOnSmallFileSystem(const fs::path& mountPoint, bool readOnly, const std::string& bytes) {
    if (::unshare(CLONE_NEWNS) != 0) return qv::test::kChildCannotRun;
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        return qv::test::kChildCannotRun;
    }
    if (::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, "size=64k") != 0) {
        return qv::test::kChildCannotRun;
    }
    writeBytes(mountPoint / "keep.dat", "precious");
    if (readOnly &&
        ::mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) != 0) {
        return qv::test::kChildCannotRun;
    }
    const int32_t result = qv::saveAtomically(mountPoint / "keep.dat", writing(bytes));
    // The parent cannot see inside this mount, so the checks happen here.
    if (readBytes(mountPoint / "keep.dat") != "precious") return 100;
    if (namesIn(mountPoint) != std::vector<std::string>{"keep.dat"}) return 101;
    return result;
}

TEST(AtomicSave, FullDiskGivesDiskFullAndKeepsTheOldFile) {
    TempFolder folder;
    const int code = qv::test::runInChild(
        [&] { return saveOnSmallFileSystem(folder.path(), false, std::string(200 * 1024, 'z')); });
    if (code == qv::test::kChildCannotRun) GTEST_SKIP() << "no private tmpfs mount here";
    EXPECT_EQ(code, 61);
}

// A write that the stream refused gives the stream's own reason, whatever
// number the writer gives every failure: no room for the file (here the
// file size limit) is a full disk. A writer's own failure, the stream whole,
// keeps its number.
TEST(AtomicSave, AWriteTheStreamRefusedGivesItsOwnReason) {
    TempFolder folder;
    writeBytes(folder.file("keep.dat"), "precious");
    const auto anyFailureIsAnIoError = [](std::FILE* file) -> int32_t {
        const std::string bytes(64 * 1024, 'z');
        return std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() ? 0 : 57;
    };
    int32_t result = 0;
    {
        const qv::test::FileSizeLimit limit(100);
        result = qv::saveAtomically(folder.file("keep.dat"), anyFailureIsAnIoError);
    }
    // The file size limit, as the system said, not a full disk.
    EXPECT_EQ(result, qv::kErrFileSizeLimit);
    EXPECT_EQ(readBytes(folder.file("keep.dat")), "precious");
    EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"keep.dat"});
    EXPECT_EQ(qv::saveAtomically(folder.file("keep.dat"), [](std::FILE*) { return 57; }), 57);
    EXPECT_EQ(readBytes(folder.file("keep.dat")), "precious");
}

TEST(AtomicSave, ReadOnlyFileSystemGivesPermissionDenied) {
    TempFolder folder;
    const int code =
        qv::test::runInChild([&] { return saveOnSmallFileSystem(folder.path(), true, "new"); });
    if (code == qv::test::kChildCannotRun) GTEST_SKIP() << "no private tmpfs mount here";
    EXPECT_EQ(code, 70);
}

}  // namespace

namespace {

using qv::test::FileRights;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;

// A file a save replaces keeps its owner, group and mode, as a write into
// it would have kept them, but for the set-group-ID bit, which no file a
// save writes gets. Root saving a file of a user's, in a folder of theirs,
// leaves it theirs, and the user's own next save (a second program, run as
// that user) goes through; a user's save of their own file keeps its mode,
// and its group where they belong to it.
TEST(AtomicSave, ASaveKeepsTheOwnerGroupAndModeOfTheFileItReplaces) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs the power to give files away and to become a plain user";
    constexpr gid_t kTheirTeam = 4242;
    struct Case {
        FileRights rights;
        bool rootSavesFirst;
    } const cases[] = {
        {{kPlainUser, kPlainGroup, 0640}, true},  {{kPlainUser, kPlainGroup, 0664}, true},
        {{kPlainUser, kTheirTeam, 0660}, true},   {{kPlainUser, kPlainGroup, 02660}, true},
        {{kPlainUser, kPlainGroup, 0604}, false}, {{kPlainUser, kTheirTeam, 02664}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rights) + (c.rootSavesFirst ? ", root saves first" : ""));
        FileRights kept = c.rights;
        kept.mode &= ~mode_t{06000};
        TempFolder folder;
        const fs::path inner = qv::test::makePlainUsersFolder(folder.path(), "theirs");
        ASSERT_FALSE(inner.empty());
        const fs::path target = inner / "plant.lad";
        writeBytes(target, "old");
        ASSERT_TRUE(qv::test::giveRights(target, c.rights));
        if (c.rootSavesFirst) {
            ASSERT_EQ(qv::saveAtomically(target, writing("root's")), 0);
            EXPECT_EQ(readBytes(target), "root's");
            EXPECT_EQ(qv::test::rightsOf(target), kept);
        }
        const int usersSave = qv::test::runAsUser(kPlainUser, kPlainGroup, {kPlainGroup, kTheirTeam}, [&] {
            return qv::saveAtomically(target, writing("user's"));
        });
        if (usersSave == qv::test::kChildCannotRun) GTEST_SKIP() << "cannot become another user";
        EXPECT_EQ(usersSave, 0);
        EXPECT_EQ(readBytes(target), "user's");
        EXPECT_EQ(qv::test::rightsOf(target), kept);
        EXPECT_EQ(namesIn(inner), std::vector<std::string>{"plant.lad"});
    }
}

// The lock file of a file that this program holds locked is removed while
// it writes the file; a second program makes a new lock file, takes the lock
// and saves. The first program's save does not replace the second's: it
// puts nothing in place (kSaveLockLost) until it holds the lock again.
TEST(AtomicSave, ASaveUnderALockWhoseFileWasRemovedDoesNotReplaceAnothersSave) {
    TempFolder folder;
    const fs::path target = folder.file("plant.lad");
    writeBytes(target, "first");
    qv::FileLock ours;
    ASSERT_EQ(ours.tryLock(target, true), 0);
    EXPECT_EQ(qv::saveAtomically(target, writing("ours, under the lock")), 0);
    ASSERT_TRUE(fs::remove(qv::lockFileOf(target)));
    const int theirs = qv::test::runInChild([&] {
        qv::FileLock lock;
        if (lock.tryLock(target, true) != 0) return 1;
        return qv::saveAtomically(target, writing("theirs")) == 0 ? 0 : 2;
    });
    EXPECT_EQ(theirs, 0) << "the second program got the lock and saved";
    EXPECT_EQ(qv::saveAtomically(target, writing("ours, lock lost")), qv::kSaveLockLost);
    EXPECT_EQ(readBytes(target), "theirs");
    EXPECT_TRUE(qv::test::saveTempFilesIn(folder.path()).empty());
    ASSERT_EQ(ours.tryLock(target, true), 0);
    EXPECT_EQ(qv::saveAtomically(target, writing("ours, lock taken again")), 0);
    EXPECT_EQ(readBytes(target), "ours, lock taken again");
}

}  // namespace
