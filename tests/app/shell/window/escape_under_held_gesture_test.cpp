// Escape pressed with the button held on any drag on a pane (a cell, a
// power point, a transformer or a block dragged, the band that selects,
// drawing objects moved or resized, a new object's band) gives the drag up:
// nothing moves, and the release that follows says nothing and leaves the
// file, its mark, Undo and the pane as Escape at rest leaves them. Escape
// does its other duties as ever, and the next gesture works as ever. The
// hover tells what lies under the pointer once the drag was given up.

#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTest>
#include <ostream>
#include <tuple>

#include "app/editing/editor/diagram_editor.h"
#include "engine/rungcore.h"
#include "tests/app/shell/window/held_drags.h"

namespace {

using qv::test::GesturePath;
using qv::test::HeldGesture;
using qv::test::Kept;

// What the hover tells of the pointer's place: the status line's rung,
// column and type, the pane's tool tip, the link highlight's slots.
struct Hover {
    QString rung, column, type, toolTip;
    int32_t highlight1 = 0, types1 = 0, highlight2 = 0, types2 = 0;
    bool operator==(const Hover&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Hover& h) {
    return out << "rung \"" << h.rung.toStdString() << "\", column \"" << h.column.toStdString() << "\", type \""
               << h.type.toStdString() << "\", tool tip \"" << h.toolTip.toStdString() << "\", highlight "
               << h.highlight1 << "/" << h.types1 << ", " << h.highlight2 << "/" << h.types2;
}

class EscapeUnderHeldGesture : public qv::test::HeldDragTest {
protected:
    void newDiagram() { newDrawingDiagram(); }

    Hover hover() {
        const auto text = [this](const char* name) { return find<QLabel>(name)->text(); };
        return {text("pnlstatus(6)"),         text("pnlstatus(7)"),         text("pnlstatus(8)"),
                pane()->toolTip(),            GETGLBHIGHLIGHTGROUPPTR(1), GETGLBHIGHLIGHTGROUPTYPES(1),
                GETGLBHIGHLIGHTGROUPPTR(2), GETGLBHIGHLIGHTGROUPTYPES(2)};
    }

    // The pointer brought to `at` from another cell, as the ticks see it.
    void bringPointerTo(QPoint at) {
        tick(cellCentre(10, 1, 7));
        tick(at);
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

// With the pointer still where the drag took it, the hover after Escape
// tells what lies there now, as one that comes to it from another cell: no
// symbol that went back, no tool tip of its links, none of them lit. So
// too once the button is let go.
TEST_F(EscapeUnderHeldGesture, LeavesTheHoverTellingWhatIsUnderThePointerNow) {
    for (const HeldGesture& g : everyHeldDrag()) {
        SCOPED_TRACE(g.what);
        newDiagram();
        const GesturePath path = g.setUp();
        hold(path);
        // The program's tick follows the move: the hover tells what the
        // drag brought under the pointer.
        bringPointerTo(path.To);
        escape(path.To);
        const Hover givenUp = hover();
        letGo(path.To);
        tick(path.To);
        const Hover released = hover();
        bringPointerTo(path.To);
        const Hover now = hover();
        EXPECT_EQ(givenUp, now) << "with the button held";
        EXPECT_EQ(released, now) << "with the button let go";
        qv::app::ClearAllSelections(*app);
    }
}

}  // namespace
