// Every writer of a file the user chose or names tells a link that the rule
// of links refuses, a loop of symbolic links, a link to a file that does
// not exist and another user's file in the user's folder (what root's
// program saved there) in the words every save shares, as the diagram's
// save does: never as a file in use or a path error, another user's file
// with whose it is and, for root's, the command that gives it back, and
// with nothing written.

#include <QAction>
#include <QApplication>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/core/util/others_files.h"
#include "app/core/widgets/save_file_choice.h"
#include "app/editing/clipboard/copy_commands.h"
#include "app/files/layout_format_file.h"
#include "app/files/settings_file.h"
#include "app/printing/pdf_file_choice.h"
#include "app/shell/window/menu_commands.h"
#include "app/simulation/log_window.h"
#include "app/simulation/run_interface.h"
#include "app/symbol_editor/symbol_library_save.h"
#include "app/symbols/library/library_create.h"
#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_places.h"
#include "engine/rungcore.h"
#include "platform/files/app_folders.h"
#include "platform/host/message_box.h"
#include "tests/app/files/chosen_file_fixture.h"
#include "tests/app/files/settings_test_support.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::app;
using qv::test::FolderState;
using qv::test::stateOf;
using qv::test::TempFolder;

// What stands at the name a writer is given.
enum class Refusal {
    AnotherUsersLink,
    OwnLoop,
    LinkToNothing,
    ThirdUsersLink,
    AnotherUsersFile,
    RootsFile,
    RootsFileBehindOwnLink
};

const char* nameOf(Refusal refusal) {
    switch (refusal) {
    case Refusal::AnotherUsersLink: return "another user's link to root's file";
    case Refusal::ThirdUsersLink: return "another user's link to the user's file";
    case Refusal::OwnLoop: return "the user's own loop of links";
    case Refusal::LinkToNothing: return "a link to a file that does not exist";
    case Refusal::AnotherUsersFile: return "another user's file in the user's folder";
    case Refusal::RootsFile: return "root's file in the user's folder";
    case Refusal::RootsFileBehindOwnLink: return "root's file where the user's own link leads";
    }
    return "";
}

// The name, made in `folder` (another user's link needs root: the user's
// link in the user's folder "theirs" in `folder` to root's file, or, where
// the writer's name has a folder of its own, the user's link there), what
// the message must say of it (its name and why), and what must stay as it
// was.
struct RefusedName {
    fs::path path;
    std::string reason;
    std::vector<fs::path> untouched;
    // The message gives the command that gives the file (root's) back to
    // whoever runs the writer; none where it is another's.
    bool givesBack = false;
    // The writer runs without the power to ignore file rights (root's
    // program acting as the user's, whose folder it is).
    bool asTheUser = false;
    // What the command gives back, where that is not the name itself.
    fs::path given = {};
    bool toldIn(const std::string& text) const {
        const std::string command = GiveBackCommand({given.empty() ? path : given});
        return text.find("'" + path.string() + "'") != std::string::npos && text.find(reason) != std::string::npos &&
               (givesBack ? !command.empty() && text.find(command) != std::string::npos
                          : text.find("run as root") == std::string::npos);
    }
};

RefusedName makeRefusedName(const fs::path& folder, const std::string& name, Refusal refusal,
                            const fs::path& ownFolder = {}) {
    if (!ownFolder.empty() && refusal != Refusal::AnotherUsersLink) return makeRefusedName(ownFolder, name, refusal);
    switch (refusal) {
    case Refusal::AnotherUsersLink: {
        if (!ownFolder.empty()) {
            const qv::test::OwnersFolders owners = qv::test::makeOwnersFolders(folder);
            if (!owners.made() || !qv::test::plantLink(owners.roots / "x.lad", ownFolder / name, qv::test::kPlainUser))
                return {};
            return {ownFolder / name, "is a symbolic link that another user made: it is not followed.",
                    {owners.roots, ownFolder}};
        }
        const qv::test::UsersLinkToRootsFile planted = qv::test::plantUsersLinkToRootsFile(folder, name);
        if (!planted.made()) return {};
        return {planted.link,
                "is a symbolic link that another user made: it is not followed.",
                {planted.owners.roots, planted.link.parent_path()}};
    }
    case Refusal::ThirdUsersLink: {
        // For a plain user's program, in the user's own folder.
        const fs::path path = folder / name, mine = folder / ("mine-" + name);
        qv::test::writeBytes(mine, "the user's");
        if (!qv::test::giveRights(mine, {qv::test::kPlainUser, qv::test::kPlainGroup, 0644}) ||
            !qv::test::plantLink(mine.string(), path, qv::test::kThirdUser))
            return {};
        return {path, "is a symbolic link that another user made: it is not followed.", {folder}};
    }
    case Refusal::OwnLoop: {
        const fs::path path = folder / name, other = folder / ("other-" + name);
        fs::create_symlink(other.filename(), path);
        fs::create_symlink(path.filename(), other);
        ::lchown(path.c_str(), qv::test::rightsOf(folder).owner, qv::test::rightsOf(folder).group);
        ::lchown(other.c_str(), qv::test::rightsOf(folder).owner, qv::test::rightsOf(folder).group);
        return {path, "it is a loop of symbolic links.", {folder}};
    }
    case Refusal::AnotherUsersFile: {
        // Root's program acts as the user whose folder this is; the file is
        // the plain user's, which no program of root's made for it: whose
        // it is, with no command.
        const fs::path path = folder / name;
        qv::test::writeBytes(path, "theirs");
        if (!qv::test::giveRights(path, {qv::test::kPlainUser, qv::test::kPlainGroup, 0644})) return {};
        return {path, BelongsToAnotherText(path, path), {path, folder}, false, true};
    }
    case Refusal::RootsFile: {
        // What root's program saved by name in a plain user's folder.
        const fs::path path = folder / name;
        qv::test::writeBytes(path, "root's");
        if (!qv::test::giveRights(path, {0, 0, 0644})) return {};
        return {path, BelongsToAnotherText(path, path), {path, folder}, true};
    }
    case Refusal::RootsFileBehindOwnLink: {
        // What root's program saved through the user's own link at the name
        // to a file of that name kept in the user's dotfiles.
        const fs::path path = folder / name, dotfiles = folder / "dotfiles", kept = dotfiles / name;
        fs::create_directory(dotfiles);
        qv::test::writeBytes(kept, "root's");
        if (!qv::test::giveRights(dotfiles, {qv::test::kPlainUser, qv::test::kPlainGroup, 0755}) ||
            !qv::test::giveRights(kept, {0, 0, 0644}) || !qv::test::plantLink(kept.string(), path, qv::test::kPlainUser))
            return {};
        return {path, BelongsToAnotherText(kept, path), {kept, dotfiles, folder}, true, false, kept};
    }
    case Refusal::LinkToNothing: {
        const fs::path path = folder / name;
        fs::create_symlink(folder / "gone" / name, path);
        ::lchown(path.c_str(), qv::test::rightsOf(folder).owner, qv::test::rightsOf(folder).group);
        return {path, "it is a link to a file that does not exist.", {folder}};
    }
    }
    return {};
}

// Told as a file in use, a path error or a missing file: the words of
// another failure.
bool toldAsAnotherFailure(const std::string& text) {
    for (const char* words : {"in use", "Path/file access error", "File not found", "could not be found",
                              "cannot be found", "An unknown error"})
        if (text.find(words) != std::string::npos) return true;
    return false;
}

class RefusalsTold : public qv::test::ChosenFileTest {
protected:
    struct Writer {
        const char* what;
        std::string name;
        std::function<void(const fs::path&)> save;
        // Runs without the program's windows, in a child of another user.
        bool windowless = false;
        // The folder the name must stand in; empty: any.
        fs::path ownFolder = {};
    };

    std::vector<Writer> writers() {
        const fs::path backups = app->shell.WorkFolder / "Temp";
        return {
            {"the diagram's save", "x.lad",
             [this](const fs::path& path) {
                 app->settings.RecentFileUse[kSlotLadderDiagram] = {path.filename().string(),
                                                                    path.parent_path().string() + "/", ""};
                 app->files.saveDiagram(*app);
             }},
            {"the legend's save", "x.leg",
             [this](const fs::path& path) {
                 app->settings.RecentFileUse[kSlotLegend] = {path.filename().string(),
                                                             path.parent_path().string() + "/", ""};
                 app->files.saveLegendFile(*app);
             }},
            {"the legend's writer", "x.leg", [this](const fs::path& path) { app->files.writeLegendFile(*app, path); }},
            {"the layout file's writer", "x.DLF",
             [](const fs::path& path) {
                 WriteLayoutFormatFile(path.parent_path().string(), path.filename().string(), "Refused", {}, {}, {},
                                       {});
             }, true},
            {"the save dialogs' choice", "x.DLF",
             [this](const fs::path&) { ChooseFileToSave([this] { return nextChoice(); }); }, true},
            {"the template's writer", "x.TPL",
             [this](const fs::path& path) { SaveSelectionAsTemplate(*app, path.string(), "Refused"); }},
            {"Save As Template", "x.TPL",
             [this](const fs::path&) {
                 placeWithMouse("NO Contact", 2, 1, 2);
                 host.clearRecords();
                 ASSERT_TRUE(HighlightCellBlock(*app, 2, 2, 2, 2, false));
                 EditMenuCommand(*app, 15);
             }},
            {"the log's Save As", "x.LOG",
             [this](const fs::path&) {
                 LogWindow& log = AttachRunInterface(*app).logWindow();
                 log.chooseFile = [this](const FileDialogRequest&) { return nextChoice(); };
                 log.SaveLogAs();
             }},
            {"the DXF export", "x.DXF", [this](const fs::path&) { FileMenuCommand(*app, 6); }},
            {"the bitmap clip", "x.BMP", [this](const fs::path&) { clipBitmap(); }},
            {"the PDF print's choice", "x.pdf",
             [this](const fs::path&) { ChoosePdfFile(*app, nullptr, "suggested.pdf"); }},
            {"a new library", "NEWLIB.SLB",
             [backups](const fs::path& path) {
                 CreateLibraryFile(path.parent_path().string(), path.stem().string(), ".SLB", "Refused", 0, {},
                                   backups);
             }, true},
            {"the symbol editor's save", "EDITED.SLB",
             [backups](const fs::path& path) {
                 SymbolToSave symbol;
                 symbol.Name = "COIL";
                 symbol.Class = 7;
                 symbol.ClassType = 7;
                 symbol.Objects.push_back(qv::test::lineObject(1, 0, 1));
                 WriteSymbolToLibrary(path, symbol, "Refused", backups);
             }, true},
            {"a library's new description", "DESCRIBED.SLB",
             [](const fs::path& path) { SetLibraryDescriptionAt(path, "Renamed", "Refused"); }, true},
            {"the first change of a shipped library, into the user's copy", "STANDARD.SLB",
             [this](const fs::path&) {
                 SetLibraryDescriptionAt(app->shell.DataFolder / "STANDARD.SLB", "Renamed", "Standard Library");
             },
             false, UserPlaceOf(app->shell.DataFolder)},
            {"the settings' save", "Quellorvane.INI",
             [](const fs::path& path) {
                 Settings settings;
                 SettingsEnvironment environment;
                 environment.SettingsFilePath = path;
                 qv::test::RecordingSettingsHost settingsHost;
                 SettingsContext context{settings, environment, settingsHost};
                 SaveSettings(context);
             }, true},
        };
    }

    // Whether the writer given the name told that and only that, in the
    // shared words, with nothing written. Failures are added to the test.
    bool tellsOnly(const Writer& writer, const RefusedName& name) {
        std::vector<FolderState> before;
        for (const fs::path& kept : name.untouched) before.push_back(stateOf(kept));
        choose(name.path);
        host.clearRecords();

        {
            std::optional<qv::test::WithoutFileOverride> asTheUser;
            if (name.asTheUser) asTheUser.emplace();
            if (asTheUser && !asTheUser->ok()) ADD_FAILURE() << "cannot give up the right to ignore file rights";
            writer.save(name.path);
        }

        const auto& boxes = host.messageBoxes();
        bool told = false, right = !boxes.empty();
        for (const auto& box : boxes) {
            told = told || name.toldIn(box.text);
            EXPECT_FALSE(toldAsAnotherFailure(box.text)) << box.text;
            right = right && !toldAsAnotherFailure(box.text);
        }
        EXPECT_TRUE(told) << (boxes.empty() ? "told nothing" : boxes.front().text);
        EXPECT_EQ(boxes.size(), 1u) << (boxes.empty() ? "" : boxes.back().text);
        right = right && told && boxes.size() == 1;
        for (size_t i = 0; i < before.size(); ++i) {
            EXPECT_EQ(stateOf(name.untouched[i]), before[i]) << name.untouched[i];
            right = right && stateOf(name.untouched[i]) == before[i];
        }
        return right;
    }
};

// As root (whose program meets a plain user's link to root's file in the
// user's folder) and as whoever runs the tests: the user's own loop and a
// link to a file that does not exist.
TEST_F(RefusalsTold, EveryWriterTellsARefusedOrBrokenLinkAsTheDiagramsSaveDoes) {
    std::vector<Refusal> refusals = {Refusal::OwnLoop, Refusal::LinkToNothing};
    if (::geteuid() == 0) refusals.push_back(Refusal::AnotherUsersLink);
    for (const Writer& writer : writers()) {
        for (const Refusal refusal : refusals) {
            SCOPED_TRACE(std::string(writer.what) + ", " + nameOf(refusal));
            const TempFolder top;
            if (!writer.ownFolder.empty()) fs::create_directories(writer.ownFolder);
            const RefusedName name = makeRefusedName(top.path(), writer.name, refusal, writer.ownFolder);
            ASSERT_FALSE(name.path.empty());
            tellsOnly(writer, name);
            if (!writer.ownFolder.empty())
                for (const char* prefix : {"", "other-"}) fs::remove(writer.ownFolder / (prefix + writer.name));
        }
    }
}

// A plain user's program, in the user's own folder: another user's link to
// the user's file, the user's own loop, a link to a file that does not
// exist, a file that root's program saved there, and one it saved through
// the user's own link, told by what the link leads to.
TEST_F(RefusalsTold, APlainUsersWritersTellThemTheSameWay) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to plant another user's link and run as a plain user";
    for (const Writer& writer : writers()) {
        if (!writer.windowless) continue;
        for (const Refusal refusal :
             {Refusal::ThirdUsersLink, Refusal::OwnLoop, Refusal::LinkToNothing, Refusal::RootsFile,
              Refusal::RootsFileBehindOwnLink}) {
            SCOPED_TRACE(std::string(writer.what) + ", " + nameOf(refusal));
            const TempFolder top;
            const fs::path users = qv::test::makePlainUsersFolder(top.path(), "users");
            ASSERT_FALSE(users.empty());
            const RefusedName name = makeRefusedName(users, writer.name, refusal);
            ASSERT_FALSE(name.path.empty());
            const int right = qv::test::runAsUser(qv::test::kPlainUser, qv::test::kPlainGroup,
                                                  {qv::test::kPlainGroup},
                                                  [&] { return tellsOnly(writer, name) ? 1 : 0; });
            EXPECT_EQ(right, 1);
        }
    }
}

// As root's program with a user's folders, acting as that user: another
// user's file in the folder, which the program may not replace, is told by
// every writer with whose it is, as the diagram's save tells it; no
// command gives it away, as no program of root's made it.
TEST_F(RefusalsTold, EveryWriterTellsAnotherUsersFileAsTheDiagramsSaveDoes) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(std::string(writer.what) + ", " + nameOf(Refusal::AnotherUsersFile));
        const TempFolder top;
        if (!writer.ownFolder.empty()) fs::create_directories(writer.ownFolder);
        const RefusedName name = makeRefusedName(top.path(), writer.name, Refusal::AnotherUsersFile, writer.ownFolder);
        ASSERT_FALSE(name.path.empty());
        tellsOnly(writer, name);
        if (!writer.ownFolder.empty()) fs::remove(writer.ownFolder / writer.name);
    }
}

// The same file met by the export's own write, once the file was chosen
// (root's program saved it there meanwhile): told the same way, not as an
// unknown error with its code.
TEST_F(RefusalsTold, AnotherUsersFileMetByTheExportAfterItsChoiceIsToldTheSameWay) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to give a file to another user";
    const TempFolder top;
    const fs::path path = top.path() / "x.DXF";
    const auto theirs = [&] {
        qv::test::writeBytes(path, "theirs");
        return qv::test::giveRights(path, {qv::test::kPlainUser, qv::test::kPlainGroup, 0644});
    };
    // Whose it is, as told once it stands there.
    ASSERT_TRUE(theirs());
    const RefusedName name{path, BelongsToAnotherText(path, path), {}, false, true};
    fs::remove(path);
    const auto exportDxf = app->editingHooks.ExportDxf;
    app->editingHooks.ExportDxf = [&](const std::string& chosen) {
        theirs();
        return exportDxf(chosen);
    };
    tellsOnly({"the DXF export", "x.DXF", [this](const fs::path&) { FileMenuCommand(*app, 6); }}, name);
    // Theirs as it was, and nothing left beside it.
    EXPECT_EQ(qv::test::readBytes(path), "theirs");
    EXPECT_EQ(qv::test::rightsOf(path), (qv::test::FileRights{qv::test::kPlainUser, qv::test::kPlainGroup, 0644}));
    EXPECT_EQ(std::distance(fs::directory_iterator(top.path()), fs::directory_iterator()), 1);
}

}  // namespace
