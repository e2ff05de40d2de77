// A gesture's pointer at the pane's edge scrolls the pane while it stands
// there; a press held still scrolls nothing, also at the edge of what the
// pane shows.

#include <QApplication>
#include <QScrollBar>
#include <QTest>
#include <algorithm>
#include <vector>

#include "app/core/widgets/diagram_window.h"
#include "engine/rungcore.h"
#include "tests/app/shell/window/held_gestures.h"

namespace {

using qv::test::GesturePath;
using qv::test::HeldGesture;

class HeldGestureEdges : public qv::test::HeldGestureTest {
protected:
    // A new diagram larger than the pane, its drawing layer shown, at no
    // scroll, nothing selected, no tool chosen.
    void newDiagram() {
        newDrawingDiagram(40, 30);
        window().hScroll(0)->setValue(0);
        window().vScroll(0)->setValue(0);
    }

    QPoint scroll() {
        const RUNGCORE_POINT s = qv::app::PaneScroll(*app, 0);
        return {s.X, s.Y};
    }

    int32_t hidden() { return window().diagramWindow(0)->hiddenMargin(); }
};

// Each gesture, its pointer moved on and then to the pane's bottom right
// corner: in the strip of the pane that its frame hides and beyond the
// pane, held there, the pane scrolls towards it on both axes.
TEST_F(HeldGestureEdges, APointerMovedToThePanesEdgeScrollsIt) {
    ASSERT_GT(hidden(), 1) << "no strip under the frame";
    const struct {
        const char* what;
        QPoint beyondCorner;  // from the pane's bottom right pixel
    } edges[] = {
        {"in the strip under the frame", QPoint(-hidden() / 2, -hidden() / 2)},
        {"beyond the pane", QPoint(12, 12)},
    };
    for (const auto& edge : edges) {
        for (const HeldGesture& g : gestures()) {
            SCOPED_TRACE(testing::Message() << edge.what << ", " << g.what);
            newDiagram();
            const GesturePath path = g.setUp();
            const QPoint before = scroll();
            hold(path);
            ASSERT_TRUE(app->editingHooks.PaneGestureUnderWay());
            const QPoint at = QPoint(pane()->width() - 1, pane()->height() - 1) + edge.beyondCorner;
            QTest::mouseMove(pane(), at);
            // The gesture's timers tick meanwhile: as many as a machine
            // under load gives them in a few seconds.
            (void)QTest::qWaitFor([&] { return scroll().x() > before.x() && scroll().y() > before.y(); }, 5000);
            EXPECT_GT(scroll().x(), before.x()) << "no scroll across";
            EXPECT_GT(scroll().y(), before.y()) << "no scroll down";
            letGo(at);
            EXPECT_FALSE(app->editingHooks.PaneGestureUnderWay());
            qv::app::ClearAllSelections(*app);
        }
    }
}

// Each gesture's button pressed at the first pixel the pane shows (its top
// left) and held still: the pane stays where it was, as everywhere else.
// Before, a held cell, power point or transformer scrolled the pane
// towards its top left corner whatever the pointer did.
TEST_F(HeldGestureEdges, APressHeldStillAtTheShownEdgeScrollsNothing) {
    for (const HeldGesture& g : gestures()) {
        SCOPED_TRACE(g.what);
        newDiagram();
        const QPoint inDiagram = g.setUp().From + scroll();
        const QPoint by = inDiagram - QPoint(hidden(), hidden());
        ASSERT_GE(std::min(by.x(), by.y()), 6) << "too near the diagram's corner to scroll";
        window().hScroll(0)->setValue(by.x());
        window().vScroll(0)->setValue(by.y());
        ASSERT_EQ(scroll(), by);
        const QPoint pressed(hidden(), hidden());
        focusPane();
        QTest::mousePress(pane(), Qt::LeftButton, {}, pressed);
        ASSERT_TRUE(app->editingHooks.PaneGestureUnderWay());
        QTest::qWait(200);  // the gesture's timers tick meanwhile
        EXPECT_EQ(scroll(), by) << "the pane scrolled under the still pointer";
        letGo(pressed);
        EXPECT_FALSE(app->editingHooks.PaneGestureUnderWay());
        EXPECT_EQ(scroll(), by);
        qv::app::ClearAllSelections(*app);
    }
}

}  // namespace
