// What the pane shows is what the diagram and its selection are, also
// while a band is held: a command taken under it draws the pane anew and
// the band again where it stands, and a block refused where it was dropped
// shows its frame back on the block.

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <string>

#include "app/core/widgets/diagram_window.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/undo_redo.h"
#include "engine/rungcore.h"
#include "tests/app/shell/window/held_gestures.h"
#include "tests/support/window_system_keys.h"

namespace {

using qv::test::GesturePath;
using qv::test::HeldGesture;

class HeldOutlines : public qv::test::HeldGestureTest {
protected:
    void newDiagram() {
        newDrawingDiagram();
        // An edit far from the band, its Undo offered.
        qv::app::RunEdit(*app, qv::app::kUndoFillLine, [this] { qv::app::PlaceLineCell(*app, 11, 1, 8, 1); });
    }

    QImage shown() { return *window().diagramWindow(0)->backBufferImage(); }

    void undoKey() {
        qv::test::typeKey(QTest::Click, window().windowHandle(), Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
        qv::test::typeKey(QTest::Release, window().windowHandle(), Qt::Key_Control, {});
        QApplication::processEvents();
    }

    HeldGesture gesture(const char* what) {
        for (const HeldGesture& g : gestures())
            if (std::string(g.what) == what) return g;
        ADD_FAILURE() << "no gesture " << what;
        return {};
    }
};

// Ctrl+Z under a band (the selection's, a new line's) undoes the edit
// before and leaves the band going: moved on, the pane shows the band where
// it stands and nothing of where it stood, as after the same Undo taken
// before the band.
TEST_F(HeldOutlines, ABandHeldUnderACommandIsDrawnWhereItStands) {
    for (const char* what : {"a rubber band", "a line drawn"}) {
        SCOPED_TRACE(what);
        const HeldGesture band = gesture(what);
        newDiagram();
        GesturePath path = band.setUp();
        undoKey();
        hold(path);
        const QImage undoneBefore = shown();
        letGo(path.To);
        qv::app::ClearAllSelections(*app);

        newDiagram();
        path = band.setUp();
        focusPane();
        QTest::mousePress(pane(), Qt::LeftButton, {}, path.From);
        QTest::mouseMove(pane(), path.Via);
        undoKey();
        ASSERT_TRUE(app->editingHooks.PaneGestureUnderWay()) << "the band goes on";
        EXPECT_EQ(GETLADINDEXSYMBOLPTR(11, 1, 8), 0) << "the Undo acted";
        QTest::mouseMove(pane(), path.To);
        EXPECT_TRUE(shown() == undoneBefore) << "the pane shows another band than the one held";
        letGo(path.To);
        qv::app::ClearAllSelections(*app);
    }
}

// A block dropped onto cells that are taken is refused with a word, and its
// frame is back on the block, which a drag starts from again.
TEST_F(HeldOutlines, ABlockRefusedShowsItsFrameOnTheBlock) {
    newDiagram();
    ASSERT_GT(place("NO Contact", 2, 2), 0);
    ASSERT_GT(place("NC Contact", 2, 3), 0);
    ASSERT_GT(place("NO Contact", 5, 3), 0);
    ASSERT_TRUE(qv::app::HighlightCellBlock(*app, 2, 2, 2, 3, false));
    const HIGHLIGHTAREA before = app->editing.CurrentHighlightArea[0];
    host.clearRecords();
    hold({cellCentre(2, 1, 2), cellCentre(4, 1, 2), cellCentre(5, 1, 2)});
    letGo(cellCentre(5, 1, 2));
    EXPECT_EQ(qv::test::symbolNameAt(2, 1, 2), "NO Contact") << "the cells stay";
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The highlighted cells cannot be moved there: one or more of the cells they would cover are not "
              "empty.");
    const HIGHLIGHTAREA& after = app->editing.CurrentHighlightArea[0];
    EXPECT_EQ(after.MoveRows, 0);
    EXPECT_EQ(after.MoveCols, 0);
    EXPECT_EQ(after.StartRung, 2);
    const RUNGCORE_RECT &m = after.MovedRect[0], &was = before.MovedRect[0];
    EXPECT_EQ(m.Left, was.Left);
    EXPECT_EQ(m.Top, was.Top);
    EXPECT_EQ(m.Right, was.Right);
    EXPECT_EQ(m.Bottom, was.Bottom);
}

}  // namespace
