/*
 * Tests the context menus of rung number cells and contact locations, and the Renumber dialog of a
 * highlighted block. Each fixture prepares a small diagram, then a MenuScript picks the menu item
 * when a right click opens the menu, and any dialog is answered by a callback set up before that
 * click. The outcome is read from the cells, the undo caption and the two changed marks. Preparing
 * a diagram sets marks and undo steps too, so these are reset before the step under test.
 */
#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include "app/core/context/modified_flags.h"
#include "app/editing/cells/cell_deletion.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/cell_texts.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/menus/popup_menus.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/editing/menus/menu_script.h"
#include "tests/app/marks_outside.h"

namespace {

using qv::test::MenuScript;

constexpr int32_t kRungNumberType = 12;

// The number a cell holds: 0 for an empty cell, -1 for a line, and a positive number for a loaded
// symbol.
int32_t symbolAt(int32_t rung, int32_t layer, int32_t col) { return GETLADINDEXSYMBOLPTR(rung, layer, col); }

class RungNumbers : public qv::test::EditingTest {
protected:
    // The diagram from startWithDiagram is replaced by one with rung numbers in column 1, which
    // the tests here start from. The script is built last, once the form and pane are there.
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(8, 5));
        // A new diagram with rung numbers down column 1.
        app->CreateDiagram(8, 5, 1, 0, app->settings.PredefinedLayoutIndex, "", "", "Rungs", "", 0);
        app->Redraw();
        // The number of a symbol depends on what has been loaded, so it is looked up by its class
        // type; 0 or less would make the later comparisons meaningless.
        rungNumber = qv::app::FindLoadedSymbolByClassType(kRungNumberType);
        ASSERT_GT(rungNumber, 0);
        script = std::make_unique<MenuScript>(*qv::app::PopupMenuForm(*app), pane());
    }

    bool modified() { return ACCESSDIAGRAMMODIFIEDFLAG(2) != 0; }
    QString undoText() { return window().action(QStringLiteral("mnuEditUndo"))->text(); }

    int32_t rungNumber = 0;
    std::unique_ptr<MenuScript> script;
};

TEST_F(RungNumbers, FillingBelowStopsAtTheFirstUsedCellAndIsOneUndoStep) {
    for (int32_t r = 1; r <= 8; ++r) ASSERT_EQ(symbolAt(r, 1, 1), rungNumber) << r;
    // Rungs 4 to 8 are emptied and a line put on rung 6, which leaves two gaps: 4 to 5, which the
    // fill should take, and 7 to 8 beyond the line, which it should not.
    for (int32_t r = 4; r <= 8; ++r) qv::test::byHand([&] { return qv::app::DeleteSymbolAt(*app, r, 1, 1); });
    qv::test::byHand([&] { return qv::app::PlaceLineCell(*app, 6, 1, 1, 1); });
    app->Redraw();
    app->ClearDiagramModified();
    // The deletions and the line above are edits too; without this reset the undo caption could
    // come from them and not from the fill.
    qv::app::ResetUndoRedo(*app);
    script->picture("context_menu_rung_numbers");
    script->choose(QStringLiteral("&Fill Below With Rung Numbers"));
    // The fill starts after the clicked cell, so rung 3 is the last number above the gap.
    rightClick(cellCentre(3, 1, 1));
    EXPECT_EQ(script->menus.last(), QStringLiteral("mnuRungNumber"));
    EXPECT_EQ(script->captions, (QStringList{"&Delete Rung Number", "&Rung Number Options...",
                                             "&Fill Below With Rung Numbers"}));
    EXPECT_EQ(symbolAt(4, 1, 1), rungNumber);
    EXPECT_EQ(symbolAt(5, 1, 1), rungNumber);
    EXPECT_EQ(symbolAt(6, 1, 1), -1) << "a line cell ends the fill";
    EXPECT_EQ(symbolAt(7, 1, 1), 0);
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Fill With Rung Numbers"));
    EXPECT_TRUE(modified());
    EXPECT_TRUE(qv::app::CurrentModifiedFlags().AutoSave) << "the auto save keeps it too";
    qv::app::UndoLastEdit(*app);
    // One undo empties the filled cells again, while the number on rung 3, which the fill started
    // from, stays.
    EXPECT_EQ(symbolAt(4, 1, 1), 0);
    EXPECT_EQ(symbolAt(3, 1, 1), rungNumber);
}

// A fill that finds no empty cell after the number places nothing: the
// diagram stays as it was and nothing asks to save it.
TEST_F(RungNumbers, AFillThatPlacesNothingMarksNothing) {
    // Here column 1 still has all its numbers, so the cell right after rung 3 is already used and
    // the fill ends before its first step.
    app->ClearDiagramModified();
    script->choose(QStringLiteral("&Fill Below With Rung Numbers"));
    rightClick(cellCentre(3, 1, 1));
    EXPECT_EQ(symbolAt(4, 1, 1), rungNumber);
    const qv::app::ModifiedFlags flags = qv::app::CurrentModifiedFlags();
    EXPECT_FALSE(flags.Diagram);
    EXPECT_FALSE(flags.AutoSave);
}

TEST_F(RungNumbers, AVerticalRungNumberFillsToTheRight) {
    // In layer 0 the number fills along the rung: from column 3 it takes 4 and 5, the last column,
    // and leaves the cell on the rung below empty. The menu caption names the other direction too.
    ASSERT_GT(qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 2, 0, 3, rungNumber, 1); }), 0);
    script->choose(QStringLiteral("&Fill To The Right With Rung Numbers"));
    rightClick(cellCentre(2, 0, 3));
    EXPECT_EQ(symbolAt(2, 0, 4), rungNumber);
    EXPECT_EQ(symbolAt(2, 0, 5), rungNumber);
    EXPECT_EQ(symbolAt(3, 0, 3), 0);
}

TEST_F(RungNumbers, TheOptionsSetTheCellsNumberAndTheDeleteItemRemovesIt) {
    app->ClearDiagramModified();
    qv::test::whenModalOpens([](QWidget& dialog) {
        EXPECT_EQ(dialog.objectName(), QStringLiteral("frmSetRungNumber"));
        // The second option is picked before the number is typed into the box, and Ok comes last.
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("SSOption1(1)")), Qt::LeftButton);
        QTest::keyClicks(dialog.findChild<QLineEdit*>(QStringLiteral("Text1")), QStringLiteral("120"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
    });
    script->choose(QStringLiteral("&Rung Number Options..."));
    rightClick(cellCentre(2, 1, 1));
    LADINDEX cell{};
    GETLADINDEX(2, 1, 1, &cell);
    // The number is kept in the cell as a float, and 120 has an exact float value, so a plain
    // comparison will do.
    EXPECT_EQ(cell.Property1, 120.0f);
    EXPECT_TRUE(modified()) << "the number belongs to the diagram";

    script->choose(QStringLiteral("&Delete Rung Number"));
    rightClick(cellCentre(2, 1, 1));
    EXPECT_EQ(symbolAt(2, 1, 1), 0);
}

TEST_F(RungNumbers, AContactLocationHasItsOwnMenu) {
    const qv::app::LibraryPick pick = standardPick("Contact Locations");
    ASSERT_GT(qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 3, 1, 4, 0, 1, &pick); }), 0);
    script->picture("context_menu_contact_location");
    // Nothing is chosen yet, so this first click only pictures the menu and records its items; the
    // second one deletes.
    rightClick(cellCentre(3, 1, 4));
    EXPECT_EQ(script->menus.last(), QStringLiteral("mnuContactLocation"));
    EXPECT_EQ(script->captions, QStringList{QStringLiteral("&Delete Contact Location")});
    script->choose(QStringLiteral("&Delete Contact Location"));
    rightClick(cellCentre(3, 1, 4));
    EXPECT_EQ(symbolAt(3, 1, 4), 0);
}

// Sets up two contacts side by side on rung 2, with the wire labels "3" and "7" and the terminal
// label "5", and highlights them as a block. The different labels let a test see which kind of box
// was renumbered.
class Renumber : public qv::test::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(8, 5));
        const qv::app::LibraryPick contact = standardPick("NO Contact");
        ASSERT_GT(qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 2, 1, 2, 0, 1, &contact); }), 0);
        ASSERT_GT(qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 2, 1, 3, 0, 1, &contact); }), 0);
        qv::app::SetCellText(2, 1, 2, qv::app::kCellLtWire, "3");
        qv::app::SetCellText(2, 1, 3, qv::app::kCellRbWire, "7");
        qv::app::SetCellText(2, 1, 2, qv::app::kCellLtTerminal, "5");
        // The highlight has to cover the cell that renumber clicks on, since "Renumber..." is an
        // item of the block's menu.
        ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 2, 2, 2, 3, false));
        app->Redraw();
        app->ClearDiagramModified();
        qv::app::ResetUndoRedo(*app);
        script = std::make_unique<MenuScript>(*qv::app::PopupMenuForm(*app), pane());
    }

    // "Renumber..." of the block's menu, the dialog answered by `answer`.
    void renumber(const std::function<void(QWidget&)>& answer) {
        // The answer is set up first because the dialog opens and closes inside the right click;
        // once renumber returns, the result can be checked.
        qv::test::whenModalOpens(answer);
        script->choose(QStringLiteral("Renumber..."));
        rightClick(cellCentre(2, 1, 2));
    }

    QString undoText() { return window().action(QStringLiteral("mnuEditUndo"))->text(); }
    std::unique_ptr<MenuScript> script;
};

TEST_F(Renumber, TheWireLabelsOfTheBlockMoveByTheOffsetAsOneUndoStep) {
    renumber([](QWidget& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Renumber"));
        QLineEdit* box = dialog.findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
        // The box already offers an offset, so its text is selected for the typed digits to
        // replace it and not be added to it.
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("10"));
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
    });
    // The offset is added to each wire label: 3 + 10 = 13 and 7 + 10 = 17.
    EXPECT_EQ(qv::app::CellText(2, 1, 2, qv::app::kCellLtWire), "13");
    EXPECT_EQ(qv::app::CellText(2, 1, 3, qv::app::kCellRbWire), "17");
    EXPECT_EQ(qv::app::CellText(2, 1, 2, qv::app::kCellLtTerminal), "5") << "terminals stay";
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Renumber"));
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    EXPECT_TRUE(qv::app::CurrentModifiedFlags().AutoSave) << "the auto save keeps it too";
    // The offset and the box kind are kept in the settings, which is why the next dialog opens
    // with 10.
    EXPECT_EQ(app->settings.RenumberOffset, 10);

    // A negative offset typed after the minus sign, on the terminal boxes.
    renumber([](QWidget& dialog) {
        QLineEdit* box = dialog.findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
        EXPECT_EQ(box->text(), QStringLiteral("10")) << "offered again";
        box->selectAll();
        QTest::keyClicks(box, QStringLiteral("-3"));
        QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("SSOption1(1)")), Qt::LeftButton);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
    });
    // Now 5 - 3 = 2, while the wire label stays at 13 because the other box kind was picked.
    EXPECT_EQ(qv::app::CellText(2, 1, 2, qv::app::kCellLtTerminal), "2");
    EXPECT_EQ(qv::app::CellText(2, 1, 2, qv::app::kCellLtWire), "13");
    EXPECT_EQ(app->settings.RenumberBoxType, 1);
}

// Ok that changes no label (an offset of 0, or a box kind whose labels hold
// no digit) leaves the diagram as it was: nothing asks to save it.
TEST_F(Renumber, OkThatChangesNoLabelMarksNothing) {
    // Neither cell of the block now has a digit in this terminal box: one holds "X" and the other
    // nothing.
    qv::app::SetCellText(2, 1, 3, qv::app::kCellLtTerminal, "X");
    qv::app::SetCellText(2, 1, 2, qv::app::kCellLtTerminal, "");
    app->ClearDiagramModified();
    const struct {
        const char* offset;
        const char* kind;  // the option button of the box kind
    } cases[] = {{"0", "SSOption1(0)"}, {"0", "SSOption1(1)"}, {"5", "SSOption1(1)"}};
    // Offset and kind are entered anew each time, because the settings carry them over from the
    // case before.
    for (const auto& c : cases) {
        renumber([&c](QWidget& dialog) {
            QLineEdit* box = dialog.findChild<QLineEdit*>(QStringLiteral("Text1(0)"));
            box->selectAll();
            QTest::keyClicks(box, QString::fromLatin1(c.offset));
            QTest::mouseClick(dialog.findChild<QRadioButton*>(QString::fromLatin1(c.kind)), Qt::LeftButton);
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SSCommand1(0)")), Qt::LeftButton);
        });
        EXPECT_EQ(qv::app::CellText(2, 1, 2, qv::app::kCellLtWire), "3") << c.offset << " " << c.kind;
        EXPECT_EQ(qv::app::CellText(2, 1, 3, qv::app::kCellLtTerminal), "X") << c.offset << " " << c.kind;
        // Both marks are read after Ok, so the decision must rest on whether a label changed and
        // not on how the dialog was closed.
        const qv::app::ModifiedFlags flags = qv::app::CurrentModifiedFlags();
        EXPECT_FALSE(flags.Diagram) << c.offset << " " << c.kind;
        EXPECT_FALSE(flags.AutoSave) << c.offset << " " << c.kind;
    }
}

TEST_F(Renumber, CancellingSavesNoUndoStepAndChangesNothing) {
    renumber([](QWidget& dialog) {
        // The second button cancels. No undo step may be left behind, so the caption still reads
        // as it did after the reset in SetUp.
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("SSCommand1(1)")), Qt::LeftButton);
    });
    EXPECT_EQ(undoText(), QStringLiteral("Can't Undo"));
    EXPECT_EQ(qv::app::CellText(2, 1, 2, qv::app::kCellLtWire), "3");
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
}

}  // namespace
