#pragma once

// What the desktop tests share: the prefix that `cmake --install` filled
// before them (the install_into_test_prefix step of ctest), the folders the
// install rules use, and running a command-line tool.

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

namespace qv::test::desktop {

// The install's prefix, with a space in its name as a user's folder may have.
std::filesystem::path installedPrefix();
std::filesystem::path installedBin();
std::filesystem::path installedLibraries();
std::filesystem::path installedShare();
// The data folder the build fills, which the install copies.
std::filesystem::path buildDataFolder();
// Where a program moved away from its data looks last: the data folder of
// the prefix the build was configured for.
std::filesystem::path configuredDataFolder();

// The shared libraries the program is installed with.
inline constexpr const char* kInstalledLibraries[] = {"libqvplatform.so", "libqvgfx.so", "librungcoreconvert.so",
                                                      "librungcorese.so", "librungcore.so"};

struct ToolRun {
    bool started = false;
    int exitCode = -1;
    std::string output;  // standard output
    std::string errors;  // standard error
};

// Runs a tool to its end (at most two minutes).
ToolRun runTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

}  // namespace qv::test::desktop
