#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/desktop/installed_prefix.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::test::desktop;

fs::path desktopEntry() { return installedShare() / "applications" / "quellorvane.desktop"; }

// The keys of the entry's one group, as written (no unescaping).
std::map<std::string, std::string> entryKeys() {
    std::map<std::string, std::string> keys;
    std::ifstream in(desktopEntry());
    std::string line;
    std::getline(in, line);
    EXPECT_EQ(line, "[Desktop Entry]");
    while (std::getline(in, line)) {
        const size_t equals = line.find('=');
        EXPECT_NE(equals, std::string::npos) << line;
        if (equals != std::string::npos) keys[line.substr(0, equals)] = line.substr(equals + 1);
    }
    return keys;
}

TEST(DesktopEntry, PassesDesktopFileValidate) {
    const ToolRun run = runTool("desktop-file-validate", {QString::fromStdString(desktopEntry().string())});
    ASSERT_TRUE(run.started) << "desktop-file-validate is missing (package desktop-file-utils)";
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output + run.errors, "");
}

// The prefix has a space in its name: Exec quotes the program's path, and
// the file the desktop starts is the installed program, given the file to
// open as its one argument.
TEST(DesktopEntry, StartsTheInstalledProgramWithTheChosenFile) {
    const auto keys = entryKeys();
    const std::string program = (installedBin() / "quellorvane").string();
    ASSERT_NE(program.find(' '), std::string::npos);
    EXPECT_EQ(keys.at("Exec"), "\"" + program + "\" %f");
    EXPECT_EQ(keys.at("TryExec"), program);
    EXPECT_EQ(keys.at("Type"), "Application");
    EXPECT_EQ(keys.at("Terminal"), "false");
}

TEST(DesktopEntry, NamesItsIconTypesAndWindow) {
    const auto keys = entryKeys();
    EXPECT_EQ(keys.at("Name"), "Quellorvane");
    EXPECT_EQ(keys.at("Icon"), "quellorvane");
    EXPECT_TRUE(fs::is_regular_file(installedShare() / "icons/hicolor/scalable/apps/quellorvane.svg"));
    EXPECT_EQ(keys.at("MimeType"), "application/x-quellorvane-diagram;");
    // Qt names a window's class after the program's file name.
    EXPECT_EQ(keys.at("StartupWMClass"), "quellorvane");
    EXPECT_EQ(keys.at("StartupNotify"), "true");
}

// The menu cache the install refreshed says this entry opens diagrams.
TEST(DesktopEntry, OpensDiagramsByTheMenuCache) {
    const std::string cache = qv::test::readBytes(installedShare() / "applications" / "mimeinfo.cache");
    EXPECT_EQ(cache, "[MIME Cache]\napplication/x-quellorvane-diagram=quellorvane.desktop;\n");
}

}  // namespace
