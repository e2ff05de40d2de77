// Where the program listens for second starts: a folder only its user can
// put anything into, so that no other user listens there first.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QString>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/shell/hand_over/socket_place.h"
#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/scoped_env.h"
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
        // Taken by the rule of links, as a save takes it: the user's own
        // link is followed, and the name is the folder it leads to.
        {"a link to a folder of the user's",
         [](const fs::path& top) {
             fs::create_directory_symlink(makeFolder(top / "real", 0700), top / "run");
             return (top / "run").string();
         },
         true},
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
        EXPECT_EQ(name.parent_path(), c.inRuntime ? fs::canonical(runtime) : privateFolderIn(tempRoot));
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

// The folders of three owners (owners_folders.h) under a folder of root's
// that all may pass, and a sticky folder of root's that all may write, as
// /tmp.
struct Places {
    qv::test::OwnersFolders owners;
    fs::path top;
    fs::path sticky;
};

// The environment the program starts with; empty: unset.
struct Environment {
    fs::path tempRoot;  // TMPDIR
    fs::path runtime;   // XDG_RUNTIME_DIR
};

struct EnvironmentCase {
    const char* what;
    // Makes what the case needs under the places; gives the environment.
    std::function<Environment(const Places&)> make;
    // The folder the socket is named in; empty for none (no hand-over).
    std::function<fs::path(const Places&)> socketFolder;
};

fs::path madeFolder(const fs::path& folder, uid_t owner, mode_t mode) {
    fs::create_directories(folder);
    return qv::test::giveRights(folder, {owner, owner, mode}) ? folder : fs::path();
}

fs::path plantedLink(const fs::path& to, const fs::path& link, uid_t maker) {
    return qv::test::plantLink(to.string(), link, maker) ? link : fs::path();
}

// Every name under the folder, links not followed.
std::set<fs::path> everythingUnder(const fs::path& top) {
    std::set<fs::path> names;
    for (const auto& entry : fs::recursive_directory_iterator(top)) names.insert(entry.path());
    return names;
}

// The socket's name for the work folder, taken by the program of the user
// `user` (root: this one) with the environment: the folder it is in matches
// `expected` (0), or not (1).
int socketFolderMatches(uid_t user, const Environment& environment, const fs::path& expected) {
    const auto look = [&] {
        const std::optional<std::string> unset;
        const qv::test::ScopedEnv tempRoot("TMPDIR", environment.tempRoot.empty() ? unset : environment.tempRoot.string());
        const qv::test::ScopedEnv runtime("XDG_RUNTIME_DIR",
                                          environment.runtime.empty() ? unset : environment.runtime.string());
        const fs::path name = named(HandOverSocketName("/home/me/.local/share/Quellorvane"));
        return (name.empty() ? fs::path() : name.parent_path()) == expected ? 0 : 1;
    };
    return user == 0 ? look() : qv::test::runAsUser(user, user, {}, look);
}

// Runs each case as the user `user`, in places of its own: the socket's
// folder is the one expected, and nothing is made anywhere but there.
void checkEnvironments(uid_t user, const std::vector<EnvironmentCase>& cases) {
    for (const EnvironmentCase& c : cases) {
        SCOPED_TRACE(c.what);
        qv::test::TempFolder top;
        Places places{qv::test::makeOwnersFolders(top.path()), top.path(), {}};
        ASSERT_TRUE(places.owners.made());
        places.sticky = madeFolder(top.path() / "sticky", 0, 01777);
        const Environment environment = c.make(places);
        const fs::path expected = c.socketFolder(places);
        const std::set<fs::path> before = everythingUnder(top.path());
        EXPECT_EQ(socketFolderMatches(user, environment, expected), 0) << "expected " << expected;
        for (const fs::path& made : everythingUnder(top.path())) {
            if (before.count(made) != 0) continue;
            EXPECT_EQ(made, expected) << "made " << made;
            EXPECT_EQ(qv::test::rightsOf(made), (qv::test::FileRights{user, user, 0700}));
        }
    }
}

fs::path rootsPrivateFolder(const fs::path& tempRoot) { return tempRoot / "quellorvane-0"; }

// Root's program started with a plain user's environment (sudo -E): it
// reaches the temporary and the runtime folder by the rule of links, as a
// save: through no link of the user's but onto the user's own folder; it
// takes no folder that the user could exchange, and makes nothing where it
// takes none. Where no safe place is left it names none.
TEST_F(HandOverSocketPlace, RootsProgramWithAPlainUsersEnvironmentGoesOnlyWhereTheRuleOfLinksLeads) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    using qv::test::kPlainUser;
    const auto none = [](const Places&) { return fs::path(); };
    const auto inSticky = [](const Places& p) { return rootsPrivateFolder(p.sticky); };
    const std::vector<EnvironmentCase> cases = {
        {"TMPDIR the user's link to a folder of root's",
         [](const Places& p) { return Environment{plantedLink(p.owners.roots, p.top / "tmp", kPlainUser), {}}; },
         none},
        {"TMPDIR the user's link to a sticky folder of root's",
         [](const Places& p) { return Environment{plantedLink(p.sticky, p.top / "tmp", kPlainUser), {}}; }, none},
        {"TMPDIR through the user's link to a folder of root's",
         [](const Places& p) {
             madeFolder(p.owners.roots / "tmp", 0, 01777);
             return Environment{plantedLink(p.owners.roots, p.owners.users / "link", kPlainUser) / "tmp", {}};
         },
         none},
        {"TMPDIR the user's link in a sticky folder to a folder of root's",
         [](const Places& p) {
             return Environment{plantedLink(p.owners.roots, p.sticky / "tmp", kPlainUser), {}};
         },
         none},
        {"TMPDIR the user's link to a folder of theirs",
         [](const Places& p) { return Environment{plantedLink(p.owners.users, p.top / "tmp", kPlainUser), {}}; },
         none},
        {"TMPDIR the user's folder", [](const Places& p) { return Environment{p.owners.users, {}}; }, none},
        {"TMPDIR a sticky folder of root's in the user's folder",
         [](const Places& p) { return Environment{madeFolder(p.owners.users / "tmp", 0, 01777), {}}; }, none},
        {"TMPDIR a sticky folder of root's, the private folder the user's link to a folder of root's",
         [](const Places& p) {
             plantedLink(p.owners.roots, rootsPrivateFolder(p.sticky), kPlainUser);
             return Environment{p.sticky, {}};
         },
         none},
        {"TMPDIR root's link to a sticky folder of root's",
         [](const Places& p) { return Environment{plantedLink(p.sticky, p.top / "tmp", 0), {}}; }, inSticky},
        {"TMPDIR unset", [](const Places&) { return Environment{}; },
         [](const Places&) { return rootsPrivateFolder("/tmp"); }},
        {"XDG_RUNTIME_DIR the user's runtime folder",
         [](const Places& p) { return Environment{p.sticky, madeFolder(p.owners.users / "run", kPlainUser, 0700)}; },
         inSticky},
        {"XDG_RUNTIME_DIR the user's link to a runtime folder of root's",
         [](const Places& p) {
             madeFolder(p.top / "run", 0, 0700);
             return Environment{p.sticky, plantedLink(p.top / "run", p.owners.users / "run", kPlainUser)};
         },
         inSticky},
        {"XDG_RUNTIME_DIR a folder of root's in the user's folder",
         [](const Places& p) { return Environment{p.sticky, madeFolder(p.owners.users / "run", 0, 0700)}; },
         inSticky},
        {"XDG_RUNTIME_DIR and TMPDIR the user's",
         [](const Places& p) {
             return Environment{p.owners.users, madeFolder(p.owners.users / "run", kPlainUser, 0700)};
         },
         none},
        {"XDG_RUNTIME_DIR root's link to a runtime folder of root's",
         [](const Places& p) {
             madeFolder(p.top / "run", 0, 0700);
             return Environment{p.sticky, plantedLink(p.top / "run", p.top / "run link", 0)};
         },
         [](const Places& p) { return p.top / "run"; }},
    };
    checkEnvironments(0, cases);
}

// A plain user's program takes the links of others by the same rule: a
// third user's link only onto that user's folder, which is no place of
// theirs either, and in a sticky folder none.
TEST_F(HandOverSocketPlace, APlainUsersProgramGoesOnlyWhereTheRuleOfLinksLeads) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs a plain user and a third one";
    using qv::test::kPlainUser;
    using qv::test::kThirdUser;
    const auto none = [](const Places&) { return fs::path(); };
    const auto privateIn = [](const fs::path& tempRoot) { return tempRoot / ("quellorvane-" + std::to_string(kPlainUser)); };
    const std::vector<EnvironmentCase> cases = {
        {"TMPDIR their own link to a folder of theirs",
         [](const Places& p) {
             madeFolder(p.owners.users / "tmp", kPlainUser, 0700);
             return Environment{plantedLink(p.owners.users / "tmp", p.owners.users / "link", kPlainUser), {}};
         },
         [&](const Places& p) { return privateIn(p.owners.users / "tmp"); }},
        {"TMPDIR root's link to a sticky folder of root's",
         [](const Places& p) { return Environment{plantedLink(p.sticky, p.top / "tmp", 0), {}}; },
         [&](const Places& p) { return privateIn(p.sticky); }},
        {"TMPDIR a third user's link to a sticky folder of theirs",
         [](const Places& p) {
             madeFolder(p.owners.nobodys / "tmp", kThirdUser, 01777);
             return Environment{plantedLink(p.owners.nobodys / "tmp", p.top / "tmp", kThirdUser), {}};
         },
         none},
        {"TMPDIR a third user's link in a sticky folder to a sticky folder of root's",
         [](const Places& p) {
             madeFolder(p.top / "tmp", 0, 01777);
             return Environment{plantedLink(p.top / "tmp", p.sticky / "tmp", kThirdUser), {}};
         },
         none},
        {"XDG_RUNTIME_DIR a third user's link to a runtime folder of theirs",
         [](const Places& p) {
             madeFolder(p.owners.nobodys / "run", kThirdUser, 0700);
             return Environment{p.sticky, plantedLink(p.owners.nobodys / "run", p.top / "run", kThirdUser)};
         },
         [&](const Places& p) { return privateIn(p.sticky); }},
    };
    checkEnvironments(kPlainUser, cases);
}

}  // namespace
