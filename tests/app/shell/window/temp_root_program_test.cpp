// Root's program started with a plain user's environment (sudo -E): neither
// it nor Qt makes anything through the user's TMPDIR where that leads
// through the user's link to a folder of root's; Qt's runtime folder, which
// it makes in the temporary folder where XDG_RUNTIME_DIR is not root's, goes
// to /tmp.

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/program_process.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

TEST(TempRootProgram, RootsProgramMakesNothingThroughAUsersTemporaryFolderLink) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    if (!fs::exists(qv::test::builtProgram())) GTEST_SKIP() << "no program built at " << qv::test::builtProgram();
    qv::test::TempFolder top;
    const qv::test::OwnersFolders owners = qv::test::makeOwnersFolders(top.path());
    ASSERT_TRUE(owners.made());
    const fs::path link = top.path() / "tmp";
    ASSERT_TRUE(qv::test::plantLink(owners.roots.string(), link, qv::test::kPlainUser));
    const fs::path runtime = owners.users / "runtime";
    fs::create_directories(runtime);
    ASSERT_TRUE(qv::test::giveRights(runtime, {qv::test::kPlainUser, qv::test::kPlainGroup, 0700}));
    const qv::test::FolderState roots = qv::test::stateOf(owners.roots);

    const fs::path home = top.path() / "home";
    qv::test::ProgramStart start;
    start.environment = {{"QUELLORVANE_HOME", home.string()},
                         {"XDG_CONFIG_HOME", (top.path() / "config").string()},
                         {"XDG_RUNTIME_DIR", runtime.string()},
                         {"TMPDIR", link.string()},
                         {"QT_QPA_PLATFORM", "offscreen"},
                         {"QUELLORVANE_SOUND_OUTPUT", "memory"}};
    start.errorFile = top.path() / "errors.txt";
    qv::test::ProgramProcess program(start);
    ASSERT_TRUE(program.started());
    // The start count goes into the settings near the end of the start-up.
    const auto until = std::chrono::steady_clock::now() + 60s;
    while (qv::test::readBytes(home / "config" / "Quellorvane.INI").find("[Use Log]") == std::string::npos) {
        ASSERT_TRUE(program.running()) << program.end();
        ASSERT_LT(std::chrono::steady_clock::now(), until) << "no main window";
        std::this_thread::sleep_for(20ms);
    }
    program.signal(SIGTERM);
    ASSERT_TRUE(program.waitForEnd(20s));
    EXPECT_EQ(qv::test::stateOf(owners.roots), roots);
}

}  // namespace
