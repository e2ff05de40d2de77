// Escape pressed with the button held on any drag on a pane (a cell, a
// power point, a transformer or a block dragged, the band that selects,
// drawing objects moved or resized, a new object's band) gives the drag up:
// nothing moves, and the release that follows says nothing and leaves the
// file, its mark, Undo and the pane as Escape at rest leaves them. Escape
// does its other duties as ever, and the next gesture works as ever.

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>
#include <string>
#include <tuple>
#include <vector>

#include "app/core/context/modified_flags.h"
#include "app/core/widgets/diagram_window.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/editor/diagram_editor.h"
#include "app/shell/window/poll_tick.h"
#include "app/simulation/assignments/assignment_storing.h"
#include "engine/rungcore.h"
#include "platform/input/input_state.h"
#include "tests/app/shell/window/held_gestures.h"
#include "tests/support/temp_folder.h"

namespace {

using qv::test::cellAt;
using qv::test::GesturePath;
using qv::test::HeldGesture;
using qv::test::Kept;
using qv::test::referenceOf;

constexpr int32_t kEscape = 27;
constexpr int32_t kShift = 16;

class EscapeUnderHeldGesture : public qv::test::HeldGestureTest {
protected:
    void newDiagram() { newDrawingDiagram(); }

    void tick(QPoint at) { qv::app::PollDiagramWindowsAt(*app, pane()->mapToGlobal(at), pane()); }

    // Escape as the polling tick finds it held, then let go.
    void escape(QPoint at) {
        qvInputSetKeyDown(kEscape, 1);
        tick(at);
        qvInputSetKeyDown(kEscape, 0);
        tick(at);
    }

    QImage shown() { return *window().diagramWindow(0)->backBufferImage(); }

    bool anythingSelected() {
        return app->editing.CurrentHighlightArea[0].Flag != 0 ||
               qv::app::FindObjectWithStatus(qv::app::kObjectSelectedAlone | qv::app::kObjectHighlighted |
                                             qv::app::kObjectGroupContainer | qv::app::kObjectBeingDragged) != 0;
    }

    // As the assignment dialog stores its choice: set type 1 joins a switch
    // group.
    void assign(int32_t childRung, int32_t childCol, int32_t parentRung, int32_t parentCol, int32_t setType = 0) {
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
        return {what,
                [this, link, col] {
                    link();
                    return GesturePath{cellCentre(2, 1, col), cellCentre(3, 1, col), cellCentre(4, 1, col)};
                },
                [col, name, followed] {
                    EXPECT_EQ(qv::test::symbolNameAt(4, 1, col), name);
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
        const int32_t rungPitch = GETDISPLAYCELLSIZEY(2) - 1;
        std::vector<HeldGesture> all = gestures();
        const std::vector<HeldGesture> more = {
            {"a block dragged one column over its own place",
             [this] {
                 EXPECT_GT(place("NO Contact", 2, 2), 0);
                 EXPECT_GT(place("NC Contact", 2, 3), 0);
                 EXPECT_TRUE(qv::app::HighlightCellBlock(*app, 2, 2, 2, 3, false));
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
                 drag(background(QPoint(first.Left - 6, first.Top - 6)),
                      background(QPoint(last.Right + 6, last.Bottom + 6)));
                 EXPECT_NE(app->editing.CurrentHighlightArea[0].Flag, 0);
                 EXPECT_EQ(object(n).Status, qv::app::kObjectSelectedAlone);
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
                 qvInputSetKeyDown(kShift, 1);
                 const QRect rb = onPane(b);
                 QTest::mouseClick(pane(), Qt::LeftButton, Qt::ShiftModifier, QPoint(rb.left(), rb.center().y()));
                 qvInputSetKeyDown(kShift, 0);
                 EXPECT_NE(qv::app::FindObjectWithStatus(qv::app::kObjectGroupContainer), 0);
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
                    assign(2, 2, 2, 6);
                },
                2, "NO Contact", [] { EXPECT_LT(cellAt(4, 1, 2).AssignmentPtr, 0); }),
            linkedCellDragged(
                "a common point of a pair dragged",
                [this] {
                    EXPECT_GT(place("Common Point", 2, 2), 0);
                    EXPECT_GT(place("Common Point", 2, 4), 0);
                    assign(2, 4, 2, 2);
                },
                4, "Common Point", [] {}),
            linkedCellDragged(
                "a switch of a switch group dragged",
                [this] {
                    EXPECT_GT(place("NO Limit Switch", 2, 2), 0);
                    EXPECT_GT(place("NO Limit Switch", 2, 4), 0);
                    assign(2, 4, 2, 2, 1);
                },
                4, "NO Limit Switch", [] { EXPECT_GT(cellAt(4, 1, 4).Assignment2Ptr, 0); }),
        };
        all.insert(all.end(), more.begin(), more.end());
        return all;
    }
};

// The same Escape under the held drag and at rest, on the same diagram:
// after the release the file, the Undo offered, the pane and its pointer
// are those of the Escape at rest.
TEST_F(EscapeUnderHeldGesture, GivesTheGestureUpAndTheReleaseDoesNothing) {
    for (const HeldGesture& g : everyHeldDrag()) {
        SCOPED_TRACE(g.what);
        newDiagram();
        GesturePath path = g.setUp();
        offerUndo();
        escape(path.To);
        const Kept atRest = kept();
        const QImage shownAtRest = shown();
        const Qt::CursorShape pointerAtRest = pane()->cursor().shape();
        EXPECT_FALSE(anythingSelected());

        newDiagram();
        path = g.setUp();
        offerUndo();
        host.clearRecords();
        hold(path);
        ASSERT_TRUE(app->editingHooks.PaneGestureUnderWay());
        escape(path.To);
        EXPECT_FALSE(app->editingHooks.PaneGestureUnderWay()) << "the gesture goes on under Escape";
        EXPECT_FALSE(anythingSelected()) << "Escape left a selection";
        letGo(path.To);
        tick(path.To);

        EXPECT_TRUE(host.messageBoxes().empty()) << host.messageBoxes().front().text;
        const Kept after = kept();
        qv::test::expectKept(after, atRest, "the release moved what Escape gave up");
        EXPECT_FALSE(after.marked) << "the diagram marked modified";
        EXPECT_FALSE(anythingSelected());
        EXPECT_TRUE(shown() == shownAtRest) << "the pane shows what Escape at rest leaves and nothing of the gesture";
        EXPECT_EQ(pane()->cursor().shape(), pointerAtRest);

        // The next gesture goes as ever.
        newDiagram();
        path = g.setUp();
        hold(path);
        letGo(path.To);
        tick(path.To);
        g.dropped();
        qv::app::ClearAllSelections(*app);
    }
}

// Escape under a held drag gives it up and does as at rest besides: it
// unselects what is selected, or ends the drawing tool, or else disarms the
// symbol armed for placing.
TEST_F(EscapeUnderHeldGesture, DoesItsOtherDutiesAsAtRest) {
    for (const HeldGesture& g : everyHeldDrag()) {
        SCOPED_TRACE(g.what);
        // Armed, tool chosen, anything selected once Escape was let go.
        const auto escapeWithASymbolArmed = [&](bool held) {
            newDiagram();
            editor->setLibraryPick(standardPick("NO Contact"));
            const GesturePath path = g.setUp();
            if (held) hold(path);
            escape(path.To);
            EXPECT_FALSE(app->editingHooks.PaneGestureUnderWay()) << "the gesture goes on under Escape";
            const auto left = std::tuple(editor->armed(), app->editing.CurrentDrawingTool.Type > 0, anythingSelected());
            if (held) {
                letGo(path.To);
                tick(path.To);
            }
            editor->Disarm();
            qv::app::ClearAllSelections(*app);
            return left;
        };
        const auto atRest = escapeWithASymbolArmed(false);
        EXPECT_EQ(escapeWithASymbolArmed(true), atRest);
    }
}

// A drag given up with its pointer beyond the pane's edge scrolls the pane
// no more while the button stays down.
TEST_F(EscapeUnderHeldGesture, StopsTheEdgeScrolling) {
    const auto scroll = [this] {
        const RUNGCORE_POINT s = qv::app::PaneScroll(*app, 0);
        return QPoint(s.X, s.Y);
    };
    for (const HeldGesture& g : everyHeldDrag()) {
        SCOPED_TRACE(g.what);
        newDrawingDiagram(40, 30);
        window().hScroll(0)->setValue(0);
        window().vScroll(0)->setValue(0);
        const GesturePath path = g.setUp();
        hold(path);
        const QPoint beyond(pane()->width() + 12, pane()->height() + 12);
        QTest::mouseMove(pane(), beyond);
        escape(beyond);
        EXPECT_FALSE(app->editingHooks.PaneGestureUnderWay()) << "the gesture goes on under Escape";
        const QPoint givenUp = scroll();
        QTest::qWait(200);  // a gesture's timers would tick meanwhile
        EXPECT_EQ(scroll(), givenUp) << "the pane scrolls on for the drag given up";
        letGo(beyond);
        tick(beyond);
        qv::app::ClearAllSelections(*app);
    }
}

}  // namespace
