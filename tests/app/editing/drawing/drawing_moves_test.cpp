#include <QAction>

#include "app/editing/drawing/drawing_layer_editing.h"
#include "app/editing/drawing/object_steps.h"
#include "app/shell/window/poll_tick.h"
#include "tests/app/editing/drawing/drawing_fixture.h"
#include "tests/support/gui_support.h"

namespace {

using qv::test::DrawingTest;
using namespace qv::app;

constexpr int32_t kShift = 16, kControl = 17, kUp = 38, kRight = 39, kLeft = 37, kTab = 9;

class DrawingMoves : public DrawingTest {
protected:
    // One polling tick with the keys as set.
    void tick() { PollDiagramWindowsAt(*app, pane()->mapToGlobal(QPoint(5, 5)), pane()); }
    void pressKeys(std::initializer_list<int32_t> keys) {
        for (int32_t key : keys) qvInputSetKeyDown(key, 1);
        tick();
        for (int32_t key : keys) qvInputSetKeyDown(key, 0);
        tick();
    }
    QRect reference(int32_t n) {
        const SYMBOLDRAWEDIT o = object(n, 2);
        return QRect(QPoint(o.X1, o.Y1), QPoint(o.X2, o.Y2));
    }
};

TEST_F(DrawingMoves, ADragMovesTheObjectAndCanBeUndone) {
    const int32_t n = addObject(3, cellsBox(2, 2, 4, 4));
    select(n);
    ASSERT_EQ(object(n).Status, kObjectSelectedAlone);
    EXPECT_EQ(undoText(), "Can't Undo") << "a press that does not move saves nothing";
    const QRect before = onPane(n);
    const QPoint grip(before.left(), before.top() + before.height() / 4);  // off the handles
    drag(grip, grip + QPoint(37, 23));
    EXPECT_EQ(onPane(n), before.translated(37, 23));
    EXPECT_EQ(object(n).Status, kObjectSelectedAlone) << "the selection stays";
    EXPECT_EQ(undoText(), "&Undo Move");
    EXPECT_NE(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    qv::test::saveWindowShot(window(), "drawing_object_moved");
    UndoLastEdit(*app);
    EXPECT_EQ(onPane(n), before);
}

// A click selects and never moves an object, however long the button is
// held still: also one that reaches past the end of the page (an older
// file's, or one drawn there before the page kept its objects), which a
// drag would bring back onto the page.
TEST_F(DrawingMoves, AClickHeldStillNeverMovesAnObject) {
    const int32_t margin = GETDISPLAYOVERLAPSIZE(2);
    const int32_t endY = GETDISPLAYTOTALSIZEY(2) - margin - 1;
    const struct {
        const char* Name;
        QRect Box;
    } cases[] = {
        {"on the page", cellsBox(2, 2, 4, 4)},
        {"past the page's end", QRect(QPoint(cellsBox(2, 2, 4, 4).left(), endY - 40), QSize(80, 90))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const int32_t n = addObject(3, c.Box);
        const QRect before = reference(n);
        select(n);
        ASSERT_EQ(object(n).Status, kObjectSelectedAlone);
        const QRect shown = onPane(n);
        const QPoint grip(shown.left(), shown.top() + 20);  // off the handles
        ASSERT_TRUE(pane()->rect().contains(grip));
        for (const int heldMs : {0, 120}) {
            QTest::mousePress(pane(), Qt::LeftButton, {}, grip);
            QTest::qWait(heldMs);  // the drag's timer runs meanwhile
            QTest::mouseRelease(pane(), Qt::LeftButton, {}, grip);
            QApplication::processEvents();
            EXPECT_EQ(reference(n), before) << "held " << heldMs << " ms";
            EXPECT_EQ(object(n).Status, kObjectSelectedAlone) << "still selected";
        }
        EXPECT_EQ(undoText(), "Can't Undo") << "nothing moved";
        ClearAllSelections(*app);
    }
    // A drag brings the one past the end onto the page.
    select(2);
    const QRect shown = onPane(2);
    drag(QPoint(shown.left(), shown.top() + 20), QPoint(shown.left() + 10, shown.top() + 20));
    EXPECT_EQ(reference(2).bottom(), endY);
}

TEST_F(DrawingMoves, ADragOnTheSnapGridLandsTheObjectOnTheGrid) {
    SETSNAPGRIDVALUEX(10);
    SETSNAPGRIDVALUEY(10);
    SETSNAPGRIDENABLED(1);
    const int32_t n = addObject(3, cellsBox(2, 2, 4, 4, 7));
    select(n);
    const QRect before = onPane(n);
    const QPoint grip(before.left(), before.top() + before.height() / 4);
    drag(grip, grip + QPoint(41, 18));
    const SYMBOLDRAWEDIT o = object(n, 0);
    const int32_t margin = GETDISPLAYOVERLAPSIZE(0);
    EXPECT_EQ((o.X1 - margin) % 10, 0);
    EXPECT_EQ((o.Y1 - margin) % 10, 0);
    EXPECT_EQ(o.X2 - o.X1, before.width() - 1) << "the size is kept";
    SETSNAPGRIDENABLED(0);
}

struct HandleCase {
    int32_t Handle;
    QMargins Change;  // left, top, right, bottom moved by the drag
};

TEST_F(DrawingMoves, EachHandleResizesOnlyItsSidesAndKeepsEverythingElse) {
    // A rounded rectangle with its own pen, corner and flags.
    const int32_t n = addObject(8, cellsBox(3, 3, 5, 5), 2);
    SYMBOLDRAWEDIT o = object(n);
    o.LineWidth = 3;
    o.FontIndex = 55;  // the corner size
    SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
    select(n);
    const QPoint d(10, 7);
    const HandleCase cases[] = {
        {1, {10, 7, 0, 0}}, {2, {0, 7, 10, 0}}, {3, {0, 0, 10, 7}}, {4, {10, 0, 0, 7}},
        {5, {0, 7, 0, 0}},  {6, {0, 0, 10, 0}}, {7, {0, 0, 0, 7}},  {8, {10, 0, 0, 0}},
    };
    for (const HandleCase& c : cases) {
        SCOPED_TRACE(c.Handle);
        const QRect r = onPane(n);
        const QPoint points[9] = {{}, r.topLeft(), {r.right(), r.top()}, r.bottomRight(), {r.left(), r.bottom()},
                                  {r.left() + r.width() / 2, r.top()}, {r.right(), r.top() + r.height() / 2},
                                  {r.left() + r.width() / 2, r.bottom()}, {r.left(), r.top() + r.height() / 2}};
        const QPoint at = points[c.Handle];
        ASSERT_EQ(app->editingHooks.ResizeHandleAt(0, at), c.Handle);
        drag(at, at + d);
        const QRect got = onPane(n);
        EXPECT_EQ(got.left(), r.left() + c.Change.left());
        EXPECT_EQ(got.top(), r.top() + c.Change.top());
        EXPECT_EQ(got.right(), r.right() + c.Change.right());
        EXPECT_EQ(got.bottom(), r.bottom() + c.Change.bottom());
        const SYMBOLDRAWEDIT after = object(n);
        EXPECT_EQ(after.Status, kObjectSelectedAlone);
        EXPECT_EQ(after.Flags, 2) << "auto resize kept";
        EXPECT_EQ(after.LineWidth, 3) << "pen width kept";
        EXPECT_EQ(after.FontIndex, 55) << "corner size kept";
    }
    EXPECT_EQ(undoText(), "Can't Undo") << "a resize empties the undo";
    qv::test::saveWindowShot(window(), "drawing_object_resized");
}

// A press a few pixels inside a resize handle, held still and let go where
// it went down, resizes nothing: also where the pointer cannot be put on
// the handle's point (a pen, a touch screen), and where it was put there.
// It marks nothing changed and keeps the Undo of the change before (a move
// here, saved since), as a drag that brings the corner back does. A drag
// from there moves the handle.
TEST_F(DrawingMoves, AClickOnAResizeHandleResizesNothing) {
    const int32_t n = addObject(3, cellsBox(3, 3, 5, 5));
    select(n);
    const QRect moved = onPane(n);
    drag(QPoint(moved.left(), moved.top() + moved.height() / 4),
         QPoint(moved.left() + 12, moved.top() + moved.height() / 4 + 8));
    ASSERT_EQ(undoText(), "&Undo Move");
    app->ClearDiagramModified();
    const QRect before = reference(n);
    const QRect r = onPane(n);
    const struct {
        int32_t Handle;
        QPoint Point;   // the handle's own point
        QPoint Inside;  // where the press goes, from there
    } handles[] = {
        {1, r.topLeft(), QPoint(2, 2)},
        {3, r.bottomRight(), QPoint(-2, -2)},
        {6, QPoint(r.right(), r.top() + r.height() / 2), QPoint(-2, 1)},
        {7, QPoint(r.left() + r.width() / 2, r.bottom()), QPoint(1, -2)},
    };
    for (const auto& h : handles) {
        for (const bool placed : {false, true}) {
            for (const int heldMs : {0, 120}) {
                SCOPED_TRACE(testing::Message() << "handle " << h.Handle << (placed ? ", put on its point" : "")
                                                << ", held " << heldMs << " ms");
                const QPoint press = h.Point + h.Inside;
                ASSERT_EQ(app->editingHooks.ResizeHandleAt(0, press), h.Handle);
                QPoint release = press;
                QTest::mousePress(pane(), Qt::LeftButton, {}, press);
                if (placed) {
                    // The window system moved the pointer where the program
                    // put it.
                    release = pane()->mapFromGlobal(QCursor::pos());
                    QTest::mouseMove(pane(), release);
                }
                QTest::qWait(heldMs);  // the drag's timer runs meanwhile
                QTest::mouseRelease(pane(), Qt::LeftButton, {}, release);
                QApplication::processEvents();
                EXPECT_EQ(reference(n), before);
                EXPECT_EQ(object(n).Status, kObjectSelectedAlone) << "still selected";
                EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0) << "marked changed";
            }
        }
    }
    EXPECT_EQ(undoText(), "&Undo Move") << "nothing resized";
    // Nor does a drag that brings the corner back where it was.
    focusPane();
    QTest::mousePress(pane(), Qt::LeftButton, {}, r.bottomRight() - QPoint(2, 2));
    QTest::mouseMove(pane(), r.bottomRight() + QPoint(20, 10));
    QTest::mouseMove(pane(), r.bottomRight());
    QTest::mouseRelease(pane(), Qt::LeftButton, {}, r.bottomRight());
    QApplication::processEvents();
    EXPECT_EQ(reference(n), before);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0) << "marked changed by a drag back";
    EXPECT_EQ(undoText(), "&Undo Move");
    // A drag from a few pixels inside the corner handle moves it.
    drag(r.bottomRight() - QPoint(2, 2), r.bottomRight() + QPoint(20, 10));
    EXPECT_EQ(onPane(n), QRect(r.topLeft(), r.bottomRight() + QPoint(20, 10)));
}

TEST_F(DrawingMoves, AResizedTextBoxKeepsItsTextLimitAndGroup) {
    const int32_t n = addObject(10, cellsBox(3, 3, 4, 5));
    SYMBOLDRAWEDIT o = object(n);
    o.FillColor = 33;
    SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
    const QRect r = onPane(n);
    leftClick(QPoint(r.left(), r.top()));  // its frame selects it
    ASSERT_EQ(object(n).Status, kObjectSelectedAlone);
    drag(r.bottomRight(), r.bottomRight() + QPoint(20, 10));
    EXPECT_EQ(onPane(n).bottomRight(), r.bottomRight() + QPoint(20, 10));
    EXPECT_EQ(object(n).FillColor, 33);
}

TEST_F(DrawingMoves, ArrowKeysWithShiftOrCtrlNudgeTheSelection) {
    const int32_t n = addObject(3, cellsBox(3, 3, 4, 4));
    select(n);
    const QRect before = reference(n);
    pressKeys({kShift, kUp});
    EXPECT_EQ(reference(n), before.translated(0, -1));
    pressKeys({kControl, kRight});
    const RUNGCORE_POINT pitch = GetNudgeStep(0, true, false);
    EXPECT_EQ(reference(n), before.translated(pitch.X, -1));
    // Without Shift or Ctrl an arrow does nothing here.
    pressKeys({kLeft});
    EXPECT_EQ(reference(n), before.translated(pitch.X, -1));
}

TEST_F(DrawingMoves, ANudgePastTheMarginDoesNothing) {
    const int32_t margin = GETDISPLAYOVERLAPSIZE(0);
    const int32_t n = addObject(3, QRect(QPoint(margin, margin + 40), QPoint(margin + 30, margin + 70)));
    select(n);
    int steps = 0;
    while (NudgeDrawingObjects(*app, 3) && steps < 20) ++steps;
    EXPECT_LT(steps, 20);
    EXPECT_EQ(reference(n).left(), margin) << "it stops at the margin";
    EXPECT_FALSE(NudgeDrawingObjects(*app, 3));
    EXPECT_EQ(reference(n).left(), margin);
    EXPECT_TRUE(NudgeDrawingObjects(*app, 4));
    EXPECT_EQ(reference(n).left(), margin + 1);
}

TEST_F(DrawingMoves, KeyResizesRefuseAZeroWidthBoxButShrinkALineToAPoint) {
    const int32_t box = addObject(3, QRect(QPoint(200, 200), QPoint(201, 240)));
    select(box);
    EXPECT_FALSE(ResizeDrawingObjectsWithKeys(*app, 8)) << "right side in: no width left";
    EXPECT_EQ(reference(box).width(), 2);
    EXPECT_TRUE(ResizeDrawingObjectsWithKeys(*app, 4)) << "right side out";
    EXPECT_EQ(reference(box).width(), 3);
    ClearAllSelections(*app);
    const int32_t line = addObject(2, QRect(QPoint(300, 300), QPoint(301, 300)));
    select(line);
    EXPECT_TRUE(ResizeDrawingObjectsWithKeys(*app, 8)) << "the second end one step left";
    const SYMBOLDRAWEDIT o = object(line, 2);
    EXPECT_EQ(o.X1, o.X2);
    EXPECT_EQ(o.Y1, o.Y2);
}

TEST_F(DrawingMoves, GroupUngroupAndDrawingOrder) {
    const int32_t a = addObject(3, cellsBox(2, 2, 3, 3));
    const int32_t b = addObject(5, cellsBox(5, 5, 6, 6));
    select(a);
    qvInputSetKeyDown(kShift, 1);
    const QRect rb = onPane(b);
    QTest::mouseClick(pane(), Qt::LeftButton, Qt::ShiftModifier, QPoint(rb.left(), rb.center().y()));
    qvInputSetKeyDown(kShift, 0);
    ASSERT_EQ(TotalResizeFlagsSet(), 2);
    EditMenuCommand(*app, 17);
    const int32_t group = object(a).Group;
    EXPECT_GT(group, 0);
    EXPECT_EQ(object(b).Group, group);
    // A click on one member selects the whole group.
    ClearAllSelections(*app);
    select(a);
    EXPECT_EQ(TotalResizeFlagsSet(), 2);
    EditMenuCommand(*app, 17);
    EXPECT_EQ(object(1).Group, 0);
    EXPECT_EQ(object(2).Group, 0);

    ClearAllSelections(*app);
    select(1);
    EditMenuCommand(*app, 6);  // to the front
    EXPECT_EQ(object(2).Type, 3) << "the rectangle is drawn last";
    EditMenuCommand(*app, 9);  // to the back
    EXPECT_EQ(object(1).Type, 3);
}

TEST_F(DrawingMoves, TheNextObjectSkipsGroupMembersButTheFirstAndWraps) {
    addObject(3, cellsBox(2, 2, 2, 2));
    addObject(3, cellsBox(4, 4, 4, 4));
    addObject(3, cellsBox(5, 5, 5, 5));
    for (int32_t n : {2, 3}) {
        SYMBOLDRAWEDIT o = object(n);
        o.Group = 5;
        SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
    }
    select(1);
    SelectNextDrawingObject(*app, false, false, false);
    EXPECT_EQ(object(2).Status, kObjectHighlighted);
    EXPECT_EQ(object(3).Status, kObjectHighlighted);
    EXPECT_NE(FindObjectWithStatus(kObjectGroupContainer), 0);
    SelectNextDrawingObject(*app, false, false, false);
    EXPECT_EQ(object(1).Status, kObjectSelectedAlone) << "wrapped past the group";
    EXPECT_EQ(object(2).Status, 0);
    // Ctrl+Tab steps, Ctrl+Shift+Tab steps back.
    pressKeys({kControl, kTab});
    EXPECT_EQ(object(2).Status, kObjectHighlighted);
    pressKeys({kControl, kShift, kTab});
    EXPECT_EQ(object(1).Status, kObjectSelectedAlone);
}

}  // namespace
