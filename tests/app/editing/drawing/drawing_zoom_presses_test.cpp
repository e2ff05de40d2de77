// Presses, moves and releases around the zoom window, in whatever order and
// however quickly they come: none leaves a drawing tool that draws nothing,
// the next drag draws its line whole.

#include <QTest>
#include <QWindow>
#include <algorithm>
#include <functional>

#include "app/core/widgets/diagram_window.h"
#include "app/shell/panes/lens_pane.h"
#include "app/shell/window/poll_tick.h"
#include "app/shell/window/toolbar_commands.h"
#include "app/simulation/tool_windows.h"
#include "tests/app/editing/drawing/drawing_zoom_fixture.h"

namespace {

using namespace qv::test;

class DrawingZoomPresses : public DrawingZoomTest {};

struct Sequence {
    const char* Name;
    int32_t Made;  // objects the sequence makes itself
    std::function<void(DrawingZoomPresses&)> Steps;
};

// The view opens after a rest of the pointer (armed by the Line tool); what
// follows is each sequence; then the Line tool once more and a quick drag
// elsewhere, which draws its line whole.
TEST_F(DrawingZoomPresses, AfterAnySequenceTheNextDragDraws) {
    using T = DrawingZoomPresses;
    const QPoint d(120, 0);
    const Sequence sequences[] = {
        // The next press comes before a tick saw this release.
        {"a quick drag, no tick after its press", 1, [d](T& t) { t.quickDragTickedAtThePress(t.away, t.away + d); }},
        // Pressed outside the view and let go before its next look.
        {"a quick drag outside the open view", 1, [d](T& t) { t.restAt(t.rested); t.quickDrag(t.away, t.away + d); }},
        // The press reaches the pane where the view is showing: the window
        // system gave it to the pane before the view was up.
        {"a quick drag pressed as the view opens", 1,
         [d](T& t) { t.restAt(t.rested); t.quickDrag(t.rested, t.rested + d); }},
        {"a click outside the open view", 1,
         [](T& t) {
             t.restAt(t.rested);
             t.press(t.away);
             t.release(t.away);
         }},
        {"a right click outside the open view", 0,
         [](T& t) {
             t.restAt(t.rested);
             t.press(t.away, Qt::RightButton);
             t.release(t.away, Qt::RightButton);
         }},
        {"a drag outside the open view, looked at while it goes", 1,
         [d](T& t) {
             t.restAt(t.rested);
             t.press(t.away);
             t.look();
             t.moveTo(t.away + d);
             t.look();
             t.release(t.away + d);
             t.look();
         }},
        {"a press in the view and a quick drag on", 1,
         [d](T& t) {
             t.restAt(t.rested);
             t.pressView(t.rested);
             t.moveInView(t.rested + d / 2);
             t.moveInView(t.rested + d);
             t.releaseView(t.rested + d);
         }},
        {"a press in the view let go over the pane", 1,
         [d](T& t) {
             t.restAt(t.rested);
             t.pressView(t.rested);
             t.look();
             t.moveTo(t.rested + d);
             t.look();
             t.release(t.rested + d);
         }},
        {"a click in the view", 1,
         [](T& t) {
             t.restAt(t.rested);
             t.pressView(t.rested);
             t.releaseView(t.rested);
         }},
        {"a right click in the view", 0,
         [](T& t) {
             t.restAt(t.rested);
             t.pressView(t.rested, Qt::RightButton);
             t.releaseView(t.rested, Qt::RightButton);
         }},
        {"a drag held still until the view opens, let go over it", 1,
         [d](T& t) {
             t.moveTo(t.away);
             t.look();
             t.press(t.away);
             t.look();
             t.moveTo(t.away + d);
             t.holdStill();
             ASSERT_TRUE(t.lens().isOpen());
             t.release(t.away + d);
         }},
        {"a drag held still until the view opens, let go outside it", 1,
         [d](T& t) {
             t.press(t.away);
             t.look();
             t.moveTo(t.away + d);
             t.holdStill();
             ASSERT_TRUE(t.lens().isOpen());
             t.release(t.away + d + QPoint(0, 250));
         }},
        {"a right click during a drag", 1,
         [d](T& t) {
             t.press(t.away);
             t.moveTo(t.away + d / 2);
             t.press(t.away + d / 2, Qt::RightButton);
             t.look();
             t.release(t.away + d / 2, Qt::RightButton);
             t.moveTo(t.away + d);
             t.release(t.away + d);
         }},
        {"left and right down, left let go first", 1,
         [d](T& t) {
             t.press(t.away);
             t.moveTo(t.away + d);
             t.press(t.away + d, Qt::RightButton);
             t.release(t.away + d);
             t.release(t.away + d, Qt::RightButton);
         }},
        {"a double click on the pane", 1, [](T& t) { t.doubleClick(t.away); }},
    };
    for (const Sequence& s : sequences) {
        SCOPED_TRACE(s.Name);
        qv::app::DrawMenuCommand(*app, kLineTool);
        focusPane();
        const int32_t before = objects();
        s.Steps(*this);
        if (HasFatalFailure()) return;
        EXPECT_EQ(objects(), before + s.Made) << "the sequence's own objects";
        qv::app::ClearAllSelections(*app);

        qv::app::DrawMenuCommand(*app, kLineTool);
        quickDrag(next, next + QPoint(100, 0));
        ASSERT_EQ(objects(), before + s.Made + 1) << "the next drag draws";
        EXPECT_EQ(onPane(objects()), QRect(next, next + QPoint(100, 0))) << "its line whole";
        EXPECT_FALSE(lens().isOpen());
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the mouse is let go";
        qv::app::ClearAllSelections(*app);
        RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, 0);
        app->Redraw();
        moveTo(next + QPoint(0, 30));  // the next rest starts here
        look();
    }
}

// The press that picks a drag's first point in the view hides the view
// under the pointer: the pane holds the mouse from then on until the button
// is let go, so that the window system gives the rest of the drag, its
// release too, to the program whatever lay under the view (a window
// manager's frame of the view would take it and keep it).
TEST_F(DrawingZoomPresses, APressThatPicksInTheViewLeavesTheMouseWithThePaneUntilTheRelease) {
    const QPoint d(120, 0);
    for (const bool drawn : {true, false}) {
        SCOPED_TRACE(drawn ? "the drag draws" : "no tick takes the press on");
        handOnViewPresses = drawn;
        if (!drawn) pane()->removeEventFilter(tickOnMouse.get());
        qv::app::DrawMenuCommand(*app, kLineTool);
        focusPane();
        restAt(rested);
        pressView(rested);
        EXPECT_FALSE(lens().isOpen()) << "the press picked the first point";
        EXPECT_EQ(QWidget::mouseGrabber(), pane()) << "the pane holds the mouse";
        look();
        moveTo(rested + d);
        EXPECT_EQ(QWidget::mouseGrabber(), pane());
        release(rested + d);
        look();
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "let go with the button";
        EXPECT_EQ(objects(), drawn ? 1 : 0);
        if (drawn) {
            EXPECT_EQ(onPane(1), QRect(rested, rested + d));
        }
        pane()->installEventFilter(tickOnMouse.get());
        qv::app::ClearAllSelections(*app);
        qv::app::CancelDrawingTool(*app, 0);
        RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, 0);
        app->Redraw();
        moveTo(next);
        look();
    }
}

// A press in the view picks a drag's first point, but no drag takes it on
// where the main window is not the active one (the user last clicked in the
// options window): nothing is drawn, and the pick goes with the press's
// release. The next drag starts where it is pressed.
TEST_F(DrawingZoomPresses, APickNoDragTookIsLetGoAtItsRelease) {
    const QPoint d(120, 0);
    const struct {
        const char* Name;
        std::function<void(DrawingZoomPresses&)> PickAndLetGo;
    } cases[] = {
        {"a click in the view",
         [](DrawingZoomPresses& t) {
             t.pressView(t.rested);
             t.releaseView(t.rested);
         }},
        {"a press in the view let go over the pane after a look",
         [d](DrawingZoomPresses& t) {
             t.pressView(t.rested);
             t.look();
             t.moveTo(t.rested + d / 2);
             t.release(t.rested + d / 2);
         }},
        {"a press the view's look found, let go before the next look",
         [](DrawingZoomPresses& t) {
             t.pointer = t.global(t.rested);
             qvInputSetMouseButtons(QV_MOUSE_LEFT);
             t.look();
             qvInputSetMouseButtons(0);
         }},
    };
    qv::app::ShowDrawingOptionsCommand(*app);
    QWidget* options = qv::app::FindToolWindow(*app, "frmDrawingToolOptions");
    ASSERT_NE(options, nullptr);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        qv::app::DrawMenuCommand(*app, kLineTool);
        focusPane();
        restAt(rested);
        QApplication::setActiveWindow(options);
        options->setFocus();
        ASSERT_FALSE(QApplication::focusWidget() == pane()) << "the options window has the keyboard";
        c.PickAndLetGo(*this);
        look();
        EXPECT_FALSE(lens().isOpen());
        EXPECT_EQ(objects(), 0) << "no drag took the press on";
        EXPECT_EQ(lens().FirstPointPicked(), 0) << "the pick went with its release";
        quickDrag(next, next + d);
        ASSERT_EQ(objects(), 1) << "the next drag draws";
        EXPECT_EQ(onPane(1), QRect(next, next + d)) << "from where it was pressed";
        qv::app::ClearAllSelections(*app);
        RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, 0);
        app->Redraw();
        moveTo(next + QPoint(0, 30));
        look();
    }
}

}  // namespace
