/*
 * Gathers the drags that a held-drag test runs through, on top of the gestures of the base
 * fixture. Each entry pairs a setup, which builds its diagram and returns the three pane points of
 * the drag, with a check to run once the drag has ended. The setup must run first: it places what
 * the check looks for, and some entries leave the expected rectangle in `moved_`. The helpers
 * around the list press Escape through the polling tick, read the pane's picture and selection,
 * and store assignments.
 */
#pragma once

// Every drag held on a pane, and what a test of a held drag reads and does
// around it besides the file, its mark and Undo (held_gestures.h): Escape
// as the polling tick finds it, the pane as shown, the links a drag carries.

#include <QAction>
#include <QImage>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/core/context/modified_flags.h"
#include "app/core/widgets/diagram_window.h"
#include "app/editing/cells/undo_redo.h"
#include "app/shell/window/poll_tick.h"
#include "app/simulation/assignments/assignment_storing.h"
#include "engine/rungcore.h"
#include "platform/input/input_state.h"
#include "tests/app/shell/window/held_gestures.h"
#include "tests/support/temp_folder.h"

namespace qv::test {

// `moved_` holds one expected rectangle at a time, so a gesture has to be set up, dragged and
// checked before the setup of the next one runs.
class HeldDragTest : public HeldGestureTest {
protected:
    static constexpr int32_t kEscape = 27;
    static constexpr int32_t kShift = 16;

    // Takes a point in pane coordinates. The position and the widget under it are passed in, so
    // the tick does not depend on where the real pointer is.
    void tick(QPoint at) { qv::app::PollDiagramWindowsAt(*app, pane()->mapToGlobal(at), pane()); }

    // Escape as the polling tick finds it held, then let go.
    void escape(QPoint at) {
        // The key goes into the input state, not through a Qt key event. The second tick runs with
        // the key up, so the poll meets the release too and Escape is not left held for what
        // follows.
        qvInputSetKeyDown(kEscape, 1);
        tick(at);
        qvInputSetKeyDown(kEscape, 0);
        tick(at);
    }

    // Returns a QImage by value: its pixels are shared until one side is written through QImage,
    // so a picture taken before a drag can be compared with one taken later. The window must
    // already have its back buffer.
    QImage shown() { return *window().diagramWindow(0)->backBufferImage(); }

    bool anythingSelected() {
        // Cells and drawing objects record their selection apart, so both are asked. An object
        // still being dragged counts as selected too.
        return app->editing.CurrentHighlightArea[0].Flag != 0 ||
               qv::app::FindObjectWithStatus(qv::app::kObjectSelectedAlone | qv::app::kObjectHighlighted |
                                             qv::app::kObjectGroupContainer | qv::app::kObjectBeingDragged) != 0;
    }

    // As the assignment dialog stores its choice: set type 1 joins a switch
    // group.
    void assign(int32_t childRung, int32_t childCol, int32_t parentRung, int32_t parentCol, int32_t setType = 0) {
        // The class and type come from the symbol in the child cell, so the child must be placed
        // before this is called. Both ends are taken on layer 1.
        const int32_t symbol = GETLADINDEXSYMBOLPTR(childRung, 1, childCol);
        qv::app::AssignmentChoice choice;
        choice.ChildRung = childRung, choice.ChildLayer = 1, choice.ChildColumn = childCol;
        choice.ChildClass = GETLADSYMBOLCLASS(symbol), choice.ChildClassType = GETLADSYMBOLCLASSTYPE(symbol);
        choice.SetType = setType;
        choice.ParentRung = parentRung, choice.ParentLayer = 1, choice.ParentColumn = parentCol;
        EXPECT_EQ(qv::app::StoreAssignment(*app, choice), qv::app::AssignmentResult::Stored);
    }

    // A cell with a link dragged two rungs down from rung 2, column `col`.
    HeldGesture linkedCellDragged(const char* what, const std::function<void()>& link, int32_t col,
                                  const char* name, const std::function<void()>& followed) {
        // The functions are captured by value because the gesture runs after this call has
        // returned. `what` and `name` stay plain pointers, so pass string literals. With column 4
        // the path is (2, 1, 4), (3, 1, 4), (4, 1, 4).
        return {what,
                [this, link, col] {
                    link();
                    return GesturePath{cellCentre(2, 1, col), cellCentre(3, 1, col), cellCentre(4, 1, col)};
                },
                [col, name, followed] {
                    EXPECT_EQ(qv::test::symbolNameAt(4, 1, col), name);
                    // 0 marks an empty cell: the symbol must have moved, not been copied.
                    EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, col), 0);
                    followed();
                }};
    }

    // The transformer along rung 1 dragged by its middle over the cells
    // below a DPST switch at rung 5, column 4, whose corner stubs short the
    // line ends of the cells (6, 0, 4) and (6, 0, 5).
    HeldGesture transformerBesideCornerStubs(const char* what, RUNGCORE_CELL via, RUNGCORE_CELL to) {
        return {what,
                [this, via, to] {
                    EXPECT_GT(place("DPST Switch, NO", 5, 4), 0);
                    window().action(QStringLiteral("mnuPowerAdd1P2WSXfmr"))->trigger();
                    // `via` is where the drag passes and `to` where it ends, so one helper serves
                    // both a drag that only crosses the cells beside the stubs and one that stops
                    // on them.
                    return GesturePath{cellCentre(1, 0, 2), cellCentre(via.Rung, via.Layer, via.Col),
                                       cellCentre(to.Rung, to.Layer, to.Col)};
                },
                [to] {
                    EXPECT_EQ(qv::test::firstTransformer().Rung, to.Rung);
                    EXPECT_EQ(qv::test::firstTransformer().Col, to.Col);
                }};
    }

    // Every drag held on a pane: each gesture, and more of those that carry
    // the selection or move a cell with links.
    std::vector<HeldGesture> everyHeldDrag() {
        // The distance an object travels per rung: with a cell 41 high it would be 40, and a drag
        // of three rungs would move the object by 120.
        const int32_t rungPitch = GETDISPLAYCELLSIZEY(2) - 1;
        std::vector<HeldGesture> all = gestures();
        const std::vector<HeldGesture> more = {
            {"a block dragged one column over its own place",
             [this] {
                 EXPECT_GT(place("NO Contact", 2, 2), 0);
                 EXPECT_GT(place("NC Contact", 2, 3), 0);
                 EXPECT_TRUE(qv::app::HighlightCellBlock(*app, 2, 2, 2, 3, false));
                 // The target overlaps the source: the contacts of columns 2 and 3 must end in 3
                 // and 4, though column 3 is still taken by the block itself when the drag begins.
                 return GesturePath{cellCentre(2, 1, 2), cellCentre(2, 1, 3), cellCentre(2, 1, 3)};
             },
             [] {
                 EXPECT_EQ(qv::test::symbolNameAt(2, 1, 3), "NO Contact");
                 EXPECT_EQ(qv::test::symbolNameAt(2, 1, 4), "NC Contact");
             }},
            {"a block dragged with a drawing object selected along",
             [this, rungPitch] {
                 EXPECT_GT(place("NO Contact", 2, 2), 0);
                 EXPECT_GT(place("NC Contact", 2, 3), 0);
                 const int32_t n = addObject(kBoxType, cellsBox(2, 2, 2, 3));
                 // A band over the cells and the object selects both.
                 const RUNGCORE_RECT first = symbolBox(2, 1, 2), last = symbolBox(2, 1, 3);
                 // Both corners lie 6 pixels outside the symbols, so the band encloses the two
                 // cells whole.
                 drag(background(QPoint(first.Left - 6, first.Top - 6)),
                      background(QPoint(last.Right + 6, last.Bottom + 6)));
                 EXPECT_NE(app->editing.CurrentHighlightArea[0].Flag, 0);
                 EXPECT_EQ(object(n).Status, qv::app::kObjectSelectedAlone);
                 // Worked out while the object still lies in its old place: from rung 2 to rung 5
                 // is three pitches down and nothing sideways. The check reads object 1, so the
                 // box must be the diagram's first object.
                 moved_ = referenceOf(n).translated(0, 3 * rungPitch);
                 return GesturePath{cellCentre(2, 1, 2), cellCentre(4, 1, 2), cellCentre(5, 1, 2)};
             },
             [this] {
                 EXPECT_EQ(qv::test::symbolNameAt(5, 1, 2), "NO Contact");
                 EXPECT_EQ(referenceOf(1), moved_);
             }},
            {"a group of drawing objects moved",
             [this] {
                 const int32_t a = addObject(kBoxType, cellsBox(2, 2, 3, 3));
                 const int32_t b = addObject(kBoxType, cellsBox(5, 5, 6, 6));
                 select(a);
                 // Shift is given both in the polled key state and as the click's modifier, and
                 // let go before the drag so that it does not act on it.
                 qvInputSetKeyDown(kShift, 1);
                 const QRect rb = onPane(b);
                 QTest::mouseClick(pane(), Qt::LeftButton, Qt::ShiftModifier, QPoint(rb.left(), rb.center().y()));
                 qvInputSetKeyDown(kShift, 0);
                 EXPECT_NE(qv::app::FindObjectWithStatus(qv::app::kObjectGroupContainer), 0);
                 // The same offset as the last point of the path below, (37, 23); change both
                 // together.
                 moved_ = referenceOf(a).translated(37, 23);
                 const QRect ra = onPane(a);
                 const QPoint grip(ra.left(), ra.top() + ra.height() / 4);
                 return GesturePath{grip, grip + QPoint(20, 10), grip + QPoint(37, 23)};
             },
             [this] { EXPECT_EQ(referenceOf(1), moved_); },
             true},
            {"a line cell dragged two rungs down",
             [this] {
                 qv::test::byHand([this] { qv::app::PlaceLineCell(*app, 2, 1, 2, 1); });
                 // -1 in place of a symbol number marks a line cell, and 0 an empty one; the check
                 // relies on both.
                 EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 2), -1);
                 return GesturePath{cellCentre(2, 1, 2), cellCentre(3, 1, 2), cellCentre(4, 1, 2)};
             },
             [] {
                 EXPECT_EQ(GETLADINDEXSYMBOLPTR(4, 1, 2), -1);
                 EXPECT_EQ(GETLADINDEXSYMBOLPTR(2, 1, 2), 0);
             }},
            {"a power point dragged on and part of the way back",
             [this] {
                 window().action(QStringLiteral("mnuPowerAdd1P2PowerPoint"))->trigger();
                 // Out from column 2 to 5, then back to 3: the power point must end where the
                 // pointer ends, not at the farthest cell reached.
                 return GesturePath{cellCentre(1, 0, 2), cellCentre(1, 0, 5), cellCentre(1, 0, 3)};
             },
             [] {
                 EXPECT_EQ(qv::test::powerPointAt(2).Col, 3);
                 EXPECT_EQ(cellAt(1, 0, 3).SymbolPtr, 1);
             }},
            transformerBesideCornerStubs("a transformer dragged past cells beside corner stubs", {6, 0, 5}, {8, 0, 5}),
            transformerBesideCornerStubs("a transformer dragged onto cells beside corner stubs", {3, 0, 5}, {6, 0, 5}),
            linkedCellDragged(
                "a contact assigned to a relay dragged",
                [this] {
                    EXPECT_GT(place("Control Relay", 2, 6), 0);
                    EXPECT_GT(place("NO Contact", 2, 2), 0);
                    // The contact in column 2 is the child and the relay in column 6 the parent;
                    // only the contact is dragged, and its link must go with it.
                    assign(2, 2, 2, 6);
                },
                2, "NO Contact", [] { EXPECT_LT(cellAt(4, 1, 2).AssignmentPtr, 0); }),
            linkedCellDragged(
                "a common point of a pair dragged",
                [this] {
                    EXPECT_GT(place("Common Point", 2, 2), 0);
                    EXPECT_GT(place("Common Point", 2, 4), 0);
                    // The point in column 4 is the child and the one dragged. No check of the link
                    // follows the move here.
                    assign(2, 4, 2, 2);
                },
                4, "Common Point", [] {}),
            linkedCellDragged(
                "a switch of a switch group dragged",
                [this] {
                    EXPECT_GT(place("NO Limit Switch", 2, 2), 0);
                    EXPECT_GT(place("NO Limit Switch", 2, 4), 0);
                    // The last argument is the set type: 1 joins the switches in a group, and the
                    // check then looks at `Assignment2Ptr` instead of `AssignmentPtr`.
                    assign(2, 4, 2, 2, 1);
                },
                4, "NO Limit Switch", [] { EXPECT_GT(cellAt(4, 1, 4).Assignment2Ptr, 0); }),
        };
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }
};

}  // namespace qv::test
