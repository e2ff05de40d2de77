// Escape pressed with the button held on a gesture that carries the
// selection (a block of cells, drawing objects selected with it or alone, a
// group) gives the gesture up: the selection goes as Escape takes it at
// rest, and the release that follows moves nothing, says nothing and leaves
// the file, its mark and Undo as they were. The next gesture works as ever.

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <string>
#include <vector>

#include "app/core/context/modified_flags.h"
#include "app/core/widgets/diagram_window.h"
#include "app/editing/cells/undo_redo.h"
#include "app/shell/window/poll_tick.h"
#include "engine/rungcore.h"
#include "platform/input/input_state.h"
#include "tests/app/shell/window/held_gestures.h"
#include "tests/support/temp_folder.h"

namespace {

using qv::test::GesturePath;
using qv::test::HeldGesture;
using qv::test::referenceOf;

constexpr int32_t kEscape = 27;
constexpr int32_t kShift = 16;

// What the diagram's file, its mark and the Edit menu's Undo and Redo hold.
struct Kept {
    std::string file;
    std::string undo, redo;
    bool undoOn = false, redoOn = false;
    bool marked = false;
    bool operator==(const Kept&) const = default;
};

class EscapeUnderHeldGesture : public qv::test::HeldGestureTest {
protected:
    QAction* item(const char* name) { return window().action(QString::fromLatin1(name)); }

    void newDiagram() { newDrawingDiagram(); }

    // An edit of its own far from the gesture, its Undo offered, the
    // diagram not marked modified.
    void offerUndo() {
        qv::app::RunEdit(*app, qv::app::kUndoFillLine, [this] { qv::app::PlaceLineCell(*app, 11, 1, 8, 1); });
        app->ClearDiagramModified();
        ASSERT_TRUE(item("mnuEditUndo")->isEnabled());
    }

    void tick(QPoint at) { qv::app::PollDiagramWindowsAt(*app, pane()->mapToGlobal(at), pane()); }

    // Escape as the polling tick finds it held, then let go.
    void escape(QPoint at) {
        qvInputSetKeyDown(kEscape, 1);
        tick(at);
        qvInputSetKeyDown(kEscape, 0);
        tick(at);
    }

    Kept kept() {
        const std::filesystem::path file = folder.file("kept.lad");
        int32_t error = 0;
        SAVEDIAGRAM(&error, file.string().c_str(), "", "", "");
        EXPECT_EQ(error, 0);
        qv::app::RefreshEditEnabling(*app);
        const qv::app::ModifiedFlags flags = qv::app::CurrentModifiedFlags();
        return {qv::test::readBytes(file),
                item("mnuEditUndo")->text().toStdString(),
                item("mnuEditRedo")->text().toStdString(),
                item("mnuEditUndo")->isEnabled(),
                item("mnuEditRedo")->isEnabled(),
                flags.Diagram || flags.AutoSave};
    }

    QImage shown() { return *window().diagramWindow(0)->backBufferImage(); }

    bool anythingSelected() {
        return app->editing.CurrentHighlightArea[0].Flag != 0 ||
               qv::app::FindObjectWithStatus(qv::app::kObjectSelectedAlone | qv::app::kObjectHighlighted |
                                             qv::app::kObjectGroupContainer | qv::app::kObjectBeingDragged) != 0;
    }

    HeldGesture named(const char* what) {
        for (const HeldGesture& g : gestures())
            if (std::string(g.what) == what) return g;
        ADD_FAILURE() << "no gesture " << what;
        return {};
    }

    // Every gesture that carries the selection on its way.
    std::vector<HeldGesture> carryingTheSelection() {
        const int32_t rungPitch = GETDISPLAYCELLSIZEY(2) - 1;
        return {
            named("a block dragged"),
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
            named("a drawing object moved"),
            named("a drawing object resized"),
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
        };
    }
};

// The same Escape under the held gesture and at rest after the press, on
// the same diagram: after the release the file, the Undo offered, the pane
// and its pointer are those of the Escape at rest.
TEST_F(EscapeUnderHeldGesture, GivesTheGestureUpAndTheReleaseDoesNothing) {
    for (const HeldGesture& g : carryingTheSelection()) {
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
        EXPECT_TRUE(after.file == atRest.file) << "the release moved what Escape gave up";
        EXPECT_EQ(after.undo, atRest.undo);
        EXPECT_EQ(after.redo, atRest.redo);
        EXPECT_EQ(after.undoOn, atRest.undoOn);
        EXPECT_EQ(after.redoOn, atRest.redoOn);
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

// A gesture that carries no selection (a cell, a power point or a
// transformer dragged, the selection's band) finds nothing for Escape to
// unselect: it goes on, and its release drops it as ever.
TEST_F(EscapeUnderHeldGesture, LeavesAGestureCarryingNoSelectionGoing) {
    for (const HeldGesture& g : gestures()) {
        bool carries = std::string(g.what) == "a line drawn";  // Escape ends its tool
        for (const HeldGesture& c : carryingTheSelection()) carries = carries || std::string(c.what) == g.what;
        if (carries) continue;
        SCOPED_TRACE(g.what);
        newDiagram();
        const GesturePath path = g.setUp();
        hold(path);
        escape(path.To);
        EXPECT_TRUE(app->editingHooks.PaneGestureUnderWay()) << "given up with nothing to unselect";
        letGo(path.To);
        tick(path.To);
        g.dropped();
        qv::app::ClearAllSelections(*app);
    }
}

}  // namespace
