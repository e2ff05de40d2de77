/*
 * Selects, drags, deletes and restores objects of the drawing layer with simulated mouse presses
 * and Edit commands, then reads the engine's arrays to see what happened. The fixture starts a
 * small diagram and stores rectangles straight into the engine, so that a test begins with known
 * corners. Presses go to the window's pane, and their effect is read back as an object's status,
 * the count of resize flags, the highlight area or the anchor to rung and column. Selection state
 * lives in the engine and in the app object, so the order of presses within a test matters.
 */
#include <QAction>
#include <QTest>
#include <vector>

#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/drawing_object_selection.h"
#include "app/editing/cells/rung_column_edits.h"
#include "app/shell/window/main_window.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "platform/input/input_state.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"
#include "tests/support/gui_support.h"

namespace {

using qv::test::EditingTest;
using namespace qv::app;

// Object 1 is the one under test in the helpers below; tests with two rectangles read the statuses
// by number instead.
class DrawingObjectEditing : public EditingTest {
protected:
    // A skip in the base set-up returns from that function only, hence the second check before the
    // diagram is used. The layer has to be shown and unlocked for presses to reach objects, and a
    // zoom of 1 lets stored object coordinates serve directly as mouse positions.
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(10, 6));
        window().show();
        SETGLBDISPLAYDRAWINGLAYER(1);
        SETGLBDISPLAYDRAWINGLAYERLOCK(0);
        ASSERT_DOUBLE_EQ(GETSCREENZOOMVALUE(0), 1.0);
    }

    // A rectangle inside the symbol box of a cell, anchored to its cells as
    // the drawing tools anchor a new object.
    void rectangleIn(int32_t rung, int32_t layer, int32_t col) { rectangleOver(symbolBox(rung, layer, col), 4); }
    // Sizes the layer to one object, then stores the rectangle as number 1 with its sides drawn in
    // by `inset`. With a box from 100 to 160 across and an inset of 4, X1 is 104 and X2 is 156.
    // The grid references are set after the corners are stored, since the edits that move cells
    // are checked against these anchors.
    void rectangleOver(const RUNGCORE_RECT& box, int32_t inset) {
        SIZEDRAWINGOBJECTARRAY(0, 1);
        SYMBOLDRAWEDIT o{};
        o.Type = DOT_RECTANGLE;
        o.X1 = box.Left + inset, o.Y1 = box.Top + inset, o.X2 = box.Right - inset, o.Y2 = box.Bottom - inset;
        o.LineWidth = 1;
        o.ForeColor = 0xFF0000;
        o.FillColor = -1;
        SETDRAWINGOBJECTSTRUCTURE(0, 1, &o);
        SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);
        app->Redraw();
    }

    // Returns a copy as the engine holds it now, so a value kept from before an edit stays as the
    // baseline to compare with a later call.
    SYMBOLDRAWEDIT object() {
        SYMBOLDRAWEDIT o{};
        GETDRAWINGOBJECTSTRUCTURE(0, 1, &o);
        return o;
    }
    // The anchor of object 1 to the grid; entry 0 of its Rung and Col arrays is what the tests
    // follow through moves.
    DRAWINGOBJECTGRIDREFERENCE reference() {
        DRAWINGOBJECTGRIDREFERENCE r{};
        GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(1, &r);
        return r;
    }
    // The middle of the left side: with Y1 at 100 and Y2 at 140 the point is (X1, 120). It lies on
    // the drawn line, which an unfilled rectangle needs for a hit, and away from the corner
    // handles.
    QPoint outline() {
        const SYMBOLDRAWEDIT o = object();
        return {o.X1, (o.Y1 + o.Y2) / 2};
    }
    // The ribbon button follows the selection, so its state shows that a change of selection
    // reached the window and not just the engine.
    bool cutEnabled() { return window().control(QStringLiteral("ribToolBar(10)"))->isEnabled(); }
};

TEST_F(DrawingObjectEditing, APressSelectsAnObjectAndABackgroundPressClearsIt) {
    // The rectangle stretches from the cell at rung 3, column 3 to the one at rung 5, column 5, so
    // its outline and its middle are well apart.
    const RUNGCORE_RECT a = symbolBox(3, 1, 3), b = symbolBox(5, 1, 5);
    rectangleOver({a.Left, a.Top, b.Right, b.Bottom}, 4);
    ASSERT_EQ(app->editingHooks.DrawingObjectAt(0, outline()), 1) << "on the outline";
    EXPECT_EQ(app->editingHooks.ResizeHandleAt(0, outline()), -1) << "nothing selected yet";

    leftClick(outline());
    EXPECT_EQ(object().Status, kObjectSelectedAlone);
    // The argument is a set of status bits and the answer is the number of a matching object, or 0
    // when none matches.
    EXPECT_EQ(app->editingHooks.FindObjectWithStatus(5), 1);
    EXPECT_EQ(app->editingHooks.TotalResizeFlagsSet(), 1);
    EXPECT_TRUE(cutEnabled());
    EXPECT_EQ(app->editingHooks.DrawingObjectTypeName(1),
              QString::fromStdString(app->shell.Global.DrawingObjectTypeNames[DOT_RECTANGLE]).trimmed());
    const SYMBOLDRAWEDIT o = object();
    EXPECT_GT(app->editingHooks.ResizeHandleAt(0, {o.X1, o.Y1}), 0) << "a corner handle";
    // Once the object is selected, its middle answers with a code of its own, 9, where the same
    // call gave -1 on the outline before the press.
    EXPECT_EQ(app->editingHooks.ResizeHandleAt(0, {(o.X1 + o.X2) / 2, (o.Y1 + o.Y2) / 2}), 9) << "inside";
    qv::test::saveWindowShot(window(), "editing_drawing_object_selected");

    // The press on the empty background drops the selection and goes on to
    // the grid: a band that meets nothing selects nothing.
    leftClick(background(cellCentre(8, 1, 6) + QPoint(30, 0)));
    EXPECT_EQ(object().Status, 0);
    EXPECT_EQ(FindObjectWithStatus(7), 0);
    EXPECT_FALSE(cutEnabled());
    EXPECT_EQ(app->editing.CurrentHighlightArea[0].Flag, 0);
}

// The drawing layer holds two unfilled rectangles, just inside the boxes.
void placeRectanglesIn(const RUNGCORE_RECT& a, const RUNGCORE_RECT& b) {
    // The array is sized once for both objects before either is stored. The left sides end up at
    // box.Left + 2, which is the x the tests press on.
    SIZEDRAWINGOBJECTARRAY(0, 2);
    for (int32_t n = 1; n <= 2; ++n) {
        const RUNGCORE_RECT& box = n == 1 ? a : b;
        SYMBOLDRAWEDIT o{};
        o.Type = DOT_RECTANGLE;
        o.X1 = box.Left + 2, o.Y1 = box.Top + 2, o.X2 = box.Right - 2, o.Y2 = box.Bottom - 2;
        o.LineWidth = 1;
        o.FillColor = -1;
        SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
    }
    // Anchors are set in one call after the loop, when both rectangles are in place.
    SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(2);
}

// The first object goes from selected alone to highlighted when a second joins it, and back again
// when the second leaves. The container exists only while two objects are held together.
TEST_F(DrawingObjectEditing, AShiftPressAddsAnObjectUnderAGroupContainerAndTakesItOutAgain) {
    const RUNGCORE_RECT a = symbolBox(2, 1, 2), b = symbolBox(6, 1, 4);
    placeRectanglesIn(a, b);
    const QPoint first(a.Left + 2, (a.Top + a.Bottom) / 2), second(b.Left + 2, (b.Top + b.Bottom) / 2);
    leftClick(first);
    ASSERT_EQ(GETDRAWINGOBJECTSTATUS(0, 1), kObjectSelectedAlone);
    qvInputSetKeyDown(16, 1);  // Shift held, as its key press leaves it
    QTest::mouseClick(pane(), Qt::LeftButton, Qt::ShiftModifier, second);
    EXPECT_EQ(GETDRAWINGOBJECTSTATUS(0, 1), kObjectHighlighted);
    EXPECT_EQ(GETDRAWINGOBJECTSTATUS(0, 2), kObjectHighlighted);
    EXPECT_NE(FindObjectWithStatus(kObjectGroupContainer), 0);
    EXPECT_EQ(TotalResizeFlagsSet(), 2);
    // Shift on a selected object takes it out; the one left stands alone.
    QTest::mouseClick(pane(), Qt::LeftButton, Qt::ShiftModifier, second);
    EXPECT_EQ(GETDRAWINGOBJECTSTATUS(0, 2), 0);
    EXPECT_EQ(GETDRAWINGOBJECTSTATUS(0, 1), kObjectSelectedAlone);
    EXPECT_EQ(FindObjectWithStatus(kObjectGroupContainer), 0);
    // The key state was set by hand and no key release will arrive, so it must be cleared here or
    // later presses would still count as made with Shift.
    qvInputSetKeyDown(16, 0);
    ClearAllSelections(*app);
    EXPECT_EQ(TotalResizeFlagsSet(), 0);
}

TEST_F(DrawingObjectEditing, ARightPressSelectsTheObjectAndOpensTheDrawingToolOptions) {
    rectangleIn(3, 1, 3);
    // Recorders stand in for both hooks. The options must be shown exactly once, while updates may
    // come several times and only the last one is judged.
    std::vector<bool> shown, busy;
    app->editingHooks.ShowDrawingToolOptions = [&](bool visible) { shown.push_back(visible); };
    app->editingHooks.UpdateDrawingToolOptions = [&](bool b) { busy.push_back(b); };
    rightClick(outline());
    EXPECT_EQ(object().Status, kObjectSelectedAlone);
    EXPECT_EQ(shown, std::vector<bool>{true});
    ASSERT_FALSE(busy.empty());
    EXPECT_TRUE(busy.back()) << "the window shows the selection's section";
}

TEST_F(DrawingObjectEditing, TheLayerHiddenOrLockedLetsPressesThroughToTheGrid) {
    rectangleIn(3, 1, 3);
    // The two conditions are tried one at a time: the first pass hides the layer but leaves it
    // unlocked, the second shows it but locks it.
    for (const bool hidden : {true, false}) {
        SETGLBDISPLAYDRAWINGLAYER(hidden ? 0 : 1);
        SETGLBDISPLAYDRAWINGLAYERLOCK(hidden ? 0 : 1);
        leftClick(outline());
        EXPECT_EQ(object().Status, 0) << (hidden ? "hidden" : "locked");
    }
}

TEST_F(DrawingObjectEditing, ABandSelectsObjectsAloneOrWithCellsGrowingTheFrame) {
    rectangleIn(3, 1, 3);
    // The cell under the rectangle has nothing placed in it, so the first band has just the object
    // to take.
    const SYMBOLDRAWEDIT o = object();
    // Objects only: the band lies on no cell's symbol box.
    QTest::mousePress(pane(), Qt::LeftButton, {}, background(QPoint(o.X1 - 6, o.Y1 - 6)));
    QTest::mouseMove(pane(), QPoint(o.X2 + 2, o.Y2 + 2));
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, QPoint(o.X2 + 2, o.Y2 + 2));
    EXPECT_NE(FindObjectWithStatus(kObjectSelectedAlone | kObjectHighlighted), 0);
    EXPECT_TRUE(cutEnabled());
    UnselectAll(*app);
    EXPECT_EQ(FindObjectWithStatus(7), 0);

    // Cells and objects: the block is highlighted and its frame covers the object.
    app->editingHooks.ClearAllSelections();
    qv::test::byHand([this] { PlaceLineCell(*app, 3, 1, 4, 1); });
    const RUNGCORE_RECT cells = symbolBox(3, 1, 4);
    const QPoint from = background(QPoint(o.X1 - 6, o.Y1 - 6));
    QTest::mousePress(pane(), Qt::LeftButton, {}, from);
    QTest::mouseMove(pane(), QPoint(cells.Right - 2, cells.Bottom - 2));
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, QPoint(cells.Right - 2, cells.Bottom - 2));
    // A reference to the live area, not a copy, so the check after the last press sees it cleared.
    const HIGHLIGHTAREA& area = app->editing.CurrentHighlightArea[0];
    ASSERT_NE(area.Flag, 0);
    EXPECT_EQ(FindObjectWithStatus(kObjectSelectedAlone), 1);
    EXPECT_LE(area.MovedRect[0].Left, o.X1);
    EXPECT_LE(area.MovedRect[0].Top, o.Y1);

    // A press outside the block clears the cells and the object.
    leftClick(background(cellCentre(9, 1, 6)));
    EXPECT_EQ(area.Flag, 0);
    EXPECT_EQ(FindObjectWithStatus(7), 0);
}

// Edit > Delete of two objects held by a group box, then Undo: the objects
// come back unselected and the group box does not come back as an object
// of its own.
TEST_F(DrawingObjectEditing, UndoingADeleteBringsObjectsBackUnselectedWithoutTheirGroupBox) {
    const RUNGCORE_RECT a = symbolBox(2, 1, 2), b = symbolBox(6, 1, 4);
    placeRectanglesIn(a, b);
    app->Redraw();
    leftClick(QPoint(a.Left + 2, (a.Top + a.Bottom) / 2));
    qvInputSetKeyDown(16, 1);
    QTest::mouseClick(pane(), Qt::LeftButton, Qt::ShiftModifier, QPoint(b.Left + 2, (b.Top + b.Bottom) / 2));
    qvInputSetKeyDown(16, 0);
    ASSERT_NE(FindObjectWithStatus(kObjectGroupContainer), 0);
    // The group box is stored in the same array as the objects it holds, so it counts here and
    // must be gone again after Undo.
    ASSERT_EQ(GETUBDRAWINGOBJECTS(0), 3) << "the two objects and their group box";

    EditMenuCommand(*app, 5);  // Delete
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 0);
    EditMenuCommand(*app, 0);  // Undo
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 2) << "no group box among the objects";
    for (int32_t n = 1; n <= GETUBDRAWINGOBJECTS(0); ++n) EXPECT_EQ(GETDRAWINGOBJECTSTATUS(0, n), 0) << n;
    EXPECT_EQ(TotalResizeFlagsSet(), 0);
    EXPECT_FALSE(cutEnabled());

    // Redo and Undo again: the same two states, still nothing selected.
    EditMenuCommand(*app, 1);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 0);
    EditMenuCommand(*app, 0);
    EXPECT_EQ(GETUBDRAWINGOBJECTS(0), 2);
    for (int32_t n = 1; n <= GETUBDRAWINGOBJECTS(0); ++n) EXPECT_EQ(GETDRAWINGOBJECTSTATUS(0, n), 0) << n;
}

TEST_F(DrawingObjectEditing, SelectAllTakesTheUsedCellsAndTheObjectsInOneFrame) {
    qv::test::byHand([this] {
        PlaceLineCell(*app, 2, 1, 2, 1);
        PlaceLineCell(*app, 4, 1, 4, 1);
    });
    // The object stands at rung 8, well below the used cells at rungs 2 and 4, so the cells' own
    // rectangle and the frame must differ.
    const RUNGCORE_RECT far = symbolBox(8, 1, 5);
    rectangleOver(far, 2);
    SelectAllOrNone(*app);
    const HIGHLIGHTAREA& area = app->editing.CurrentHighlightArea[0];
    ASSERT_NE(area.Flag, 0);
    EXPECT_EQ(area.StartRung, 2);
    // Rungs 2 to 4 inclusive, 4 - 2 + 1 = 3; the object adds nothing to the block's height in
    // rungs.
    EXPECT_EQ(area.Height, 3);
    EXPECT_EQ(FindObjectWithStatus(kObjectSelectedAlone), 1);
    EXPECT_LT(area.Rect[0].Bottom, far.Top) << "the cells end above the object";
    EXPECT_GE(area.MovedRect[0].Bottom, object().Y2) << "the frame reaches over it";
    // The second frame must grow at least as much as the first. If Rect[0] ends at 200 and
    // MovedRect[0] at 420, MovedRect[1] has to reach 220 or more below Rect[1].
    EXPECT_GE(area.MovedRect[1].Bottom, area.Rect[1].Bottom + (area.MovedRect[0].Bottom - area.Rect[0].Bottom));
}

TEST_F(DrawingObjectEditing, ADraggedBlockCarriesItsSelectedObject) {
    qv::test::byHand([this] { PlaceLineCell(*app, 2, 1, 2, 1); });
    rectangleIn(2, 1, 2);
    const SYMBOLDRAWEDIT before = object();
    const DRAWINGOBJECTGRIDREFERENCE anchored = reference();
    const RUNGCORE_RECT box = symbolBox(2, 1, 2);
    const QPoint from = background(QPoint(box.Left - 6, box.Top - 6));
    QTest::mousePress(pane(), Qt::LeftButton, {}, from);
    QTest::mouseMove(pane(), QPoint(box.Right + 2, box.Bottom + 2));
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, QPoint(box.Right + 2, box.Bottom + 2));
    ASSERT_NE(app->editing.CurrentHighlightArea[0].Flag, 0);
    ASSERT_EQ(FindObjectWithStatus(kObjectSelectedAlone), 1);

    // Both ends carry the same offset from a cell centre, so the drag amounts to exactly two rungs
    // down and one column right.
    const QPoint grab = cellCentre(2, 1, 2) + QPoint(0, 12), to = cellCentre(4, 1, 3) + QPoint(0, 12);
    QTest::mousePress(pane(), Qt::LeftButton, {}, grab);
    QTest::mouseMove(pane(), to);
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, to);
    ASSERT_EQ(GETLADINDEXSYMBOLPTR(4, 1, 3), -1) << "the line cell moved";

    const SYMBOLDRAWEDIT after = object();
    // Cells repeat at their size less one. With cells 61 wide and 41 high, one column is 60 and
    // two rungs are 80.
    const int32_t dx = GETDISPLAYCELLSIZEX(2) - 1, dy = 2 * (GETDISPLAYCELLSIZEY(2) - 1);
    EXPECT_EQ(after.X1, before.X1 + dx);
    EXPECT_EQ(after.Y1, before.Y1 + dy);
    EXPECT_EQ(after.X2, before.X2 + dx);
    EXPECT_EQ(after.Y2, before.Y2 + dy);
    EXPECT_EQ(reference().Rung[0], anchored.Rung[0] + 2);
    EXPECT_EQ(reference().Col[0], anchored.Col[0] + 1);
    qv::test::saveWindowShot(window(), "editing_block_with_object_moved");
}

// The object's anchor and its pixels must move together, so each step checks both where the cells
// shift.
TEST_F(DrawingObjectEditing, InsertedAndDeletedRungsCarryAnchoredObjects) {
    rectangleIn(5, 1, 3);
    const SYMBOLDRAWEDIT before = object();
    const DRAWINGOBJECTGRIDREFERENCE anchored = reference();
    ASSERT_EQ(anchored.Rung[0], 5);
    const int32_t dy = GETDISPLAYCELLSIZEY(2) - 1;
    // The edits' own steps, by hand.
    const qv::test::ByHand steps;

    // A rung inserted at 4 pushes the anchor from 5 to 6 and the rectangle down by one rung's
    // height.
    InsertRung(*app, 4);
    EXPECT_EQ(reference().Rung[0], 6);
    EXPECT_EQ(object().Y1, before.Y1 + dy);
    EXPECT_EQ(object().X1, before.X1);

    // Removing a rung above the object undoes that shift, bringing it back to its first Y.
    DeleteRungOrColumn(*app, 1, 2);
    EXPECT_EQ(reference().Rung[0], 5);
    EXPECT_EQ(object().Y1, before.Y1);

    InsertColumn(*app, 1);
    EXPECT_EQ(reference().Col[0], anchored.Col[0] + 1);
    EXPECT_EQ(object().X1, before.X1 + GETDISPLAYCELLSIZEX(2) - 1);

    // With the window's check box clear the objects stay.
    app->editing.MoveDrawingObjectsWithCells = 0;
    // This rung also goes in above the object, so the anchor would become 6 if objects still
    // followed the cells.
    InsertRung(*app, 1);
    EXPECT_EQ(reference().Rung[0], 5);
}

}  // namespace
