#include "platform/files/app_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::test::ScopedEnv;
using qv::test::TempFolder;

mode_t modeOf(const fs::path& folder) {
    struct stat info {};
    ::stat(folder.c_str(), &info);
    return info.st_mode & 07777;
}

// Every test starts from a clean set of the variables the folders read.
class AppFolders : public ::testing::Test {
protected:
    TempFolder root;
    ScopedEnv data{"QUELLORVANE_DATA", std::nullopt};
    ScopedEnv home{"QUELLORVANE_HOME", std::nullopt};
    ScopedEnv xdgData{"XDG_DATA_HOME", std::nullopt};
    ScopedEnv xdgConfig{"XDG_CONFIG_HOME", std::nullopt};
    ScopedEnv userHome{"HOME", root.path().string()};
};

TEST_F(AppFolders, DataFolderOverride) {
    ScopedEnv set("QUELLORVANE_DATA", (root.path() / "shipped").string());
    EXPECT_EQ(qv::dataFolder(), root.path() / "shipped");
}

TEST_F(AppFolders, DataFolderWithoutOverrideIsAShareFolder) {
    const fs::path folder = qv::dataFolder();
    EXPECT_EQ(folder.filename(), "quellorvane");
    EXPECT_EQ(folder.parent_path().filename(), "share");
}

TEST_F(AppFolders, HomeOverrideHoldsWorkTempAndSettings) {
    const fs::path base = root.path() / "qvhome";
    ScopedEnv set("QUELLORVANE_HOME", base.string());
    EXPECT_EQ(qv::workFolder(), base);
    EXPECT_EQ(qv::tempFolder(), base / "Temp");
    EXPECT_EQ(qv::settingsFolder(), base / "config");
    for (const fs::path& folder : {base, base / "Temp", base / "config"}) {
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
    }
}

TEST_F(AppFolders, XdgFoldersWhenNoOverride) {
    ScopedEnv dataHome("XDG_DATA_HOME", (root.path() / "xdata").string());
    ScopedEnv configHome("XDG_CONFIG_HOME", (root.path() / "xconfig").string());
    EXPECT_EQ(qv::workFolder(), root.path() / "xdata" / "Quellorvane");
    EXPECT_EQ(qv::tempFolder(), root.path() / "xdata" / "Quellorvane" / "Temp");
    EXPECT_EQ(qv::settingsFolder(), root.path() / "xconfig" / "Quellorvane");
    EXPECT_EQ(modeOf(root.path() / "xdata" / "Quellorvane"), 0700u);
    EXPECT_EQ(modeOf(root.path() / "xconfig" / "Quellorvane"), 0700u);
}

TEST_F(AppFolders, HomeDefaultsWhenXdgIsUnsetOrRelative) {
    ScopedEnv relative("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(qv::workFolder(), root.path() / ".local" / "share" / "Quellorvane");
    EXPECT_EQ(qv::settingsFolder(), root.path() / ".config" / "Quellorvane");
    EXPECT_EQ(modeOf(root.path() / ".local" / "share" / "Quellorvane"), 0700u);
}

TEST_F(AppFolders, ExistingFolderKeepsItsRights) {
    const fs::path base = root.path() / "mine";
    fs::create_directory(base);
    ::chmod(base.c_str(), 0750);
    ScopedEnv set("QUELLORVANE_HOME", base.string());
    EXPECT_EQ(qv::workFolder(), base);
    EXPECT_EQ(modeOf(base), 0750u);
}

// Naming the work folder makes nothing; asking for it makes it.
TEST_F(AppFolders, TheWorkFoldersPathIsNamedWithoutMakingIt) {
    const std::pair<const char*, fs::path> cases[] = {
        {"QUELLORVANE_HOME", root.path() / "qvhome"},
        {"XDG_DATA_HOME", root.path() / "xdata" / "Quellorvane"},
    };
    for (const auto& [variable, folder] : cases) {
        SCOPED_TRACE(variable);
        ScopedEnv set(variable, std::string(variable) == "QUELLORVANE_HOME" ? folder.string()
                                                                           : folder.parent_path().string());
        EXPECT_EQ(qv::workFolderPath(), folder);
        EXPECT_FALSE(fs::exists(folder));
        EXPECT_EQ(qv::workFolder(), folder);
        EXPECT_EQ(qv::workFolderPath(), folder);
        EXPECT_EQ(modeOf(folder), 0700u);
    }
}

}  // namespace
