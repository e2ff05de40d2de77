#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDialog>
#include <filesystem>
#include <string>
#include <vector>

#include "app/core/widgets/file_dialog.h"
#include "app/symbols/library/library_file.h"
#include "app/symbols/library/symbol_transfer.h"
#include "app/core/context/usage_log.h"
#include "app/editing/cells/undo_redo.h"
#include "app/shell/window/application.h"
#include "app/shell/window/auto_save.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "platform/host/message_box.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/child_process.h"
#include "tests/support/gui_support.h"
#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"

// The files the program itself keeps (its settings file, the file dialogs'
// state, the end's note) and symbolic links at their names.

namespace {

namespace fs = std::filesystem;
using qv::test::kPlainGroup;
using qv::test::kPlainUser;
using qv::test::plantLink;
using qv::test::readBytes;
using qv::test::ScopedEnv;
using qv::test::ShellTest;
using qv::test::writeBytes;

// A plain user's settings folders under `top` ("user/config" with its
// "Quellorvane" folder), as root's program finds them under sudo -E: the
// config folder, or nothing where they could not be made.
fs::path makeUsersConfigFolder(const fs::path& top) {
    ::chmod(top.c_str(), 0755);
    const fs::path users = qv::test::makePlainUsersFolder(top, "user");
    if (users.empty()) return {};
    const fs::path config = qv::test::makePlainUsersFolder(users, "config");
    if (config.empty() || qv::test::makePlainUsersFolder(config, "Quellorvane").empty()) return {};
    return config;
}

// A settings file kept in a dotfiles repository and linked into the
// settings folder: every start writes it (the start count) into the file
// the link points to, and the link stays.
TEST_F(ShellTest, TheSettingsFileThroughTheUsersLinkIsWrittenWhereTheLinkPoints) {
    ASSERT_TRUE(start());
    app.reset();
    const fs::path settingsFile = qv::settingsFolder() / "Quellorvane.INI";
    ASSERT_TRUE(fs::is_regular_file(settingsFile));
    const fs::path dotfiles = folder.path() / "dotfiles";
    fs::create_directories(dotfiles);
    fs::rename(settingsFile, dotfiles / "Quellorvane.INI");
    ASSERT_EQ(::symlink("../dotfiles/Quellorvane.INI", settingsFile.c_str()), 0);
    const std::string before = readBytes(dotfiles / "Quellorvane.INI");

    ASSERT_TRUE(start());
    app.reset();
    EXPECT_TRUE(fs::is_symlink(settingsFile));
    EXPECT_EQ(fs::read_symlink(settingsFile), "../dotfiles/Quellorvane.INI");
    const std::string after = readBytes(dotfiles / "Quellorvane.INI");
    EXPECT_NE(after, before) << "the start was not counted in the linked file";
    EXPECT_NE(after.find("[Use Log]"), std::string::npos) << after.substr(0, 200);
}

// Root's program with a settings folder that a user owns (sudo keeping
// HOME, XDG_CONFIG_HOME pointing there), where the user has made the
// settings file a link to a file of root's: no start and no end of the
// program reads or writes it through the link. Root's file keeps its
// bytes, owner and mode, and the link is told with its name.
TEST_F(ShellTest, RootsSettingsFileIsNotWrittenThroughAUsersLinkToRootsFile) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    const fs::path config = makeUsersConfigFolder(folder.path());
    ASSERT_FALSE(config.empty());
    const fs::path settings = config / "Quellorvane";
    const fs::path roots = folder.path() / "roots";
    fs::create_directories(roots);
    ::chmod(roots.c_str(), 0700);
    writeBytes(roots / "root.ini", "[Root]\nsecret=1\n");
    ::chmod((roots / "root.ini").c_str(), 0600);
    const fs::path link = settings / "Quellorvane.INI";
    ASSERT_TRUE(plantLink(roots / "root.ini", link, kPlainUser));
    const qv::test::FolderState before = qv::test::stateOf(roots);
    home.reset();
    ScopedEnv xdgConfig("XDG_CONFIG_HOME", config.string());
    ScopedEnv xdgData("XDG_DATA_HOME", (folder.path() / "xdg-data").string());

    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(start());
        app.reset();
    }
    EXPECT_EQ(qv::test::stateOf(roots), before);
    EXPECT_TRUE(fs::is_symlink(link));
    bool told = false;
    for (const auto& box : host.messageBoxes())
        told = told || box.text.find("The file '" + link.string() +
                                     "' is a symbolic link that another user made: it is not followed.") !=
                           std::string::npos;
    EXPECT_TRUE(told);
}

// Root's program with a settings folder that a user owns (sudo keeping
// HOME, XDG_CONFIG_HOME pointing there): the user has put a link at the
// name of the file dialogs' state, to a file of root's. Qt would write the
// state through it; the state is not kept there, and root's file keeps its
// bytes after a file dialog.
TEST_F(ShellTest, RootsFileDialogsWriteNoStateThroughALinkInAUsersFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    const fs::path config = makeUsersConfigFolder(folder.path());
    ASSERT_FALSE(config.empty());
    const fs::path settings = config / "Quellorvane";
    const fs::path roots = folder.path() / "roots";
    fs::create_directories(roots);
    writeBytes(roots / "secret", "root's secret");
    ASSERT_TRUE(plantLink(roots / "secret", settings / "QtProject.conf", kPlainUser));
    home.reset();
    ScopedEnv xdgConfig("XDG_CONFIG_HOME", config.string());
    ScopedEnv xdgData("XDG_DATA_HOME", (folder.path() / "xdg-data").string());

    ASSERT_TRUE(start());
    qv::test::whenModalOpens([](QWidget& dialog) { static_cast<QDialog&>(dialog).reject(); });
    qv::app::FileDialogRequest request;
    request.Kind = 2;
    request.StartFolder = folder.path().string();
    EXPECT_NE(qv::app::RunFileDialog(&window(), request).Cancel, 0);
    app.reset();
    EXPECT_EQ(readBytes(roots / "secret"), "root's secret");
    EXPECT_TRUE(fs::is_symlink(settings / "QtProject.conf"));
    EXPECT_FALSE(fs::exists(settings / "QtProject.conf.lock"));
}

// Root's program with a work folder that a user owns: the user has put a
// link, to a file of root's, at the name of a file the program writes
// there (the note that the system ended the run, the auto save). The file
// is made in the link's place; root's file keeps its bytes.
TEST_F(ShellTest, RootsOwnFilesAreNotWrittenThroughALinkInAUsersWorkFolder) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    ::chmod(folder.path().c_str(), 0755);
    const fs::path work = qv::test::makePlainUsersFolder(folder.path(), "work");
    ASSERT_FALSE(work.empty());
    const fs::path roots = folder.path() / "roots";
    fs::create_directories(roots);
    writeBytes(roots / "secret", "root's secret");
    home.reset();  // the fixture's, put back first
    home = std::make_unique<ScopedEnv>("QUELLORVANE_HOME", work.string());
    ASSERT_TRUE(start());
    ASSERT_EQ(app->shell.WorkFolder, work);

    const fs::path note = work / qv::app::kSystemEndNoteName;
    ASSERT_TRUE(plantLink(roots / "secret", note, kPlainUser));
    qv::app::NoteAutoSaveKeptAtSystemEnd(*app);
    EXPECT_EQ(readBytes(roots / "secret"), "root's secret");
    EXPECT_FALSE(fs::is_symlink(note));
    EXPECT_EQ(readBytes(note), "ended by the system\n");

    const fs::path autoSave = work / qv::app::kAutoSaveFileName;
    ASSERT_TRUE(plantLink(roots / "secret", autoSave, kPlainUser));
    EXPECT_EQ(qv::app::WriteAutoSave(*app), 0);
    EXPECT_EQ(readBytes(roots / "secret"), "root's secret");
    EXPECT_FALSE(fs::is_symlink(autoSave));
    EXPECT_GT(readBytes(autoSave).size(), 133u);
    EXPECT_EQ(qv::test::saveTempFilesIn(work), std::vector<std::string>{});
}

// Root's program with a work folder that a user owns, where the user has
// made the program's own folders "Temp" and "ModifiedLibrary" links to a
// folder of root's: no file of the program's is written, made or removed
// through them (the backup of a library before a symbol is deleted, the
// usage log), and root's folder keeps its files, bytes, owners and modes.
TEST_F(ShellTest, RootsOwnFoldersInAUsersWorkFolderAreNotFollowedAsLinks) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    ::chmod(folder.path().c_str(), 0755);
    const fs::path work = qv::test::makePlainUsersFolder(folder.path(), "work");
    ASSERT_FALSE(work.empty());
    const fs::path roots = folder.path() / "roots";
    fs::create_directories(roots);
    ::chmod(roots.c_str(), 0700);
    writeBytes(roots / "Library Before Delete.Slb", "root's library");
    ::chmod((roots / "Library Before Delete.Slb").c_str(), 0600);
    home.reset();
    home = std::make_unique<ScopedEnv>("QUELLORVANE_HOME", work.string());
    ASSERT_TRUE(start());
    if (app->shell.UsageStatistics.Id == 0) app->shell.UsageStatistics.Id = 1;
    const std::string usageLog = qv::app::UsageLogFileName(app->shell.UsageStatistics);
    writeBytes(roots / usageLog, "root's log");
    fs::remove_all(work / "Temp");
    fs::remove_all(work / "ModifiedLibrary");
    ASSERT_TRUE(plantLink(roots, work / "Temp", kPlainUser));
    ASSERT_TRUE(plantLink(roots, work / "ModifiedLibrary", kPlainUser));
    const qv::test::FolderState before = qv::test::stateOf(roots);

    writeBytes(folder.path() / "GOOD.SLB", "a library");
    qv::app::LibraryFile library(::open((folder.path() / "GOOD.SLB").c_str(), O_RDONLY | O_CLOEXEC));
    EXPECT_FALSE(qv::app::BackUpLibrary(library, app->shell.ModifiedLibraryFolder, "Library Before Delete.Slb"));
    EXPECT_EQ(qv::app::WriteUsageLogFile(app->shell.UsageStatistics, app->CollectUsageLogContext(),
                                         app->shell.TempFolder, 1),
              "");
    app.reset();  // the end of the run removes the usage log
    EXPECT_EQ(qv::test::stateOf(roots), before);
    EXPECT_TRUE(fs::is_symlink(work / "Temp"));
    EXPECT_TRUE(fs::is_symlink(work / "ModifiedLibrary"));
}

// The settings folder under QUELLORVANE_HOME, its "config", as a link to a
// folder kept elsewhere (a dotfiles manager's, a synced folder): the
// settings are read and written where the link leads, as the rule of links
// says of any folder; every start finds the settings of the last end, and
// no start or end says they take their defaults or could not be saved.
// Another user's link there to root's folder (root's program with the
// user's work folder) leads nowhere: root's folder keeps what it holds.
TEST_F(ShellTest, TheSettingsFolderThroughALinkAtConfigIsTakenByTheRuleOfLinks) {
    const bool root = ::geteuid() == 0;
    struct Case {
        const char* what;
        bool usersWorkFolder;  // root's program with a plain user's work folder
        bool toRootsFolder;    // the link leads to a folder of root's, not of its maker's
        bool followed;
    } const cases[] = {
        {"the user's own link to their own folder", false, false, true},
        {"root's program: the user's link to their own folder", true, false, true},
        {"root's program: the user's link to root's folder", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.usersWorkFolder && !root) continue;  // needs root's program and a plain user
        const qv::test::TempFolder top;
        ::chmod(top.path().c_str(), 0755);
        fs::path work = top.path() / "work", elsewhere = top.path() / "dotfiles";
        if (c.usersWorkFolder) {
            work = qv::test::makePlainUsersFolder(top.path(), "work");
            elsewhere = c.toRootsFolder ? top.path() / "roots" : qv::test::makePlainUsersFolder(top.path(), "dotfiles");
            ASSERT_FALSE(work.empty() || elsewhere.empty());
        } else {
            fs::create_directories(work);
        }
        fs::create_directories(elsewhere);
        if (c.toRootsFolder) ::chmod(elsewhere.c_str(), 0700);
        const fs::path link = work / "config";
        ASSERT_TRUE(plantLink(elsewhere, link, c.usersWorkFolder ? kPlainUser : ::geteuid()));
        const qv::test::FolderState before = qv::test::stateOf(elsewhere);
        home.reset();
        home = std::make_unique<ScopedEnv>("QUELLORVANE_HOME", work.string());
        host.clearRecords();

        ASSERT_TRUE(start());
        app->settings.WizardAutoRunDays = 37;
        app->Unload();  // the end of the run saves the settings
        app.reset();
        ASSERT_TRUE(start());
        const int32_t kept = app->settings.WizardAutoRunDays;
        app->Unload();
        app.reset();
        EXPECT_TRUE(fs::is_symlink(link));
        if (c.followed) {
            EXPECT_EQ(kept, 37);
            EXPECT_TRUE(fs::is_regular_file(elsewhere / "Quellorvane.INI"));
            for (const auto& box : host.messageBoxes()) {
                EXPECT_EQ(box.text.find("take their default values"), std::string::npos) << box.text;
                EXPECT_EQ(box.text.find("could not be saved"), std::string::npos) << box.text;
            }
        } else {
            EXPECT_EQ(qv::test::stateOf(elsewhere), before);
        }
    }
}

// The number of symbols on the first rungs of the diagram.
int symbolsOnTheFirstRungs() {
    int symbols = 0;
    for (int32_t rung = 1; rung <= 10; ++rung)
        for (int32_t column = 1; column <= 10; ++column) symbols += GETLADINDEXSYMBOLPTR(rung, 1, column) != 0;
    return symbols;
}

// Root's program with a user's work folder (sudo -E), QUELLORVANE_HOME named
// as shell completion writes it, with a trailing "/", or spelt otherwise:
// the user has put links at the auto save's name and at the undo step's,
// to a diagram of root's. The auto save's recovery at the start and Undo
// read nothing through them: none of root's diagram comes into the program,
// root's file keeps its bytes and the links stay.
TEST_F(ShellTest, RootsRecoveryAndUndoReadNothingThroughAUsersLinkHoweverTheWorkFolderIsSpelt) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root's program and a plain user";
    const fs::path example = qv::dataFolder() / "Examples" / "Motor_Start_Stop.lad";
    ASSERT_TRUE(fs::is_regular_file(example));
    for (const char* spelling : {"/", "//", "/.", "/./"}) {
        SCOPED_TRACE(std::string("the work folder named with ") + spelling);
        const qv::test::TempFolder top;
        ::chmod(top.path().c_str(), 0755);
        const fs::path work = qv::test::makePlainUsersFolder(top.path(), "work");
        ASSERT_FALSE(work.empty());
        const fs::path roots = top.path() / "roots";
        fs::create_directories(roots);
        ::chmod(roots.c_str(), 0700);
        fs::copy_file(example, roots / "secret.lad");
        ::chmod((roots / "secret.lad").c_str(), 0600);
        home.reset();
        home = std::make_unique<ScopedEnv>("QUELLORVANE_HOME", work.string() + spelling);
        ASSERT_TRUE(start());
        app.reset();
        const fs::path autoSave = work / qv::app::kAutoSaveFileName, undo = work / qv::app::kUndoFileName;
        ASSERT_TRUE(plantLink(roots / "secret.lad", autoSave, kPlainUser));
        ASSERT_TRUE(plantLink(roots / "secret.lad", undo, kPlainUser));
        const qv::test::FolderState before = qv::test::stateOf(roots);

        host.clearRecords();
        host.answerNext(qv::mb::kIdYes);  // load the copy left behind
        ASSERT_TRUE(start());
        EXPECT_EQ(symbolsOnTheFirstRungs(), 0) << "root's diagram was read through the link at the auto save";
        EXPECT_FALSE(qv::app::OpenAutoSaveFile(*app));
        EXPECT_EQ(symbolsOnTheFirstRungs(), 0) << "root's diagram was read through the link at the auto save";
        qv::app::UndoLastEdit(*app);
        EXPECT_EQ(symbolsOnTheFirstRungs(), 0) << "root's diagram was read through the link at the undo step";
        EXPECT_TRUE(fs::is_symlink(undo));
        app.reset();
        EXPECT_EQ(qv::test::stateOf(roots), before);
    }
}

}  // namespace
