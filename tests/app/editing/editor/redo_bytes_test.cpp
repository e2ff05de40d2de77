// Redo gives back byte for byte the diagram after the edit it redoes, and
// Undo the diagram before it: drawing objects keep the anchors the edit left
// them, whatever moved about before it.

#include <QAction>
#include <QApplication>
#include <QTest>
#include <string>

#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/rung_column_edits.h"
#include "app/editing/cells/undo_redo.h"
#include "engine/rungcore.h"
#include "tests/app/shell/window/held_gestures.h"

namespace {

class RedoBytes : public qv::test::HeldGestureTest {
protected:
    // The diagram as its file keeps it, what is selected left out.
    struct Judged {
        Judged() : held(HOLDDIAGRAMFILEBYTESFOREDIT("", "", "")) {}
        ~Judged() { RELEASEDIAGRAMFILEBYTES(held); }
        Judged(const Judged&) = delete;
        Judged& operator=(const Judged&) = delete;
        bool operator==(const Judged& other) const { return SAMEDIAGRAMFILEBYTES(held, other.held) != 0; }
        int32_t held;
    };

    // Undo gives back the diagram before the edit, Redo the one after.
    void undoAndRedo(const Judged& before, const Judged& after) {
        qv::app::UndoLastEdit(*app);
        EXPECT_TRUE(Judged() == before) << "Undo is not the diagram before the edit";
        qv::app::RedoLastEdit(*app);
        EXPECT_TRUE(Judged() == after) << "Redo is not the diagram after the edit";
    }
};

// A transformer dragged off its rung and a box's handle dragged, then a
// rung deleted above the box: Undo and Redo go back and forth between the
// diagram before and after the delete, each time byte for byte.
TEST_F(RedoBytes, UndoAndRedoGiveBackTheBytesOfEitherSide) {
    for (const int32_t deleted : {1, 4, 7}) {
        SCOPED_TRACE(testing::Message() << "rung " << deleted << " deleted");
        newDrawingDiagram(14, 8);
        window().action(QStringLiteral("mnuPowerAdd1P2WSXfmr"))->trigger();
        drag(cellCentre(1, 0, 2), cellCentre(3, 1, 2));
        drag(cellCentre(3, 1, 2), cellCentre(6, 1, 5));
        const int32_t box = addObject(kBoxType, cellsBox(9, 2, 11, 4));
        select(box);
        const QPoint corner = onPane(box).bottomRight();
        drag(corner, corner + QPoint(23, 31));
        app->editing.MoveDrawingObjectsWithCells = -1;
        const Judged before;
        qv::app::RunInsertDelete(*app, false, false, deleted);
        const Judged after;
        undoAndRedo(before, after);
        undoAndRedo(before, after);
    }
}

// A drawing object anchored to another cell than the one a load would
// work out from its corners (a rung edit shifted its anchor): Undo and Redo
// give back the anchors as they were, not worked out again, so each gives
// the diagram byte for byte and a later rung edit moves the object as it
// would have.
TEST_F(RedoBytes, TheAnchorsAnEditLeftComeBackAsTheyWere) {
    newDrawingDiagram(14, 8);
    const int32_t box = addObject(kBoxType, cellsBox(9, 3, 11, 5));
    const QRect corners = qv::test::referenceOf(box);
    DRAWINGOBJECTGRIDREFERENCE anchors{};
    GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(box, &anchors);
    anchors.Col[0] -= 1;
    anchors.XOffset[0] += GETDISPLAYCELLSIZEX(2) - 1;
    SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(box, &anchors);
    ASSERT_EQ(qv::test::referenceOf(box), corners) << "the same corners, anchored to the cell before";

    const Judged before;
    qv::app::RunEdit(*app, qv::app::kUndoFillLine, [this] { qv::app::PlaceLineCell(*app, 2, 1, 1, 1); });
    const Judged after;
    undoAndRedo(before, after);
    DRAWINGOBJECTGRIDREFERENCE back{};
    GETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(box, &back);
    EXPECT_EQ(back.Col[0], anchors.Col[0]);
    EXPECT_EQ(back.XOffset[0], anchors.XOffset[0]);
}

}  // namespace
