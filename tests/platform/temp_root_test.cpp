#include "platform/files/temp_root.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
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
    bool taken;  // else /tmp
};

// Root's program with a plain user's TMPDIR (sudo -E) takes it only where
// the rule of links leads there and the user can change nothing on the way;
// else every temporary file, Qt's runtime folder too, goes to /tmp.
TEST(TempRoot, RootTakesAUsersTemporaryFolderOnlyByTheRuleOfLinks) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    const std::vector<TempRootCase> cases = {
        {"root's own folder", [](const auto& o, const fs::path&) { return o.roots; }, true},
        {"root's sticky folder open to all",
         [](const auto&, const fs::path& top) { return madeFolder(top / "sticky", 0, 01777); }, true},
        {"root's link to root's folder",
         [](const auto& o, const fs::path& top) { return plantedLink(o.roots, top / "tmp", 0); }, true},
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
        EXPECT_EQ(qv::usableTempRoot(named), c.taken ? named : fs::path("/tmp"));
        // The environment the program starts with: a refused one goes.
        const qv::test::ScopedEnv tmpdir("TMPDIR", named.string());
        qv::keepTempRootToTheRuleOfLinks();
        const char* after = std::getenv("TMPDIR");
        EXPECT_EQ(after ? std::optional<std::string>(after) : std::nullopt,
                  c.taken ? std::optional<std::string>(named.string()) : std::nullopt);
    }
}

TEST(TempRoot, NoneNamedIsTheSystemsTemporaryFolder) {
    EXPECT_EQ(qv::usableTempRoot({}), fs::path("/tmp"));
    const qv::test::ScopedEnv tmpdir("TMPDIR", std::nullopt);
    qv::keepTempRootToTheRuleOfLinks();
    EXPECT_EQ(std::getenv("TMPDIR"), nullptr);
}

}  // namespace
