/*
 * Loads PLC I/O, terminal strip, drive and soft starter files into a ladder diagram and checks
 * what is placed, refused, reported and remembered. Some tests call the loader directly and look
 * at its result; others set a canned file choice and trigger the menu action, which also covers
 * the recent file entry, the highlight and undo. Both routes begin with startWith, which leaves
 * the diagram unmodified and the message records empty, so that a later change or message comes
 * from the load under test.
 */
#include <QAction>
#include <QApplication>
#include <QLabel>

#include "app/core/context/usage_log.h"
#include "app/editing/cells/undo_redo.h"
#include "app/files/multicell_data_loading.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"
#include "tests/support/temp_folder.h"

namespace {

using qv::app::MultiCellLoadResult;
using qv::test::EditingTest;
namespace mb = qv::mb;

// Compared with the message box text character for character. Adjacent literals are joined with
// nothing between them, so the space at the end of the first piece is part of the text.
constexpr const char* kNoRoom =
    "The diagram does not have enough available space to add this item. Use the 'Change Diagram Size' feature "
    "found in the 'Options' menu to increase the size of you diagram.";
constexpr const char* kUpgrade =
    "This file version is not supported by the version of The Quellorvane you are running. The program must be "
    "upgraded before it will load this file.";

class MultiCellLoading : public EditingTest {
protected:
    // The size decides whether a component fits: 30 by 12 has room for the files placed here, 2 by
    // 2 does not. The changed flag and the records are cleared after the diagram is made, so that
    // making it does not count.
    bool startWith(int32_t rungs, int32_t columns) {
        if (!startWithDiagram(rungs, columns)) return false;
        app->ClearDiagramModified();
        host.clearRecords();
        return true;
    }
    std::string dataFolder() const { return app->shell.DataFolder.string() + "/"; }
    // The folder must end in a slash, as dataFolder() gives it. A refusal shows as Accepted 0, a
    // success as Accepted 1 with the symbol's number and cell.
    MultiCellLoadResult load(const std::string& from, const std::string& name, int32_t kind) {
        return qv::test::byHand([&] { return qv::app::LoadMultiCellDataFile(*app, from, name, kind, 0, 0); });
    }
    bool modified() { return ACCESSDIAGRAMMODIFIEDFLAG(2) != 0; }
    std::string status() { return find<QLabel>("pnlstatus(1)")->text().toStdString(); }
    // The file dialog answers with that file without a window.
    void chooseFile(const std::string& folderPath, const std::string& name) {
        // Folder and name are captured by value because the hook is called later, after this
        // method has returned and its parameters are gone.
        app->editingHooks.ChooseFile = [folderPath, name](QWidget*, const qv::app::FileDialogRequest&) {
            qv::app::FileDialogResult result;
            result.Cancel = 0;
            result.RetPath = folderPath;
            result.RetName = name;
            return result;
        };
    }
    // Goes through the window's action, as a click on the menu would. The null check comes first,
    // so a misspelt name fails with that name rather than crashing.
    void trigger(const char* name) {
        QAction* action = window().action(QString::fromLatin1(name));
        ASSERT_NE(action, nullptr) << name;
        action->trigger();
    }
};

struct KindCase {
    const char* file;
    int32_t kind;
    // Points to the usage counter that belongs to this kind, so one loop can read a different
    // member for each case.
    int32_t qv::app::UsageLog::*counter;
};

// The four files go into the same diagram one after another, so the symbol count and the number of
// the new symbol both run 1, 2, 3, 4.
TEST_F(MultiCellLoading, EachKindPlacesItsComponentAndMarksTheDiagram) {
    const KindCase cases[] = {
        {"DC IN 8.PIO", qv::app::kMultiCellPlcIo, &qv::app::UsageLog::PlcModules},
        {"TB 4.TIO", qv::app::kMultiCellTerminalStrip, &qv::app::UsageLog::TerminalStrips},
        {"VFD 1HP 230V.VIO", qv::app::kMultiCellVariableSpeedDrive, &qv::app::UsageLog::VariableSpeedDrives},
        {"SOFT START 10A.SIO", qv::app::kMultiCellSoftStarter, &qv::app::UsageLog::SoftStarters},
    };
    ASSERT_TRUE(startWith(30, 12));
    int32_t placed = 0;
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.file);
        // The placement before has set the flag; without clearing it the check below would pass
        // even if this load did not set it.
        app->ClearDiagramModified();
        const int32_t countedBefore = app->shell.UsageStatistics.*c.counter;
        const MultiCellLoadResult result = load(dataFolder(), c.file, c.kind);
        ++placed;
        EXPECT_EQ(result.Accepted, 1);
        EXPECT_EQ(result.Symbol, placed);
        EXPECT_EQ(GETUBMULTICELLSYMBOLS(), placed);
        // Rungs and columns count from 1, so 0 would mean no place. Both are checked before they
        // are used to ask which symbol covers that cell.
        ASSERT_GT(result.Rung, 0);
        ASSERT_GT(result.Column, 0);
        int32_t covering = 0;
        EXPECT_NE(ISCELLPARTOFMULTICELLSYMBOL(result.Rung, 1, result.Column, &covering), 0);
        EXPECT_EQ(covering, result.Symbol);
        EXPECT_TRUE(modified());
        EXPECT_EQ(app->shell.UsageStatistics.*c.counter, countedBefore + 1);
        EXPECT_TRUE(host.messageBoxes().empty());
        EXPECT_EQ(status(), "Ladder Diagram Design");
    }
}

struct RefusedCase {
    const char* file;
    int32_t kind;
    const char* message;
    // Only the icon part; the OK button bits are added where the style is compared.
    int32_t style;
};

// Each file is a valid one of a different kind from the kind asked for, for example a terminal
// strip loaded as PLC I/O. The wording of the message follows the kind asked for, not the kind
// found.
TEST_F(MultiCellLoading, AFileOfAnotherKindIsRefusedInTheKindsOwnWords) {
    const RefusedCase cases[] = {
        {"TB 4.TIO", qv::app::kMultiCellPlcIo, "This is not a valid PLC I/O file.", mb::kIconExclamation},
        {"DC IN 8.PIO", qv::app::kMultiCellTerminalStrip, "This is not a valid terminal strip file.",
         mb::kIconExclamation},
        {"SOFT START 10A.SIO", qv::app::kMultiCellVariableSpeedDrive, "This is not a variable speed drive file.",
         mb::kIconExclamation},
        {"VFD 1HP 230V.VIO", qv::app::kMultiCellSoftStarter, "This is not a soft starter file.",
         mb::kIconExclamation},
    };
    ASSERT_TRUE(startWith(30, 12));
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.file);
        host.clearRecords();
        const MultiCellLoadResult result = load(dataFolder(), c.file, c.kind);
        EXPECT_EQ(result.Accepted, 0);
        EXPECT_EQ(result.Symbol, 0);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, c.message);
        EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0");
        EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | c.style);
    }
    // Checked once after the loop: if one of the four refusals had placed a symbol or set the
    // flag, it would still show here.
    EXPECT_EQ(GETUBMULTICELLSYMBOLS(), 0);
    EXPECT_FALSE(modified());
}

TEST_F(MultiCellLoading, ANewerVersionAsksForAnUpgradeAndLeavesTheDiagram) {
    ASSERT_TRUE(startWith(30, 12));
    std::string bytes = qv::test::readBytes(app->shell.DataFolder / "TB 4.TIO");
    // Guards the fixed offsets used below. The header is then checked before it is patched, so a
    // changed sample file fails there and not as a puzzling load result.
    ASSERT_GT(bytes.size(), 133u);
    // The header: kind 11 at 73 and the version 1.0 as a single at 75.
    ASSERT_EQ(bytes.substr(70, 9), std::string("\r\n\x1a\x0b\x00\x00\x00\x80\x3f", 9));
    // Little-endian bytes 00 00 C6 42 are the single 0x42C60000, which is 1.546875 * 64 = 99.0.
    // Four bytes replace four, so nothing after them moves and only the version differs from the
    // valid file. The explicit length keeps the zero bytes in the string.
    bytes.replace(75, 4, std::string("\x00\x00\xc6\x42", 4));  // 99.0
    qv::test::writeBytes(folder.file("NEWER.TIO"), bytes);

    const MultiCellLoadResult result = load(folder.path().string() + "/", "NEWER.TIO", qv::app::kMultiCellTerminalStrip);
    EXPECT_EQ(result.Accepted, 0);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, kUpgrade);
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconInformation);
    EXPECT_EQ(GETUBMULTICELLSYMBOLS(), 0);
    EXPECT_FALSE(modified());
}

// Three kinds of unusable file: no bytes, the first half of a valid file, and a name that was
// never written. Unlike a wrong kind or a newer version, these are refused without a message box.
TEST_F(MultiCellLoading, EmptyAndCutShortFilesAreRefusedWithoutAWord) {
    ASSERT_TRUE(startWith(30, 12));
    const std::string whole = qv::test::readBytes(app->shell.DataFolder / "TB 4.TIO");
    qv::test::writeBytes(folder.file("EMPTY.TIO"), "");
    qv::test::writeBytes(folder.file("SHORT.TIO"), whole.substr(0, whole.size() / 2));
    for (const char* name : {"EMPTY.TIO", "SHORT.TIO", "MISSING.TIO"}) {
        SCOPED_TRACE(name);
        const MultiCellLoadResult result = load(folder.path().string() + "/", name, qv::app::kMultiCellTerminalStrip);
        EXPECT_EQ(result.Accepted, 0);
        EXPECT_EQ(result.Symbol, 0);
    }
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(GETUBMULTICELLSYMBOLS(), 0);
    EXPECT_FALSE(modified());
    EXPECT_EQ(status(), "Ladder Diagram Design");
}

TEST_F(MultiCellLoading, NoRoomIsToldButTheFileIsStillRemembered) {
    // Too small for the twelve-way strip, so the file is read but cannot be placed.
    ASSERT_TRUE(startWith(2, 2));
    chooseFile(dataFolder(), "TB 12.TIO");
    trigger("mnuAddTerminalTerminal");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, kNoRoom);
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kOk | mb::kIconInformation);
    EXPECT_EQ(GETUBMULTICELLSYMBOLS(), 0);
    EXPECT_FALSE(modified());
    EXPECT_EQ(app->editing.CurrentHighlightArea[0].Flag, 0);
    // The entry is updated although nothing was placed: a file of the right kind is remembered,
    // whereas one that is refused, as in the next test, is not.
    const auto& recent = app->settings.RecentFileUse[qv::app::kSlotTerminalStrip];
    EXPECT_EQ(recent.FileName, "TB 12.TIO");
    EXPECT_EQ(recent.Folder, dataFolder());
}

TEST_F(MultiCellLoading, ARefusedFileIsNotRemembered) {
    ASSERT_TRUE(startWith(30, 12));
    // An earlier entry is put in first, so that the refused TB 4.TIO would be seen if it replaced
    // it.
    app->settings.RecentFileUse[qv::app::kSlotPlcIo] = {"DC IN 8.PIO", dataFolder(), ""};
    chooseFile(dataFolder(), "TB 4.TIO");
    trigger("mnuAddTerminalPLCIO");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "This is not a valid PLC I/O file.");
    EXPECT_EQ(app->settings.RecentFileUse[qv::app::kSlotPlcIo].FileName, "DC IN 8.PIO");
}

TEST_F(MultiCellLoading, TheMenuPlacesSelectsAndUndoes) {
    ASSERT_TRUE(startWith(30, 12));
    chooseFile(dataFolder(), "DC IN 8.PIO");
    trigger("mnuAddTerminalPLCIO");
    EXPECT_TRUE(host.messageBoxes().empty());
    ASSERT_EQ(GETUBMULTICELLSYMBOLS(), 1);
    EXPECT_TRUE(modified());
    // The new module is the highlighted block, whole.
    EXPECT_NE(app->editing.CurrentHighlightArea[0].Flag, 0);
    EXPECT_NE(ISENTIREMULTICELLSYMBOLHIGHLIGHTED(1), 0);
    const auto& recent = app->settings.RecentFileUse[qv::app::kSlotPlcIo];
    EXPECT_EQ(recent.FileName, "DC IN 8.PIO");
    EXPECT_EQ(recent.Description, "");
    EXPECT_EQ(window().action(QStringLiteral("mnuEditUndo"))->text(), "&Undo Insert PLC I/O");
    // Lets pending paint and layout events run, so that the picture shows the placed module.
    QApplication::processEvents();
    qv::test::saveWindowShot(window(), "multicell_plc_module_placed");

    qv::app::UndoLastEdit(*app);
    EXPECT_EQ(GETUBMULTICELLSYMBOLS(), 0);
    int32_t covering = 0;
    // Asks about each of the 30 * 12 = 360 cells, since a cell still tied to the removed symbol
    // would not show in the symbol count.
    for (int32_t rung = 1; rung <= 30; ++rung)
        for (int32_t col = 1; col <= 12; ++col)
            EXPECT_EQ(ISCELLPARTOFMULTICELLSYMBOL(rung, 1, col, &covering), 0) << rung << "," << col;
}

}  // namespace
