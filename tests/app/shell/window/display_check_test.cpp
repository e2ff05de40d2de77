#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "app/shell/window/display_check.h"
#include "tests/support/scoped_env.h"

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
        const std::string reason = qv::app::missingDisplayReason();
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

}  // namespace
