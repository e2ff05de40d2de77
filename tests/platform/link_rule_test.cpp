#include "platform/files/link_rule.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;
using qv::test::TempFolder;

// The folder `name` under `top`, made with `mode`.
fs::path madeFolder(const TempFolder& top, const std::string& name, mode_t mode) {
    const fs::path made = top.path() / name;
    fs::create_directories(made);
    ::chmod(made.c_str(), mode);
    return made;
}

// Where no other user can put a link or exchange a folder: every folder and
// link on the way is this user's or root's; a folder that others may write
// counts only where it is this user's own and only its group writes
// (the group is the owner's choice), or where it lies above and is sticky.
TEST(LinkRule, OnlyOursToChangeAsksEveryFolderOnTheWay) {
    TempFolder top;
    ::chmod(top.path().c_str(), 0755);
    const auto folder = [&](const std::string& name, mode_t mode) { return madeFolder(top, name, mode); };
    EXPECT_TRUE(qv::onlyOursToChange(folder("private", 0700)));
    EXPECT_FALSE(qv::onlyOursToChange(folder("open", 0777)));
    EXPECT_TRUE(qv::onlyOursToChange(folder("group", 0770)));
    EXPECT_TRUE(qv::onlyOursToChange(folder("group/mine", 0700)));
    folder("sticky", 01777);
    EXPECT_TRUE(qv::onlyOursToChange(folder("sticky/mine", 0700)));
    EXPECT_FALSE(qv::onlyOursToChange(folder("open/mine", 0700)));
    ASSERT_EQ(::symlink("private", (top.path() / "link").c_str()), 0);
    EXPECT_TRUE(qv::onlyOursToChange(top.path() / "link"));
    EXPECT_FALSE(qv::onlyOursToChange(top.path() / "missing"));
    if (::geteuid() != 0) return;
    // Root's program with a folder a user owns, or below one.
    const fs::path theirs = qv::test::makePlainUsersFolder(top.path(), "theirs");
    ASSERT_FALSE(theirs.empty());
    EXPECT_FALSE(qv::onlyOursToChange(theirs));
    fs::create_directories(theirs / "config");
    ::chmod((theirs / "config").c_str(), 0700);
    EXPECT_FALSE(qv::onlyOursToChange(theirs / "config"));
    ASSERT_EQ(::symlink("private", (top.path() / "their link").c_str()), 0);
    ASSERT_EQ(::lchown((top.path() / "their link").c_str(), kPlainUser, kPlainGroup), 0);
    EXPECT_FALSE(qv::onlyOursToChange(top.path() / "their link"));
}

// A folder the program makes its own folder in: as above, but the folder
// itself may be sticky for all to write, as /tmp, where nobody can take
// another's entry away.
TEST(LinkRule, OnlyOursToChangeInTakesTheFolderAsOneAbove) {
    TempFolder top;
    ::chmod(top.path().c_str(), 0755);
    const auto folder = [&](const std::string& name, mode_t mode) { return madeFolder(top, name, mode); };
    const fs::path sticky = folder("sticky", 01777);
    EXPECT_FALSE(qv::onlyOursToChange(sticky));
    EXPECT_TRUE(qv::onlyOursToChangeIn(sticky));
    EXPECT_TRUE(qv::onlyOursToChangeIn(folder("private", 0700)));
    EXPECT_FALSE(qv::onlyOursToChangeIn(folder("open", 0777)));
    EXPECT_FALSE(qv::onlyOursToChangeIn(folder("open/sticky", 01777)));
    EXPECT_FALSE(qv::onlyOursToChangeIn(top.path() / "missing"));
    if (::geteuid() != 0) return;
    const fs::path theirs = qv::test::makePlainUsersFolder(top.path(), "theirs");
    ASSERT_FALSE(theirs.empty());
    EXPECT_FALSE(qv::onlyOursToChangeIn(theirs));
    fs::create_directories(theirs / "sticky");
    ::chmod((theirs / "sticky").c_str(), 01777);
    EXPECT_FALSE(qv::onlyOursToChangeIn(theirs / "sticky"));
    ASSERT_EQ(::symlink("sticky", (top.path() / "their link").c_str()), 0);
    ASSERT_EQ(::lchown((top.path() / "their link").c_str(), kPlainUser, kPlainGroup), 0);
    EXPECT_FALSE(qv::onlyOursToChangeIn(top.path() / "their link"));
}

// A plain user whose settings folder lies in a folder of theirs that their
// group may write (~/.config at 0775, as a umask of 002 with a group of
// one's own makes) has it to themselves; a group-writable folder of
// root's, or one that all may write, is open to others.
TEST(LinkRule, APlainUsersGroupWritableFolderIsTheirs) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run as a plain user";
    TempFolder top;
    const fs::path home = qv::test::makePlainUsersFolder(top.path(), "home");
    ASSERT_FALSE(home.empty());
    struct Case {
        const char* what;
        uid_t owner;
        mode_t mode;  // of the folder above the settings folder
        bool ours;
    } const cases[] = {
        {"the user's own folder that their group may write", kPlainUser, 0775, true},
        {"the user's own private folder", kPlainUser, 0700, true},
        {"the user's own folder that all may write", kPlainUser, 0777, false},
        {"root's folder that a group may write", 0, 0775, false},
        {"root's folder that only root writes", 0, 0755, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path config = home / ".config";
        fs::remove_all(config);
        fs::create_directories(config / "Quellorvane");
        ASSERT_TRUE(qv::test::giveRights(config / "Quellorvane", {kPlainUser, kPlainGroup, 0700}));
        ASSERT_TRUE(qv::test::giveRights(config, {c.owner, c.owner == 0 ? 0 : kPlainGroup, c.mode}));
        const int ours = qv::test::runAsUser(kPlainUser, kPlainGroup, {kPlainGroup},
                                             [&] { return qv::onlyOursToChange(config / "Quellorvane") ? 1 : 0; });
        EXPECT_EQ(ours, c.ours ? 1 : 0);
    }
}

}  // namespace
