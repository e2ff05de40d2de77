#include "platform/files/temp_root.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::test::kPlainUser;

fs::path madeFolder(const fs::path& folder, uid_t owner, mode_t mode) {
    fs::create_directories(folder);
    return qv::test::giveRights(folder, {owner, owner, mode}) ? folder : fs::path();
}

fs::path plantedLink(const fs::path& to, const fs::path& link, uid_t maker) {
    return qv::test::plantLink(to.string(), link, maker) ? link : fs::path();
}

struct TempRootCase {
    const char* what;
    // Makes the folder TMPDIR names under the owners' folders and `top`.
    std::function<fs::path(const qv::test::OwnersFolders&, const fs::path& top)> named;
    bool taken;  // as the folder it leads to, named without links; else /tmp
};

// Root's program with a plain user's TMPDIR (sudo -E) takes it only where
// the rule of links leads there and the user can change nothing on the way,
// and by the name of the folder judged; else every temporary file, Qt's
// runtime folder too, goes to /tmp.
TEST(TempRoot, RootTakesAUsersTemporaryFolderOnlyByTheRuleOfLinks) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    const std::vector<TempRootCase> cases = {
        {"root's own folder", [](const auto& o, const fs::path&) { return o.roots; }, true},
        {"root's sticky folder open to all",
         [](const auto&, const fs::path& top) { return madeFolder(top / "sticky", 0, 01777); }, true},
        {"root's link to root's folder",
         [](const auto& o, const fs::path& top) { return plantedLink(o.roots, top / "tmp", 0); }, true},
        {"root's link in the user's folder to root's sticky folder open to all",
         [](const auto& o, const fs::path& top) {
             return plantedLink(madeFolder(top / "sticky", 0, 01777), o.users / "tmp", 0);
         },
         true},
        {"the user's link to a folder of root's",
         [](const auto& o, const fs::path& top) { return plantedLink(o.roots, top / "tmp", kPlainUser); }, false},
        {"through the user's link to a folder of root's",
         [](const auto& o, const fs::path& top) {
             madeFolder(o.roots / "below", 0, 0755);
             return plantedLink(o.roots, top / "tmp", kPlainUser) / "below";
         },
         false},
        {"the user's own folder", [](const auto& o, const fs::path&) { return o.users; }, false},
        {"a folder of root's in the user's folder",
         [](const auto& o, const fs::path&) { return madeFolder(o.users / "roots", 0, 0700); }, false},
        {"a link to nothing", [](const auto&, const fs::path& top) { return plantedLink(top / "none", top / "tmp", 0); },
         false},
        {"a relative name", [](const auto&, const fs::path&) { return fs::path("tmp"); }, false},
    };
    for (const TempRootCase& c : cases) {
        SCOPED_TRACE(c.what);
        qv::test::TempFolder top;
        const qv::test::OwnersFolders owners = qv::test::makeOwnersFolders(top.path());
        ASSERT_TRUE(owners.made());
        const fs::path named = c.named(owners, top.path());
        ASSERT_FALSE(named.empty());
        const fs::path judged = c.taken ? fs::canonical(named) : fs::path();
        EXPECT_EQ(qv::usableTempRoot(named), c.taken ? judged : fs::path("/tmp"));
        // The environment the program starts with: a refused one goes.
        const qv::test::ScopedEnv tmpdir("TMPDIR", named.string());
        qv::keepTempRootToTheRuleOfLinks();
        const char* after = std::getenv("TMPDIR");
        EXPECT_EQ(after ? std::optional<std::string>(after) : std::nullopt,
                  c.taken ? std::optional<std::string>(judged.string()) : std::nullopt);
    }
}

// Root's program with a plain user's environment where TMPDIR and
// XDG_RUNTIME_DIR pass through an administrator's links in the user's own
// folder (~/tmp -> a sticky folder as /tmp, ~/run -> root's runtime
// folder): after the start the user renames links of their own over them,
// and Qt and the program's children, which go by the names in the
// environment, still reach the folders that were judged.
TEST(TempRoot, ALinkTheUserExchangesAfterTheStartLeadsRootsProgramNowhereElse) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    qv::test::TempFolder top;
    const qv::test::OwnersFolders owners = qv::test::makeOwnersFolders(top.path());
    ASSERT_TRUE(owners.made());
    const fs::path sticky = madeFolder(top.path() / "sticky", 0, 01777), run = madeFolder(top.path() / "run", 0, 0700);
    const fs::path users = madeFolder(owners.users / "mine", kPlainUser, 0755);
    ASSERT_FALSE(sticky.empty() || run.empty() || users.empty());
    const fs::path tmp = plantedLink(sticky, owners.users / "tmp", 0), runtime = plantedLink(run, owners.users / "run", 0);
    ASSERT_FALSE(tmp.empty() || runtime.empty());
    const qv::test::ScopedEnv tmpdir("TMPDIR", tmp.string());
    const qv::test::ScopedEnv xdg("XDG_RUNTIME_DIR", runtime.string());
    qv::keepTempRootToTheRuleOfLinks();

    const int exchanged = qv::test::runAsUser(kPlainUser, qv::test::kPlainGroup, {}, [&] {
        for (const fs::path& link : {tmp, runtime}) {
            const fs::path planted = link.string() + ".new";
            if (::symlink(users.c_str(), planted.c_str()) != 0 || ::rename(planted.c_str(), link.c_str()) != 0)
                return 1;
        }
        return 0;
    });
    ASSERT_EQ(exchanged, 0);
    ASSERT_EQ(fs::canonical(tmp), users);
    for (const auto& [variable, judged] : {std::pair{"TMPDIR", sticky}, std::pair{"XDG_RUNTIME_DIR", run}}) {
        const char* named = std::getenv(variable);
        ASSERT_NE(named, nullptr) << variable;
        EXPECT_EQ(fs::canonical(named), judged) << variable << "=" << named;
    }
}

// XDG_RUNTIME_DIR, where Qt takes it (a folder of the user running the
// program), names the folder judged, and is left out where the user running
// the program is not the only one who can change the way to it; another
// user's runtime folder, which Qt never takes as its own, stays named.
TEST(TempRoot, QtsRuntimeFolderIsTheOneJudged) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    struct Case {
        const char* what;
        std::function<fs::path(const qv::test::OwnersFolders&, const fs::path& top)> named;
        // The variable after the start: "=" the name as given, "" left out,
        // else the folder judged.
        std::function<std::optional<fs::path>(const fs::path& named)> after;
    };
    const auto judged = [](const fs::path& named) { return std::optional<fs::path>(fs::canonical(named)); };
    const auto unchanged = [](const fs::path& named) { return std::optional<fs::path>(named); };
    const auto none = [](const fs::path&) { return std::optional<fs::path>(); };
    const std::vector<Case> cases = {
        {"root's own runtime folder", [](const auto& o, const fs::path&) { return o.roots; }, judged},
        {"root's link in root's folder to it",
         [](const auto& o, const fs::path& top) { return plantedLink(o.roots, top / "run", 0); }, judged},
        {"root's link in the user's folder to it",
         [](const auto& o, const fs::path&) { return plantedLink(o.roots, o.users / "run", 0); }, judged},
        {"a folder of root's in the user's folder",
         [](const auto& o, const fs::path&) { return madeFolder(o.users / "run", 0, 0700); }, none},
        {"the user's link to root's runtime folder",
         [](const auto& o, const fs::path& top) { return plantedLink(o.roots, top / "run", kPlainUser); }, none},
        {"the user's own runtime folder (sudo -E)",
         [](const auto& o, const fs::path&) { return madeFolder(o.users / "run", kPlainUser, 0700); }, unchanged},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qv::test::TempFolder top;
        const qv::test::OwnersFolders owners = qv::test::makeOwnersFolders(top.path());
        ASSERT_TRUE(owners.made());
        const fs::path named = c.named(owners, top.path());
        ASSERT_FALSE(named.empty());
        const std::optional<fs::path> expected = c.after(named);
        const qv::test::ScopedEnv tmpdir("TMPDIR", std::nullopt);
        const qv::test::ScopedEnv xdg("XDG_RUNTIME_DIR", named.string());
        qv::keepTempRootToTheRuleOfLinks();
        const char* after = std::getenv("XDG_RUNTIME_DIR");
        EXPECT_EQ(after ? std::optional<fs::path>(after) : std::nullopt, expected);
    }
}

// A plain user's program whose TMPDIR and XDG_RUNTIME_DIR are the user's own
// links to folders of theirs takes both, by the folders they lead to.
TEST(TempRoot, APlainUsersOwnLinksAreTakenAsTheFoldersTheyLeadTo) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to run a plain user's program";
    qv::test::TempFolder top;
    const qv::test::OwnersFolders owners = qv::test::makeOwnersFolders(top.path());
    ASSERT_TRUE(owners.made());
    const fs::path temp = madeFolder(owners.users / "temp", kPlainUser, 0755);
    const fs::path run = madeFolder(owners.users / "rundir", kPlainUser, 0700);
    const fs::path tmp = plantedLink(temp, owners.users / "tmp", kPlainUser);
    const fs::path runtime = plantedLink(run, owners.users / "run", kPlainUser);
    ASSERT_FALSE(temp.empty() || run.empty() || tmp.empty() || runtime.empty());
    const int taken = qv::test::runAsUser(kPlainUser, qv::test::kPlainGroup, {}, [&] {
        ::setenv("TMPDIR", tmp.c_str(), 1);
        ::setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
        qv::keepTempRootToTheRuleOfLinks();
        const char* tmpdir = std::getenv("TMPDIR");
        const char* xdg = std::getenv("XDG_RUNTIME_DIR");
        return tmpdir && xdg && fs::path(tmpdir) == temp && fs::path(xdg) == run ? 1 : 0;
    });
    EXPECT_EQ(taken, 1);
}

TEST(TempRoot, NoneNamedIsTheSystemsTemporaryFolder) {
    EXPECT_EQ(qv::usableTempRoot({}), fs::path("/tmp"));
    const qv::test::ScopedEnv tmpdir("TMPDIR", std::nullopt);
    qv::keepTempRootToTheRuleOfLinks();
    EXPECT_EQ(std::getenv("TMPDIR"), nullptr);
}

}  // namespace
