#pragma once

// A drawing test with the zoom window on, whose rests, looks, presses and
// moves the test gives step by step: its clock and its pointer are the
// test's, the program's timer stands still (the pane's mouse events tick),
// and the view looks only where a step says.

#include <QTest>
#include <QWindow>
#include <algorithm>

#include "app/core/widgets/diagram_window.h"
#include "app/shell/panes/lens_pane.h"
#include "app/shell/window/poll_tick.h"
#include "tests/app/editing/drawing/drawing_fixture.h"

namespace qv::test {

class DrawingZoomTest : public DrawingTest {
protected:
    void SetUp() override {
        DrawingTest::SetUp();
        if (IsSkipped()) return;
        app->settings.ZoomWindowEnabled = true;
        ASSERT_EQ(app->settings.ZoomWindowDelay, 1000);
        lens().Clock = [this] { return clock; };
        lens().PointerPosition = [this] { return pointer; };
        // The program's ticks come with the pane's mouse events alone (and
        // the view's press, below), the view's looks where a step says: no
        // timer looks between the events of a quick drag.
        window().pollTimer()->stop();
        // The press that picks a drag's first point in the view goes on to
        // the pane's tick, as the main window hands it on while its timer runs.
        QObject::connect(&lens(), &qv::app::LensPane::dragPressPicked, &lens(),
                         [this](qv::app::DiagramWindow* p, QPoint global) {
                             if (handOnViewPresses) qv::app::PollDiagramWindowsAt(*app, global, p);
                         });
        const RUNGCORE_RECT a = symbolBox(3, 1, 2), f = symbolBox(9, 1, 6), n = symbolBox(11, 1, 3);
        rested = QPoint(a.Left + 5, a.Top + 4);
        away = QPoint(f.Left + 5, f.Top + 4);
        next = QPoint(n.Left + 5, n.Top + 4);
    }

    void TearDown() override {
        if (app) {
            lens().Clock = nullptr;
            lens().PointerPosition = nullptr;
        }
        DrawingTest::TearDown();
    }

public:
    // The steps of a sequence.
    qv::app::LensPane& lens() { return *find<qv::app::LensPane>("LensPane81"); }
    QWindow* view() { return lens().windowHandle(); }
    QPoint global(QPoint client) { return pane()->mapToGlobal(client); }

    // Time passes with the view looking every 10 ms.
    void wait(int ms) {
        for (int t = 0; t < ms; t += 10) {
            clock += std::min(10, ms - t);
            lens().Poll();
        }
    }
    // The view looks once, 10 ms on.
    void look() { wait(10); }
    // The pointer stands still until a look finds the delay over: the first
    // look after a move starts the rest.
    void holdStill() { wait(1010); }

    // The pointer over the pane, as the window system gives its events to
    // the pane (also where the view lies over it but has not shown yet).
    void moveTo(QPoint client) {
        pointer = global(client);
        QTest::mouseMove(pane(), client);
    }
    // A press on the pane gives it the keyboard, as the program's tick does
    // (the test's window system gave the view the focus when it showed).
    void press(QPoint client, Qt::MouseButton button = Qt::LeftButton) {
        focusPane();
        pointer = global(client);
        QTest::mousePress(pane(), button, {}, client);
    }
    void release(QPoint client, Qt::MouseButton button = Qt::LeftButton) {
        pointer = global(client);
        QTest::mouseRelease(pane(), button, {}, client);
        QApplication::processEvents();
    }
    // A drag on the pane with no look of the view between its events.
    void quickDrag(QPoint from, QPoint to) {
        press(from);
        moveTo((from + to) / 2);
        moveTo(to);
        release(to);
    }
    // A quick drag whose press alone is ticked, as the program ticks at once
    // on a press on a pane; its timer's next tick would come a moment after
    // the release.
    void quickDragTickedAtThePress(QPoint from, QPoint to) {
        press(from);
        pane()->removeEventFilter(tickOnMouse.get());
        moveTo(to);
        release(to);
        pane()->installEventFilter(tickOnMouse.get());
    }
    // The pointer stands still at `client` for the delay: the view opens.
    void restAt(QPoint client) {
        moveTo(client);
        holdStill();
        ASSERT_TRUE(lens().isOpen()) << "the rest opens the view";
        ASSERT_FALSE(lens().geometry().contains(global(away))) << "the point away lies outside the view";
        ASSERT_FALSE(lens().geometry().contains(global(next))) << "the next drag lies outside the view";
    }

    // Events the window system gives the view itself, at the pane point it
    // lies over.
    void pressView(QPoint client, Qt::MouseButton button = Qt::LeftButton) {
        pointer = global(client);
        QTest::mousePress(view(), button, {}, lens().mapFromGlobal(pointer));
    }
    void moveInView(QPoint client) {
        pointer = global(client);
        QTest::mouseMove(view(), lens().mapFromGlobal(pointer));
    }
    void releaseView(QPoint client, Qt::MouseButton button = Qt::LeftButton) {
        pointer = global(client);
        QTest::mouseRelease(view(), button, {}, lens().mapFromGlobal(pointer));
        QApplication::processEvents();
    }

    // Press, release, press and release, as the window system gives them.
    void doubleClick(QPoint client) {
        focusPane();
        pointer = global(client);
        QWindow* main = window().windowHandle();
        QTest::mouseDClick(main, Qt::LeftButton, {}, main->mapFromGlobal(pointer));
        QApplication::processEvents();
    }

    QPoint rested, away, next;
    int64_t clock = 5000;
    QPoint pointer;
    bool handOnViewPresses = true;
};

}  // namespace qv::test
