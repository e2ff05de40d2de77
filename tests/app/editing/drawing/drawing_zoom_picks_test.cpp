// Points picked in the zoom window during the drawing layer's point drags:
// the new object's corners and a resized object's moving corner are the
// picked reference pixels, finer than the pane can give at 50 %.

#include <QCursor>
#include <QTimer>
#include <QWindow>
#include <algorithm>

#include "app/shell/panes/lens_pane.h"
#include "app/shell/panes/loupe_cursor.h"
#include "app/shell/window/menu_commands.h"
#include "app/shell/window/poll_pace.h"
#include "tests/app/editing/drawing/drawing_fixture.h"
#include "tests/support/gui_support.h"

namespace {

using qv::test::DrawingTest;
using namespace qv::test;

// The medium view: 85 x 65 pane pixels five times larger inside a frame of
// 2; the pixel it opened on takes five view pixels each way under the
// pointer.

struct PickCase {
    float Zoom;
    QPoint ViewOffset;   // from the first view pixel of the opened pane pixel
    QPoint PaneFactor;   // reference pixels per pane pixel
    QPoint Extra;        // the reference pixel inside the pane pixel
};

// At 100 % each view step of five is one reference pixel; at 50 % the last
// three fifths of a pane pixel are its second reference pixel.
const PickCase kCases[] = {
    {1.0f, QPoint(2 * 5, 1 * 5), QPoint(1, 1), QPoint(2, 1)},
    {0.5f, QPoint(2, 4), QPoint(2, 2), QPoint(1, 1)},
};

class DrawingZoomPicks : public DrawingTest {
protected:
    qv::app::LensPane& lens() { return *find<qv::app::LensPane>("LensPane81"); }

    void zoomTo(float zoom) {
        if (zoom != GETSCREENZOOMVALUE(0)) window().ZoomDiagramWindow(0, zoom, true, 1, true, true, 0);
        ASSERT_FLOAT_EQ(GETSCREENZOOMVALUE(0), zoom);
    }

    // The cell's symbol box in the 100 % reference window.
    static RUNGCORE_RECT referenceBox(int32_t rung, int32_t col) {
        DISPLAY display{};
        SYMBOLSIZE size{};
        GETDLLDISPLAYSTRUCTURE(&display, 2);
        GETDLLSYMBOLSIZESTRUCTURE(&size, 2);
        RUNGCORE_RECT box{};
        GETSYMBOLBOXXY(&display, &size, rung, 1, col, &box, 0, 0);
        return box;
    }

    // The first view pixel of the pane pixel `client` rested on: it lies
    // under the pointer (in the middle of the view unless the screen's edge
    // moved the view).
    QPoint spotOf(QPoint client) {
        const QPoint inFrame = lens().mapFromGlobal(pane()->mapToGlobal(client)) - QPoint(2, 2);
        return QPoint(2, 2) + QPoint(inFrame.x() / 5 * 5, inFrame.y() / 5 * 5);
    }

    // The user rests on `client` until the view opens there and clicks (or
    // lets go) on a pixel of it.
    void pickAt(QPoint client, const PickCase& c) {
        lens().Open(window().diagramWindow(0), client);
        ASSERT_TRUE(lens().isOpen());
        lens().Pick(spotOf(client) + c.ViewOffset);
        EXPECT_FALSE(lens().isOpen());
    }

    // Where a pick over the pane point `offset` from the cell's symbol box
    // lands in the reference window.
    static QPoint picked(int32_t rung, int32_t col, QPoint offset, const PickCase& c) {
        const RUNGCORE_RECT box = referenceBox(rung, col);
        return {box.Left + offset.x() * c.PaneFactor.x() + c.Extra.x(),
                box.Top + offset.y() * c.PaneFactor.y() + c.Extra.y()};
    }

    QRect reference(int32_t n) {
        const SYMBOLDRAWEDIT o = object(n, 2);
        return QRect(QPoint(o.X1, o.Y1), QPoint(o.X2, o.Y2));
    }
};

TEST_F(DrawingZoomPicks, BothCornersOfANewObjectComeFromTheView) {
    for (const PickCase& c : kCases) {
        SCOPED_TRACE(c.Zoom);
        zoomTo(c.Zoom);
        const RUNGCORE_RECT a = symbolBox(2, 1, 2), b = symbolBox(4, 1, 4);
        // Inside the symbol boxes, so that the cells found are those boxes'.
        const QPoint firstOffset(5, 4), secondOffset(9, 7);
        const QPoint from = QPoint(a.Left, a.Top) + firstOffset, to = QPoint(b.Left, b.Top) + secondOffset;
        qv::app::DrawMenuCommand(*app, kRectangleTool);
        // The first corner is picked before the press.
        pickAt(from, c);
        ASSERT_EQ(lens().FirstPointPicked(), 1);
        // A drag that ends elsewhere: the second pick is what counts.
        focusPane();
        QTest::mousePress(pane(), Qt::LeftButton, {}, from + QPoint(20, 20));
        QTest::mouseMove(pane(), to - QPoint(30, 10));
        pickAt(to, c);
        ASSERT_EQ(lens().SecondPointPicked(), 1);
        QTest::mouseRelease(pane(), Qt::LeftButton, {}, to - QPoint(30, 10));
        QApplication::processEvents();
        ASSERT_EQ(objects(), 1);
        EXPECT_EQ(reference(1), QRect(picked(2, 2, firstOffset, c), picked(4, 4, secondOffset, c)));
        EXPECT_EQ(lens().FirstPointPicked(), 0) << "the picks are used once";
        EXPECT_EQ(lens().SecondPointPicked(), 0);
        EXPECT_FALSE(lens().MagnifyEnabled()) << "the drag's end disarms it";
        if (c.Zoom == 0.5f) saveWindowShot(window(), "drawing_zoom_picked_rectangle_zoom_50");
        // Without picks the next one takes the dragged corners.
        qv::app::ClearAllSelections(*app);
        qv::app::DrawMenuCommand(*app, kRectangleTool);
        drag(from, to);
        ASSERT_EQ(objects(), 2);
        const QRect dragged = onPane(2);
        const int slack = c.Zoom == 1.0f ? 0 : 1;  // a pane pixel at 50 % is two reference pixels
        EXPECT_LE((dragged.topLeft() - from).manhattanLength(), 2 * slack);
        EXPECT_LE((dragged.bottomRight() - to).manhattanLength(), 2 * slack);
        RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, 0);
        app->Redraw();
    }
}

struct ResizePick {
    int32_t Handle;
    bool MovesX, MovesY;  // which coordinates of the second corner the pick gives
};

TEST_F(DrawingZoomPicks, AResizedCornerComesFromTheViewAndAnEdgeKeepsItsOtherAxis) {
    const ResizePick handles[] = {{3, true, true}, {7, false, true}, {6, true, false}};
    for (const PickCase& c : kCases) {
        for (const ResizePick& h : handles) {
            SCOPED_TRACE(testing::Message() << c.Zoom << " handle " << h.Handle);
            zoomTo(1.0f);
            const int32_t n = addObject(3, cellsBox(2, 2, 3, 3));
            zoomTo(c.Zoom);
            select(n);
            ASSERT_EQ(object(n).Status, qv::app::kObjectSelectedAlone);
            const QRect before = reference(n);
            const QRect r = onPane(n);
            const QPoint grip = h.Handle == 3   ? r.bottomRight()
                                : h.Handle == 7 ? QPoint(r.left() + r.width() / 2, r.bottom())
                                                : QPoint(r.right(), r.top() + r.height() / 2);
            ASSERT_EQ(app->editingHooks.ResizeHandleAt(0, grip), h.Handle);
            const RUNGCORE_RECT b = symbolBox(5, 1, 5);
            const QPoint offset(5, 4);
            focusPane();
            QTest::mousePress(pane(), Qt::LeftButton, {}, grip);
            QTest::mouseMove(pane(), grip + QPoint(15, 15));
            pickAt(QPoint(b.Left, b.Top) + offset, c);
            ASSERT_EQ(lens().SecondPointPicked(), 1);
            QTest::mouseRelease(pane(), Qt::LeftButton, {}, grip + QPoint(15, 15));
            QApplication::processEvents();
            const QPoint pick = picked(5, 5, offset, c);
            const QRect got = reference(n);
            EXPECT_EQ(got.topLeft(), before.topLeft()) << "the fixed corner stays";
            EXPECT_EQ(got.right(), h.MovesX ? pick.x() : before.right());
            EXPECT_EQ(got.bottom(), h.MovesY ? pick.y() : before.bottom());
            EXPECT_EQ(lens().SecondPointPicked(), 0);
            RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, 0);
            app->Redraw();
        }
    }
}

// A pointer that rests (longer than the timer's slow tick) opens the view
// under it; the press of the drag lands in the view, which picks the first
// corner there and, holding the mouse from then on, gets the drag's moves
// and its release. The drag still draws what a drag without a rest draws,
// held a while before it moves or quicker than a tick.
TEST_F(DrawingZoomPicks, ADragPressedInTheViewAfterARestDrawsAsWithoutTheRest) {
    struct Case {
        int32_t Tool;
        const char* Name;
        int HeldMs;  // between the press and the first move, and between moves
    };
    const Case cases[] = {{kLineTool, "line held", 50},
                          {kLineTool, "line quick", 0},
                          {kRectangleTool, "rectangle held", 50},
                          {kRectangleTool, "rectangle quick", 0}};
    const auto corners = [](QRect r) {
        return QStringLiteral("%1,%2 %3,%4").arg(r.left()).arg(r.top()).arg(r.right()).arg(r.bottom()).toStdString();
    };
    app->settings.ZoomWindowEnabled = true;
    const RUNGCORE_RECT a = symbolBox(4, 1, 3), b = symbolBox(6, 1, 6);
    const QPoint from(a.Left + 5, a.Top + 4), to(b.Right - 3, b.Bottom - 2);
    QTimer& tick = *window().pollTimer();
    tick.start();
    int32_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Without a rest: the view stays shut, the pane gets the drag.
        qv::app::DrawMenuCommand(*app, c.Tool);
        drag(from, to);
        ASSERT_EQ(objects(), ++n);
        const QRect unrested = onPane(n);
        EXPECT_EQ(corners(unrested), corners(QRect(from, to)));
        qv::app::ClearAllSelections(*app);

        qv::app::DrawMenuCommand(*app, c.Tool);
        focusPane();
        QCursor::setPos(pane()->mapToGlobal(from));
        ASSERT_TRUE(QTest::qWaitFor([&] { return lens().isOpen(); }, 5000)) << "the view opens after a rest";
        EXPECT_EQ(tick.interval(), qv::app::kRestingPollIntervalMs) << "the rest slowed the tick down";
        // The view takes no focus (the test's window system gave it some).
        focusPane();
        // The rested pixel lies under the pointer; the window system gives
        // the press to the view and the moves and release to it as well.
        QWindow* view = lens().windowHandle();
        ASSERT_NE(view, nullptr);
        QTest::mousePress(view, Qt::LeftButton, {}, spotOf(from));
        EXPECT_FALSE(lens().isOpen()) << "the press picked the first corner";
        for (const QPoint& at : {(from + to) / 2, to}) {
            if (c.HeldMs > 0) QTest::qWait(c.HeldMs);
            QCursor::setPos(pane()->mapToGlobal(at));
            QTest::mouseMove(view, lens().mapFromGlobal(pane()->mapToGlobal(at)));
        }
        QTest::mouseRelease(view, Qt::LeftButton, {}, lens().mapFromGlobal(pane()->mapToGlobal(to)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return objects() == n + 1; }, 2000)) << "the drag made an object";
        ++n;
        EXPECT_EQ(corners(onPane(n)), corners(unrested)) << "the drag drew what it draws without a rest";
        EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0) << "the tool placed its object";
        qv::app::ClearAllSelections(*app);
        QTest::qWait(50);  // the timer's ticks see the button up
    }
    tick.stop();
}

// During a new object's drag or a resize drag the pane holds the mouse:
// the pointer rests until the view opens under it, moves a few pixels in
// it and lets go there. The corner is the point the view shows under the
// pointer, not the diagram point hidden under the view, also when the
// pointer has moved on before the program takes the release.
TEST_F(DrawingZoomPicks, ALetGoOverTheOpenViewPicksThePixelItShows) {
    app->settings.ZoomWindowEnabled = true;
    const RUNGCORE_RECT b = symbolBox(5, 1, 5);
    const QPoint to(b.Left + 9, b.Top + 7);
    // Two enlarged pixels right of the rested pixel's and one down.
    const QPoint inView(2 * 5 + 2, 1 * 5 + 2);
    for (const bool resize : {false, true}) {
        SCOPED_TRACE(resize ? "a resize" : "a new rectangle");
        QPoint press;
        if (resize) {
            const int32_t n = addObject(3, cellsBox(2, 2, 3, 3));
            select(n);
            press = onPane(n).bottomRight();
            ASSERT_EQ(app->editingHooks.ResizeHandleAt(0, press), 3);
        } else {
            qv::app::DrawMenuCommand(*app, kRectangleTool);
            const RUNGCORE_RECT a = symbolBox(2, 1, 2);
            press = QPoint(a.Left + 5, a.Top + 4);
        }
        focusPane();
        QTest::mousePress(pane(), Qt::LeftButton, {}, press);
        QTest::mouseMove(pane(), to);
        // The rest opens the view over the pointer.
        QCursor::setPos(pane()->mapToGlobal(to));
        lens().Open(window().diagramWindow(0), to);
        ASSERT_TRUE(lens().isOpen());
        const QPoint pointer = lens().mapToGlobal(spotOf(to) + inView);
        const QPoint hidden = pane()->mapFromGlobal(pointer);
        ASSERT_GT((hidden - to).manhattanLength(), 6) << "the view hides another point there";
        QCursor::setPos(pointer);
        QTest::mouseMove(pane(), hidden);
        QCursor::setPos(pane()->mapToGlobal(to + QPoint(150, 120)));
        QTest::mouseRelease(pane(), Qt::LeftButton, {}, hidden);
        QApplication::processEvents();
        ASSERT_EQ(objects(), 1);
        EXPECT_EQ(onPane(1).bottomRight(), to + QPoint(2, 1));
        EXPECT_FALSE(lens().isOpen());
        EXPECT_FALSE(lens().MagnifyEnabled()) << "the drag's end disarms it";
        RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, 0);
        qv::app::ClearAllSelections(*app);
        app->Redraw();
    }
}

// The zoom window opens on a rest of the pointer, during a drag too: a
// press and every move start the rest again. A line pressed just before the
// delay (one second) ran out, dragged on in 15 steps 40 ms apart past it,
// pixel by pixel or ten at a time, gets no view and is drawn whole; one that
// holds still for the whole delay gets the view, and let go over it ends on
// the pixel the view shows. After each the next drag draws.
TEST_F(DrawingZoomPicks, ADragGetsTheViewOnlyWhereItHeldStillForTheDelay) {
    struct Case {
        const char* Name;
        int RestMs;  // from the pointer's stop to the press
        int Step;    // pixels to the right per move
        bool HoldStill;  // after three moves, for the delay
    };
    const Case cases[] = {{"0.8 s, a pixel a move", 800, 1, false},
                          {"0.9 s, two pixels a move", 900, 2, false},
                          {"0.96 s, ten pixels a move", 960, 10, false},
                          {"0.99 s, ten pixels a move", 990, 10, false},
                          {"held still after the press", 950, 10, true}};
    app->settings.ZoomWindowEnabled = true;
    ASSERT_EQ(app->settings.ZoomWindowDelay, 1000);
    int64_t clock = 5000;
    QPoint pointer;
    lens().Clock = [&] { return clock; };
    lens().PointerPosition = [&] { return pointer; };
    bool opened = false;
    // Time passes with the zoom window looking every 10 ms.
    const auto wait = [&](int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock += std::min(10, ms - t);
            lens().Poll();
            opened = opened || lens().isOpen();
        }
    };
    const auto moveTo = [&](QPoint client) {
        pointer = pane()->mapToGlobal(client);
        QTest::mouseMove(pane(), client);
        lens().Poll();
    };
    const RUNGCORE_RECT a = symbolBox(3, 1, 2), b = symbolBox(5, 1, 5);
    const QPoint from(a.Left + 5, a.Top + 4), next(b.Left + 5, b.Top + 4);
    int32_t n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        qv::app::DrawMenuCommand(*app, kLineTool);
        focusPane();
        opened = false;
        moveTo(from);
        wait(c.RestMs);
        ASSERT_FALSE(lens().isOpen());
        QTest::mousePress(pane(), Qt::LeftButton, {}, from);
        lens().Poll();
        QPoint at = from;
        for (int i = 0; i < (c.HoldStill ? 3 : 15); ++i) {
            wait(40);
            at += QPoint(c.Step, 0);
            moveTo(at);
        }
        QPoint end = at;
        if (c.HoldStill) {
            wait(990);
            EXPECT_FALSE(lens().isOpen()) << "not before the delay since the last move";
            wait(10);
            ASSERT_TRUE(lens().isOpen()) << "a rest of the button held still";
            // Two view pixels right and one down of the rested pixel.
            pointer = lens().mapToGlobal(spotOf(at) + QPoint(2 * 5 + 2, 1 * 5 + 2));
            QTest::mouseMove(pane(), pane()->mapFromGlobal(pointer));
            end = at + QPoint(2, 1);
        } else {
            wait(40);
            EXPECT_FALSE(opened) << "the view opened on a drag that never rested";
        }
        QTest::mouseRelease(pane(), Qt::LeftButton, {}, pane()->mapFromGlobal(pointer));
        QApplication::processEvents();
        ASSERT_EQ(objects(), ++n);
        EXPECT_EQ(onPane(n), QRect(from, end)) << "the line ends where the drag let go";
        EXPECT_FALSE(lens().isOpen());
        qv::app::ClearAllSelections(*app);

        qv::app::DrawMenuCommand(*app, kLineTool);
        opened = false;
        pointer = pane()->mapToGlobal(next);
        drag(next, next + QPoint(120, 0));
        ASSERT_EQ(objects(), ++n) << "the next drag draws";
        EXPECT_EQ(onPane(n), QRect(next, next + QPoint(120, 0)));
        EXPECT_FALSE(opened);
        qv::app::ClearAllSelections(*app);
        RESIZEDRAWINGOBJECTARRAYPROCEDURE(0, 0);
        n = 0;
        app->Redraw();
    }
    lens().Clock = nullptr;
    lens().PointerPosition = nullptr;
}

// A click in the view, a press and its release at one pixel (the crosshair
// moved off the rested pixel first), picks one point and draws what a
// click on the pane draws: a rectangle nothing, a line one of no length,
// at the picked point; the tool ends. At 50 % as at 100 %.
TEST_F(DrawingZoomPicks, AClickInTheViewDrawsNothingByItself) {
    app->settings.ZoomWindowEnabled = true;
    QTimer& tick = *window().pollTimer();
    tick.start();
    for (const PickCase& c : kCases) {
        for (const int32_t tool : {kRectangleTool, kLineTool}) {
            SCOPED_TRACE(testing::Message() << c.Zoom << (tool == kLineTool ? " line" : " rectangle"));
            zoomTo(c.Zoom);
            const RUNGCORE_RECT a = symbolBox(3, 1, 3);
            const QPoint at(a.Left + 5, a.Top + 4);
            const int32_t before = objects();
            qv::app::DrawMenuCommand(*app, tool);
            focusPane();
            QCursor::setPos(pane()->mapToGlobal(at));
            lens().Open(window().diagramWindow(0), at);  // as the rest opens it
            ASSERT_TRUE(lens().isOpen());
            const QPoint pixel = spotOf(at) + QPoint(13, 8);
            QCursor::setPos(lens().mapToGlobal(pixel));
            QApplication::processEvents();  // the pointer's moves come before the press
            QWindow* view = lens().windowHandle();
            ASSERT_NE(view, nullptr);
            QTest::mousePress(view, Qt::LeftButton, {}, pixel);
            ASSERT_FALSE(lens().isOpen()) << "the press picked the first point";
            const QPoint picked(lens().FirstX, lens().FirstY);
            QTest::mouseRelease(view, Qt::LeftButton, {}, pixel);
            QApplication::processEvents();
            EXPECT_EQ(app->editing.CurrentDrawingTool.Type, 0) << "the click ended the tool";
            if (tool == kRectangleTool) {
                EXPECT_EQ(objects(), before) << "no rectangle";
            } else {
                ASSERT_EQ(objects(), before + 1);
                const SYMBOLDRAWEDIT o = object(objects(), 2);
                EXPECT_EQ(QPoint(o.X1, o.Y1), picked);
                EXPECT_EQ(QPoint(o.X2, o.Y2), picked) << "a line of no length";
            }
            qv::app::ClearAllSelections(*app);
            QTest::qWait(50);  // the timer's ticks see the button up
        }
    }
    tick.stop();
}

TEST_F(DrawingZoomPicks, TheMagnifyingPointerShowsTheNewObjectWhereTheDragEnded) {
    const RUNGCORE_RECT a = symbolBox(2, 1, 2), b = symbolBox(4, 1, 4);
    const QPoint from(a.Left + 5, a.Top + 4), to(b.Left + 9, b.Top + 7);
    auto& loupe = *find<qv::app::LoupeCursor>("LoupeCursor81");
    // The pointer already rests where the drag will end; only the mouse
    // events tick the program.
    window().pollTimer()->stop();
    QCursor::setPos(pane()->mapToGlobal(to));
    loupe.TrackPointer(pane()->mapToGlobal(to), pane());
    const QRgb before = loupe.picture().pixel(35, 35);
    qv::app::DrawMenuCommand(*app, kRectangleTool);
    drag(from, to);
    ASSERT_EQ(objects(), 1);
    const QRgb corner = window().diagramWindow(0)->backBufferImage()->pixel(to) | 0xFF000000u;
    ASSERT_NE(corner, before | 0xFF000000u) << "the new corner lies there";
    EXPECT_EQ(loupe.picture().pixel(35, 35) | 0xFF000000u, corner);
}

}  // namespace
