// Escape during a drag the zoom window opened on (the drag held still for
// the delay): it does what it does during that drag without the view, and
// closes the view besides.

#include <QTest>
#include <QToolButton>
#include <functional>

#include "app/editing/cells/drawing_object_selection.h"
#include "app/editing/drawing/pane_gesture.h"
#include "app/shell/window/toolbar_commands.h"
#include "tests/app/editing/drawing/drawing_zoom_fixture.h"

namespace {

using namespace qv::test;

class DrawingZoomEscape : public DrawingZoomTest {
protected:
    // Escape as the user types it on the pane, the pointer going on: a
    // tick finds it held, and the view looks meanwhile.
    void escape(QPoint at) {
        QTest::keyPress(pane(), Qt::Key_Escape);
        look();
        moveTo(at);
        look();
        QTest::keyRelease(pane(), Qt::Key_Escape);
        look();
    }
    bool anythingSelected() {
        return app->editing.CurrentHighlightArea[0].Flag != 0 || qv::app::TotalResizeFlagsSet() > 0;
    }
    bool anyToolButtonDown() {
        for (int32_t r = 1; r <= 10; ++r) {
            auto* button = qobject_cast<QToolButton*>(window().control(QStringLiteral("ribDrawingTool(%1)").arg(r)));
            if (button && button->isChecked()) return true;
        }
        return false;
    }
    QRect reference(int32_t n) {
        const SYMBOLDRAWEDIT o = object(n, 2);
        return QRect(QPoint(o.X1, o.Y1), QPoint(o.X2, o.Y2));
    }
};

// The view opens on a new object's drag held still; Escape then closes it
// and ends the drag with its tool, as Escape does without the view: the
// release makes nothing (it made the object, selected, the diagram marked
// changed, the view's Escape having closed the view alone).
TEST_F(DrawingZoomEscape, EscapeDuringANewObjectsDragWithTheViewOpenMakesNothing) {
    const struct {
        int32_t Tool;
        const char* Name;
    } tools[] = {{kLineTool, "line"}, {kRectangleTool, "rectangle"}, {kCircleTool, "circle"}};
    const struct {
        const char* Name;
        std::function<void(DrawingZoomEscape&)> Press;
    } presses[] = {
        {"pressed on the pane",
         [](DrawingZoomEscape& t) {
             t.moveTo(t.rested);
             t.look();
             t.press(t.rested);
         }},
        {"its first point picked in the view",
         [](DrawingZoomEscape& t) {
             t.restAt(t.rested);
             t.pressView(t.rested);
         }},
    };
    const QPoint d(90, 60);
    for (const auto& tool : tools) {
        for (const auto& press : presses) {
            SCOPED_TRACE(testing::Message() << tool.Name << ", " << press.Name);
            qv::app::DrawMenuCommand(*app, tool.Tool);
            focusPane();
            app->ClearDiagramModified();
            const int32_t before = objects();
            press.Press(*this);
            if (HasFatalFailure()) return;
            look();
            moveTo(rested + d);
            ASSERT_TRUE(qv::app::PaneGesture::Running()) << "the band is dragged";
            holdStill();
            ASSERT_TRUE(lens().isOpen()) << "the drag held still gets the view";
            escape(rested + d + QPoint(5, 5));
            EXPECT_FALSE(lens().isOpen()) << "Escape closes the view";
            EXPECT_FALSE(qv::app::PaneGesture::Running()) << "and ends the drag";
            moveTo(rested + d + QPoint(10, 10));
            release(rested + d + QPoint(10, 10));
            look();
            EXPECT_EQ(objects(), before) << "the release makes nothing";
            EXPECT_FALSE(anythingSelected());
            EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0) << "nothing changed";
            EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0) << "the tool ends";
            EXPECT_FALSE(anyToolButtonDown()) << "its button let up";
            EXPECT_FALSE(lens().isOpen());
            EXPECT_FALSE(lens().MagnifyEnabled()) << "disarmed with its tool";
            EXPECT_EQ(QWidget::mouseGrabber(), nullptr) << "the mouse is let go";
            EXPECT_EQ(GETMOUSEBUTTON(), 0);
            // The next drag draws, from where it is pressed.
            qv::app::DrawMenuCommand(*app, kLineTool);
            quickDrag(next, next + QPoint(100, 0));
            ASSERT_EQ(objects(), before + 1) << "the next drag draws";
            EXPECT_EQ(onPane(objects()), QRect(next, next + QPoint(100, 0)));
            qv::app::ClearAllSelections(*app);
            RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, 0);
            app->Redraw();
            moveTo(next + QPoint(0, 30));
            look();
        }
    }
}

// Escape during a resize gives the resize up and unselects the object: its
// release resizes nothing and marks nothing. With the view open the same,
// the view closed.
TEST_F(DrawingZoomEscape, EscapeDuringAResizeDoesWithTheViewOpenWhatItDoesWithout) {
    struct Outcome {
        QRect Before, Corners;
        int32_t Status = -1;
        int32_t Modified = -1;
    };
    const auto resize = [this](bool view) {
        Outcome out;
        const int32_t n = addObject(3, cellsBox(2, 2, 3, 3));
        select(n);
        EXPECT_EQ(object(n).Status, qv::app::kObjectSelectedAlone);
        app->ClearDiagramModified();
        out.Before = reference(n);
        const QPoint grip = onPane(n).bottomRight();
        EXPECT_EQ(app->editingHooks.ResizeHandleAt(0, grip), 3);
        moveTo(grip);
        look();
        press(grip);
        look();
        moveTo(grip + QPoint(40, 30));
        if (view) {
            holdStill();
            EXPECT_TRUE(lens().isOpen()) << "the resize held still gets the view";
        } else {
            look();
        }
        escape(grip + QPoint(45, 35));
        EXPECT_FALSE(lens().isOpen());
        moveTo(grip + QPoint(50, 40));
        release(grip + QPoint(50, 40));
        look();
        EXPECT_FALSE(lens().isOpen());
        EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
        out.Corners = reference(n);
        out.Status = object(n).Status;
        out.Modified = ACCESSDIAGRAMMODIFIEDFLAG(2);
        qv::app::ClearAllSelections(*app);
        RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, 0);
        app->Redraw();
        moveTo(next);
        look();
        return out;
    };
    const Outcome without = resize(false);
    const Outcome with = resize(true);
    EXPECT_EQ(without.Corners, without.Before) << "the release resized what Escape gave up";
    EXPECT_EQ(without.Status, 0) << "Escape left it selected";
    EXPECT_EQ(without.Modified, 0);
    EXPECT_EQ(with.Corners, without.Corners);
    EXPECT_EQ(with.Status, without.Status);
    EXPECT_EQ(with.Modified, without.Modified);
}

// A drag that ends while its tool stays chosen (a diagram that cannot be
// read opened under it, which leaves the open one and its tool, the drawing
// objects already at their limit) leaves the tool's view as choosing the
// tool armed it: a rest opens it again (it stayed off for the tool until a
// tool was chosen anew).
TEST_F(DrawingZoomEscape, ADragEndedWithTheToolStillChosenLeavesItsView) {
    app->files.saveSettings = [](qv::app::Application&) {};
    const std::string missing = folder.file("missing.lad").string();
    const struct {
        const char* Name;
        std::function<void()> During;  // while the band is dragged
    } endings[] = {
        {"a diagram that cannot be read opened",
         [this, &missing] { ASSERT_NE(app->files.openDiagramFile(*app, missing), 0); }},
        {"the drawing objects at their limit",
         [] {
             SIZEDRAWINGOBJECTARRAY(0, 10000);
             for (int32_t n = 1; n <= 10000; ++n) {
                 SYMBOLDRAWEDIT o{};
                 o.Type = 2;
                 SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
             }
         }},
    };
    for (const auto& ending : endings) {
        SCOPED_TRACE(ending.Name);
        host.clearRecords();
        SIZEDRAWINGOBJECTARRAY(0, 0);
        qv::app::DrawMenuCommand(*app, kRectangleTool);
        press(rested);
        moveTo(away);
        look();
        ending.During();
        release(away);
        ASSERT_GT(app->editing.CurrentDrawingTool.Type, 0) << "the tool stays chosen";
        EXPECT_FALSE(lens().isOpen());
        moveTo(next);
        holdStill();
        EXPECT_TRUE(lens().isOpen()) << "a rest with the tool opens its view";
        qv::app::CancelDrawingTool(*app, 0);
    }
}

}  // namespace
