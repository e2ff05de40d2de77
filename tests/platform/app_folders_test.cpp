/*
 * Checks which folders the program picks for its data, work, temporary and settings files as
 * environment variables change, and with which rights it makes them. The fixture clears the
 * variables and points HOME into a temporary folder, and each test then sets just the ones it is
 * about. Asking for a work, temp or settings folder also creates it, so the tests call the
 * function first and look at the disk afterwards. One test also holds the README to the paths the
 * code really uses.
 */
#include "platform/files/app_folders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <string>

#include "tests/support/build_paths.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using qv::test::ScopedEnv;
using qv::test::TempFolder;

// Keeps the permission bits with the set-id and sticky bits and drops the file type. The struct
// starts zeroed, so a folder that cannot be read gives 0, which matches no expected mode.
mode_t modeOf(const fs::path& folder) {
    struct stat info {};
    ::stat(folder.c_str(), &info);
    return info.st_mode & 07777;
}

// Every test starts from a clean set of the variables the folders read.
class AppFolders : public ::testing::Test {
protected:
    // Must stay ahead of userHome, whose initial value is built from this path; members are built
    // in the order they are declared.
    TempFolder root;
    ScopedEnv data{"QUELLORVANE_DATA", std::nullopt};
    ScopedEnv home{"QUELLORVANE_HOME", std::nullopt};
    ScopedEnv xdgData{"XDG_DATA_HOME", std::nullopt};
    ScopedEnv xdgConfig{"XDG_CONFIG_HOME", std::nullopt};
    // Keeps the default folders inside the temporary folder, so a test never creates anything in
    // the real home folder.
    ScopedEnv userHome{"HOME", root.path().string()};
};

TEST_F(AppFolders, DataFolderOverride) {
    ScopedEnv set("QUELLORVANE_DATA", (root.path() / "shipped").string());
    EXPECT_EQ(qv::dataFolder(), root.path() / "shipped");
}

TEST_F(AppFolders, DataFolderWithoutOverrideIsAShareFolder) {
    // The full path depends on where the program is installed, so only its last two parts are
    // checked.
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
    // The calls above have already created these folders. The rights must be for the owner alone,
    // on the base folder as well as on those inside it.
    for (const fs::path& folder : {base, base / "Temp", base / "config"}) {
        EXPECT_TRUE(fs::is_directory(folder)) << folder;
        EXPECT_EQ(modeOf(folder), 0700u) << folder;
    }
}

// Where the README says the settings file is, with and without the home
// override, the program keeps it.
TEST_F(AppFolders, TheReadmeSaysWhereTheSettingsFileIs) {
    const std::string readme = qv::test::readBytes(qv::test::sourceFolder() / "README.md");
    const fs::path folder = root.path() / "chosen";
    const std::pair<const char*, const char*> cases[] = {
        {"XDG_CONFIG_HOME", "`$XDG_CONFIG_HOME/Quellorvane/Quellorvane.INI`"},
        {"QUELLORVANE_HOME", "`$QUELLORVANE_HOME/config/Quellorvane.INI`"},
    };
    for (const auto& [variable, written] : cases) {
        EXPECT_NE(readme.find(written), std::string::npos) << "the README does not name " << written;
        // Lives for one pass only, so the XDG variable is gone again when the home override has
        // its turn.
        ScopedEnv set(variable, folder.string());
        // The README's path with the variable's value for its name.
        std::string path = std::string(written).substr(1, std::strlen(written) - 2);
        // Removes the dollar sign along with the name, hence the + 1. With the backticks already
        // cut off, "$QUELLORVANE_HOME/config/Quellorvane.INI" turns into the chosen folder
        // followed by "/config/Quellorvane.INI".
        path.replace(0, std::strlen(variable) + 1, folder.string());
        EXPECT_EQ(qv::settingsFolder() / "Quellorvane.INI", fs::path(path)) << written;
    }
}

TEST_F(AppFolders, XdgFoldersWhenNoOverride) {
    ScopedEnv dataHome("XDG_DATA_HOME", (root.path() / "xdata").string());
    ScopedEnv configHome("XDG_CONFIG_HOME", (root.path() / "xconfig").string());
    EXPECT_EQ(qv::workFolder(), root.path() / "xdata" / "Quellorvane");
    EXPECT_EQ(qv::tempFolder(), root.path() / "xdata" / "Quellorvane" / "Temp");
    EXPECT_EQ(qv::settingsFolder(), root.path() / "xconfig" / "Quellorvane");
    // The program's own folder is private to its owner also when it lies under an XDG folder.
    EXPECT_EQ(modeOf(root.path() / "xdata" / "Quellorvane"), 0700u);
    EXPECT_EQ(modeOf(root.path() / "xconfig" / "Quellorvane"), 0700u);
}

TEST_F(AppFolders, HomeDefaultsWhenXdgIsUnsetOrRelative) {
    // A relative value is treated as if it were unset, so the work folder falls back to the one
    // under HOME. XDG_CONFIG_HOME is left unset by the fixture, which covers the other case.
    ScopedEnv relative("XDG_DATA_HOME", "relative/data");
    EXPECT_EQ(qv::workFolder(), root.path() / ".local" / "share" / "Quellorvane");
    EXPECT_EQ(qv::settingsFolder(), root.path() / ".config" / "Quellorvane");
    EXPECT_EQ(modeOf(root.path() / ".local" / "share" / "Quellorvane"), 0700u);
}

TEST_F(AppFolders, ExistingFolderKeepsItsRights) {
    const fs::path base = root.path() / "mine";
    // The folder exists with rights of 0750 before the program asks for it. The 0700 rule is for
    // folders the program makes itself, so the user's choice must survive.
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
        // The home override names the work folder itself, while the XDG variable names its parent,
        // to which the program adds its own name.
        ScopedEnv set(variable, std::string(variable) == "QUELLORVANE_HOME" ? folder.string()
                                                                           : folder.parent_path().string());
        // The order matters: the path is asked for and the folder found absent before workFolder
        // creates it. The path is then asked for again to show that it is the same once the folder
        // exists.
        EXPECT_EQ(qv::workFolderPath(), folder);
        EXPECT_FALSE(fs::exists(folder));
        EXPECT_EQ(qv::workFolder(), folder);
        EXPECT_EQ(qv::workFolderPath(), folder);
        EXPECT_EQ(modeOf(folder), 0700u);
    }
}

}  // namespace
