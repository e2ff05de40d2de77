#include "platform/files/file_lock.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>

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

}  // namespace
