/*
 * Runs one long list of user actions against a single diagram and checks for each that a real
 * change marks the diagram and withdraws the previous Undo, while a change to nothing leaves both
 * alone. SetUp lays out the cells, assignment group and boxes that the actions later address by
 * position or index. The main test offers a fresh Undo, saves the diagram, runs one action, saves
 * again and lets the byte comparison decide whether anything changed. The actions share the
 * diagram and are not reset between runs, so their order matters. The last two tests check the
 * counter of marks made outside an edit, on which the main test relies.
 */
#include <gtest/gtest-spi.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/core/context/marks_accounted.h"
#include "app/editing/cells/assignment_links.h"
#include "app/editing/cells/cell_deletion.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/drawing/drawing_options_updates.h"
#include "app/editing/drawing/drawing_options_window.h"
#include "app/editing/drawing/object_steps.h"
#include "app/editing/menus/popup_menus.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/simulation/assignments/assignment_dialog.h"
#include "app/simulation/assignments/contact_logic_dialog.h"
#include "app/simulation/assignments/tab_strip.h"
#include "app/simulation/panel_buttons_window.h"
#include "app/simulation/tool_windows.h"
#include "app/sound_setup/sound_volume_window.h"
#include "engine/rungcore.h"
#include "tests/app/editing/drawing/drawing_fixture.h"
#include "tests/app/editing/menus/menu_script.h"
#include "tests/app/files/widget_test_app.h"
#include "tests/app/marks_outside.h"

namespace {

using qv::test::MenuScript;

constexpr int32_t kBoxType = 3;

// Every path that changes what the diagram's file keeps is an edit: with
// the Undo of the edit before offered, a path that changes the diagram
// marks it and takes that Undo away (taken, it would set back what the
// path set, unasked), and one that changes nothing keeps it and marks
// nothing.
class EveryChange : public qv::test::DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        // A skip raised in the base SetUp returns from that function alone, so without this check
        // the steps below would go on with a fixture that is not ready.
        if (IsSkipped()) return;
        script = std::make_unique<MenuScript>(*qv::app::PopupMenuForm(*app), pane());
        placeWithMouse("Timer Relay", 2, 1, 4);
        placeWithMouse("Control Relay", 4, 1, 4);
        placeWithMouse("NO Contact", 4, 1, 1);
        lineWithMouse(6, 1, 2);
        // A selector's head with a contact in its group.
        placeWithMouse("3-Pos Selector, Contact", 10, 1, 4);
        placeWithMouse("NO Contact", 11, 1, 1);
        // Lives to the end of SetUp, so the group and the boxes made by direct calls below count
        // as done by hand and not as marks outside an edit.
        const qv::test::ByHand settingUp;
        LADASSIGNMENT member{};
        // Names the contact just placed at rung 11, column 1. Being the sole member of the
        // selector's group, it is the one row the contact configuration path expects in its grid.
        member.Rung = 11, member.Layer = 1, member.Col = 1, member.ChildClass = 24;
        qv::app::CreateAssignmentGroup(10, 1, 4, {member});
        // The order matters: the second box is added above the first, so bringing the first to the
        // front later has something to change.
        first = addObject(kBoxType, cellsBox(8, 2, 9, 3));
        second = addObject(kBoxType, cellsBox(8, 5, 9, 6));
    }

    // The edit before: a line cell placed or erased as a move, its Undo
    // offered.
    void offerAnUndo() {
        // Toggling one cell makes this a real change at each call: the first finds the cell empty
        // and places a line, the next finds the line and erases it. An edit that changed nothing
        // would leave no new Undo to offer.
        qv::app::RunEdit(*app, qv::app::kUndoMove, [this] {
            if (GETLADINDEXSYMBOLPTR(12, 1, 8) == 0)
                qv::app::PlaceLineCell(*app, 12, 1, 8, 1);
            else
                qv::app::EraseCellWithTexts(*app, 12, 1, 8);
        });
        ASSERT_EQ(undoItem()->text(), QStringLiteral("&Undo Move"));
        ASSERT_TRUE(undoItem()->isEnabled());
        // The edit above marked the diagram itself; clearing that here means a mark seen later
        // comes from the path under test.
        app->ClearDiagramModified();
    }

    QAction* undoItem() { return window().action(QStringLiteral("mnuEditUndo")); }

    // The bytes a save of the diagram writes now.
    std::string savedBytes() {
        // The same file is overwritten at each call, so callers keep the returned bytes, not the
        // path, to compare two states.
        const std::filesystem::path file = folder.path() / "saved.lad";
        int32_t error = 0;
        SAVEDIAGRAM(&error, file.string().c_str(), "", "", "");
        EXPECT_EQ(error, 0);
        return qv::test::fileBytes(file);
    }

    // Picks the object alone, as a click on it does.
    void selectAlone(int32_t n) {
        qv::app::CallHook(app->editingHooks.ClearAllSelections);
        select(n);
        ASSERT_EQ(GETDRAWINGOBJECTSTATUS(0, n), 1);
    }

    // The name is the button's Qt object name, index included, as in SSCommand1(0); the search
    // covers nested children of the dialog too.
    void clickIn(QWidget& dialog, const char* name) {
        QTest::mouseClick(dialog.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
    }

    // The symbol menu's item on the cell, its dialog answered by `answer`.
    void fromSymbolMenu(int32_t rung, int32_t col, const char* item, std::function<void(QWidget&)> answer) {
        // Both the answer and the menu choice must be set up before the right click, because the
        // menu and the modal dialog run inside that call and it returns once they are closed.
        qv::test::whenModalOpens(std::move(answer));
        script->choose(QString::fromLatin1(item));
        rightClick(cellCentre(rung, 1, col));
    }

    // The delay settings of the timer relay, its seconds typed.
    void delaySeconds(const char* seconds) {
        fromSymbolMenu(2, 4, "Delay Settings...", [this, seconds](QWidget& dialog) {
            auto* box = dialog.findChild<QLineEdit*>(QStringLiteral("Text1(2)"));
            // Selecting the old text first makes the typed digits replace it instead of being
            // added to it.
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(seconds));
            clickIn(dialog, "SSCommand1(0)");
        });
    }

    // The text labels failures, the flag says whether the saved bytes must differ after the run,
    // and the function performs the action.
    struct Path {
        const char* what;
        bool changes;
        std::function<void()> run;
    };
    // Paths run in this order on one diagram, and some need what an earlier one left: the second
    // delay of 5 seconds changes nothing because the first has already set it. An ASSERT inside a
    // run function leaves that function alone, so the test loop still goes on to its own checks.
    std::vector<Path> paths() {
        return {
            {"a right press on a line cell", true,
             [this] {
                 rightClick(cellCentre(6, 1, 2));
                 ASSERT_EQ(GETLADINDEXSYMBOLPTR(6, 1, 2), 0) << "the line cell is erased";
             }},
            {"the symbol menu's delay settings, a delay typed", true, [this] { delaySeconds("5"); }},
            {"the symbol menu's delay settings, the same delay", false, [this] { delaySeconds("5"); }},
            {"the symbol menu's assignment, a relay chosen", true,
             [this] {
                 fromSymbolMenu(4, 1, "Assignment...", [this](QWidget& modal) {
                     // A cast to a reference throws if some other dialog opened, so a wrong menu
                     // item cannot pass unnoticed.
                     auto& dialog = dynamic_cast<qv::app::AssignmentDialog&>(modal);
                     // Moves through the tabs until one lists something to assign; if the tab
                     // shown at first already has entries, the loop does nothing.
                     for (int t = 0; t < dialog.tabStrip()->count() && dialog.list()->count() == 0; ++t)
                         dialog.tabStrip()->setCurrentIndex(t);
                     ASSERT_GT(dialog.list()->count(), 0);
                     dialog.list()->setCurrentRow(0);
                     clickIn(dialog, "SSCommand1(0)");
                 });
                 ASSERT_NE(GETLADINDEXASSIGNMENTPTR(4, 1, 1), 0) << "the contact is assigned";
             }},
            {"the symbol menu's contact configuration, a position given", true,
             [this] {
                 fromSymbolMenu(10, 4, "Contact Configuration...", [this](QWidget& modal) {
                     QTableWidget* grid = dynamic_cast<qv::app::ContactLogicDialog&>(modal).grid();
                     ASSERT_EQ(grid->rowCount(), 1);
                     // Item views take mouse events on their viewport, so the click goes there, at
                     // the centre of row 0, column 1.
                     QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                                       grid->visualItemRect(grid->item(0, 1)).center());
                     clickIn(modal, "SSCommand1(0)");
                 });
             }},
            {"the drawing options' line style given to a box", true,
             [this] {
                 selectAlone(first);
                 qv::app::ShowDrawingOptionsCommand(*app);
                 auto* options = qv::app::FindDrawingToolOptions(*app);
                 ASSERT_NE(options, nullptr);
                 QTest::mouseClick(options->findChild<QRadioButton*>(QStringLiteral("optLine(2)")), Qt::LeftButton);
                 ASSERT_EQ(object(first).LineStyle, 2);
             }},
            {"the drawing options' Locked given to a box", true,
             [this] {
                 selectAlone(first);
                 qv::app::ShowDrawingOptionsCommand(*app);
                 QTest::mouseClick(qv::app::FindDrawingToolOptions(*app)->findChild<QCheckBox*>(QStringLiteral("chkLocked")),
                                   Qt::LeftButton);
             }},
            {"a box stepped by an arrow key", true,
             [this] {
                 selectAlone(second);
                 ASSERT_TRUE(qv::app::NudgeDrawingObjects(*app, 4));
             }},
            {"a box brought to the front", true,
             [this] {
                 selectAlone(first);
                 qv::app::EditMenuCommand(*app, 6);
             }},
            {"the box at the front brought to the front", false,
             [this] {
                 // The object count doubles as the index of the topmost object. The stored indexes
                 // are not used from here on, since the path before has changed the drawing order.
                 selectAlone(objects());
                 qv::app::EditMenuCommand(*app, 6);
             }},
            {"the diagram options' spacing, Ok", true,
             [this] {
                 qv::test::whenModalOpens([this](QWidget& dialog) {
                     clickIn(dialog, "SSCommand1(0)");  // the horizontal spacing increased
                     // In this dialog SSCommand1(0) steps a value and SSCommand2(0) is Ok, unlike
                     // the dialogs above, where SSCommand1(0) is Ok.
                     clickIn(dialog, "SSCommand2(0)");
                 });
                 qv::app::CallHook(app->editingHooks.ShowDiagramOptionsDialog, 0);
             }},
            {"the diagram options' spacing, Cancel", false,
             [this] {
                 // Makes the same spacing step as the Ok case before cancelling, so unchanged
                 // bytes show that Cancel drops a change really made in the dialog.
                 qv::test::whenModalOpens([this](QWidget& dialog) {
                     clickIn(dialog, "SSCommand1(0)");
                     clickIn(dialog, "SSCommand2(1)");
                 });
                 qv::app::CallHook(app->editingHooks.ShowDiagramOptionsDialog, 0);
             }},
            {"a display layout chosen from the tool bar's list", true,
             [this] {
                 auto* list = window().findChild<QComboBox*>(QStringLiteral("cmboDisplaySettings"));
                 ASSERT_NE(list, nullptr);
                 // Picks an entry that differs from the current one: 2 becomes 3, and anything
                 // else becomes 2.
                 const int other = list->currentIndex() == 2 ? 3 : 2;
                 list->setCurrentIndex(other);
                 // Setting the index from code does not emit activated, which Qt keeps for a
                 // user's choice, so the signal is sent by hand.
                 emit list->activated(other);
             }},
            {"the diagram size, a rung more, Ok", true,
             [this] {
                 qv::test::whenModalOpens([this](QWidget& dialog) {
                     auto* rungs = dialog.findChild<QLineEdit*>(QStringLiteral("txtTotalRungs"));
                     rungs->setText(QString::number(app->document.DiagramSize.MaxRungs + 1));
                     clickIn(dialog, "SSCommand1(0)");
                 });
                 window().action(QStringLiteral("mnuOptionsSize"))->trigger();
             }},
            {"a panel button's assignment, a caption typed, Ok", true,
             [this] {
                 qv::app::ShowPanelButtons(*app, true);
                 auto* panel = dynamic_cast<qv::app::PanelButtonsWindow*>(
                     qv::app::FindToolWindow(*app, "frmPanelButtons"));
                 ASSERT_NE(panel, nullptr);
                 qv::test::whenModalOpens([this](QWidget& dialog) {
                     auto* caption = dialog.findChild<QLineEdit*>(QStringLiteral("Text1"));
                     // Chooses a caption unlike the present one, so that Ok has a change to store:
                     // Seal becomes Pump, and any other text becomes Seal.
                     caption->setText(caption->text() == QStringLiteral("Seal") ? QStringLiteral("Pump")
                                                                                 : QStringLiteral("Seal"));
                     clickIn(dialog, "SSCommand1(0)");
                 });
                 panel->button(0)->setFocus();
                 QTest::keyClick(panel->button(0), Qt::Key_Space);
                 qv::app::ShowPanelButtons(*app, false);
             }},
            {"a sound channel's volume", true,
             [this] {
                 window().action(QStringLiteral("mnuViewVolume"))->trigger();
                 auto* volume = window().findChild<qv::app::SoundVolumeWindow*>(QStringLiteral("frmSoundEffectsVolume"));
                 ASSERT_NE(volume, nullptr);
                 // A slider reports nothing when set to the value it already has, so 20 goes to 30
                 // and any other value goes to 20.
                 volume->slider(1)->setValue(volume->slider(1)->value() == 20 ? 30 : 20);
             }},
        };
    }

    // Built in SetUp because it needs the popup menu form and the pane, which do not exist when
    // the fixture is constructed.
    std::unique_ptr<MenuScript> script;
    int32_t first = 0, second = 0;
};

TEST_F(EveryChange, TakesTheUndoBeforeAwayAndAChangeToNothingKeepsIt) {
    for (const Path& path : paths()) {
        SCOPED_TRACE(path.what);
        // Must come before the first save, since it changes the diagram itself and would otherwise
        // be taken for the path's change.
        offerAnUndo();
        const std::string before = savedBytes();
        path.run();
        const std::string after = savedBytes();
        // Guards the table itself: if a path does not do what its flag claims, the checks below
        // would prove nothing, so the test stops here.
        ASSERT_EQ(after != before, path.changes) << "the case changes the diagram as it says";
        // Read after the second save, so this also relies on SAVEDIAGRAM leaving the modified mark
        // as it was.
        const bool marked = ACCESSDIAGRAMMODIFIEDFLAG(2) != 0;
        EXPECT_EQ(marked, path.changes);
        EXPECT_EQ(undoItem()->isEnabled(), !path.changes);
        EXPECT_EQ(undoItem()->text(), path.changes ? QStringLiteral("Can't Undo") : QStringLiteral("&Undo Move"));
        // Undo from the menu now sets back nothing that the path set.
        if (path.changes) {
            // Done for changing paths alone; after the others the offered move is still there and
            // would rightly be undone.
            qv::app::EditMenuCommand(*app, 0);
            EXPECT_TRUE(savedBytes() == after) << "Undo took back what the path set";
        }
        EXPECT_EQ(qv::test::marksOutsideThisTest(), 0) << "marked outside an edit";
        // Resets the count so that a stray mark is reported against the path that made it and not
        // again for the next one.
        qv::test::forgetMarksOutside();
    }
}

// A mark outside every edit is counted, the program's own and one an
// engine export makes by itself alike, and fails the test whose steps made
// it; marks inside an edit or accounted for are not.
TEST_F(EveryChange, AMarkOutsideAnEditIsCounted) {
    // Three accounted ways to mark come first, an edit without an undo step, a setup mark and a
    // change by hand, and together they must leave the count at 0.
    qv::app::RunEdit(*app, qv::app::kUndoNone, [this] { qv::app::PlaceLineCell(*app, 12, 1, 1, 1); });
    qv::test::markForSetup(*app);
    qv::test::byHand([this] { qv::app::PlaceLineCell(*app, 12, 1, 3, 1); });
    EXPECT_EQ(qv::test::marksOutsideThisTest(), 0);
    // The same call as in the edit above, now with nothing round it, raises the count to 1; the
    // direct engine call below makes it 2.
    qv::app::PlaceLineCell(*app, 12, 1, 2, 1);
    EXPECT_EQ(qv::test::marksOutsideThisTest(), 1);
    ERASECELLSTRUCTURE(12, 1, 2);
    EXPECT_EQ(qv::test::marksOutsideThisTest(), 2);
    // Catches the failure the check is meant to raise, so it counts as a pass here, provided its
    // message contains the given text.
    EXPECT_NONFATAL_FAILURE(qv::test::expectNoMarksOutside(), "marked outside an edit");
    // The two marks were made on purpose; left in the count, they would still stand against this
    // test.
    qv::test::forgetMarksOutside();
}

// The count holds through the engine set up again, as a test's next
// program sets it up: never short, never below nothing.
TEST(MarksOutsideAnEdit, AreCountedThroughTheEngineSetUpAgain) {
    MARKDIAGRAMMODIFIED();
    // Sets the engine up again between two marks. The total must be 2, one from each side, so a
    // count begun afresh here would fall short.
    LIBMAIN(0, 1, 0);
    MARKDIAGRAMMODIFIED();
    EXPECT_EQ(qv::test::marksOutsideThisTest(), 2);
    {
        // Marks made while this object lives go to its own count, again across a new engine setup,
        // and the outside count must still be 2 once it is gone.
        const qv::app::MarksAccounted accounted;
        MARKDIAGRAMMODIFIED();
        LIBMAIN(0, 1, 0);
        MARKDIAGRAMMODIFIED();
        EXPECT_EQ(accounted.Marks(), 2);
    }
    EXPECT_EQ(qv::test::marksOutsideThisTest(), 2);
    // This test has no fixture, so it clears its deliberate marks itself before another test reads
    // the count.
    qv::test::forgetMarksOutside();
}

}  // namespace
