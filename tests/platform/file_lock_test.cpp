#include "platform/files/file_lock.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <string>
#include <vector>

#include "platform/files/file_names.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::test::TempFolder;

TEST(FileLock, AnExclusiveHolderKeepsEveryoneOutReadersShare) {
    TempFolder folder;
    const fs::path target = folder.file("plant.lad");
    qv::FileLock writer, other;
    ASSERT_EQ(writer.tryLock(target, true), 0);
    EXPECT_EQ(qv::lockFileOf(target), folder.file(".plant.lad.lock"));
    EXPECT_TRUE(fs::exists(folder.file(".plant.lad.lock")));
    EXPECT_EQ(other.tryLock(target, true), EWOULDBLOCK);
    EXPECT_EQ(other.tryLock(target, false), EWOULDBLOCK);
    EXPECT_FALSE(other.held());
    writer.release();
    qv::FileLock reader;
    EXPECT_EQ(reader.tryLock(target, false), 0);
    EXPECT_EQ(other.tryLock(target, false), 0);
    EXPECT_EQ(writer.tryLock(target, true), EWOULDBLOCK);
}

// Two files of the longest names, alike in their first 249 bytes, have a
// lock each: holding one keeps nobody from the other.
TEST(FileLock, FilesAlikeInTheirFirstBytesLockApart) {
    TempFolder folder;
    const fs::path one = folder.file(std::string(251, 'S') + ".SLB");
    const fs::path two = folder.file(std::string(251, 'S') + ".slb");
    EXPECT_NE(qv::lockFileOf(one), qv::lockFileOf(two));
    EXPECT_EQ(qv::lockFileOf(one).filename().string(), "." + std::string(240, 'S') + "~9c424bad.lock");
    qv::FileLock first, second;
    ASSERT_EQ(first.tryLock(one, true), 0);
    EXPECT_EQ(second.tryLock(two, true), 0);
}

// Only the exclusive holder removes the lock file; the next locker makes a
// new one and keeps the others out with it.
TEST(FileLock, OnlyTheExclusiveHolderRemovesTheLockFile) {
    TempFolder folder;
    const fs::path target = folder.file("plant.lad");
    const fs::path lockFile = qv::lockFileOf(target);
    qv::FileLock reader, writer, later;
    ASSERT_EQ(reader.tryLock(target, false), 0);
    reader.removeAndRelease();
    EXPECT_TRUE(fs::exists(lockFile)) << "a reader removed the lock file";

    ASSERT_EQ(writer.tryLock(target, true), 0);
    EXPECT_EQ(later.tryLock(target, true), EWOULDBLOCK);
    writer.removeAndRelease();
    EXPECT_FALSE(writer.held());
    EXPECT_FALSE(fs::exists(lockFile));
    ASSERT_EQ(later.tryLock(target, true), 0);
    EXPECT_TRUE(fs::exists(lockFile));
    EXPECT_EQ(writer.tryLock(target, false), EWOULDBLOCK);
}

// Letting go of a lock takes its lock file along where nobody else holds
// it, a reader's as a writer's; where another holds it (a second reader, or
// the holder of a new lock file made after the first was removed by hand)
// it stays theirs and keeps the others out.
TEST(FileLock, LettingGoRemovesTheLockFileNobodyElseHolds) {
    struct Case {
        const char* what;
        bool exclusive;
        // Another holder beside ours, when the case has one.
        std::function<void(const fs::path& target, qv::FileLock& other)> meanwhile;
        bool removed;
    };
    const std::vector<Case> cases = {
        {"a writer alone", true, [](const fs::path&, qv::FileLock&) {}, true},
        {"a reader alone", false, [](const fs::path&, qv::FileLock&) {}, true},
        {"a reader beside another reader", false,
         [](const fs::path& target, qv::FileLock& other) { ASSERT_EQ(other.tryLock(target, false), 0); }, false},
        {"a writer whose lock file was replaced and is held anew", true,
         [](const fs::path& target, qv::FileLock& other) {
             ASSERT_TRUE(fs::remove(qv::lockFileOf(target)));
             ASSERT_EQ(other.tryLock(target, true), 0);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path target = folder.file("plant.lad");
        qv::FileLock ours, other, later;
        ASSERT_EQ(ours.tryLock(target, c.exclusive), 0);
        c.meanwhile(target, other);
        ours.letGo();
        EXPECT_FALSE(ours.held());
        EXPECT_EQ(fs::exists(qv::lockFileOf(target)), !c.removed);
        if (other.held()) {
            EXPECT_TRUE(other.stillHeld()) << "the other holder's lock file went";
            EXPECT_EQ(later.tryLock(target, true), EWOULDBLOCK) << "a third got in beside the other holder";
            other.letGo();
            EXPECT_FALSE(fs::exists(qv::lockFileOf(target))) << "the last holder left its lock file";
        }
        EXPECT_EQ(later.tryLock(target, true), 0);
    }
}

// A lock file removed while held (by hand, by a cleaner) lets the next
// locker make a new one and take the lock too; the holder of an exclusive
// lock finds that its lock no longer stands, whatever became of the name.
TEST(FileLock, AHolderFindsItsLockFileRemovedOrReplaced) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& lockFile, qv::FileLock& holder)> meanwhile;
        bool exclusive;
        bool stands;     // heldLockStands
        bool stillHeld;  // the holder's own look
    };
    const std::vector<Case> cases = {
        {"nothing happened", [](const fs::path&, qv::FileLock&) {}, true, true, true},
        {"the lock file removed", [](const fs::path& lockFile, qv::FileLock&) { fs::remove(lockFile); }, true, false, false},
        {"the lock file removed and made anew",
         [](const fs::path& lockFile, qv::FileLock&) {
             fs::remove(lockFile);
             qv::test::writeBytes(lockFile, "");
         },
         true, false, false},
        {"the lock object moved, then the file removed",
         [](const fs::path& lockFile, qv::FileLock& holder) {
             qv::FileLock moved = std::move(holder);
             holder = std::move(moved);
             fs::remove(lockFile);
         },
         true, false, false},
        {"the lock released before", [](const fs::path& lockFile, qv::FileLock& holder) {
             holder.release();
             fs::remove(lockFile);
         }, true, true, false},
        {"a reader's lock file removed", [](const fs::path& lockFile, qv::FileLock&) { fs::remove(lockFile); }, false,
         true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path target = folder.file("plant.lad");
        qv::FileLock holder;
        ASSERT_EQ(holder.tryLock(target, c.exclusive), 0);
        c.meanwhile(qv::lockFileOf(target), holder);
        EXPECT_EQ(qv::heldLockStands(target), c.stands);
        EXPECT_EQ(holder.stillHeld(), c.stillHeld);
        EXPECT_TRUE(qv::heldLockStands(folder.file("another.lad"))) << "only the lock of that file counts";
        holder.release();
        EXPECT_TRUE(qv::heldLockStands(target)) << "a lock given up is no longer asked about";
    }
}

// A link (to a file or to nothing), a folder or a named pipe at the lock
// file's name (left by a sync tool, a backup restore or by hand) is no lock
// file: no lock is had, the error says what stands there, and nothing is
// written or made through it.
TEST(FileLock, NothingButAFileAtItsNameIsALockFile) {
    struct Case {
        const char* what;
        std::function<bool(const fs::path& lockFile, const fs::path& elsewhere)> plant;
        int error;
    } const cases[] = {
        {"a link to a file",
         [](const fs::path& lockFile, const fs::path& elsewhere) {
             qv::test::writeBytes(elsewhere, "precious");
             return ::symlink(elsewhere.c_str(), lockFile.c_str()) == 0;
         },
         ELOOP},
        {"a link to nothing",
         [](const fs::path& lockFile, const fs::path& elsewhere) {
             return ::symlink(elsewhere.c_str(), lockFile.c_str()) == 0;
         },
         ELOOP},
        {"a folder", [](const fs::path& lockFile, const fs::path&) { return fs::create_directory(lockFile); }, EISDIR},
        {"a named pipe", [](const fs::path& lockFile, const fs::path&) { return ::mkfifo(lockFile.c_str(), 0666) == 0; },
         ENXIO},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path target = folder.file("plant.lad");
        const fs::path elsewhere = folder.file("elsewhere");
        ASSERT_TRUE(c.plant(qv::lockFileOf(target), elsewhere));
        const bool elsewhereThere = fs::exists(elsewhere);
        for (const bool exclusive : {true, false}) {
            qv::FileLock lock;
            EXPECT_EQ(lock.tryLock(target, exclusive), c.error);
            EXPECT_FALSE(lock.held());
        }
        EXPECT_EQ(fs::exists(elsewhere), elsewhereThere);
        if (elsewhereThere) {
            EXPECT_EQ(qv::test::readBytes(elsewhere), "precious");
        }
    }
}

}  // namespace
