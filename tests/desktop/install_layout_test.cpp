#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/desktop/installed_prefix.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::test::desktop;

TEST(InstallLayout, ProgramAndLibrariesByTheGnuFolders) {
    const fs::path program = installedBin() / "quellorvane";
    ASSERT_TRUE(fs::is_regular_file(program)) << program;
    EXPECT_NE(fs::status(program).permissions() & fs::perms::owner_exec, fs::perms::none);
    for (const char* library : kInstalledLibraries)
        EXPECT_TRUE(fs::is_regular_file(installedLibraries() / library)) << library;
    // Only the program goes to bin: no test or build tool.
    size_t programs = 0;
    for (const auto& entry : fs::directory_iterator(installedBin())) {
        ++programs;
        EXPECT_EQ(entry.path().filename(), "quellorvane");
    }
    EXPECT_EQ(programs, 1u);
}

// Every file the build puts in its data folder, subfolders included, is
// installed to share/quellorvane as it is.
TEST(InstallLayout, DataFolderHoldsEverythingTheBuildMade) {
    const fs::path installed = installedShare() / "quellorvane";
    ASSERT_TRUE(fs::is_directory(installed)) << installed;
    size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(buildDataFolder())) {
        if (!entry.is_regular_file()) continue;
        // A library open in a parallel test leaves its lock file beside it.
        const std::string name = entry.path().filename().string();
        if (name.starts_with(".") && name.ends_with(".lock")) continue;
        ++files;
        const fs::path copy = installed / fs::relative(entry.path(), buildDataFolder());
        ASSERT_TRUE(fs::is_regular_file(copy)) << copy;
        EXPECT_EQ(qv::test::readBytes(copy), qv::test::readBytes(entry.path())) << copy;
    }
    EXPECT_GT(files, 20u);
    for (const char* file : {"TQXXYDLL.DAT", "TQXGLB.DAT", "SYS_LIB._SL", "STANDARD.SLB",
                             "Sound Effect Libraries/Standard Library.sel"})
        EXPECT_TRUE(fs::is_regular_file(installed / file)) << file;
}

TEST(InstallLayout, DesktopFilesInTheirFolders) {
    const fs::path share = installedShare();
    for (const char* file : {"applications/quellorvane.desktop", "mime/packages/quellorvane.xml",
                             "icons/hicolor/scalable/apps/quellorvane.svg"})
        EXPECT_TRUE(fs::is_regular_file(share / file)) << file;
    // The install refreshed the prefix's caches, so a running desktop knows
    // the file types and which program opens diagrams.
    EXPECT_TRUE(fs::is_regular_file(share / "mime" / "mime.cache"));
    EXPECT_TRUE(fs::is_regular_file(share / "applications" / "mimeinfo.cache"));
}

}  // namespace
