#pragma once

// A started program with a small new diagram whose drawing layer is shown,
// and helpers to draw, press and drag on a pane as a user does.

#include <QApplication>
#include <QTest>
#include <vector>

#include "app/editing/cells/drawing_object_selection.h"
#include "app/shell/window/menu_commands.h"
#include "engine/rungcore.h"
#include "platform/input/input_state.h"
#include "tests/app/editing/editing_fixture.h"

namespace qv::test {

// Menu positions of the Draw menu's tools.
enum DrawTool : int32_t {
    kLineTool = 0, kCircleTool = 1, kEllipseTool = 2, kBoxTool = 3, kRectangleTool = 4,
    kRoundedBoxTool = 5, kRoundedRectangleTool = 6, kTextTool = 7, kPictureTool = 8, kPageCountTool = 9,
};

class DrawingTest : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(12, 8));
        // The zoom window stays shut: presses and drags reach the panes.
        app->settings.ZoomWindowEnabled = false;
        window().show();
        pane()->setFocus();
        QApplication::processEvents();
        SETGLBDISPLAYDRAWINGLAYER(1);
        SETGLBDISPLAYDRAWINGLAYERLOCK(0);
        SETSNAPGRIDENABLED(0);
    }

    void TearDown() override {
        qvInputReset();
        EditingTest::TearDown();
    }

    // The pane gets the keyboard, as a click on it gives it.
    void focusPane(int32_t p = 0) {
        window().activateWindow();
        pane(p)->setFocus();
        QApplication::processEvents();
    }

    // Presses at `from`, moves through the middle to `to` and lets go there.
    void drag(QPoint from, QPoint to, int32_t p = 0) {
        focusPane(p);
        QTest::mousePress(pane(p), Qt::LeftButton, {}, from);
        QTest::mouseMove(pane(p), (from + to) / 2);
        QTest::mouseMove(pane(p), to);
        QTest::mouseRelease(pane(p), Qt::LeftButton, {}, to);
        QApplication::processEvents();
    }

    // The tool of the Draw menu, dragged from `from` to `to`.
    void draw(int32_t tool, QPoint from, QPoint to, int32_t p = 0) {
        app::DrawMenuCommand(*app, tool);
        drag(from, to, p);
    }

    // A click as the program's timer sees it: the press has reached the
    // pane (and given it the focus) before the tick hands it on.
    void clickThenTick(QPoint at, int32_t p = 0) {
        pane(p)->removeEventFilter(tickOnMouse.get());
        QTest::mousePress(pane(p), Qt::LeftButton, {}, at);
        app::PollDiagramWindowsAt(*app, pane(p)->mapToGlobal(at), pane(p));
        QTest::mouseRelease(pane(p), Qt::LeftButton, {}, at);
        app::PollDiagramWindowsAt(*app, pane(p)->mapToGlobal(at), pane(p));
        pane(p)->installEventFilter(tickOnMouse.get());
        QApplication::processEvents();
    }

    int32_t objects() { return GETUBDRAWINGOBJECTS(0); }
    SYMBOLDRAWEDIT object(int32_t n, int32_t window = -1) {
        if (window >= 0) SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(window, n);
        SYMBOLDRAWEDIT o{};
        GETDRAWINGOBJECTSTRUCTURE(0, n, &o);
        return o;
    }
    // The object's corners as the pane shows them, in client pixels.
    QRect onPane(int32_t n, int32_t p = 0) {
        const SYMBOLDRAWEDIT o = object(n, p);
        const RUNGCORE_POINT scroll = app::PaneScroll(*app, p);
        return QRect(QPoint(o.X1 - scroll.X, o.Y1 - scroll.Y), QPoint(o.X2 - scroll.X, o.Y2 - scroll.Y));
    }

    // A plain object of a type with its corners in window-2 pixels,
    // anchored to its cells; returns its index.
    int32_t addObject(int32_t type, QRect box, int32_t flags = 0) {
        const int32_t n = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, type);
        SYMBOLDRAWEDIT o{};
        o.Type = type;
        o.Flags = flags;
        o.X1 = box.left(), o.Y1 = box.top(), o.X2 = box.right(), o.Y2 = box.bottom();
        o.LineWidth = 1;
        o.ForeColor = 0;
        o.FillColor = type == 10 ? 0 : 0xFFFFFF;
        o.FontIndex = type == 10 || type == 14 ? ADDFONTNAMETOFONTTABLE("Arial") : 0;
        o.FontSize = type == 10 || type == 14 ? 10 : 0;
        SETDRAWINGOBJECTSTRUCTURE(0, n, &o);
        SETDRAWINGOBJECTGRIDREFERENCEVALUESBYOBJECTNUM(2, 2, n);
        SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(0);
        app->Redraw();
        return n;
    }

    // A box in the diagram's pixels around the cells of rungs r1..r2 and
    // columns c1..c2 (horizontal cells), inset a little.
    QRect cellsBox(int32_t r1, int32_t c1, int32_t r2, int32_t c2, int32_t inset = 6) {
        const RUNGCORE_RECT a = symbolBox(r1, 1, c1), b = symbolBox(r2, 1, c2);
        const RUNGCORE_POINT scroll = app::PaneScroll(*app, 0);
        return QRect(QPoint(a.Left + scroll.X + inset, a.Top + scroll.Y + inset),
                     QPoint(b.Right + scroll.X - inset, b.Bottom + scroll.Y - inset));
    }

    // Selects object n by a click on its left edge.
    void select(int32_t n) {
        focusPane();
        const QRect r = onPane(n);
        leftClick(QPoint(r.left(), r.center().y()));
    }

    std::string undoText() { return window().action(QStringLiteral("mnuEditUndo"))->text().toStdString(); }
};

}  // namespace qv::test
