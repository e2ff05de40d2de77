#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "app/shell/window/display_check.h"
#include "tests/support/program_process.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

using qv::test::ScopedEnv;

// A display number that no X server on this machine listens on.
std::string unusedDisplay() {
    int number = 700;
    while (std::filesystem::exists("/tmp/.X11-unix/X" + std::to_string(number))) ++number;
    return ":" + std::to_string(number);
}

// A display is there when a server answers at it, or when the Qt platform
// was chosen; otherwise the reason names what was tried.
TEST(DisplayCheck, ADisplayCountsOnlyWhenItAnswers) {
    const std::string unused = unusedDisplay();
    struct Case {
        const char* what;
        std::optional<std::string> platform, display, wayland;
        const char* reasonHolds;  // null: no reason, the display is there
    } const cases[] = {
        {"a platform chosen", "offscreen", std::nullopt, std::nullopt, nullptr},
        {"a platform chosen and a dead display", "offscreen", unused, std::nullopt, nullptr},
        {"a Wayland display", std::nullopt, std::nullopt, "wayland-0", nullptr},
        {"nothing", std::nullopt, std::nullopt, std::nullopt, "(neither DISPLAY nor WAYLAND_DISPLAY is set)"},
        {"an empty DISPLAY", std::nullopt, "", std::nullopt, "(neither DISPLAY nor WAYLAND_DISPLAY is set)"},
        {"a display where nothing answers", std::nullopt, unused, std::nullopt,
         "(DISPLAY is set to " },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv platform("QT_QPA_PLATFORM", c.platform);
        ScopedEnv display("DISPLAY", c.display);
        ScopedEnv wayland("WAYLAND_DISPLAY", c.wayland);
        const std::string reason = qv::app::missingDisplayReason("./build/bin/quellorvane");
        if (!c.reasonHolds) {
            EXPECT_EQ(reason, "");
            continue;
        }
        EXPECT_EQ(reason.rfind("Quellorvane is a desktop program and needs a graphical display, but none was found ", 0),
                  0u)
            << reason;
        EXPECT_NE(reason.find(c.reasonHolds), std::string::npos) << reason;
        EXPECT_NE(reason.find("xvfb-run ./build/bin/quellorvane"), std::string::npos) << reason;
    }
}

// The hint names the program as it was called, so that the command it
// gives starts this program.
TEST(DisplayCheck, TheHintNamesTheProgramAsItWasCalled) {
    ScopedEnv platform("QT_QPA_PLATFORM", std::nullopt);
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    struct Case {
        std::string called, hint;
    } const cases[] = {
        {"quellorvane", "xvfb-run quellorvane"},
        {"/usr/local/bin/quellorvane", "xvfb-run /usr/local/bin/quellorvane"},
        {"./build/bin/quellorvane", "xvfb-run ./build/bin/quellorvane"},
        {"/home/me/My Programs/quellorvane", "xvfb-run '/home/me/My Programs/quellorvane'"},
        {"/tmp/it's/quellorvane", "xvfb-run '/tmp/it'\\''s/quellorvane'"},
        {"", "xvfb-run quellorvane"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.called);
        const std::string reason = qv::app::missingDisplayReason(c.called);
        ASSERT_GE(reason.size(), c.hint.size());
        EXPECT_EQ(reason.substr(reason.size() - c.hint.size()), c.hint);
    }
}

// The built program, started through a link of another name and without a
// display, names that link.
TEST(DisplayCheck, TheProgramStartedWithoutADisplayNamesItselfAsCalled) {
    qv::test::TempFolder folder;
    const std::filesystem::path called = folder.path() / "My Tools" / "qv";
    std::filesystem::create_directories(called.parent_path());
    std::filesystem::create_symlink(qv::test::builtProgram(), called);
    const std::filesystem::path errors = folder.path() / "errors.txt";
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM '" + called.string() +
                                "' 2>'" + errors.string() + "'";
    EXPECT_NE(std::system(command.c_str()), 0);
    const std::string said = qv::test::readBytes(errors);
    EXPECT_NE(said.find("xvfb-run '" + called.string() + "'"), std::string::npos) << said;
}

}  // namespace
