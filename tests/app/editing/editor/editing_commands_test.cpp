/*
 * Exercises the editor's commands on a small ladder diagram: linking and unlinking contacts,
 * deleting, undo and redo, dragging cells and blocks, inserting rungs, filling lines and cycling
 * crossovers. Each test begins with a relay in rung 1 and a contact in rung 2, then acts through a
 * direct command call, mouse events on the pane or the Edit menu. Results are read back from the
 * engine's arrays, from the message boxes the host records and from the captions of the undo and
 * redo items. The answer to a question has to be queued before the command that asks it.
 */
#include <QAction>
#include <QTest>

#include "app/editing/cells/assignment_links.h"
#include "app/editing/cells/cell_deletion.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/rung_column_edits.h"
#include "app/editing/cells/undo_redo.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "platform/host/message_box.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"

namespace {

using qv::test::EditingTest;
namespace mb = qv::mb;

// Builds one member record for CreateAssignmentGroup. The fields not set here stay zero.
LADASSIGNMENT child(int32_t rung, int32_t layer, int32_t col, int32_t childClass = 24) {
    LADASSIGNMENT record{};
    record.Rung = rung, record.Layer = layer, record.Col = col, record.ChildClass = childClass;
    return record;
}

class EditingCommands : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(10, 6));
        relay = place("Control Relay", 1, 1, 3);
        contact = place("NO Contact", 2, 1, 1);
        ASSERT_GT(relay, 0);
        ASSERT_GT(contact, 0);
    }

    // A symbol of the standard library placed as the mouse places it.
    int32_t place(const std::string& name, int32_t rung, int32_t layer, int32_t col) {
        const qv::app::LibraryPick pick = standardPick(name);
        // The result is the pointer the engine later reports for the cell, above 0 when a symbol
        // was placed.
        return qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, rung, layer, col, 0, 1, &pick); });
    }

    // The captions tell the undo state: "Can't Undo" when no step is held, otherwise the name of
    // the step.
    QString undoText() { return window().action(QStringLiteral("mnuEditUndo"))->text(); }
    QString redoText() { return window().action(QStringLiteral("mnuEditRedo"))->text(); }
    bool undoEnabled() { return window().action(QStringLiteral("mnuEditUndo"))->isEnabled(); }
    bool redoEnabled() { return window().action(QStringLiteral("mnuEditRedo"))->isEnabled(); }

    // Drags the rubber band from the background near `from` to `to`.
    void bandOver(QPoint from, QPoint to) {
        // The press has to land on the background, because on a symbol it would pick up that cell
        // instead of starting a band.
        from = background(from);
        QTest::mousePress(pane(), Qt::LeftButton, {}, from);
        // Going by way of the middle gives the drag a step between the press and its end, as a
        // real mouse would.
        QTest::mouseMove(pane(), (from + to) / 2);
        QTest::mouseMove(pane(), to);
        QTest::mouseRelease(pane(), Qt::LeftButton, {}, to);
    }

    // Symbol pointers from the engine. Comparing a cell with them shows that this very symbol
    // moved, stayed or came back, and not just that the cell is filled.
    int32_t relay = 0, contact = 0;
};

TEST_F(EditingCommands, DeletingARelayAsksByTheNumberOfItsContacts) {
    place("NO Contact", 2, 1, 2);
    qv::app::CreateAssignmentGroup(1, 1, 3, {child(2, 1, 1), child(2, 1, 2)});
    // Queued first, because the box is answered while the delete command is still running.
    host.answerNext(mb::kIdNo);
    qv::app::DeleteSymbolWithConfirmation(*app, 1, 1, 3);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "This relay has multiple contacts assigned to it. Do you still wish to delete it?");
    EXPECT_EQ(host.messageBoxes()[0].caption, "The Quellorvane 8.0");
    EXPECT_EQ(host.messageBoxes()[0].style, mb::kYesNo | mb::kIconQuestion | mb::kDefaultButton2);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), relay) << "No keeps the relay";

    // With one contact left the question says so; Yes deletes and unlinks.
    qv::test::byHand([&] { return qv::app::RemoveAssignmentAt(*app, 2, 1, 2); });
    host.answerNext(mb::kIdYes);
    qv::app::DeleteSymbolWithConfirmation(*app, 1, 1, 3);
    ASSERT_EQ(host.messageBoxes().size(), 2u);
    EXPECT_EQ(host.messageBoxes()[1].text,
              "This relay has one contact assigned to it. Do you still wish to delete it?");
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), 0);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(2, 1, 1), 0);
    // An upper bound of 0 means that no assignment group is left at all.
    EXPECT_EQ(GETUBLADASSIGNMENTPTRS(), 0);
}

// The question belongs to the relay's side of a group, so a contact is deleted straight away. A
// group without children is not kept, which is why the relay's pointer goes back to 0 too.
TEST_F(EditingCommands, DeletingAChildContactAsksNothing) {
    qv::app::CreateAssignmentGroup(1, 1, 3, {child(2, 1, 1)});
    qv::app::DeleteSymbolWithConfirmation(*app, 2, 1, 1);
    EXPECT_TRUE(host.messageBoxes().empty());
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 1), 0);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(1, 1, 3), 0) << "the relay's only child went";
}

// A relay holds its group's number and its contacts hold the same number negated. Removing a
// contact takes group 1 apart and builds it again from the two that remain, so it gets the last
// number: old group 2 becomes 1, old 3 becomes 2, and the rebuilt one is 3.
TEST_F(EditingCommands, RemovingAMiddleChildRegroupsTheRestUnderTheLastNumber) {
    // Group 1: the relay with three contacts; groups 2 and 3: one each.
    place("NO Contact", 2, 1, 2);
    place("NO Contact", 2, 1, 3);
    place("Control Relay", 4, 1, 3);
    place("NO Contact", 5, 1, 1);
    place("Control Relay", 6, 1, 3);
    place("NO Contact", 7, 1, 1);
    qv::app::CreateAssignmentGroup(1, 1, 3, {child(2, 1, 1), child(2, 1, 2), child(2, 1, 3)});
    qv::app::CreateAssignmentGroup(4, 1, 3, {child(5, 1, 1)});
    qv::app::CreateAssignmentGroup(6, 1, 3, {child(7, 1, 1)});
    // Points the highlight at the last group, so it has to follow when that group is renumbered.
    // Type 1 stands for an assignment group, in contrast to the common-point type 2 of the next
    // test.
    SETGLBHIGHLIGHTGROUPPTR(0, 3);
    SETGLBHIGHLIGHTGROUPTYPES(0, 1);

    qv::test::byHand([&] { return qv::app::RemoveAssignmentAt(*app, 2, 1, 2); });
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(2, 1, 2), 0);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(4, 1, 3), 1);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(5, 1, 1), -1);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(6, 1, 3), 2);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(7, 1, 1), -2);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(1, 1, 3), 3);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(2, 1, 1), -3);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(2, 1, 3), -3);
    ASSERT_EQ(GETUBLADASSIGNMENTPTRS(), 3);
    // The groups before it hold one record each, numbers 1 and 2, so the two records of the
    // rebuilt group are 3 and 4.
    ASSERT_EQ(GETLADASSIGNMENTPTRSSTART(3), 3);
    ASSERT_EQ(GETLADASSIGNMENTPTRSEND(3), 4);
    LADASSIGNMENT first{}, second{};
    GETLADASSIGNMENTSTRUCTURE(3, &first);
    GETLADASSIGNMENTSTRUCTURE(4, &second);
    EXPECT_EQ(first.Col, 1) << "the first and third children keep their order";
    EXPECT_EQ(second.Col, 3);
    EXPECT_EQ(GETGLBHIGHLIGHTGROUPPTR(0), 2) << "the highlighted group 3 is now group 2";
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
}

// Relay group 1 goes, so relay group 2 becomes 1. Common points keep their group number in the
// same cell field but count separately, so lowering every 2 that is found there would link the
// common point to the wrong group.
TEST_F(EditingCommands, DetachingLeavesCommonPointGroupsAndOtherHighlightsAlone) {
    place("Control Relay", 4, 1, 3);
    place("NO Contact", 5, 1, 1);
    place("Common Point", 6, 1, 1);
    qv::app::CreateAssignmentGroup(1, 1, 3, {child(2, 1, 1)});
    qv::app::CreateAssignmentGroup(4, 1, 3, {child(5, 1, 1)});
    // A common point's pointer names its common-point group 2.
    SETLADINDEXASSIGNMENTPTR(6, 1, 1, 2);
    SETGLBHIGHLIGHTGROUPPTR(0, 2);
    SETGLBHIGHLIGHTGROUPTYPES(0, 2);  // a common-point group is highlighted
    // The group's children come back as records, so a caller can still use them after the group is
    // gone.
    const std::vector<LADASSIGNMENT> members = qv::app::DetachAssignmentGroup(1, 1, 3);
    ASSERT_EQ(members.size(), 1u);
    EXPECT_EQ(members[0].Rung, 2);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(4, 1, 3), 1);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(5, 1, 1), -1);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(6, 1, 1), 2) << "the common point keeps its group";
    EXPECT_EQ(GETGLBHIGHLIGHTGROUPPTR(0), 2) << "a common-point highlight is not renumbered";
}

// Undo and Redo pass a single step between them: after either one, only the opposite item is
// enabled. The placement at the end clears both.
TEST_F(EditingCommands, DeleteUndoRedoAndALibraryPlacementWalkTheUndoStates) {
    EXPECT_EQ(undoText(), QStringLiteral("Can't Undo"));
    // The band reaches from just before the centre of column 2 to just past that of column 4, so
    // the relay in column 3 lies well inside.
    bandOver(cellCentre(1, 1, 2) - QPoint(10, 10), cellCentre(1, 1, 4) + QPoint(10, 10));
    ASSERT_NE(app->editing.CurrentHighlightArea[0].Flag, 0) << "the band highlighted the relay's rung";
    EXPECT_NE(GETLADINDEXHIGHLIGHT(1, 1, 3), 0);
    qv::test::saveWindowShot(window(), "editing_band_selection");

    // The delete step of Cut saves code 1.
    qv::app::DeleteHighlightedArea(*app);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), 0);
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Delete"));
    EXPECT_TRUE(undoEnabled());
    EXPECT_EQ(redoText(), QStringLiteral("Can't Redo"));
    EXPECT_FALSE(redoEnabled());

    qv::app::UndoLastEdit(*app);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), relay) << "the relay is back";
    EXPECT_EQ(undoText(), QStringLiteral("Can't Undo"));
    EXPECT_FALSE(undoEnabled());
    EXPECT_EQ(redoText(), QStringLiteral("&Redo Delete"));
    EXPECT_TRUE(redoEnabled());

    qv::app::RedoLastEdit(*app);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), 0);
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Delete"));
    EXPECT_EQ(redoText(), QStringLiteral("Can't Redo"));

    // Placing the library's pick with the mouse leaves nothing to undo.
    placeWithMouse("NO Pushbutton", 3, 1, 2);
    EXPECT_NE(GETLADINDEXSYMBOLPTR(3, 1, 2), 0);
    EXPECT_EQ(undoText(), QStringLiteral("Can't Undo"));
    EXPECT_FALSE(undoEnabled());
    EXPECT_EQ(redoText(), QStringLiteral("Can't Redo"));
    EXPECT_FALSE(redoEnabled());
    EXPECT_EQ(GETSCREENZOOMVALUE(0), 1.0f);
}

// Undo and Redo change the diagram: a save before them no longer holds it,
// so closing asks.
TEST_F(EditingCommands, UndoAndRedoLeaveTheDiagramChanged) {
    bandOver(cellCentre(1, 1, 2) - QPoint(10, 10), cellCentre(1, 1, 4) + QPoint(10, 10));
    qv::app::DeleteHighlightedArea(*app);
    const std::filesystem::path saved = folder.path();
    app->settings.RecentFileUse[qv::app::kSlotLadderDiagram] = {"Edited.lad", saved.string(), "Edited"};
    ASSERT_EQ(app->files.saveDiagram(*app), 0);
    // The delete raised the flag, so it has to be down again here. Otherwise the check after the
    // undo would hold without the undo doing anything.
    ASSERT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);

    qv::app::UndoLastEdit(*app);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), relay);
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0) << "the undone delete differs from the file";
    host.answerNext(mb::kIdCancel);
    // Cancel gives -1, which tells the caller to stop closing.
    EXPECT_EQ(app->AskSaveChanges(), -1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text, "The current diagram has changed. Would you like to save the changes?");

    // Brings the flag down once more, so that Redo is judged on its own.
    ASSERT_EQ(app->files.saveDiagram(*app), 0);
    qv::app::RedoLastEdit(*app);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), 0);
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
}

TEST_F(EditingCommands, ABlockDeleteShowsItsProgressForHalfASecondAndTakesWholePowerSets) {
    // Entry 0 is a filler, since the points are counted from 1. The three real ones are columns 2,
    // 3 and 4 of rung 6 in layer 1.
    RUNGCORE_CELL supply[4]{{0, 0, 0}, {6, 1, 2}, {6, 1, 3}, {6, 1, 4}};
    int32_t firstRung = 0, firstCol = 0;
    ASSERT_EQ(qv::test::byHand([&] { return SETPOWERPOINTS(3, -1, 0, supply, 0, 1, &firstRung, &firstCol); }), 0);
    ASSERT_EQ(GETUBPOWERPOINT(), 3);
    // The band covers column 2 alone. Columns 3 and 4 have to go because they belong to the same
    // power set, which would be incomplete without its first point.
    bandOver(cellCentre(6, 1, 2) - QPoint(8, 8), cellCentre(6, 1, 2) + QPoint(8, 8));
    ASSERT_NE(GETLADINDEXHIGHLIGHT(6, 1, 2), 0);
    qv::app::DeleteHighlightedArea(*app);
    auto* progress = window().findChild<QWidget*>(QStringLiteral("frmStatusBar"));
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    for (const int32_t c : {2, 3, 4}) EXPECT_EQ(GETLADINDEXSYMBOLPTR(6, 1, c), 0) << "the whole set went";
    EXPECT_EQ(GETUBPOWERPOINT(), 0);
    // The window is still there right after the delete and closes by itself half a second later.
    // Waiting this way keeps the event loop running, which a plain sleep would not, and leaves 150
    // ms to spare.
    QTest::qWait(650);
    EXPECT_EQ(window().findChild<QWidget*>(QStringLiteral("frmStatusBar")), nullptr);
}

TEST_F(EditingCommands, ABlockDraggedByItsFrameMovesAndCanBeUndone) {
    bandOver(cellCentre(1, 1, 3) - QPoint(8, 8), cellCentre(1, 1, 3) + QPoint(8, 8));
    ASSERT_NE(app->editing.CurrentHighlightArea[0].Flag, 0);
    // A press inside the frame without moving saves nothing.
    QTest::mouseClick(pane(), Qt::LeftButton, {}, cellCentre(1, 1, 3));
    EXPECT_EQ(undoText(), QStringLiteral("Can't Undo"));
    ASSERT_NE(app->editing.CurrentHighlightArea[0].Flag, 0);

    // The block moves two rungs down and one column right. The highlighted area has to move with
    // it, so its first rung goes from 1 to 3.
    const QPoint from = cellCentre(1, 1, 3), to = cellCentre(3, 1, 4);
    QTest::mousePress(pane(), Qt::LeftButton, {}, from);
    QTest::mouseMove(pane(), to);
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, to);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), 0);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 1, 4), relay);
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Move"));
    EXPECT_EQ(app->editing.CurrentHighlightArea[0].StartRung, 3);
    qv::test::saveWindowShot(window(), "editing_block_moved");

    qv::app::UndoLastEdit(*app);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), relay);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 1, 4), 0);
}

// The target cell holds the contact, so the whole move is refused. Both pointers are checked,
// because neither symbol may be lost or overwritten.
TEST_F(EditingCommands, ABlockDroppedOntoAnotherSymbolStaysWhereItWas) {
    bandOver(cellCentre(1, 1, 3) - QPoint(8, 8), cellCentre(1, 1, 3) + QPoint(8, 8));
    const QPoint from = cellCentre(1, 1, 3), to = cellCentre(2, 1, 1);
    QTest::mousePress(pane(), Qt::LeftButton, {}, from);
    QTest::mouseMove(pane(), to);
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, to);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), relay);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 1), contact);
    EXPECT_EQ(undoText(), QStringLiteral("Can't Undo")) << "a refused drop saves no snapshot";
    // The frame is back on the block it stands for.
    const HIGHLIGHTAREA& area = app->editing.CurrentHighlightArea[0];
    EXPECT_EQ(area.MoveRows, 0);
    EXPECT_EQ(area.MoveCols, 0);
}

TEST_F(EditingCommands, ABlockDraggedPastTheRightEdgeStopsWhereItsFrameMeetsTheEdge) {
    bandOver(cellCentre(1, 1, 3) - QPoint(8, 8), cellCentre(1, 1, 3) + QPoint(8, 8));
    const QPoint from = cellCentre(1, 1, 3);
    QTest::mousePress(pane(), Qt::LeftButton, {}, from);
    // The pointer goes far beyond the last column, so the block's final place is decided by the
    // limit and not by where the mouse stopped.
    QTest::mouseMove(pane(), cellCentre(1, 1, 6) + QPoint(400, 0));
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, cellCentre(1, 1, 6) + QPoint(400, 0));
    // The frame holds the relay's text boxes, which reach past its cell:
    // the frame meets the diagram's edge one column before the last.
    const HIGHLIGHTAREA& area = app->editing.CurrentHighlightArea[0];
    DISPLAY display{};
    GETDLLDISPLAYSTRUCTURE(&display, 0);
    EXPECT_EQ(area.StartCol, 5);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 5), relay);
    // The two bounds together say that the frame went as far as it could: its right side is within
    // the diagram's width less the overlap, and about one more cell would take it past.
    EXPECT_LE(area.Rect[0].Right, display.TotalSizeX - display.OverlapSize);
    EXPECT_GT(area.Rect[0].Right + display.CellSizeX - 1, display.TotalSizeX - display.OverlapSize);
}

TEST_F(EditingCommands, ALeftPressOutsideTheBlockClearsTheSelection) {
    bandOver(cellCentre(1, 1, 3) - QPoint(8, 8), cellCentre(1, 1, 3) + QPoint(8, 8));
    ASSERT_NE(app->editing.CurrentHighlightArea[0].Flag, 0);
    leftClick(cellCentre(6, 1, 5));
    // The area's flag and the highlight of each cell are stored apart, so clearing the selection
    // has to reset both.
    EXPECT_EQ(app->editing.CurrentHighlightArea[0].Flag, 0);
    EXPECT_EQ(GETLADINDEXHIGHLIGHT(1, 1, 3), 0);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), relay);
}

// An assignment record stores the contact's position, so moving the cell alone would leave the
// record pointing at an empty one. The record is found through the start index of group 1, whose
// number does not change.
TEST_F(EditingCommands, ACellDraggedWithTheMouseMovesWithItsAssignment) {
    qv::app::CreateAssignmentGroup(1, 1, 3, {child(2, 1, 1)});
    const QPoint from = cellCentre(2, 1, 1), to = cellCentre(4, 1, 2);
    QTest::mousePress(pane(), Qt::LeftButton, {}, from);
    QTest::mouseMove(pane(), cellCentre(3, 1, 1));
    QTest::mouseMove(pane(), to);
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, to);
    EXPECT_FALSE(editor->holding());
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 1), 0);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(4, 1, 2), contact);
    EXPECT_EQ(GETLADINDEXENABLED(4, 1, 2), 1);
    LADASSIGNMENT record{};
    GETLADASSIGNMENTSTRUCTURE(GETLADASSIGNMENTPTRSSTART(1), &record);
    EXPECT_EQ(record.Rung, 4);
    EXPECT_EQ(record.Col, 2);
    // Dragging a single cell saves no undo step, unlike dragging a highlighted block.
    EXPECT_EQ(undoText(), QStringLiteral("Can't Undo"));
}

TEST_F(EditingCommands, ARightPressOnALineCellErasesItAndMarksTheDiagram) {
    lineWithMouse(3, 1, 2);
    // A symbol pointer of -1 marks a line cell, 0 an empty one and a positive value a symbol.
    ASSERT_EQ(GETLADINDEXSYMBOLPTR(3, 1, 2), -1);
    // Lowered after the line was drawn, so that only the erasing can raise it again.
    app->ClearDiagramModified();
    rightClick(cellCentre(3, 1, 2));
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 1, 2), 0);
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
}

TEST_F(EditingCommands, RightPressesOpenTheCellMenus) {
    QStringList menus;
    QObject::connect(editor, &qv::app::DiagramEditor::cellMenuRequested,
                     [&](const QString& menu, int, int, int, int) { menus << menu; });
    // The centre of a cell with a symbol asks for the symbol's menu. Parts 7 and 8 of empty cells,
    // one in each layer, ask for those of the left line and the down line.
    rightClick(cellCentre(1, 1, 3));
    rightClick(pointOfPart(4, 1, 2, 7));
    rightClick(pointOfPart(4, 0, 2, 8));
    EXPECT_EQ(menus, (QStringList{QStringLiteral("Symbol"), QStringLiteral("Left Line"),
                                  QStringLiteral("Down Line")}));
    // The editor keeps the cell of the latest press only, so this is the third one, in rung 4 at
    // part 8.
    EXPECT_EQ(editor->popupCell().Rung, 4);
    EXPECT_EQ(editor->popupCell().HotArea, 8);
}

TEST_F(EditingCommands, InsertingARungShiftsTheDiagramAndIsRefusedWhenTheLastRungIsUsed) {
    // Old rung 2 becomes rung 3 and an empty rung takes its place. The rung at the bottom is
    // pushed out by this, so it has to be empty, as the refusal below shows.
    qv::app::RunInsertDelete(*app, true, false, 2);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 1), 0);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 1, 1), contact);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), relay) << "rungs above stay";
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Insert Rung"));

    // Drops the step of the first insert. Its caption would otherwise still stand and hide whether
    // the refused insert saved one.
    qv::app::ResetUndoRedo(*app);
    place("NO Contact", 10, 1, 6);
    qv::app::RunInsertDelete(*app, true, false, 2);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The diagram must contain at least one empty rung on the bottom of the diagram before an empty rung "
              "can be inserted inside the diagram.");
    EXPECT_EQ(undoText(), QStringLiteral("Can't Undo")) << "a refused insert takes no snapshot";

    // Deleting needs no free rung at the bottom. Rung 3 holds the contact moved there by the first
    // insert, and the symbol in rung 10 moves up to rung 9.
    qv::app::RunInsertDelete(*app, false, false, 3);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(3, 1, 1), 0) << "the contact's rung went";
    EXPECT_NE(GETLADINDEXSYMBOLPTR(9, 1, 6), 0) << "the last rung moved up";
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Delete Rung"));
}

TEST_F(EditingCommands, FillRightRunsToTheLastColumnAndStopsAtASymbol) {
    // The first number chooses the end to start from, followed by rung, layer and column. Rung 5
    // is empty, so all six cells become line cells, the starting cell included.
    qv::app::FillRightWithLine(*app, 1, 5, 1, 1);
    for (int32_t c = 1; c <= 6; ++c) EXPECT_EQ(GETLADINDEXSYMBOLPTR(5, 1, c), -1) << c;
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Fill Line"));
    // From the relay's right line end the fill stops at nothing but the edge;
    // from its left end towards the right only that end is set.
    qv::app::FillRightWithLine(*app, 0, 1, 1, 3);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 4), 0);
    qv::app::FillRightWithLine(*app, 1, 1, 1, 3);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 4), -1);
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 6), -1);
}

TEST_F(EditingCommands, CrossoversCycleBackToNone) {
    // A new diagram offers the crossover choices the settings' styles give.
    const int32_t last = GETXOVERMAXSELECTIONS();
    // With no style to choose from, the loop below would not run and the test would show nothing.
    ASSERT_GE(last, 1);
    // Each call moves on by one style, and the call after the last one returns to 0. With two
    // styles the values are 1, 2 and 0.
    for (int32_t k = 1; k <= last; ++k) {
        qv::app::CycleCrossover(*app, 2, 2);
        EXPECT_EQ(GETLADXOVER(2, 2), k);
    }
    qv::app::CycleCrossover(*app, 2, 2);
    EXPECT_EQ(GETLADXOVER(2, 2), 0);
}

}  // namespace

namespace {

using EditMenuThroughTheShell = EditingCommands;

// The Edit menu's items as a user picks them: the menu is set up when it
// opens, then the item runs.
void pick(qv::app::Application& app, const char* name) {
    qv::app::UpdateEditMenu(app);
    QAction* item = app.mainWindow()->action(QString::fromLatin1(name));
    // Triggering a disabled action does nothing, so a disabled item is reported here by name
    // instead of turning up later as an unchanged diagram. A failed ASSERT leaves only this
    // function, and the calling test goes on.
    ASSERT_TRUE(item->isEnabled()) << name;
    item->trigger();
}

// The suite's name is an alias of the fixture above, so these tests start with the same relay and
// contact under a heading of their own.
TEST_F(EditMenuThroughTheShell, DeleteUndoAndRedoReachTheEditor) {
    bandOver(cellCentre(1, 1, 3) - QPoint(8, 8), cellCentre(1, 1, 3) + QPoint(8, 8));
    ASSERT_NE(app->editing.CurrentHighlightArea[0].Flag, 0);

    pick(*app, "mnuEditDelete");
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), 0);
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Delete"));
    // The selection goes together with the cells, so the undo and redo that follow work from the
    // saved step and not from a highlighted area.
    EXPECT_EQ(app->editing.CurrentHighlightArea[0].Flag, 0);

    pick(*app, "mnuEditUndo");
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), relay);
    EXPECT_EQ(redoText(), QStringLiteral("&Redo Delete"));

    pick(*app, "mnuEditRedo");
    EXPECT_EQ(GETLADINDEXSYMBOLPTR(1, 1, 3), 0);
    EXPECT_EQ(undoText(), QStringLiteral("&Undo Delete"));
}

TEST_F(EditMenuThroughTheShell, InsertDeleteOpensTheEditorsWindow) {
    pick(*app, "mnuEditInsertDelete");
    // The item returns while its window is still open, so the window can be looked for right away,
    // with no callback queued beforehand.
    auto* insertDelete = window().findChild<qv::app::InsertDeleteWindow*>();
    ASSERT_NE(insertDelete, nullptr);
    EXPECT_TRUE(insertDelete->isVisible());
}

}  // namespace
