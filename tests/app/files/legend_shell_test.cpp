/*
 * Drives the running program through the life of a legend: saving at exit, auto save, reopening
 * from the recent list, serving as a new diagram's default, and being replaced by another
 * document. A test starts the program with settings saving switched off, builds a legend or writes
 * one to the temporary folder, queues the message box answer or dialog action it will need, then
 * issues the command. The queue comes first because the question is asked while the command is
 * still running. Results are read back from the files on disk, the recorded message boxes and the
 * program's settings and document.
 */
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <filesystem>
#include <functional>
#include <vector>

#include "app/files/file_utilities.h"
#include "app/files/legend_file_format.h"
#include "app/printing/pdf_file_choice.h"
#include "app/shell/window/auto_save.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/files/legend_test_support.h"
#include "tests/app/marks_outside.h"
#include "tests/app/shell/shell_fixture.h"
#include "tests/support/gui_support.h"

namespace {

using qv::test::readBytes;
using qv::test::ShellTest;
using qv::test::writeBytes;
namespace mb = qv::mb;
using namespace qv::app;

class LegendInTheProgram : public ShellTest {
protected:
    // The app is only touched once start() has succeeded. Replacing the settings hook with an
    // empty one means that a save through it writes nothing, while the settings in memory still
    // change and can be checked.
    bool startQuietly() {
        if (!start()) return false;
        window().show();
        app->files.saveSettings = [](Application&) {};
        return true;
    }

    // A legend being designed with one line in it, changed since its save.
    void designModifiedLegend() {
        // The object array is sized before the line is stored, because the line goes into the slot
        // made here. Marking the legend as changed comes after the drawing steps, and the records
        // are cleared last so that a test counts only the message boxes of its own commands.
        app->NewLegend();
        SIZEDRAWINGOBJECTARRAY(0, 1);
        SYMBOLDRAWEDIT line{};
        line.Type = DOT_LINE;
        line.X1 = 12, line.Y1 = 30, line.X2 = 200, line.Y2 = 30;
        line.LineWidth = 1;
        SETDRAWINGOBJECTSTRUCTURE(0, 1, &line);
        // Anchored to its cells as the editor anchors a new object, so a
        // redraw at another spacing keeps it where it was drawn.
        SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);
        qv::test::markForSetup(*app);
        host.clearRecords();
    }

    // Reads a legend back from disk through the program's own parser. A parse failure is recorded
    // with EXPECT because ASSERT cannot be used in a function that returns a value; the caller
    // still gets the data, so it checks the object count itself.
    LegendFileData savedLegend(const std::filesystem::path& file) {
        const std::string bytes = readBytes(file);
        LegendFileData data;
        EXPECT_EQ(ParseLegendFile({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()}, data),
                  LegendParse::Loaded);
        return data;
    }

    // Ends in a slash, so that folder and file name can simply be joined, the form in which these
    // tests fill the recent file entries.
    std::string legendFolder() const { return folder.path().string() + "/"; }
};

TEST_F(LegendInTheProgram, ShutDownSavesAModifiedLegendAndCloses) {
    ASSERT_TRUE(startQuietly());
    designModifiedLegend();
    // With a name and folder already in the legend slot, the Yes below is enough for the save: it
    // goes straight to pump.leg, and no file dialog is prepared here.
    app->settings.RecentFileUse[kSlotLegend] = {"pump.leg", legendFolder(), ""};
    host.answerNext(mb::kIdYes);
    EXPECT_TRUE(app->Exit());
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The current legend has changed. Would you like to save the changes?");
    const LegendFileData saved = savedLegend(folder.file("pump.leg"));
    ASSERT_EQ(saved.Objects.size(), 1u);
    EXPECT_EQ(saved.Objects[0].Type, DOT_LINE);
    EXPECT_EQ(saved.Bounds.Left, 12);
    // The width counts both end points: the line runs from 12 to 200, so 200 - 12 + 1 = 189.
    EXPECT_EQ(saved.Bounds.Width, 189);
    EXPECT_FALSE(window().isVisible());
}

// The slot has a folder but an empty file name, so answering Yes leads on to the file dialog. The
// typed name must end up both on disk and in the slot.
TEST_F(LegendInTheProgram, ShutDownOfAnUnnamedLegendAsksForANameThroughTheDialog) {
    ASSERT_TRUE(startQuietly());
    designModifiedLegend();
    // The user's folder, outside the program's own: no dialog starts there.
    qv::test::TempFolder documents;
    app->settings.RecentFileUse[kSlotLegend] = {"", documents.path().string() + "/", ""};
    QString title;
    // Registered before Exit, which does not return until the dialog is closed. The title is
    // copied out here because the dialog is gone by the time it is compared. The resize and the
    // short wait serve the saved picture; Return then accepts the name.
    qv::test::whenModalOpens([&](QWidget& modal) {
        title = modal.windowTitle();
        modal.resize(720, 460);
        auto* name = modal.findChild<QLineEdit*>("fileNameEdit");
        ASSERT_NE(name, nullptr);
        QTest::keyClicks(name, "station");
        QTest::qWait(100);
        qv::test::saveImage(modal.grab().toImage(), "legend_save_as_dialog");
        QTest::keyClick(name, Qt::Key_Return);
    });
    host.answerNext(mb::kIdYes);
    EXPECT_TRUE(app->Exit());
    EXPECT_EQ(title, " Save Legend File");
    // Only "station" was typed; the extension .LEG is added by the program, in capitals.
    EXPECT_EQ(savedLegend(documents.file("station.LEG")).Objects.size(), 1u);
    EXPECT_EQ(app->settings.RecentFileUse[kSlotLegend].FileName, "station.LEG");
}

// An auto save is a copy, not a save by the user: the legend slot must stay without a name and the
// changed flag must stay set, or a later exit would no longer ask about the changes.
TEST_F(LegendInTheProgram, TheAutoSaveWritesTheLegendWithoutTouchingItsName) {
    ASSERT_TRUE(startQuietly());
    designModifiedLegend();
    ASSERT_TRUE(app->files.writeLegendFile);
    EXPECT_EQ(app->files.writeLegendFile(*app, folder.file("autosave.tmp").string()), 0);
    EXPECT_EQ(savedLegend(folder.file("autosave.tmp")).Objects.size(), 1u);
    EXPECT_EQ(app->settings.RecentFileUse[kSlotLegend].FileName, "");
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
}

// Yes to saving followed by Escape in the name dialog must stop the exit. Exit returns false, the
// window stays, and the legend still counts as changed, so no work is lost.
TEST_F(LegendInTheProgram, ACancelledNameKeepsTheProgramOpen) {
    ASSERT_TRUE(startQuietly());
    designModifiedLegend();
    qv::test::whenModalOpens([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Escape); });
    host.answerNext(mb::kIdYes);
    EXPECT_FALSE(app->Exit());
    EXPECT_TRUE(window().isVisible());
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
}

TEST_F(LegendInTheProgram, ARecentLegendOpensForDesignAndANewDiagramDropsItsPictures) {
    ASSERT_TRUE(startQuietly());
    writeBytes(folder.file("small.leg"), qv::test::smallLegendFile());
    app->settings.RecentFiles[0] = folder.file("small.leg").string();
    app->OpenRecentFile(0);
    EXPECT_EQ(app->document.File.EditMode, kLegend);
    // The three objects of the small legend: a line, a text box and a picture.
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 3);
    EXPECT_EQ(window().findChild<QLabel*>("pnlstatus(1)")->text(), QStringLiteral("Legend Design"));
    EXPECT_EQ(app->settings.RecentFileUse[kSlotLegend].FileName, "small.leg");
    // The picture object refers to slot 2, so its bytes are unpacked into the work folder under
    // the temporary name for 2. The path is kept to check that the new diagram below removes that
    // file.
    const std::filesystem::path picture = app->shell.WorkFolder / BitmapTempFileName(2);
    EXPECT_EQ(readBytes(picture), qv::test::kLegendPicture);
    qv::test::saveWindowShot(window(), "legend_opened_for_design");

    app->NewDiagramFromDefaults(0, 1);
    EXPECT_EQ(app->document.File.EditMode, kLadderDiagram);
    EXPECT_FALSE(std::filesystem::exists(picture));
}

TEST_F(LegendInTheProgram, ANewDiagramTakesTheDefaultLegend) {
    ASSERT_TRUE(startQuietly());
    writeBytes(folder.file("small.leg"), qv::test::smallLegendFile());
    app->settings.NewDiagramLegendFile = folder.file("small.leg").string();
    app->settings.NewDiagramIncludeLegend = 1;
    app->NewDiagramFromDefaults(0, 1);
    EXPECT_EQ(GETUBLEGENDOBJECTS(), 3);
    EXPECT_EQ(app->document.File.LegendFlag, "1");
    // Position and size come from the legend's corners (10,5) and (140,60), both ends counted: 140
    // - 10 + 1 = 131 wide and 60 - 5 + 1 = 56 high.
    EXPECT_EQ(GETLEGENDXOFS(), 10);
    EXPECT_EQ(GETLEGENDYOFS(), 5);
    EXPECT_EQ(GETLEGENDWIDTH(), 131);
    EXPECT_EQ(GETLEGENDHEIGHT(), 56);
    EXPECT_TRUE(host.messageBoxes().empty());
}

// A default legend that fails to load is reported once, and the new diagram is made without it.
// Both settings that asked for it are cleared too.
TEST_F(LegendInTheProgram, ADefaultLegendThatCannotBeReadIsDropped) {
    ASSERT_TRUE(startQuietly());
    writeBytes(folder.file("broken.leg"), "not a legend");
    app->settings.NewDiagramLegendFile = folder.file("broken.leg").string();
    app->settings.NewDiagramIncludeLegend = 1;
    app->NewDiagramFromDefaults(0, 1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The file '" + folder.file("broken.leg").string() + "' is not a legend file and cannot be loaded.");
    EXPECT_EQ(app->settings.NewDiagramIncludeLegend, 0);
    EXPECT_EQ(app->settings.NewDiagramLegendFile, "");
    EXPECT_EQ(app->document.File.LegendFlag, "");
    EXPECT_EQ(GETUBLEGENDOBJECTS(), 0);
}

// Every way a document begins, after a legend or a diagram read from their
// files, leaves it without the file of the one before: its Save asks for a
// name and writes over neither file, its print proposes "Legend" or
// "Diagram" in the work folder, the auto save names no file, its title is
// "<No Title>", and Delete A File takes the file before as any other.
TEST_F(LegendInTheProgram, EveryWayADocumentBeginsLeavesItNoFileOfTheOneBefore) {
    ASSERT_TRUE(startQuietly());
    namespace fs = std::filesystem;
    writeBytes(folder.file("small.leg"), qv::test::smallLegendFile());
    // Naming the diagram in its slot lets saveDiagram write plant.lad without a dialog. The bytes
    // of both files are then kept, to prove after each case that neither was written over.
    app->settings.RecentFileUse[kSlotLadderDiagram] = {"plant.lad", legendFolder(), ""};
    ASSERT_EQ(app->files.saveDiagram(*app), 0);
    const std::string legendBytes = readBytes(folder.file("small.leg"));
    const std::string diagramBytes = readBytes(folder.file("plant.lad"));
    const fs::path autoSave = app->shell.WorkFolder / "autosave.tmp";
    // Picks the opener by extension: small.leg goes to the legend reader, plant.lad to the diagram
    // reader. Both return 0 on success.
    const auto open = [&](const std::string& name) {
        const std::string path = folder.file(name).string();
        return name.ends_with(".leg") ? app->files.openLegendFile(*app, path) : app->files.openDiagramFile(*app, path);
    };
    const auto newLegendFile = [&] {
        host.answerNext(mb::kIdYes);
        FileMenuCommand(*app, 2);
    };
    const auto newDiagram = [&] {
        host.answerNext(mb::kIdYes);
        FileMenuCommand(*app, 0);
    };
    // Returns an action to run later, so the name is captured by value: the parameter is gone by
    // then. The other captures refer to the test and its locals, which outlive the cases.
    const auto broughtBack = [&](const char* name) {
        return [&, name] {
            // Overwriting is needed because the auto save written in an earlier case can still be
            // in place.
            fs::copy_file(folder.file(name), autoSave, fs::copy_options::overwrite_existing);
            ASSERT_TRUE(OpenAutoSaveFile(*app));
        };
    };
    struct Case {
        const char* name;
        // Opened in this order; the last one is the file that the new document must have let go
        // of. With small.leg then plant.lad, that is plant.lad.
        std::vector<std::string> opened;
        std::function<void()> begin;
        int32_t kind;
        const char* pdf;
    } const cases[] = {
        {"File > New Legend File after a legend", {"small.leg"}, newLegendFile, kLegend, "Legend.pdf"},
        {"File > New Legend File after a legend and a diagram", {"small.leg", "plant.lad"}, newLegendFile, kLegend,
         "Legend.pdf"},
        {"File > New Ladder Diagram after a legend", {"small.leg"}, newDiagram, kLadderDiagram, "Diagram.pdf"},
        {"File > New Ladder Diagram after a diagram", {"plant.lad"}, newDiagram, kLadderDiagram, "Diagram.pdf"},
        {"a legend brought back after a legend", {"small.leg"}, broughtBack("small.leg"), kLegend, "Legend.pdf"},
        {"a legend brought back after a diagram and a legend", {"plant.lad", "small.leg"}, broughtBack("small.leg"),
         kLegend, "Legend.pdf"},
        {"a diagram brought back after a diagram", {"plant.lad"}, broughtBack("plant.lad"), kLadderDiagram,
         "Diagram.pdf"},
    };
    // The cases share one running program, so each must leave both files and the dialog hook as it
    // found them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const std::string& name : c.opened) ASSERT_EQ(open(name), 0) << name;
        const fs::path before = folder.file(c.opened.back());
        host.clearRecords();
        c.begin();
        ASSERT_EQ(app->document.File.EditMode, c.kind);
        EXPECT_EQ(fs::path(ProposedPdfPath(*app, "")), app->shell.WorkFolder / c.pdf);
        EXPECT_EQ(app->document.Title, "<No Title>");
        ASSERT_EQ(WriteAutoSave(*app), 0);
        EXPECT_EQ(app->document.AutoSaveFileName, "");
        // Save asks for a name; given none, it writes nothing.
        QString asked;
        qv::test::whenModalOpens([&asked](QWidget& modal) {
            asked = modal.windowTitle();
            QTest::keyClick(&modal, Qt::Key_Escape);
        });
        app->FileSaveCommand();
        EXPECT_FALSE(asked.isEmpty()) << "no file dialog";
        EXPECT_EQ(readBytes(folder.file("small.leg")), legendBytes);
        EXPECT_EQ(readBytes(folder.file("plant.lad")), diagramBytes);
        // Delete A File asks about the file before as about any other.
        app->editingHooks.ChooseFile = [&before](QWidget*, const FileDialogRequest&) {
            FileDialogResult chosen;
            chosen.Cancel = 0;
            chosen.RetPath = before.parent_path().string() + "/";
            chosen.RetName = before.filename().string();
            return chosen;
        };
        host.clearRecords();
        // No keeps the file, which later cases open again.
        host.answerNext(mb::kIdNo);
        FileMenuCommand(*app, 7);
        // The real dialog goes back in place, since the next case's Save must open a window for
        // whenModalOpens to catch.
        app->editingHooks.ChooseFile = RunFileDialog;
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, "Are you sure you want to delete the file \"" + before.string() + "\"?");
        EXPECT_TRUE(fs::exists(before));
    }
}

}  // namespace
