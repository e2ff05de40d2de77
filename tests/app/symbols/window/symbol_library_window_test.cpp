#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>
#include <QSignalSpy>
#include <QApplication>
#include <QImage>

#include "app/symbols/window/library_cell_picture.h"
#include <QCursor>
#include <QTest>
#include <QTimer>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <unistd.h>

#include "app/core/util/fixed_text.h"
#include "app/symbol_editor/symbol_library_save.h"
#include "app/symbols/library/library_edits.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/library_removal.h"
#include "app/symbols/library/library_session.h"
#include "app/symbols/library/symbol_transfer.h"
#include "app/symbols/window/symbol_library_window.h"
#include "platform/files/app_folders.h"
#include "platform/host/message_box.h"
#include "tests/app/symbols/library_test_support.h"
#include "tests/app/symbols/window/library_window_fixture.h"
#include "tests/app/symbols/window/library_window_support.h"
#include "tests/support/no_room.h"
#include "tests/support/owners_folders.h"
#include "tests/support/privileges.h"
#include "tests/support/scripted_host.h"
#include "tests/support/unreadable_file.h"

using namespace qv::app;
using qv::test::recordOf;
using qv::test::TempFolder;
using qv::test::TestSymbol;

namespace {

class SymbolLibraryWindowTest : public qv::test::LibraryWindowTest {
protected:
    static QWidget* picture(SymbolLibraryWindow& window) {
        return window.findChild<QWidget*>("Picture1(0)");
    }
    static QAction* action(SymbolLibraryWindow& window, const char* name) {
        return window.findChild<QAction*>(name);
    }
    // A press and release on the cell of display position p.
    static void click(SymbolLibraryWindow& window, int32_t p, Qt::KeyboardModifiers modifiers = {}) {
        QTest::mouseClick(picture(window), Qt::LeftButton, modifiers, window.CellCentre(p));
    }
};

TEST_F(SymbolLibraryWindowTest, CaptionsWithAndWithoutALibrary) {
    writeNumbered("MY_LIB.SLB", "My Lib", 3);
    auto window = open("");
    EXPECT_EQ(window->windowTitle().toStdString(), "Symbol Library (No Library Loaded)");
    EXPECT_FALSE(window->findChild<QMenu*>("mnuEdit")->isEnabled());
    window->LoadLibraryProcedure("My Lib");
    EXPECT_EQ(window->windowTitle().toStdString(), "Symbol Library - My Lib,  1% Full");
    EXPECT_EQ(window->SymbolCount(), 3);
    EXPECT_EQ(window->Selection()[0], 1);
    EXPECT_EQ(window->findChild<QWidget*>("sspanel1(1)")->property("text").toString().toStdString(),
              PadText("N1", 25));
    window->ClearLibrary();
    EXPECT_EQ(window->windowTitle().toStdString(), "Symbol Library (No Library Loaded)");
}

TEST_F(SymbolLibraryWindowTest, AMissingLibraryIsNamedAndTheWindowCleared) {
    auto window = open("Nowhere");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The library 'NOWHERE' cannot be found.");
    EXPECT_EQ(window->windowTitle().toStdString(), "Symbol Library (No Library Loaded)");
}

// A library whose file became one that cannot be read is told what the
// name holds, not that the library cannot be found; the window is cleared.
TEST_F(SymbolLibraryWindowTest, ALibraryThatCannotBeReadIsToldItsReason) {
    using qv::test::Unreadable;
    const auto path = libraries() / "BIG.SLB";
    for (const Unreadable kind : qv::test::kUnreadableKinds) {
        SCOPED_TRACE(qv::test::nameOf(kind));
        writeNumbered("BIG.SLB", "Big", 3);
        auto window = open("Big");
        ASSERT_EQ(window->Settings().LibraryFileName, "BIG.SLB");
        host.clearRecords();
        std::filesystem::remove(path);
        qv::test::UnreadableFile file(path, kind);
        ASSERT_TRUE(file.made());
        EXPECT_EQ(window->LoadLibraryInSymbolLibrary(0, 100), -1);
        // The list of libraries, filled again, asks nothing: the file told
        // here is left out of it unsaid.
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, "Error reading the library [Big].\r\rThe file '" + path.string() +
                                                   "' cannot be read: " +
                                                   qv::test::reasonOf(kind, "symbol library") + ".");
        EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
        EXPECT_EQ(window->windowTitle().toStdString(), "Symbol Library (No Library Loaded)");
        EXPECT_TRUE(file.noReaderWaited());
    }
    // Chosen by its description, a library file far larger than any library.
    std::filesystem::remove(path);
    writeNumbered("BIG.SLB", "Big", 3);
    std::filesystem::resize_file(path, uint64_t{100} << 20);
    host.clearRecords();
    auto window = open("Big");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "Error reading the library [Big].\r\rThe file '" + path.string() +
                                               "' cannot be read: it is too large to be a symbol library.");
}

// A link at a library's name that leads to no file is told with the file's
// name and what stands there, OK alone, when the window reads it and when
// a change would be made to it, where a change said the library was in use
// by another user or locked, and offered Retry. Nothing is made beside it.
TEST_F(SymbolLibraryWindowTest, ALibraryLinkThatLeadsToNoFileIsToldWhatStandsThere) {
    using qv::test::Unreadable;
    const auto path = libraries() / "BIG.SLB";
    for (const Unreadable kind : qv::test::kBrokenLinkKinds) {
        SCOPED_TRACE(qv::test::nameOf(kind));
        std::filesystem::remove(path);
        writeNumbered("BIG.SLB", "Big", 3);
        auto window = open("Big");
        ASSERT_EQ(window->Settings().LibraryFileName, "BIG.SLB");
        std::filesystem::remove(path);
        qv::test::UnreadableFile link(path, kind);
        ASSERT_TRUE(link.made());
        const std::string why =
            "The file '" + path.string() + "' cannot be read: " + qv::test::reasonOf(kind, "symbol library") + ".";

        host.clearRecords();
        EXPECT_EQ(window->LoadLibraryInSymbolLibrary(0, 100), -1);
        ASSERT_FALSE(host.messageBoxes().empty());
        EXPECT_EQ(host.messageBoxes()[0].text, kind == Unreadable::LinkLoop
                                                   ? "Error reading the library [Big].\r\r" + why
                                                   : "The library BIG cannot be found.\r\r" + why);
        EXPECT_EQ(host.messageBoxes()[0].style, qv::mb::kOk | qv::mb::kIconExclamation);

        host.clearRecords();
        EXPECT_EQ(SetLibraryDescriptionAt(path, "Renamed", "Big"), -1);
        ASSERT_EQ(host.messageBoxes().size(), 1u);
        EXPECT_EQ(host.messageBoxes()[0].text, why + " Unable to change the library [Big].");
        EXPECT_EQ(host.messageBoxes()[0].style, qv::mb::kOk | qv::mb::kIconExclamation);
        EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0 [Error]");
        EXPECT_TRUE(std::filesystem::is_symlink(path));
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(libraries()))
            names.push_back(entry.path().filename().string());
        EXPECT_EQ(names, std::vector<std::string>{"BIG.SLB"}) << "something was made beside the link";
    }
}

TEST_F(SymbolLibraryWindowTest, ZoomLevelsGiveCellsOf38To8Pixels) {
    writeNumbered("MY_LIB.SLB", "My Lib", 12);
    auto window = open("My Lib");
    const std::pair<const char*, int32_t> levels[] = {
        {"mnuZoomLevel90", 34}, {"mnuZoomLevel80", 30}, {"mnuZoomLevel70", 27},
        {"mnuZoomLevel60", 23}, {"mnuZoomLevel50", 19}, {"mnuZoomLevel40", 15},
        {"mnuZoomLevel30", 11}, {"mnuZoomLevel20", 8},  {"mnuZoomLevel100", 38}};
    for (const auto& [item, size] : levels) {
        action(*window, item)->trigger();
        EXPECT_EQ(window->CellSize(), size) << item;
    }
    // The level in use changes nothing.
    EXPECT_EQ(window->ZoomLibraryProcedure(1.0f, 1), 0.0f);
    auto* zoomIn = window->findChild<QWidget*>("ZoomWindowIn");
    EXPECT_FALSE(zoomIn->isEnabled());
    QTest::mouseClick(window->findChild<QWidget*>("ZoomWindowOut"), Qt::LeftButton);
    EXPECT_EQ(window->CellSize(), 34);
    EXPECT_TRUE(zoomIn->isEnabled());
}

// Its zoom box takes a typed number as the main window's does: 200 is the
// largest level, not the 20 % of its first digit.
TEST_F(SymbolLibraryWindowTest, AZoomTypedIntoTheBoxIsTheNearestLevel) {
    writeNumbered("MY_LIB.SLB", "My Lib", 12);
    auto window = open("My Lib");
    auto* box = window->findChild<QComboBox*>("ZoomPercentCombo");
    ASSERT_NE(box, nullptr);
    const std::tuple<const char*, const char*, int32_t> typed[] = {
        {"50", "50%", 19}, {"200", "100%", 38}, {"3", "20%", 8}};
    for (const auto& [digits, shown, size] : typed) {
        QTest::keyClicks(box, digits);
        QTest::keyClick(box, Qt::Key_Return);
        EXPECT_EQ(box->currentText().toStdString(), shown) << digits;
        EXPECT_EQ(window->CellSize(), size) << digits;
    }
}

TEST_F(SymbolLibraryWindowTest, ScreenshotsOfTheStandardLibraryAtTwoZooms) {
    ASSERT_TRUE(qv::test::loadShippedData());
    std::filesystem::copy_file(qv::dataFolder() / "STANDARD.SLB", libraries() / "STANDARD.SLB");
    auto window = open("Standard Library");
    ASSERT_GT(window->SymbolCount(), 40);
    QCoreApplication::processEvents();
    const QImage full = qv::test::saveScreenshot(*window, "symbol_library_window_100");
    window->ZoomLibraryProcedure(0.5f, 1);
    window->CheckForUpdate();
    const QImage half = qv::test::saveScreenshot(*window, "symbol_library_window_50");
    EXPECT_EQ(window->CellSize(), 19);
    EXPECT_FALSE(full.isNull());
    EXPECT_FALSE(half.isNull());
    // Class colours frame the cells; without them the frames are black.
    window->ZoomLibraryProcedure(1.0f, 1);
    const QPoint centre = window->CellCentre(2);
    const QPoint frame(centre.x() - 19 + 1, centre.y());
    const QImage coloured = picture(*window)->grab().toImage();
    EXPECT_NE(coloured.pixel(frame) & 0xFFFFFFu, 0u);
    action(*window, "mnuClassColors")->trigger();
    window->CheckForUpdate();
    const QImage plain = picture(*window)->grab().toImage();
    EXPECT_EQ(plain.pixel(frame) & 0xFFFFFFu, 0u);
    action(*window, "mnuClassColors")->trigger();
    // A smaller window at 80 %, scrolled, with three symbols selected.
    window->ZoomLibraryProcedure(0.8f, 1);
    window->resize(420, 200);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    window->CheckForUpdate();
    auto* bar = window->findChild<QScrollBar*>("VScroll1");
    ASSERT_TRUE(bar->isEnabled());
    bar->setValue(1);
    const int32_t first = window->View().FirstShown;
    for (int32_t p : {first + 1, first + 4, first + 5}) click(*window, p, Qt::ShiftModifier);
    EXPECT_EQ(window->Selection().size(), 4u);
    qv::test::saveScreenshot(*window, "symbol_library_window_80_selection");
}

TEST_F(SymbolLibraryWindowTest, CopyingSymbols3And5WritesTheCopyFileByHand) {
    writeNumbered("MY_LIB.SLB", "My Lib", 6);
    auto window = open("My Lib");
    window->SetLibraryEditMenu();
    EXPECT_FALSE(action(*window, "mnuEditPaste")->isEnabled());
    click(*window, 3, Qt::ShiftModifier);
    click(*window, 5, Qt::ShiftModifier);
    ASSERT_EQ(window->Selection(), (std::vector<int32_t>{1, 3, 5}));
    window->SetLibraryEditMenu();
    EXPECT_EQ(action(*window, "mnuEditDelete")->text().toStdString(), "&Delete Selected Symbols");
    action(*window, "mnuEditCopy")->trigger();

    const std::string bytes = qv::test::readBytes(work() / "SL_Copy.TMP");
    // Each symbol: 149 + 36 x 2 bytes of record (Length 220, carried whole).
    const size_t record = 149 + 2 * 36;
    ASSERT_EQ(bytes.size(), 135u + 2 * 37 + 2 * record);
    EXPECT_EQ(bytes.substr(0, 22), "The Quellorvane Symbol");
    EXPECT_EQ(bytes.substr(70, 3), std::string("\r\n\x1A"));
    EXPECT_EQ(bytes[73], 4);
    EXPECT_EQ(bytes[74], 0);
    EXPECT_EQ(bytes[133], 2);
    EXPECT_EQ(bytes[134], 0);
    EXPECT_EQ(bytes.substr(135, 25), PadText("N3", 25));
    EXPECT_EQ(bytes.substr(135 + 37 + record, 25), PadText("N5", 25));
    // Copy keeps the selection and offers Paste.
    EXPECT_EQ(window->Selection().size(), 3u);
    window->SetLibraryEditMenu();
    EXPECT_TRUE(action(*window, "mnuEditPaste")->isEnabled());
    window->ClearLibrary();
    window->SetLibraryEditMenu();
    EXPECT_FALSE(action(*window, "mnuEditPaste")->isEnabled());
}

TEST_F(SymbolLibraryWindowTest, PasteGivesUniqueNames) {
    const std::string long25(25, 'L');
    qv::test::writeLibrary(libraries() / "MY_LIB.SLB", "My Lib",
                           {{"ABC", 10, 1, recordOf(1)}, {"ABC_1", 10, 1, recordOf(1)},
                            {long25, 10, 1, recordOf(1)}});
    auto window = open("My Lib");
    click(*window, 1, Qt::ShiftModifier);
    click(*window, 3, Qt::ShiftModifier);
    action(*window, "mnuEditCopy")->trigger();
    click(*window, 2);  // the first plain press only clears the selection
    click(*window, 2);
    ASSERT_EQ(window->Selection()[0], 2);
    action(*window, "mnuEditPaste")->trigger();
    EXPECT_EQ(names(libraries() / "MY_LIB.SLB"),
              (std::vector<std::string>{"ABC", "ABC_2", std::string(23, 'L') + "_1", "ABC_1", long25}));
    EXPECT_EQ(window->SymbolCount(), 5);
}

TEST_F(SymbolLibraryWindowTest, DeletingRenumbersAndFillsTheTrashCan) {
    writeNumbered("MY_LIB.SLB", "My Lib", 6);
    auto window = open("My Lib");
    click(*window, 6);
    ASSERT_EQ(window->Selection()[0], 6);
    for (int32_t p : {5, 2, 3}) click(*window, p, Qt::ShiftModifier);
    host.answerNext(qv::mb::kIdYes);
    action(*window, "mnuEditDelete")->trigger();
    ASSERT_FALSE(host.messageBoxes().empty());
    EXPECT_EQ(host.messageBoxes()[0].text, "Send selected symbols to TRASH CAN?");
    EXPECT_EQ(names(libraries() / "MY_LIB.SLB"), (std::vector<std::string>{"N1", "N4", "N6"}));
    EXPECT_EQ(names(libraries() / "TRASH_CA.SLB"), (std::vector<std::string>{"N5", "N2", "N3"}));
    EXPECT_EQ(window->Selection(), (std::vector<int32_t>{3}));
    EXPECT_TRUE(std::filesystem::exists(work() / "ModifiedLibrary" / "Library Before Delete.Slb"));
}

// A delete whose move into the TRASH CAN is refused at the TRASH CAN's file
// (marked read-only, no room for its change, none there that can be made)
// names that file and the TRASH CAN, once, not the library shown; the
// symbols stay where they were.
TEST_F(SymbolLibraryWindowTest, ADeleteRefusedAtTheTrashCansFileNamesTheTrashCan) {
    const std::filesystem::path trash = libraries() / "TRASH_CA.SLB";
    const std::string unable = " Unable to change the library [TRASH CAN].";
    struct Case {
        const char* what;
        std::function<void()> make;  // what stands at the TRASH CAN's name
        std::function<std::string()> told;
        bool noRoom = false;
        bool folderReadOnly = false;
    } const cases[] = {
        {"the TRASH CAN marked read-only",
         [&] {
             qv::test::writeLibrary(trash, "TRASH CAN", {{"T1", 10, 1, recordOf(2)}});
             ::chmod(trash.c_str(), 0444);
         },
         [&] { return "The file '" + trash.string() + "' cannot be written: Permission denied." + unable; }},
        // A TRASH CAN larger than the library: the limit at its size leaves
        // room for the library's own change.
        {"no room for the TRASH CAN's change (the file size limit)",
         [&] { qv::test::writeLibrary(trash, "TRASH CAN", {{"T1", 10, 1, recordOf(40)}}); },
         [&] { return qv::test::fileSizeLimitMessage(trash) + unable; }, true},
        {"no TRASH CAN, and none can be made", [] {},
         [&] { return "The file '" + trash.string() + "' cannot be written: Permission denied."; }, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(trash);
        writeNumbered("MY_LIB.SLB", "My Lib", 3);
        c.make();
        const std::string before = qv::test::readBytes(libraries() / "MY_LIB.SLB");
        const std::string trashBefore = std::filesystem::exists(trash) ? qv::test::readBytes(trash) : "";
        auto window = open("My Lib");
        click(*window, 2, Qt::ShiftModifier);
        ASSERT_EQ(window->Selection().size(), 2u);
        host.clearRecords();
        host.answerNext(qv::mb::kIdYes);
        {
            const qv::test::WithoutFileOverride plainUser;
            ASSERT_TRUE(plainUser.ok());
            if (c.folderReadOnly) ::chmod(libraries().c_str(), 0555);
            std::optional<qv::test::FileSizeLimit> limit;
            if (c.noRoom) limit.emplace(std::filesystem::file_size(trash));
            action(*window, "mnuEditDelete")->trigger();
            ::chmod(libraries().c_str(), 0755);
        }
        std::vector<std::string> told;
        for (const auto& box : host.messageBoxes()) told.push_back(box.text);
        EXPECT_EQ(told, (std::vector<std::string>{"Send N2 to trash bin?", c.told()}));
        EXPECT_EQ(qv::test::readBytes(libraries() / "MY_LIB.SLB"), before);
        EXPECT_EQ(std::filesystem::exists(trash) ? qv::test::readBytes(trash) : "", trashBefore);
        ::chmod(trash.c_str(), 0644);
    }
}

// A delete refused at the library's own file (marked read-only, or no
// backup to be had) is told as that library's and leaves the TRASH CAN as
// it was: the symbols went into the TRASH CAN before the library was asked,
// so a refused delete left a copy of them there, and each try one more.
TEST_F(SymbolLibraryWindowTest, ADeleteRefusedAtTheLibraryLeavesTheTrashCanAsItWas) {
    const std::filesystem::path mine = libraries() / "MY_LIB.SLB";
    const std::filesystem::path trash = libraries() / "TRASH_CA.SLB";
    const std::filesystem::path backup = work() / "ModifiedLibrary" / kDeleteBackupName;
    const std::string unable = " Unable to change the library [My Lib].";
    struct Case {
        const char* what;
        std::function<void()> make, undo;
        std::function<std::string()> told;  // the first words of the refusal
    } const cases[] = {
        {"the library marked read-only", [&] { ::chmod(mine.c_str(), 0444); }, [&] { ::chmod(mine.c_str(), 0644); },
         [&] { return "The file '" + mine.string() + "' cannot be written: Permission denied." + unable; }},
        {"a folder where the delete's backup goes",
         [&] {
             std::filesystem::remove(backup);
             std::filesystem::create_directories(backup);
         },
         [&] { std::filesystem::remove(backup); },
         [&] {
             // Told with what stands in the way, not as an unknown error alone.
             return "An unknown error has occured while deleting a symbol from the library [My Lib].\r\r'" +
                    backup.string() + "' is a folder, not a file. Remove it and try again.";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeNumbered("MY_LIB.SLB", "My Lib", 3);
        qv::test::writeLibrary(trash, "TRASH CAN", {{"T1", 10, 1, recordOf(2)}});
        auto window = open("My Lib");
        click(*window, 2, Qt::ShiftModifier);
        ASSERT_EQ(window->Selection().size(), 2u);
        const std::string before = qv::test::readBytes(mine);
        const std::string trashBefore = qv::test::readBytes(trash);
        c.make();
        host.clearRecords();
        host.answerNext(qv::mb::kIdYes);
        {
            const qv::test::WithoutFileOverride plainUser;
            ASSERT_TRUE(plainUser.ok());
            action(*window, "mnuEditDelete")->trigger();
        }
        c.undo();
        std::vector<std::string> told;
        for (const auto& box : host.messageBoxes()) told.push_back(box.text);
        ASSERT_EQ(told.size(), 2u) << "the question and the refusal";
        EXPECT_EQ(told[0], "Send N2 to trash bin?");
        EXPECT_EQ(told[1].rfind(c.told(), 0), 0u) << told[1];
        EXPECT_EQ(told[1].find("TRASH CAN"), std::string::npos) << "the TRASH CAN refused nothing: " << told[1];
        EXPECT_EQ(qv::test::readBytes(mine), before);
        EXPECT_EQ(qv::test::readBytes(trash), trashBefore) << "the TRASH CAN holds the symbols not deleted";
        // Once the library may be changed, the same delete puts them there once.
        click(*window, 2, Qt::ShiftModifier);
        host.answerNext(qv::mb::kIdYes);
        action(*window, "mnuEditDelete")->trigger();
        EXPECT_EQ(names(mine), (std::vector<std::string>{"N1", "N3"}));
        EXPECT_EQ(names(trash), (std::vector<std::string>{"T1", "N2"}));
    }
}

// Another program pastes in front of the symbol chosen while the window
// still lists the old numbers: the delete is refused, the list shown again,
// and a delete chosen from the new list removes the symbol chosen.
TEST_F(SymbolLibraryWindowTest, ADeleteOfASymbolRenumberedMeanwhileIsRefused) {
    const std::filesystem::path lib = libraries() / "MY_LIB.SLB";
    qv::test::writeLibrary(lib, "My Lib", {{"NC Contact", 10, 1, recordOf(2)}, {"NO Timed Opening Contact", 10, 2, recordOf(3)}});
    qv::test::writeLibrary(folder.file("other.slb"), "Other", {{"Pasted", 10, 1, recordOf(4)}});
    auto window = open("My Lib");
    click(*window, 2, Qt::ShiftModifier);
    ASSERT_EQ(window->Selection().size(), 2u);
    ASSERT_EQ(window->Selection()[1], 2);

    // The other program, through its own handle and lock.
    int32_t result = -9;
    CopySymbolsToCopyFile(folder.file("other.slb"), folder.file("other.tmp"), {0, 1}, -1, 0, result, "Other");
    ASSERT_EQ(result, 0);
    PasteSymbolsFromCopyFile(folder.file("other.tmp"), lib, 1, -1, 0, result, "My Lib", folder.file("otherbackup"));
    ASSERT_EQ(result, 0);
    const std::string pasted = qv::test::readBytes(lib);

    host.answerNext(qv::mb::kIdYes);
    action(*window, "mnuEditDelete")->trigger();
    ASSERT_FALSE(host.messageBoxes().empty());
    EXPECT_EQ(host.messageBoxes().back().text,
              "The library [My Lib] has been changed by another user since its symbols were listed. Nothing has "
              "been changed; choose the symbols again.");
    EXPECT_EQ(qv::test::readBytes(lib), pasted);
    EXPECT_TRUE(names(libraries() / "TRASH_CA.SLB").empty());
    EXPECT_EQ(window->SymbolCount(), 3) << "the list is read again";

    // Cut (copy and delete) is held to the same check.
    click(*window, 3, Qt::ShiftModifier);
    ASSERT_EQ(window->Selection().back(), 3);
    PasteSymbolsFromCopyFile(folder.file("other.tmp"), lib, 1, -1, 0, result, "My Lib", folder.file("otherbackup"));
    ASSERT_EQ(result, 0);
    const std::string pastedTwice = qv::test::readBytes(lib);
    window->SymbolLibraryMenuEditSelect(1);
    EXPECT_EQ(qv::test::readBytes(lib), pastedTwice);
    EXPECT_EQ(window->SymbolCount(), 4);

    click(*window, 4, Qt::ShiftModifier);
    host.answerNext(qv::mb::kIdYes);
    action(*window, "mnuEditDelete")->trigger();
    EXPECT_EQ(names(lib), (std::vector<std::string>{"Pasted_1", "Pasted", "NC Contact"}));
    EXPECT_EQ(names(libraries() / "TRASH_CA.SLB"), (std::vector<std::string>{"NO Timed Opening Contact"}));
}

// The work folder's "ModifiedLibrary", where a delete backs the library up
// first, is a link: the user's own, or (root's program in a user's work
// folder) one the user made to a folder of root's. No backup is written
// through it and nothing is deleted or moved to the TRASH CAN: the folder
// the delete needs is told, with the link's name and why it is not
// followed; the link's folder keeps what it held.
TEST_F(SymbolLibraryWindowTest, ADeleteWhoseBackupFolderIsALinkDeletesNothingAndTellsWhy) {
    writeNumbered("MY_LIB.SLB", "My Lib", 3);
    qv::keepOwnFilesIn(work());
    const std::filesystem::path link = work() / "ModifiedLibrary";
    struct Case {
        const char* what;
        bool anotherUsers;
        std::string reason;
    } const cases[] = {
        {"the user's own link", false,
         "'" + link.string() + "' is a symbolic link, not a folder. Remove it and try again."},
        {"another user's link to root's folder", true,
         "The file '" + link.string() + "' is a symbolic link that another user made: it is not followed."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.anotherUsers && ::geteuid() != 0) continue;  // needs root's program and a plain user
        const TempFolder top;
        const std::filesystem::path elsewhere = top.path() / "elsewhere";
        std::filesystem::create_directory(elsewhere);
        if (c.anotherUsers) {
            ASSERT_TRUE(qv::test::plantLink(elsewhere.string(), link, qv::test::kPlainUser));
        } else {
            std::filesystem::create_directory_symlink(elsewhere, link);
        }
        const qv::test::FolderState before = qv::test::stateOf(elsewhere);
        auto window = open("My Lib");
        click(*window, 2, Qt::ShiftModifier);
        host.clearRecords();
        host.answerNext(qv::mb::kIdYes);
        action(*window, "mnuEditDelete")->trigger();
        ASSERT_EQ(host.messageBoxes().size(), 2u);
        EXPECT_EQ(host.messageBoxes()[1].text, "An error has occured while trying to create the folder " +
                                                   link.string() +
                                                   ". The Quellorvane needs this folder when deleting symbols. "
                                                   "Unable to delete symbol.\r\r" + c.reason);
        EXPECT_EQ(names(libraries() / "MY_LIB.SLB"), (std::vector<std::string>{"N1", "N2", "N3"}));
        EXPECT_TRUE(names(libraries() / "TRASH_CA.SLB").empty());
        EXPECT_EQ(qv::test::stateOf(elsewhere), before);
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        std::filesystem::remove(link);
    }
}

// The user keeps their copies of the libraries elsewhere (a synced or
// backed-up folder, a dotfiles manager's link) through their own link at
// the work folder's "Symbol Libraries": every change goes where the link
// leads, as anywhere else: a delete that moves the symbol to the TRASH CAN
// (its backup in the work folder's "ModifiedLibrary"), the symbol editor's
// save, a new description; nothing is refused and the link stays. Root's
// program with the user's work folder follows the user's link to their own
// folder alike.
TEST_F(SymbolLibraryWindowTest, EveryChangeGoesThroughTheUsersOwnLinkAtTheirLibraryCopies) {
    struct Case {
        const char* what;
        bool usersWorkFolder;  // root's program with a plain user's work folder
    } const cases[] = {
        {"the user's own link", false},
        {"root's program: the user's link to their own folder", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.usersWorkFolder && ::geteuid() != 0) continue;  // needs root's program and a plain user
        const TempFolder top;
        ::chmod(top.path().c_str(), 0755);
        std::filesystem::path work = top.path() / "work", synced = top.path() / "synced";
        if (c.usersWorkFolder) {
            work = qv::test::makePlainUsersFolder(top.path(), "work");
            synced = qv::test::makePlainUsersFolder(top.path(), "synced");
            ASSERT_FALSE(work.empty() || synced.empty());
        }
        std::filesystem::create_directories(work);
        std::filesystem::create_directories(synced);
        std::vector<TestSymbol> symbols;
        for (const char* name : {"N1", "N2", "N3"}) symbols.push_back({name, 10, 1, recordOf(2)});
        qv::test::writeLibrary(synced / "MY_LIB.SLB", "My Lib", symbols);
        const std::filesystem::path link = work / "Symbol Libraries";
        ASSERT_TRUE(qv::test::plantLink(synced, link, c.usersWorkFolder ? qv::test::kPlainUser : ::geteuid()));
        // As the program keeps its folders.
        for (const char* own : {"", "Temp", "ModifiedLibrary"}) qv::keepOwnFilesIn(work / own);
        context.WorkFolder = work;
        settings.LibraryFolder = link;
        auto window = open("My Lib");
        host.clearRecords();

        click(*window, 2, Qt::ShiftModifier);
        host.answerNext(qv::mb::kIdYes);
        action(*window, "mnuEditDelete")->trigger();
        EXPECT_EQ(names(synced / "MY_LIB.SLB"), (std::vector<std::string>{"N1", "N3"}));
        EXPECT_EQ(names(synced / "TRASH_CA.SLB"), (std::vector<std::string>{"N2"}));

        SymbolToSave coil;
        coil.Name = "Saved";
        coil.Class = 7;
        coil.ClassType = 7;
        for (int16_t x : {3, 9}) coil.Objects.push_back(qv::test::lineObject(1, 0, x));
        EXPECT_EQ(WriteSymbolToLibrary(link / "MY_LIB.SLB", coil, "My Lib", work / "ModifiedLibrary").Result, 0);
        EXPECT_EQ(names(synced / "MY_LIB.SLB"), (std::vector<std::string>{"N1", "N3", "Saved"}));

        EXPECT_EQ(SetLibraryDescriptionAt(link / "MY_LIB.SLB", "Synced Lib", "My Lib"), 0);
        EXPECT_EQ(qv::test::readBytes(synced / "MY_LIB.SLB").substr(kLibraryDescriptionOffset, 10), "Synced Lib");

        for (const auto& box : host.messageBoxes()) {
            for (const char* refusal : {"symbolic link", "error", "Unable"})
                EXPECT_EQ(box.text.find(refusal), std::string::npos) << box.text;
        }
        EXPECT_TRUE(std::filesystem::is_symlink(link));
        window.reset();
    }
}

TEST_F(SymbolLibraryWindowTest, AnInvalidTrashCanRefusesTheDeleteAndKeepsEverything) {
    writeNumbered("MY_LIB.SLB", "My Lib", 4);
    qv::test::writeBytes(libraries() / "trash_ca.slb", std::string(300, 'x'));
    auto window = open("My Lib");
    click(*window, 2, Qt::ShiftModifier);
    host.answerNext(qv::mb::kIdYes);
    action(*window, "mnuEditDelete")->trigger();
    EXPECT_EQ(names(libraries() / "MY_LIB.SLB"), (std::vector<std::string>{"N1", "N2", "N3", "N4"}));
    EXPECT_EQ(qv::test::readBytes(libraries() / "trash_ca.slb"), std::string(300, 'x'));
    EXPECT_FALSE(std::filesystem::exists(libraries() / "TRASH_CA.SLB") &&
                 !std::filesystem::equivalent(libraries() / "TRASH_CA.SLB", libraries() / "trash_ca.slb"));
}

TEST_F(SymbolLibraryWindowTest, TheTrashCanIsKnownByItsFileName) {
    writeNumbered("TRASH_CA.SLB", "Rubbish", 3);
    writeNumbered("OTHER.SLB", "TRASH CAN", 1);
    auto window = open("TRASH CAN");
    window->SetLibraryFileMenu();
    EXPECT_EQ(action(*window, "mnuFileDeleteLib")->text().toStdString(), "&Delete Library");
    EXPECT_TRUE(action(*window, "mnuFileRenameLib")->isEnabled());
    window->LoadLibraryProcedure("Rubbish");
    window->SetLibraryFileMenu();
    EXPECT_EQ(action(*window, "mnuFileDeleteLib")->text().toStdString(), "&Empty TRASH CAN");
    EXPECT_FALSE(action(*window, "mnuFileRenameLib")->isEnabled());
    // Deleting in the TRASH CAN removes for good, without a copy file.
    click(*window, 2, Qt::ShiftModifier);
    host.answerNext(qv::mb::kIdYes);
    action(*window, "mnuEditDelete")->trigger();
    EXPECT_EQ(host.messageBoxes().back().text, "Remove N2 from trash bin?");
    EXPECT_EQ(names(libraries() / "TRASH_CA.SLB"), (std::vector<std::string>{"N1", "N3"}));
    EXPECT_FALSE(std::filesystem::exists(work() / "DEL_DAT.TMP"));
    host.answerNext(qv::mb::kIdYes);
    window->SymbolLibraryMenuFileSelect(3);
    EXPECT_EQ(host.messageBoxes().back().text, "Empty the TRASH CAN?");
    EXPECT_TRUE(names(libraries() / "TRASH_CA.SLB").empty());
    EXPECT_EQ(window->SymbolCount(), 0);
}

TEST_F(SymbolLibraryWindowTest, DeletingALibraryMovesItsSymbolsToTheTrashCan) {
    writeNumbered("MY_LIB.SLB", "My Lib", 2);
    auto window = open("My Lib");
    host.answerNext(qv::mb::kIdNo);
    window->SymbolLibraryMenuFileSelect(3);
    EXPECT_EQ(host.messageBoxes().back().text, "Delete the My Lib library?");
    EXPECT_TRUE(std::filesystem::exists(libraries() / "MY_LIB.SLB"));
    host.answerNext(qv::mb::kIdYes);
    window->SymbolLibraryMenuFileSelect(3);
    EXPECT_FALSE(std::filesystem::exists(libraries() / "MY_LIB.SLB"));
    EXPECT_FALSE(std::filesystem::exists(LibraryLockPath(libraries() / "MY_LIB.SLB")));
    EXPECT_EQ(names(libraries() / "TRASH_CA.SLB"), (std::vector<std::string>{"N1", "N2"}));
    EXPECT_EQ(window->windowTitle().toStdString(), "Symbol Library (No Library Loaded)");
}

TEST_F(SymbolLibraryWindowTest, AFailedLibraryDeleteIsReported) {
    writeNumbered("MY_LIB.SLB", "My Lib", 1);
    qv::test::WithoutFileOverride unprivileged;
    if (!unprivileged.ok()) GTEST_SKIP() << "cannot give up the file override";
    std::filesystem::permissions(libraries(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    EXPECT_FALSE(RemoveLibraryFile(libraries() / "MY_LIB.SLB", "My Lib  "));
    std::filesystem::permissions(libraries(), std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text.rfind("An error has occured while trying to delete the library [My Lib]", 0), 0u);
    EXPECT_TRUE(std::filesystem::exists(libraries() / "MY_LIB.SLB"));
}

TEST_F(SymbolLibraryWindowTest, ADisplayFilterShowsOneClassType) {
    std::vector<TestSymbol> symbols{{"C1", 10, 1, recordOf(1)}, {"M1", 18, 1, recordOf(1)},
                                    {"C2", 10, 1, recordOf(1)}, {"R1", 9, 1, recordOf(1)},
                                    {"R2", 7, 1, recordOf(1)}};
    qv::test::writeLibrary(libraries() / "MY_LIB.SLB", "My Lib", symbols);
    auto window = open("My Lib");
    action(*window, "mnuContactClass")->trigger();
    EXPECT_EQ(window->DisplayList(), (std::vector<int32_t>{0, 1, 3}));
    EXPECT_FALSE(action(*window, "mnuAll")->isChecked());
    // Single mode: another class replaces the first.
    action(*window, "mnuRelayClass")->trigger();
    EXPECT_EQ(window->DisplayList(), (std::vector<int32_t>{0, 5, 4}));
    EXPECT_FALSE(action(*window, "mnuContactClass")->isChecked());
    // The last checked class stays checked.
    action(*window, "mnuRelayClass")->trigger();
    EXPECT_TRUE(action(*window, "mnuRelayClass")->isChecked());
    action(*window, "mnuMultipleFilters")->trigger();
    action(*window, "mnuMotorClass")->trigger();
    EXPECT_EQ(window->DisplayList(), (std::vector<int32_t>{0, 5, 4, 2}));
    action(*window, "mnuAll")->trigger();
    EXPECT_EQ(window->DisplayList(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(window->Settings().DisplayFilter, 1u);
}

TEST_F(SymbolLibraryWindowTest, AnAimedPickIsPlacedAndTheWindowHidden) {
    writeNumbered("MY_LIB.SLB", "My Lib", 4);
    auto window = open("My Lib");
    window->hide();
    QSignalSpy visibility(window.get(), &SymbolLibraryWindow::visibilityRequested);
    QSignalSpy placed(window.get(), &SymbolLibraryWindow::placeSymbolRequested);
    window->AimAtCell(3, 1, 4);
    ASSERT_EQ(visibility.count(), 1);
    EXPECT_TRUE(visibility.takeFirst().at(0).toBool());
    window->show();
    click(*window, 2);
    ASSERT_EQ(placed.count(), 1);
    const auto pick = placed.at(0).at(0).value<LibraryPick>();
    EXPECT_EQ(pick.Symbol, 2);
    EXPECT_EQ(TrimBlanks(pick.Name), "N2");
    EXPECT_EQ(pick.LibraryPath, libraries() / "MY_LIB.SLB");
    EXPECT_EQ(placed.at(0).at(1).toInt(), 3);
    EXPECT_EQ(placed.at(0).at(2).toInt(), 1);
    EXPECT_EQ(placed.at(0).at(3).toInt(), 4);
    ASSERT_EQ(visibility.count(), 1);
    EXPECT_FALSE(visibility.at(0).at(0).toBool());
    EXPECT_FALSE(window->IsAimed());
    // Aimed again, a press on a gap places nothing but still hides.
    window->hide();
    window->AimAtCell(1, 0, 1);
    window->show();
    QTest::mouseClick(picture(*window), Qt::LeftButton, {}, QPoint(37, 5));
    EXPECT_EQ(placed.count(), 1);
    EXPECT_FALSE(window->IsAimed());
}

TEST_F(SymbolLibraryWindowTest, ARightPressSelectsTheSymbolAndOpensTheEditMenu) {
    writeNumbered("MY_LIB.SLB", "My Lib", 3);
    auto window = open("My Lib");
    QTest::mouseClick(picture(*window), Qt::RightButton, {}, window->CellCentre(3));
    EXPECT_EQ(window->Selection(), (std::vector<int32_t>{3, 3}));
    auto* menu = window->findChild<QMenu*>("mnuEdit");
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(action(*window, "mnuEditDelete")->text().toStdString(), "&Delete Symbol");
    menu->close();
    // Escape clears the selection; the current symbol stays.
    QTest::keyClick(window.get(), Qt::Key_Escape);
    EXPECT_EQ(window->Selection(), (std::vector<int32_t>{3}));
}

TEST_F(SymbolLibraryWindowTest, SizingLeavesNoPartialColumnOrRow) {
    writeNumbered("MY_LIB.SLB", "My Lib", 30);
    auto window = open("My Lib");
    for (const QSize size : {QSize(613, 401), QSize(700, 255), QSize(651, 333)}) {
        window->resize(size);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QWidget* cells = picture(*window);
        EXPECT_EQ(cells->width() % window->CellSize(), 0) << size.width();
        EXPECT_EQ(cells->height() % window->CellSize(), 0) << size.height();
        window->CheckForUpdate();
        EXPECT_EQ(window->View().Across, cells->width() / window->CellSize());
    }
}

// A narrow window puts the selection on a second tool bar row, so the
// library's description and the symbol's name show whole; a wide one keeps
// one row. Either way the cells stay whole.
TEST_F(SymbolLibraryWindowTest, ANarrowWindowGivesTheSelectionARowOfItsOwn) {
    writeNumbered("MY_LIB.SLB", "A Library With A Long Description", 30);
    auto window = open("A Library With A Long Description");
    QWidget* library = window->findChild<QWidget*>("lstLibraries");
    QWidget* name = window->findChild<QWidget*>("sspanel1(1)");
    for (const int width : {380, 900}) {
        window->resize(width, 300);
        for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
        const bool twoRows = name->mapTo(window.get(), QPoint()).y() > library->mapTo(window.get(), QPoint()).y();
        EXPECT_EQ(twoRows, width == 380) << width;
        // One row only where the description fits whole; two rows give it
        // the width the selection had.
        const QFontMetrics fm(library->font());
        if (twoRows) {
            EXPECT_GE(name->width(), library->width() - 1);
        } else {
            EXPECT_GE(library->width(), fm.horizontalAdvance("A Library With A Long Description"));
        }
        EXPECT_EQ(picture(*window)->height() % window->CellSize(), 0) << width;
        qv::test::saveScreenshot(*window, "symbol_library_window_" + std::to_string(width) + "_wide");
    }
}

TEST_F(SymbolLibraryWindowTest, StartUpLoadsTheSavedLibraryAtTheSavedZoom) {
    writeNumbered("MY_LIB.SLB", "My Lib", 5);
    settings.LibraryDescription = "My Lib";
    settings.Zoom = 0.5f;
    settings.DisplayFilter = 1u << 31;
    auto window = open("");
    EXPECT_EQ(window->SymbolCount(), 5);
    EXPECT_EQ(window->CellSize(), 19);
    EXPECT_TRUE(action(*window, "mnuAllCategorized")->isChecked());
    EXPECT_FALSE(action(*window, "mnuAll")->isChecked());
    EXPECT_EQ(window->windowTitle().toStdString(), "Symbol Library - My Lib,  1% Full");
    auto* combo = window->findChild<QWidget*>("ZoomPercentCombo");
    EXPECT_EQ(combo->property("currentText").toString().toStdString(), "50%");
}

TEST_F(SymbolLibraryWindowTest, TheToolTipNamesClassTypeAndSymbol) {
    ASSERT_TRUE(qv::test::loadShippedData());
    qv::test::writeLibrary(libraries() / "MY_LIB.SLB", "My Lib",
                           {{"PUMP MOTOR", 18, 1, recordOf(6)}, {"AUX", 10, 1, recordOf(2)}});
    auto window = open("My Lib");
    const QPoint centre = window->CellCentre(1);
    QCursor::setPos(picture(*window)->mapToGlobal(centre));
    QTest::mouseMove(picture(*window), centre);
    QTest::qWait(600);
    auto* tip = window->findChild<QWidget*>("frmToolTip");
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(tip->isVisible());
    EXPECT_EQ(tip->findChild<QWidget*>("SSPanel1(1)")->property("text").toString().toStdString(), " Motor ");
    EXPECT_EQ(tip->findChild<QWidget*>("SSPanel1(2)")->property("text").toString().toStdString(), " PUMP MOTOR ");
    qv::test::saveScreenshot(*tip, "library_tool_tip");
    window->ResetToolTip();
    EXPECT_FALSE(tip->isVisible());
}

// A library's texts are 8-bit as stored: "Pumpen für Öl" holds 0xFC and 0xD6,
// the symbol "ÖLPUMPE MÜ" 0xD6 and 0xDC. The window shows them as letters.
constexpr const char* kStoredPumps = "Pumpen f\xFCr \xD6l";
constexpr const char* kStoredPump = "\xD6LPUMPE M\xDC";

TEST_F(SymbolLibraryWindowTest, StoredLettersAreShownInTheListTitleSelectionTipAndQuestions) {
    ASSERT_TRUE(qv::test::loadShippedData());
    writeNumbered("MY_LIB.SLB", "My Lib", 1);
    qv::test::writeLibrary(libraries() / "PUMPEN.SLB", kStoredPumps, {{kStoredPump, 18, 1, recordOf(6)}});
    auto window = open("");
    auto* combo = window->findChild<QComboBox*>("lstLibraries");
    const int item = combo->findText(QString::fromUtf8("Pumpen für Öl"));
    ASSERT_GE(item, 0);
    // Chosen from the list, the library is found by its stored description.
    emit combo->activated(item);
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(window->Settings().LibraryFileName, "PUMPEN.SLB");
    EXPECT_EQ(window->Settings().LibraryDescription, kStoredPumps);
    EXPECT_EQ(combo->currentText().toStdString(), "Pumpen für Öl");
    EXPECT_EQ(window->windowTitle().toStdString(), "Symbol Library - Pumpen für Öl,  1% Full");
    EXPECT_EQ(window->findChild<QWidget*>("sspanel1(1)")->property("text").toString().toStdString(),
              "ÖLPUMPE MÜ" + std::string(15, ' '));

    // The pointer comes from elsewhere onto the symbol and rests there.
    const QPoint centre = window->CellCentre(1);
    QTest::mouseMove(picture(*window), centre + QPoint(3, 3));
    QCursor::setPos(picture(*window)->mapToGlobal(centre));
    QTest::mouseMove(picture(*window), centre);
    QTest::qWait(600);
    auto* tip = window->findChild<QWidget*>("frmToolTip");
    ASSERT_TRUE(tip && tip->isVisible());
    EXPECT_EQ(tip->findChild<QWidget*>("SSPanel1(2)")->property("text").toString().toStdString(), " ÖLPUMPE MÜ ");
    window->ResetToolTip();

    click(*window, 1, Qt::ShiftModifier);
    host.answerNext(qv::mb::kIdNo);
    action(*window, "mnuEditDelete")->trigger();
    host.answerNext(qv::mb::kIdNo);
    window->SymbolLibraryMenuFileSelect(3);
    std::vector<std::string> asked;
    for (const auto& box : host.messageBoxes()) asked.push_back(box.text);
    EXPECT_EQ(asked, (std::vector<std::string>{"Send ÖLPUMPE MÜ to trash bin?", "Delete the Pumpen für Öl library?"}));
    EXPECT_EQ(names(libraries() / "PUMPEN.SLB"), (std::vector<std::string>{kStoredPump}));
}

TEST_F(SymbolLibraryWindowTest, TheSavedStoredDescriptionIsChosenInTheListAtStartUp) {
    qv::test::writeLibrary(libraries() / "PUMPEN.SLB", kStoredPumps, {{kStoredPump, 18, 1, recordOf(2)}});
    settings.LibraryDescription = kStoredPumps;
    auto window = open("");
    EXPECT_EQ(window->Settings().LibraryFileName, "PUMPEN.SLB");
    EXPECT_EQ(window->findChild<QComboBox*>("lstLibraries")->currentText().toStdString(), "Pumpen für Öl");
    // One gone meanwhile is named as the user knows it.
    std::filesystem::remove(libraries() / "PUMPEN.SLB");
    window->LoadLibraryProcedure(kStoredPumps);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The library 'PUMPEN FüR ÖL' cannot be found.");
}

TEST_F(SymbolLibraryWindowTest, NewSymbolAsksForTheClassFirst) {
    ASSERT_TRUE(qv::test::loadShippedData());
    writeNumbered("MY_LIB.SLB", "My Lib", 1);
    auto window = open("My Lib");
    QSignalSpy editor(window.get(), &SymbolLibraryWindow::symbolEditorRequested);
    QTimer::singleShot(0, [] {
        QWidget* chooser = QApplication::activeModalWidget();
        ASSERT_NE(chooser, nullptr);
        EXPECT_EQ(chooser->objectName().toStdString(), "frmClassTypes");
        QTest::mouseClick(chooser->findChild<QWidget*>("SSCommand1(0)"), Qt::LeftButton);
    });
    action(*window, "mnuFileNewSymbol")->trigger();
    ASSERT_EQ(editor.count(), 1);
    EXPECT_TRUE(editor.at(0).at(0).toBool());
    EXPECT_GT(editor.at(0).at(2).toInt(), 0);
    // Editing a library symbol names it.
    window->SymbolLibraryMenuEditSelect(0);
    ASSERT_EQ(editor.count(), 2);
    EXPECT_FALSE(editor.at(1).at(0).toBool());
    EXPECT_EQ(editor.at(1).at(1).toString().toStdString(), PadText("N1", 25));
}

TEST_F(SymbolLibraryWindowTest, DraggingAboveThePictureScrollsAndCarriesTheCurrentSymbol) {
    writeNumbered("MY_LIB.SLB", "My Lib", 200);
    auto window = open("My Lib");
    auto* bar = window->findChild<QScrollBar*>("VScroll1");
    ASSERT_TRUE(bar->isEnabled());
    bar->setValue(3);
    const int32_t across = window->View().Across;
    const int32_t first = window->View().FirstShown;
    ASSERT_EQ(first, 3 * across + 1);
    QTest::mousePress(picture(*window), Qt::LeftButton, {}, window->CellCentre(first + 1));
    EXPECT_EQ(window->Selection()[0], first + 1);
    // Well above the picture: a row on every pass until the top.
    QTest::mouseMove(picture(*window), QPoint(window->CellCentre(first + 1).x(), -20));
    QTest::qWait(400);
    EXPECT_EQ(bar->value(), 0);
    EXPECT_EQ(window->Selection()[0], 2);
    QTest::mouseRelease(picture(*window), Qt::LeftButton, {}, QPoint(window->CellCentre(2).x(), -20));
    const int32_t value = bar->value();
    QTest::qWait(200);
    EXPECT_EQ(bar->value(), value);
}

TEST_F(SymbolLibraryWindowTest, NewLibraryIsMadeAndLoaded) {
    writeNumbered("MY_LIB.SLB", "My Lib", 1);
    auto window = open("My Lib");
    QSignalSpy usage(window.get(), &SymbolLibraryWindow::usageRecorded);
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->windowTitle().toStdString(), "Create A New Library");
        dialog->findChild<QLineEdit*>("txtFileName")->setText("FRESH");
        dialog->findChild<QLineEdit*>("txtDescription")->setText("Fresh Library");
        QTest::mouseClick(dialog->findChild<QWidget*>("SSCommand1(0)"), Qt::LeftButton);
    });
    action(*window, "mnuFileNewLib")->trigger();
    ASSERT_EQ(usage.count(), 1);
    EXPECT_EQ(usage.at(0).at(0).toInt(), 48);
    EXPECT_TRUE(std::filesystem::exists(libraries() / "FRESH.SLB"));
    EXPECT_EQ(window->windowTitle().toStdString().rfind("Symbol Library - Fresh Library,", 0), 0u);
    EXPECT_EQ(window->Settings().LibraryFileName, "FRESH.SLB");
}

// Library files the window cannot read (a loop of symbolic links, a link to
// a file that does not exist, a folder with a library's name) are told once,
// where the user looks for libraries, with each file and why; the rest of
// the list stands as before. Filled again (a load, the list cleared, a
// library of the folder chosen) it says nothing more until a file is left
// out anew.
TEST_F(SymbolLibraryWindowTest, LibraryFilesThatCannotBeReadAreToldOnceAndTheRestListed) {
    writeNumbered("ONE.SLB", "Motors", 2);
    std::filesystem::create_symlink("LOOP.SLB", libraries() / "LOOP.SLB");
    std::filesystem::create_directory(libraries() / "DIR.SLB");
    const auto reason = [&](const char* name, const char* why) {
        return "The file '" + (libraries() / name).string() + "' cannot be read: " + why + ".";
    };
    auto window = open("");
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    const std::string dir = reason("DIR.SLB", "it is a folder, not a regular file"),
                      loop = reason("LOOP.SLB", "it is a loop of symbolic links");
    const std::string& told = host.messageBoxes()[0].text;
    EXPECT_TRUE(told == dir + "\r" + loop + "\r\rThey are left out of the list of libraries." ||
                told == loop + "\r" + dir + "\r\rThey are left out of the list of libraries.")
        << told;
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0");
    EXPECT_EQ(host.messageBoxes()[0].style, qv::mb::kOk | qv::mb::kIconExclamation);
    auto* list = window->findChild<QComboBox*>("lstLibraries");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0).toStdString(), "Motors");

    window->LoadLibraryProcedure("Motors");
    window->ClearLibrary();
    window->LoadLibraryProcedure("Motors");
    EXPECT_EQ(host.messageBoxes().size(), 1u) << host.messageBoxes().back().text;
    EXPECT_TRUE(window->windowTitle().startsWith("Symbol Library - Motors,")) << window->windowTitle().toStdString();

    std::filesystem::create_symlink("nowhere/GONE.SLB", libraries() / "GONE.SLB");
    window->ClearLibrary();
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_NE(host.messageBoxes()[1].text.find(reason("GONE.SLB", "it is a link to a file that does not exist")),
              std::string::npos);
    EXPECT_NE(host.messageBoxes()[1].text.find(loop), std::string::npos);
    EXPECT_EQ(list->count(), 1);
}

// Where only such files stand the list is empty and the window has no
// library, as before, but the user is told why; a window filled while
// hidden tells it once it is shown.
TEST_F(SymbolLibraryWindowTest, AFolderOfOnlyUnreadableLibrariesSaysWhyItsListIsEmpty) {
    std::filesystem::create_symlink("LOOP.SLB", libraries() / "LOOP.SLB");
    auto window = std::make_unique<SymbolLibraryWindow>(context, settings);
    window->Startup();
    EXPECT_TRUE(host.messageBoxes().empty()) << "told before the window is in sight";
    window->show();
    QApplication::processEvents();
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The file '" + (libraries() / "LOOP.SLB").string() +
                                               "' cannot be read: it is a loop of symbolic links.\r\rIt is left "
                                               "out of the list of libraries.");
    EXPECT_EQ(window->windowTitle().toStdString(), "Symbol Library (No Library Loaded)");
    EXPECT_EQ(window->findChild<QComboBox*>("lstLibraries")->count(), 0);
    window->hide();
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(host.messageBoxes().size(), 1u);
}

TEST_F(SymbolLibraryWindowTest, ANewLibraryFolderClearsTheWindow) {
    writeNumbered("MY_LIB.SLB", "My Lib", 1);
    std::filesystem::create_directories(libraries() / "other");
    auto window = open("My Lib");
    QTimer::singleShot(0, [] {
        QWidget* dialog = QApplication::activeModalWidget();
        ASSERT_NE(dialog, nullptr);
        auto* folders = dialog->findChild<QListWidget*>("Dir1");
        folders->setCurrentRow(folders->count() - 1);
        QTest::mouseClick(dialog->findChild<QWidget*>("SSCommand1(0)"), Qt::LeftButton);
    });
    action(*window, "mnuFilePath")->trigger();
    EXPECT_EQ(window->Settings().LibraryFolder, libraries() / "other");
    EXPECT_EQ(window->windowTitle().toStdString(), "Symbol Library (No Library Loaded)");
    EXPECT_EQ(window->findChild<QComboBox*>("lstLibraries")->count(), 0);
}

}  // namespace

namespace {

// A new size gives the picture a new, empty buffer: the cells are drawn into
// it again at once, not left blank (black on a real screen) until the next
// change of library or zoom.
TEST_F(SymbolLibraryWindowTest, ANewSizeRedrawsTheCells) {
    writeNumbered("MY_LIB.SLB", "My Lib", 6);
    auto window = open("My Lib");
    auto* picture = window->findChild<qv::app::LibraryCellPicture*>("Picture1(0)");
    ASSERT_NE(picture, nullptr);
    picture->resize(picture->width() + 37, picture->height() + 41);
    const QImage* image = picture->image();
    ASSERT_NE(image, nullptr);
    ASSERT_EQ(image->width(), picture->width());
    int distinct = 0;
    const QRgb first = image->pixel(0, 0);
    for (int y = 0; y < image->height() && distinct == 0; y += 3)
        for (int x = 0; x < image->width(); x += 3)
            if (image->pixel(x, y) != first) ++distinct;
    EXPECT_GT(distinct, 0) << "the resized buffer holds the drawn cells";
}

}  // namespace

