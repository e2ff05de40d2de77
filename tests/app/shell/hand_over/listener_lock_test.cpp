// The lock beside the socket: one holder at a time, removed by its holder
// as it lets go, never taken through a link or from another user's file.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "app/shell/hand_over/listener_lock.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::app::ListenerLock;
using Outcome = ListenerLock::Outcome;

// Taken, held by nobody else meanwhile, let go: the next start takes it.
TEST(ListenerLock, OneHolderAtATimeAndTheFileGoesWithIt) {
    qv::test::TempFolder folder;
    const std::string path = folder.file("quellorvane-1.lock").string();
    ListenerLock first, second;
    ASSERT_EQ(first.TryTake(path), Outcome::Taken);
    EXPECT_TRUE(first.held());
    EXPECT_EQ(second.TryTake(path), Outcome::Held);
    EXPECT_FALSE(second.held());
    // Moved, it stays held.
    ListenerLock moved = std::move(first);
    EXPECT_FALSE(first.held());
    EXPECT_EQ(second.TryTake(path), Outcome::Held);
    moved.Release();
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(second.TryTake(path), Outcome::Taken);
}

// A file there that is no plain file of the user's own: nothing taken.
TEST(ListenerLock, ALinkOrAFolderThereIsNotTaken) {
    qv::test::TempFolder folder;
    const fs::path target = folder.file("elsewhere");
    fs::create_symlink(target, folder.file("link.lock"));
    fs::create_directory(folder.file("folder.lock"));
    for (const char* name : {"link.lock", "folder.lock"}) {
        SCOPED_TRACE(name);
        ListenerLock lock;
        EXPECT_EQ(lock.TryTake(folder.file(name).string()), Outcome::Unusable);
    }
    EXPECT_FALSE(fs::exists(target));
}

TEST(ListenerLock, BesideTheSocket) {
    EXPECT_EQ(qv::app::ListenerLockPath("/run/user/1000/quellorvane-7"), "/run/user/1000/quellorvane-7.lock");
}

}  // namespace
