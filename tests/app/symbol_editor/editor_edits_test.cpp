// The symbol editor's edit commands on its model: the clipboard, quarter
// turns of objects, groups and frames, drawing order, select all and
// clearing.

#include <gtest/gtest.h>

#include <array>

#include "app/symbol_editor/editor_model.h"
#include "tests/support/scripted_host.h"

using namespace qv::app;

namespace {

using Corners = std::array<int16_t, 4>;

// Runs the model's edit commands without any window and compares corners, statuses and counts
// afterwards. Objects are numbered from 1 and belong to the frame that was current when they were
// added, so tests set CurrentFrame before adding, pasting or turning. Commands work on the
// selection, which must be made first; selecting a second object adds a group box, itself an
// object in the model, though frame counts and the clipboard leave it out. Coordinates run from 0
// to 30 both ways, and several tests check that results stay within that range.
Corners corners(const SYMBOLDRAWEDIT_PACKED& o) { return {o.X1, o.Y1, o.X2, o.Y2}; }

class EditorEdits : public ::testing::Test {
protected:
    // A new object goes to the end, so the count after adding is also its number. For a point,
    // type 1, only the first corner matters.
    int32_t add(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        model.AddObjectProcedure(0, type, x1, y1, x2, y2);
        return model.Count();
    }
    qv::test::ScriptedHost host;
    SymbolEditorModel model;
    // Element 0 is a filler that keeps the numbering from 1, so size 1 is an empty clipboard and
    // size 2 holds one object.
    DrawEditObjects clipboard = DrawEditObjects(1);
};

TEST_F(EditorEdits, ACopiedLinePastesAtTheTopLeftSelectedAlone) {
    const int32_t line = add(2, 20, 5, 10, 15);
    model.SelectObject(line, false);
    ASSERT_TRUE(model.CopySelection(clipboard));
    ASSERT_EQ(clipboard.size(), 2u);
    // The copy is moved so that its smallest x and y become 0: taking off 10 and 5 turns (20,
    // 5)-(10, 15) into (10, 0)-(0, 10). The corners are not reordered, so the line keeps its slope
    // and direction.
    EXPECT_EQ(corners(clipboard[1]), (Corners{10, 0, 0, 10}));
    model.CurrentFrame = 1;
    ASSERT_TRUE(model.CanPaste(clipboard));
    model.PasteObjects(clipboard);
    ASSERT_EQ(model.Count(), 2);
    EXPECT_EQ(corners(model.At(2)), (Corners{10, 0, 0, 10}));
    EXPECT_EQ(model.At(2).Status, kStatusSelected);
    EXPECT_EQ(model.At(1).Status, kStatusNone);
    EXPECT_EQ(model.At(2).Group, 1);
}

TEST_F(EditorEdits, ACopiedGroupPastesIntoAnotherFrameAsAGroup) {
    add(3, 10, 10, 14, 12);
    // The second corner of a point is 0, 0 and must not count towards the group's bounds;
    // otherwise the smallest x and y would be 0 and nothing would be shifted.
    add(1, 20, 22, 0, 0);
    model.SelectObject(1, false);
    model.SelectObject(2, true);
    ASSERT_TRUE(model.CopySelection(clipboard));
    ASSERT_EQ(clipboard.size(), 3u) << "the group box is not copied";
    // The shift is common to the group, 10 both ways, so the distances between its objects hold:
    // the point at (20, 22) goes to (10, 12).
    EXPECT_EQ(corners(clipboard[1]), (Corners{0, 0, 4, 2}));
    EXPECT_EQ(clipboard[2].X1, 10);
    EXPECT_EQ(clipboard[2].Y1, 12);
    model.RemoveGroupBox();
    model.ResetSelection();
    model.CurrentFrame = 2;
    model.PasteObjects(clipboard);
    // The pasted group gets a new group box, which this count leaves out.
    EXPECT_EQ(model.ObjectsInFrame(2), 2);
    EXPECT_TRUE(model.HasGroup());
    const int32_t box = model.FindSelected();
    ASSERT_NE(box, 0);
    EXPECT_EQ(model.At(box).Status, kStatusGroupBox);
    // The box spans the rectangle 0..4 x 0..2 and the point at (10, 12).
    EXPECT_EQ(corners(model.At(box)), (Corners{0, 0, 10, 12}));
}

TEST_F(EditorEdits, PastesPastTheLimitOrTheGridAreRefusedWithTheirMessages) {
    // With 199 objects in the frame one more would fit, but two make 201. The remainder and
    // quotient by 31 spread the points over rows 0 to 6 of the grid.
    for (int i = 0; i < 199; ++i) add(1, i % 31, i / 31, 0, 0);
    DrawEditObjects two(1);
    two.push_back(model.At(1));
    two.push_back(model.At(2));
    EXPECT_FALSE(model.CanPaste(two));
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "Pasting the additional objects would put the total for the frame over the maximum of 200 objects. "
              "The objects cannot be added.");

    // The limit holds for each frame, so in the empty frame 2 only the size can refuse a paste.
    model.CurrentFrame = 2;
    DrawEditObjects wide(1);
    SYMBOLDRAWEDIT_PACKED line{};
    line.Type = 2;
    // From 0 to 31 is 32 units, one more than the grid's 31; an end at 30 just fits. The message
    // speaks of an object or a group by how many objects the clipboard holds.
    line.X2 = 31;
    wide.push_back(line);
    EXPECT_FALSE(model.CanPaste(wide));
    EXPECT_EQ(host.messageBoxes().back().text, "The object you are trying to paste is too large for this area.");
    wide.push_back(line);
    EXPECT_FALSE(model.CanPaste(wide));
    EXPECT_EQ(host.messageBoxes().back().text, "The group you are trying to paste is too large for this area.");
    wide[1].X2 = 30;
    wide[2].X2 = 30;
    EXPECT_TRUE(model.CanPaste(wide));
}

TEST_F(EditorEdits, TurningTheFrameClockwiseMovesTheTopLeftToTheTopRight) {
    const int32_t dot = add(1, 0, 0, 0, 0);
    const int32_t box = add(3, 2, 4, 6, 5);
    model.CurrentFrame = 2;
    const int32_t other = add(1, 0, 0, 0, 0);
    model.CurrentFrame = 1;
    model.RotateFrame(true);
    EXPECT_EQ(model.At(dot).X1, 30);
    // The corners (2, 4) and (6, 5) go to (26, 2) and (25, 6), so the x values must be swapped to
    // put the smaller first.
    EXPECT_EQ(model.At(dot).Y1, 0);
    // (x, y) becomes (30 - y, x), the corners ordered again.
    EXPECT_EQ(corners(model.At(box)), (Corners{25, 2, 26, 6}));
    EXPECT_EQ(model.At(other).X1, 0) << "other frames stay as they are";
    model.RotateFrame(false);
    // The turn back maps (x, y) to (y, 30 - x), which restores each corner exactly, with no
    // rounding.
    EXPECT_EQ(corners(model.At(box)), (Corners{2, 4, 6, 5}));
    EXPECT_EQ(model.At(dot).X1, 0);
}

TEST_F(EditorEdits, ObjectTurnsKeepLengthsAndComeBackAfterFour) {
    const int32_t line = add(2, 5, 10, 14, 10);  // 10 x 1 units
    model.SelectObject(line, false);
    model.RotateObject(true);
    const SYMBOLDRAWEDIT_PACKED& turned = model.At(line);
    EXPECT_EQ(turned.X1, turned.X2);
    // Ends are inclusive, hence the + 1: 5 to 14 is 10 units. The middle of such a line falls
    // between two units, so only its length is checked and not its exact place.
    EXPECT_EQ(std::abs(turned.Y2 - turned.Y1) + 1, 10);

    // With both sides odd the middle is a whole unit, here (9, 6), so four turns can come back
    // without drifting.
    const int32_t box = add(3, 7, 3, 11, 9);  // 5 x 7, both odd
    model.SelectObject(box, false);
    const Corners before = corners(model.At(box));
    for (int turn = 0; turn < 4; ++turn) model.RotateObject(true);
    EXPECT_EQ(corners(model.At(box)), before);
    for (int turn = 0; turn < 4; ++turn) model.RotateObject(false);
    EXPECT_EQ(corners(model.At(box)), before);
}

TEST_F(EditorEdits, ATurnNearTheEdgeShiftsTheObjectAndItsArcPointsBackInside) {
    // The arc's start and end points are taken from the model's Arc when the object is added, so
    // they must be set before that. Both lie on the border of the box added next.
    model.Arc.Points[0] = {30, 25};
    model.Arc.Points[1] = {26, 20};
    const int32_t arc = add(7, 26, 20, 30, 28);  // 5 x 9 at the right edge
    model.SelectObject(arc, false);
    model.RotateObject(true);
    const SYMBOLDRAWEDIT_PACKED& o = model.At(arc);
    // Turned about its middle column 28, the 9 wide box would reach from 24 to 32, so it has to
    // move left to end at 30.
    EXPECT_GE(std::min(o.X1, o.X2), 0);
    EXPECT_LE(std::max(o.X2, o.X1), 30);
    EXPECT_LE(std::max(o.Y2, o.Y1), 30);
    EXPECT_EQ(o.X2 - o.X1 + 1, 9);
    EXPECT_EQ(o.Y2 - o.Y1 + 1, 5);
    // The start and end points went with the box: both on its edge.
    for (const auto& [x, y] : {std::pair{o.FontIndex, o.FontSize}, std::pair{o.FontFlags, o.TextIndex}}) {
        // This line alone would also accept a point on the extension of an edge; together with the
        // next one it puts the point on the border itself.
        EXPECT_TRUE(x == o.X1 || x == o.X2 || y == o.Y1 || y == o.Y2) << x << "," << y;
        EXPECT_TRUE(x >= o.X1 && x <= o.X2 && y >= o.Y1 && y <= o.Y2) << x << "," << y;
    }
}

TEST_F(EditorEdits, AGroupTurnsAboutItsSquareAndStaysInTheGridAsAWhole) {
    const int32_t a = add(2, 24, 0, 30, 0);
    const int32_t b = add(1, 30, 4, 0, 0);
    model.SelectObject(a, false);
    model.SelectObject(b, true);
    model.RotateSelection(true);
    // The box 24..30 x 0..4 turns in its square 24..30 x -1..5, which is
    // shifted down by one to stay in the grid.
    EXPECT_EQ(corners(model.At(a)), (Corners{29, 0, 29, 6}));
    EXPECT_EQ(model.At(b).X1, 25);
    EXPECT_EQ(model.At(b).Y1, 6);
    EXPECT_TRUE(model.HasGroup());
    const int32_t box = model.FindSelected();
    EXPECT_EQ(corners(model.At(box)), (Corners{25, 0, 29, 6}));
}

TEST_F(EditorEdits, DrawingOrderSwapsWithTheNeighbourOfTheSameFrame) {
    const int32_t first = add(1, 1, 1, 0, 0);
    model.CurrentFrame = 2;
    add(1, 2, 2, 0, 0);
    model.CurrentFrame = 1;
    const int32_t third = add(1, 3, 3, 0, 0);
    model.SelectObject(first, false);
    // The two objects trade places in the list, so the moved one has a new number, which is
    // returned; 0 means it had no neighbour to pass. Object 2 lies between them but belongs to
    // frame 2 and is skipped.
    EXPECT_EQ(model.MoveForward(), third);
    EXPECT_EQ(model.At(third).X1, 1);
    EXPECT_EQ(model.At(third).Status, kStatusSelected);
    EXPECT_EQ(model.MoveForward(), 0) << "the last of its frame stays";
    EXPECT_EQ(model.MoveBackward(), first);
    EXPECT_EQ(model.MoveBackward(), 0);
}

TEST_F(EditorEdits, SelectAllMakesAGroupOrASingleSelection) {
    add(1, 1, 1, 0, 0);
    model.SelectAll();
    EXPECT_EQ(model.At(1).Status, kStatusSelected);
    EXPECT_FALSE(model.HasGroup());
    add(2, 1, 1, 9, 9);
    model.SelectAll();
    EXPECT_TRUE(model.HasGroup());
    // The group box is not counted as selected, and after unselecting it is gone from the model,
    // so the count is back to 2.
    EXPECT_EQ(model.SelectedCount(), 2);
    model.UnselectAll();
    EXPECT_EQ(model.SelectedCount(), 0);
    EXPECT_EQ(model.Count(), 2);
}

TEST_F(EditorEdits, ClearingAFrameLeavesTheOtherFrames) {
    add(1, 1, 1, 0, 0);
    add(2, 1, 1, 5, 5);
    model.CurrentFrame = 2;
    add(3, 1, 1, 5, 5);
    model.CurrentFrame = 1;
    model.ClearCurrentFrame();
    EXPECT_EQ(model.ObjectsInFrame(1), 0);
    // The number of objects in frame 2 would also change if clearing went by position in the list
    // instead of by frame.
    EXPECT_EQ(model.ObjectsInFrame(2), 1);
    model.ClearAllFrames();
    EXPECT_EQ(model.Count(), 0);
    EXPECT_EQ(model.CurrentFrame, 1);
}

TEST_F(EditorEdits, CutRemovesTheSelectionAndKeepsItOnTheClipboard) {
    add(1, 1, 1, 0, 0);
    add(2, 3, 3, 5, 5);
    model.SelectObject(2, false);
    // Cutting is a copy followed by a delete. The copy must come first, since the delete leaves
    // nothing selected to copy.
    ASSERT_TRUE(model.CopySelection(clipboard));
    model.DeleteSelectedObjects();
    EXPECT_EQ(model.Count(), 1);
    EXPECT_EQ(model.At(1).Type, 1);
    EXPECT_EQ(clipboard.size(), 2u);
    // With nothing selected the clipboard keeps what it has.
    EXPECT_FALSE(model.CopySelection(clipboard));
    EXPECT_EQ(clipboard.size(), 2u);
}

}  // namespace
