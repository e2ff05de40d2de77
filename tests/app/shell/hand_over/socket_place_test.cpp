// Where the program listens for second starts: a folder only its user can
// put anything into, so that no other user listens there first.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/hand_over/socket_place.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::app::HandOverSocketName;

fs::path named(const QString& name) { return fs::path(name.toStdString()); }

fs::path privateFolderIn(const fs::path& tempRoot) { return tempRoot / ("quellorvane-" + std::to_string(::geteuid())); }

fs::path makeFolder(const fs::path& folder, mode_t mode) {
    fs::create_directories(folder);
    ::chmod(folder.c_str(), mode);
    return folder;
}

// A folder so deep that a socket's name in it cannot fit its address.
fs::path tooDeep(const fs::path& under) { return under / std::string(100, 'd'); }

class HandOverSocketPlace : public ::testing::Test {
protected:
    qv::test::TempFolder folder;
    const fs::path work = "/home/me/.local/share/Quellorvane";
};

TEST_F(HandOverSocketPlace, TheRuntimeFolderWhereOnlyTheUserWritesItElseTheirPrivateFolder) {
    struct Case {
        const char* what;
        // Makes the runtime folder under the test's folder; gives its name.
        std::function<std::string(const fs::path& top)> runtime;
        bool inRuntime;
    };
    const std::vector<Case> cases = {
        {"the user's own, 0700", [](const fs::path& top) { return makeFolder(top / "run", 0700).string(); }, true},
        {"the user's own, 0755", [](const fs::path& top) { return makeFolder(top / "run", 0755).string(); }, true},
        {"unset", [](const fs::path&) { return std::string(); }, false},
        {"missing", [](const fs::path& top) { return (top / "run").string(); }, false},
        {"relative", [](const fs::path&) { return std::string("run"); }, false},
        {"writable by all", [](const fs::path& top) { return makeFolder(top / "run", 0777).string(); }, false},
        {"sticky and writable by all",
         [](const fs::path& top) { return makeFolder(top / "run", 01777).string(); }, false},
        {"writable by the group", [](const fs::path& top) { return makeFolder(top / "run", 0770).string(); }, false},
        {"a link to a folder of the user's",
         [](const fs::path& top) {
             fs::create_directory_symlink(makeFolder(top / "real", 0700), top / "run");
             return (top / "run").string();
         },
         false},
        {"a file", [](const fs::path& top) {
             qv::test::writeBytes(top / "run", "x");
             return (top / "run").string();
         }, false},
        {"too deep for a socket's name", [](const fs::path& top) { return makeFolder(tooDeep(top), 0700).string(); },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::test::TempFolder top;
        const fs::path tempRoot = makeFolder(top.path() / "tmp", 01777);
        const std::string runtime = c.runtime(top.path());
        const fs::path name = named(HandOverSocketName(work, runtime, tempRoot));
        ASSERT_FALSE(name.empty());
        EXPECT_EQ(name.parent_path(), c.inRuntime ? fs::path(runtime) : privateFolderIn(tempRoot));
        EXPECT_EQ(name.filename().string().rfind("quellorvane-", 0), 0u) << name;
        EXPECT_LE(name.string().size(), 106u);
        if (!c.inRuntime) {
            // Made for the user alone.
            const qv::test::FileRights rights = qv::test::rightsOf(name.parent_path());
            EXPECT_EQ(rights.owner, ::geteuid());
            EXPECT_EQ(rights.mode, 0700u);
        }
    }
}

TEST_F(HandOverSocketPlace, APrivateFolderThatIsNotTheUsersAloneIsNotUsed) {
    struct Case {
        const char* what;
        std::function<void(const fs::path& privateFolder, const fs::path& top)> make;
        bool used;
    };
    const std::vector<Case> cases = {
        {"the user's, 0700", [](const fs::path& p, const fs::path&) { makeFolder(p, 0700); }, true},
        {"the user's, 0750", [](const fs::path& p, const fs::path&) { makeFolder(p, 0750); }, true},
        {"the user's, writable by all", [](const fs::path& p, const fs::path&) { makeFolder(p, 0777); }, false},
        {"the user's, writable by the group", [](const fs::path& p, const fs::path&) { makeFolder(p, 0730); }, false},
        {"a link to a folder of the user's",
         [](const fs::path& p, const fs::path& top) { fs::create_directory_symlink(makeFolder(top / "real", 0700), p); },
         false},
        {"a link to nowhere", [](const fs::path& p, const fs::path& top) { fs::create_symlink(top / "none", p); }, false},
        {"a file", [](const fs::path& p, const fs::path&) { qv::test::writeBytes(p, "x"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::test::TempFolder top;
        const fs::path tempRoot = makeFolder(top.path() / "tmp", 01777);
        c.make(privateFolderIn(tempRoot), top.path());
        const fs::path name = named(HandOverSocketName(work, "", tempRoot));
        if (c.used) {
            EXPECT_EQ(name.parent_path(), privateFolderIn(tempRoot));
        } else {
            EXPECT_TRUE(name.empty()) << name;
        }
        // Nothing was made where the link leads.
        EXPECT_FALSE(fs::exists(top.path() / "none"));
    }
}

TEST_F(HandOverSocketPlace, NoPlaceWhereTheTemporaryFolderIsTooDeepOrOpenToOthersBelowIt) {
    const fs::path deep = makeFolder(tooDeep(folder.path()), 01777);
    EXPECT_TRUE(HandOverSocketName(work, "", deep).isEmpty());
    EXPECT_TRUE(HandOverSocketName(work, makeFolder(folder.path() / "run", 0777).string(), deep).isEmpty());
    // Another user could rename the private folder away in a folder all may
    // write that is not sticky.
    const fs::path open = makeFolder(folder.path() / "open", 0777);
    EXPECT_TRUE(HandOverSocketName(work, "", open).isEmpty());
    EXPECT_FALSE(HandOverSocketName(work, "", makeFolder(folder.path() / "sticky", 01777)).isEmpty());
}

// Qt listens at names of up to 106 bytes: a runtime folder whose name
// just fits is used, one a byte deeper leaves the private folder.
TEST_F(HandOverSocketPlace, TheRuntimeFolderIsUsedWhileTheNameFitsTheAddress) {
    const fs::path tempRoot = makeFolder(folder.path() / "tmp", 01777);
    const size_t socketFile = named(HandOverSocketName(work, "", tempRoot)).filename().string().size();
    for (const size_t length : {105u, 106u, 107u}) {
        SCOPED_TRACE(length);
        // The folder's name pads the whole to `length` bytes.
        const fs::path base = folder.path() / "run";
        const size_t pad = length - socketFile - 1 - base.string().size();
        const fs::path runtime = makeFolder(base.string() + std::string(pad, 'r'), 0700);
        const fs::path name = named(HandOverSocketName(work, runtime.string(), tempRoot));
        if (length <= 106) {
            EXPECT_EQ(name.string().size(), length);
            EXPECT_EQ(name.parent_path(), runtime);
        } else {
            EXPECT_EQ(name.parent_path(), privateFolderIn(tempRoot));
        }
    }
}

TEST_F(HandOverSocketPlace, OneNamePerWorkFolder) {
    const fs::path tempRoot = makeFolder(folder.path() / "tmp", 01777);
    const QString mine = HandOverSocketName(work, "", tempRoot);
    EXPECT_EQ(HandOverSocketName(work, "", tempRoot), mine);
    EXPECT_NE(HandOverSocketName("/home/me/other", "", tempRoot), mine);
    EXPECT_EQ(named(HandOverSocketName("/home/me/other", "", tempRoot)).parent_path(), named(mine).parent_path());
}

// Another user's folders: the runtime folder they own, the private folder
// they made first. Root's program and a plain user's never meet.
TEST_F(HandOverSocketPlace, AnotherUsersFolderIsNotUsedAndRootAndAPlainUserNeverMeet) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    using qv::test::kPlainGroup;
    using qv::test::kPlainUser;
    const fs::path tempRoot = makeFolder(folder.path() / "tmp", 01777);
    ::chmod(folder.path().c_str(), 0755);

    const fs::path theirRuntime = makeFolder(folder.path() / "run", 0700);
    ASSERT_TRUE(qv::test::giveRights(theirRuntime, {kPlainUser, kPlainGroup, 0700}));
    EXPECT_EQ(named(HandOverSocketName(work, theirRuntime.string(), tempRoot)).parent_path(), privateFolderIn(tempRoot));

    // The plain user's program, in the same folders: a folder and a name of
    // its own.
    const QString roots = HandOverSocketName(work, "", tempRoot);
    const int child = qv::test::runAsUser(kPlainUser, kPlainGroup, {}, [&] {
        const fs::path theirs = named(HandOverSocketName(work, "", tempRoot));
        struct stat info {};
        if (theirs.empty() || theirs == named(roots) || ::lstat(theirs.parent_path().c_str(), &info) != 0) return 1;
        return info.st_uid == kPlainUser && theirs.parent_path() == tempRoot / ("quellorvane-" + std::to_string(kPlainUser))
                   ? 0
                   : 2;
    });
    EXPECT_EQ(child, 0);

    // The plain user made root's private folder first.
    qv::test::TempFolder other;
    const fs::path otherRoot = makeFolder(other.path() / "tmp", 01777);
    ::chmod(other.path().c_str(), 0755);
    const fs::path squatted = makeFolder(privateFolderIn(otherRoot), 0700);
    ASSERT_TRUE(qv::test::giveRights(squatted, {kPlainUser, kPlainGroup, 0700}));
    EXPECT_TRUE(HandOverSocketName(work, "", otherRoot).isEmpty());
    EXPECT_TRUE(HandOverSocketName(work, theirRuntime.string(), otherRoot).isEmpty());
    EXPECT_EQ(qv::test::rightsOf(squatted), (qv::test::FileRights{kPlainUser, kPlainGroup, 0700}));
}

}  // namespace
