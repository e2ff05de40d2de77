// Every writer whose file finds no room tells it once, by what left none (a
// full file system or no file left to make on it as a full disk, the file
// size limit as that limit, the user's quota as the quota), naming the
// file, and every writer on a read-only file system tells that, naming
// where: never as another way of no room, a file in use, an unknown error,
// an error code or a permission denied. A writer the user did not start
// (the auto save, the undo) says that it was the one; the auto save after
// its writer's question to try again, where the writer asks it. The file
// it would have replaced stays as it was, and neither its lock file nor a
// temporary file is left beside it.

#include <QAction>
#include <QApplication>
#include <QImage>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/clipboard/copy_commands.h"
#include "app/editing/clipboard/copy_data_file.h"
#include "app/files/file_utilities.h"
#include "app/files/layout_format_file.h"
#include "app/files/picture_files.h"
#include "app/files/settings_file.h"
#include "app/printing/print_preview_window.h"
#include "app/shell/window/auto_save.h"
#include "app/shell/window/menu_commands.h"
#include "app/simulation/log_window.h"
#include "app/simulation/run_interface.h"
#include "app/symbol_editor/symbol_library_save.h"
#include "app/symbols/library/library_create.h"
#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_places.h"
#include "app/symbols/library/symbol_transfer.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/files/chosen_file_fixture.h"
#include "tests/app/files/legend_test_support.h"
#include "tests/app/files/settings_test_support.h"
#include "tests/app/marks_outside.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/support/no_room.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace qv::app;
using qv::test::NoRoom;

// The words of another failure.
bool toldAsAnotherFailure(const std::string& text) {
    for (const char* words : {"in use", "locked", "nknown error", "Error Code", "Error code", "Permission denied",
                              "error creating the temporary"})
        if (text.find(words) != std::string::npos) return true;
    return false;
}

// How the boxes of the writers that the user did not start begin.
constexpr char kAutoSaveOpening[] =
    "The following error occured while the Auto Save feature was trying to save a file: ";
constexpr char kNoUndoOpening[] = "The undo information could not be saved. This change cannot be undone. \r\r";
// An Undo's redo snapshot: the Undo goes on, its Redo is lost.
constexpr char kNoRedoOpening[] =
    "The redo information could not be saved. The change was undone, but it cannot be redone. \r\r";

// The words of a way of no room, or of a read-only file system, that is
// not `way`.
bool toldAsAnotherWayOfNoRoom(const std::string& text, std::optional<NoRoom> way) {
    const bool fullDisk = way == NoRoom::FullFileSystem || way == NoRoom::NoFilesLeft;
    return (!fullDisk && text.find("Disk full") != std::string::npos) ||
           (way != NoRoom::FileSizeLimit && text.find("file size limit") != std::string::npos) ||
           (way != NoRoom::QuotaUsedUp && text.find("quota") != std::string::npos) ||
           (way && text.find("Read-only file system") != std::string::npos);
}

// The names in a folder, the small file system's filler left out.
std::set<std::string> namesIn(const fs::path& folder) {
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        if (entry.path().filename() != ".filler") names.insert(entry.path().filename().string());
    return names;
}

std::optional<std::string> bytesOf(const fs::path& file) {
    std::error_code error;
    if (!fs::exists(file, error)) return std::nullopt;
    return qv::test::readBytes(file);
}

// Every writer, run in a child where its folder has no room or takes no
// writes.
class WriterRuns : public qv::test::ChosenFileTest {
protected:
    void SetUp() override {
        ChosenFileTest::SetUp();
        if (IsSkipped()) return;
        app->print.FirstPagePause = 0;
        app->print.NextPagePause = 0;
        users = top.path() / "users";
        fs::create_directories(users);
        fs::create_directories(UserPlaceOf(app->shell.DataFolder));
    }

    // A cell block with a symbol in it, selected.
    void selectASymbol() {
        placeWithMouse("NO Contact", 2, 1, 2);
        ASSERT_TRUE(HighlightCellBlock(*app, 2, 2, 2, 2, false));
    }

    // The auto save's turn, due now.
    void autoSaveWhenDue() {
        qv::test::markForSetup(*app);
        app->settings.AutoSaveEnabled = 1;
        app->document.File.AutoSaveReferenceTime = 10 * 3600;
        host.setClock(10 * 3600 + 60 * app->settings.AutoSaveDelay + 1);
        AutoSaveTick(*app);
    }

    static SymbolToSave aSymbol() {
        SymbolToSave symbol;
        symbol.Name = "COIL";
        symbol.Class = 7;
        symbol.ClassType = 7;
        symbol.Objects.push_back(qv::test::lineObject(1, 0, 1));
        return symbol;
    }

    static void writeLibraryOfTwo(const fs::path& path, const std::string& description) {
        qv::test::writeLibrary(path, description,
                               {{"ONE", 7, 7, qv::test::recordOf(1)}, {"TWO", 7, 7, qv::test::recordOf(2)}});
    }

    struct Writer {
        const char* what;
        // The file it writes; its folder is where the room runs out.
        fs::path file;
        std::function<void()> save;
        // What the save needs, made while there is room; without it the
        // file holds old bytes of its own.
        std::function<void()> prepare = {};
        // The file the message names, where not `file`; under the file size
        // limit, and under the quota, which hold for files elsewhere too,
        // where yet another.
        fs::path named = {};
        fs::path namedUnderLimit = {};
        // Files elsewhere that must stay as they were.
        std::vector<fs::path> untouched = {};
        // The folder that runs out of room, where not the file's own.
        fs::path small = {};
        // It runs the event loop (a drag), which a forked child of the
        // program cannot: it runs in the test's own process, under the file
        // size limit alone.
        bool runsTheLoop = false;
        // How its box begins, where it says which writer failed.
        std::string opening = {};
        fs::path namedUnderQuota = {};
    };

    std::vector<Writer> writers() {
        const fs::path work = app->shell.WorkFolder, backups = top.path() / "backups";
        const fs::path shipped = app->shell.DataFolder / "STANDARD.SLB";
        const fs::path usersCopy = UserPlaceOf(shipped);
        return {
            {"the diagram's save", users / "x.lad", [this] { app->files.saveDiagram(*app); },
             [this] {
                 app->settings.RecentFileUse[kSlotLadderDiagram] = {"x.lad", users.string() + "/", ""};
                 app->files.saveDiagram(*app);
                 app->document.File.DiagramDescription = "Changed";
                 qv::test::markForSetup(*app);
             }},
            {"the legend's save", users / "x.leg", [this] { app->files.saveLegendFile(*app); },
             [this] {
                 app->settings.RecentFileUse[kSlotLegend] = {"x.leg", users.string() + "/", ""};
                 app->files.saveLegendFile(*app);
             }},
            {"the legend's writer", users / "y.leg", [this] { app->files.writeLegendFile(*app, users / "y.leg"); }},
            {"the auto save of a diagram", work / kAutoSaveFileName, [this] { autoSaveWhenDue(); }, {}, {}, {}, {},
             {}, false, kAutoSaveOpening},
            {"an undo snapshot", UndoFilePath(*app), [this] { SaveUndoSnapshot(*app, kUndoFillLine); }, {}, {}, {},
             {}, {}, false, kNoUndoOpening},
            {"the redo snapshot of an undo", RedoFilePath(*app),
             [this] { UndoLastEdit(*app); },
             [this] {
                 qv::test::writeBytes(RedoFilePath(*app), "old bytes");
                 SaveUndoSnapshot(*app, kUndoFillLine);
             },
             {}, {}, {}, {}, false, kNoRedoOpening},
            {"the auto save of a legend", work / kAutoSaveFileName,
             [this] {
                 app->document.File.EditMode = kLegend;
                 autoSaveWhenDue();
             },
             {}, {}, {}, {}, {}, false, kAutoSaveOpening},
            {"the settings' save", users / "Quellorvane.INI",
             [this] {
                 Settings settings;
                 SettingsEnvironment environment;
                 environment.SettingsFilePath = users / "Quellorvane.INI";
                 qv::test::RecordingSettingsHost settingsHost;
                 SettingsContext context{settings, environment, settingsHost};
                 SaveSettings(context);
             },
             [this] { qv::test::writeBytes(users / "Quellorvane.INI", "[Screen]\r\n"); }},
            {"the layout file's writer", users / "x.DLF",
             [this] { WriteLayoutFormatFile(users.string(), "x.DLF", "Full", {}, {}, {}, {}); }},
            {"Save As Template", users / "x.TPL", [this] { EditMenuCommand(*app, 15); },
             [this] { selectASymbol(); }},
            {"the copy to the clipboard file", work / kClipboardFileName,
             [this] { CopySelectionToClipboardFile(*app); }, [this] { selectASymbol(); }},
            {"the log's Save As", users / "x.LOG",
             [this] {
                 LogWindow& log = AttachRunInterface(*app).logWindow();
                 log.chooseFile = [this](const FileDialogRequest&) { return nextChoice(); };
                 log.SaveLogAs();
             },
             [] {
                 CLEARLOGLINES();
                 for (int i = 0; i < 20; ++i) APPENDLOGLINE("10:00:00  Start Button  Pressed");
             }},
            {"the DXF export", users / "x.DXF", [this] { FileMenuCommand(*app, 6); }},
            {"the bitmap clip", users / "x.BMP", [this] { clipBitmap(); }, {}, {}, {}, {}, {}, true},
            {"the PDF print", users / "x.pdf",
             [this] {
                 PrintPreviewWindow preview(*app, &window());
                 if (!preview.Load()) return;
                 app->print.PrintsToFile = true;
                 preview.findChild<QAction*>(QStringLiteral("mnuPagesSelectAll"))->trigger();
                 preview.PrintSelected();
             },
             [this] { placeWithMouse("NO Contact", 2, 1, 2); }},
            {"a new library", users / "NEWLIB.SLB",
             [this, backups] { CreateLibraryFile(users.string(), "NEWLIB", ".SLB", "Full", 0, {}, backups); },
             [] {}},
            {"the symbol editor's save", users / "EDITED.SLB",
             [this, backups] { WriteSymbolToLibrary(users / "EDITED.SLB", aSymbol(), "Edited", backups); },
             [this] { writeLibraryOfTwo(users / "EDITED.SLB", "Edited"); }},
            {"a library's new description", users / "DESCRIBED.SLB",
             [this] { SetLibraryDescriptionAt(users / "DESCRIBED.SLB", "Renamed", "Described"); },
             [this] { writeLibraryOfTwo(users / "DESCRIBED.SLB", "Described"); }},
            {"the first change of a shipped library, into the user's copy", usersCopy,
             [shipped] { SetLibraryDescriptionAt(shipped, "Renamed", "Standard Library"); }, [] {}, {}, {},
             {shipped}},
            {"a symbol saved into a shipped library, the first change", usersCopy,
             [shipped, backups] { WriteSymbolToLibrary(shipped, aSymbol(), "Standard Library", backups); }, [] {},
             {}, {}, {shipped}},
            {"symbols pasted into a library", users / "TARGET.SLB",
             [this, backups] {
                 int32_t result = 0;
                 PasteSymbolsFromCopyFile(top.path() / "paste.dat", users / "TARGET.SLB", 0, -1, 0, result, "Target",
                                          backups);
             },
             [this] {
                 writeLibraryOfTwo(users / "TARGET.SLB", "Target");
                 writeLibraryOfTwo(top.path() / "PASTED.SLB", "Pasted");
                 int32_t result = 0;
                 CopySymbolsToCopyFile(top.path() / "PASTED.SLB", top.path() / "paste.dat", {0, 1, 2}, -1, 0, result,
                                       "Pasted");
             }},
            {"symbols copied into a copy file", users / "COPY.DAT",
             [this] {
                 int32_t result = 0;
                 CopySymbolsToCopyFile(top.path() / "SOURCE.SLB", users / "COPY.DAT", {0, 1, 2}, -1, 0, result,
                                       "Source");
             },
             [this] {
                 writeLibraryOfTwo(top.path() / "SOURCE.SLB", "Source");
                 qv::test::writeBytes(users / "COPY.DAT", "old bytes");
             },
             // Under the quota the read of the library finds no room for its
             // lock first, which is told as no room for the library.
             {}, {}, {top.path() / "SOURCE.SLB"}, {}, false, {}, top.path() / "SOURCE.SLB"},
            // The library lies elsewhere, with room for its change: the
            // backup taken first finds none. Under the file size limit and
            // the quota the change's own copy of the library finds none
            // first.
            {"the backup of a library before a delete", users / kDeleteBackupName,
             [this] {
                 int32_t current = 1;
                 DeleteSymbols(top.path() / "DELETE.SLB", {0, 1}, -1, 0, current, "Delete", users);
             },
             [this] {
                 writeLibraryOfTwo(top.path() / "DELETE.SLB", "Delete");
                 qv::test::writeBytes(users / kDeleteBackupName, "old bytes");
             },
             {}, top.path() / "DELETE.SLB", {top.path() / "DELETE.SLB"}, {}, false, {}, top.path() / "DELETE.SLB"},
            // The program's copy of a legend's picture, opened with it.
            {"a legend's picture, opened with it", work / BitmapTempFileName(2),
             [this] {
                 // Hidden, the window paints nothing while the open runs the
                 // loop: a forked child cannot paint.
                 window().hide();
                 choose(top.path() / "pump.leg");
                 FileMenuCommand(*app, 3);
             },
             // A picture larger than the file size limit.
             [this] {
                 qv::test::writeBytes(top.path() / "pump.leg",
                                      qv::test::smallLegendFile(true, "BM" + std::string(4094, 'p')));
             },
             {}, {},
             {top.path() / "pump.leg"}},
            // The program's copy of a picture, in the folder given for it.
            {"a picture loaded into a picture box", users / BitmapTempFileName(1),
             [this] { LoadPictureFile(users, (top.path() / "valve.bmp").string(), GETUBDRAWINGOBJECTS(0)); },
             [this] {
                 addObject(13, cellsBox(3, 3, 4, 4));
                 QImage image(40, 30, QImage::Format_RGB32);
                 image.fill(Qt::darkCyan);
                 image.save(QString::fromStdString((top.path() / "valve.bmp").string()), "bmp");
             },
             {}, {}, {top.path() / "valve.bmp"}},
        };
    }

    // The run of `writer` in the child, with `way` of no room or a
    // read-only file system (nullopt); what went wrong, empty when nothing.
    std::optional<std::string> run(const Writer& writer, std::optional<NoRoom> way) {
        const fs::path small = writer.small.empty() ? writer.file.parent_path() : writer.small;
        fs::path named = writer.named.empty() ? writer.file : writer.named;
        if (way == NoRoom::FileSizeLimit && !writer.namedUnderLimit.empty()) named = writer.namedUnderLimit;
        if (way == NoRoom::QuotaUsedUp && !writer.namedUnderQuota.empty()) named = writer.namedUnderQuota;
        std::optional<std::string> old;
        std::vector<std::optional<std::string>> untouched;
        std::set<std::string> before, beforeNamed;
        const auto prepare = [&] {
            if (writer.prepare)
                writer.prepare();
            else
                qv::test::writeBytes(writer.file, "old bytes");
            old = bytesOf(writer.file);
            for (const fs::path& file : writer.untouched) untouched.push_back(bytesOf(file));
            before = namesIn(small);
            beforeNamed = namesIn(named.parent_path());
        };
        const auto save = [&]() -> std::string {
            qv::test::ChildChecks checks;
            choose(writer.file);
            host.clearRecords();
            writer.save();
            const auto& boxes = host.messageBoxes();
            // A writer the user did not start lets its writer ask first
            // whether to try again (where the file cannot be made, room may
            // be made); answered Cancel, its own box follows.
            const bool askedFirst = !writer.opening.empty() && boxes.size() == 2 &&
                                    (boxes[0].style & qv::mb::kButtonsMask) == qv::mb::kRetryCancel;
            checks.expect(boxes.size() == 1 || askedFirst, std::to_string(boxes.size()) + " boxes");
            for (size_t n = 0; n < boxes.size(); ++n) {
                const auto& box = boxes[n];
                const bool told = way ? box.text.find(qv::test::noRoomMessage(*way, named)) != std::string::npos
                                      : box.text.find("Read-only file system") != std::string::npos &&
                                            box.text.find(named.parent_path().string()) != std::string::npos;
                const std::string opening = n + 1 == boxes.size() ? writer.opening : "";
                checks.expect(told && box.text.rfind(opening, 0) == 0 && !toldAsAnotherFailure(box.text) &&
                                  !toldAsAnotherWayOfNoRoom(box.text, way),
                              "told \"" + box.text + "\"");
            }
            checks.expect(bytesOf(writer.file) == old, "the file changed");
            for (size_t i = 0; i < untouched.size(); ++i)
                checks.expect(bytesOf(writer.untouched[i]) == untouched[i], writer.untouched[i].string() + " changed");
            checks.expect(namesIn(small) == before, "left beside the file");
            checks.expect(namesIn(named.parent_path()) == beforeNamed, "left beside the file named");
            return checks.text();
        };
        if (writer.runsTheLoop) {
            if (way != NoRoom::FileSizeLimit) return std::string();
            prepare();
            const qv::test::FileSizeLimit limit(100);
            return save();
        }
        if (way) return qv::test::reportWithoutRoom(*way, small, prepare, save);
        return qv::test::reportOnReadOnlyFileSystem(small, prepare, save);
    }

    qv::test::TempFolder top;
    fs::path users;
};

class WritersWithoutRoom : public WriterRuns, public ::testing::WithParamInterface<NoRoom> {};

TEST_P(WritersWithoutRoom, EachTellsWhatLeftNoRoomOnceNamingTheFile) {
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.what);
        const std::optional<std::string> report = run(writer, GetParam());
        if (!report) GTEST_SKIP() << qv::test::kNoPrivateMount;
        EXPECT_EQ(*report, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Ways, WritersWithoutRoom, ::testing::ValuesIn(qv::test::kNoRoomWays),
                         qv::test::NoRoomName());

// On a file system mounted read-only each tells that, once, naming the file
// or its folder.
using WritersOnAReadOnlyFileSystem = WriterRuns;

TEST_F(WritersOnAReadOnlyFileSystem, EachTellsItOnce) {
    for (const Writer& writer : writers()) {
        SCOPED_TRACE(writer.what);
        const std::optional<std::string> report = run(writer, std::nullopt);
        if (!report) GTEST_SKIP() << "a read-only file system: no private mount here (not root)";
        EXPECT_EQ(*report, "");
    }
}

}  // namespace

namespace {

// A library change whose copy of the library still fits (the file size
// limit is the library's own size) but whose change does not: told as the
// file size limit, naming the library, not as an unknown error, and the
// library stays as it was.
using LibraryChangesWithoutRoom = WriterRuns;

TEST_F(LibraryChangesWithoutRoom, WithRoomForTheCopyAloneTheChangeIsPastTheLimit) {
    const fs::path library = users / "GROWN.SLB";
    struct Change {
        const char* what;
        std::function<void()> make;
    } const changes[] = {
        {"a symbol saved into it", [&] { WriteSymbolToLibrary(library, aSymbol(), "Grown", top.path() / "backups"); }},
        {"symbols pasted into it",
         [&] {
             int32_t result = 0;
             PasteSymbolsFromCopyFile(top.path() / "paste.dat", library, 0, -1, 0, result, "Grown",
                                      top.path() / "backups");
         }},
    };
    writeLibraryOfTwo(top.path() / "PASTED.SLB", "Pasted");
    int32_t copied = 0;
    CopySymbolsToCopyFile(top.path() / "PASTED.SLB", top.path() / "paste.dat", {0, 1, 2}, -1, 0, copied, "Pasted");
    ASSERT_EQ(copied, 0);
    for (const Change& change : changes) {
        SCOPED_TRACE(change.what);
        writeLibraryOfTwo(library, "Grown");
        const std::string before = qv::test::readBytes(library);
        host.clearRecords();
        {
            const qv::test::FileSizeLimit limit(before.size());
            change.make();
        }
        const auto& boxes = host.messageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, qv::test::fileSizeLimitMessage(library) + " Unable to change the library [Grown].");
        EXPECT_EQ(qv::test::readBytes(library), before);
        EXPECT_EQ(namesIn(users), std::set<std::string>{"GROWN.SLB"});
    }
}

}  // namespace
