// An empty cell beside a symbol's corner stub keeps a shorted line end. A
// transformer dragged over such cells on its way, or deleted from them,
// leaves each as it was before the transformer came: the drop is the drop of
// the same transformer taken straight there.

#include <QTest>
#include <cstring>
#include <vector>

#include "app/editing/editor/transformer_drag.h"
#include "app/editing/menus/power_commands.h"
#include "engine/rungcore.h"
#include "tests/app/shell/window/held_gestures.h"

namespace {

using qv::test::cellAt;
using qv::test::Kept;

struct Passing {
    const char* what;
    const char* symbol;  // the symbol with corner stubs, at rung 5, column 4
    int32_t symbolLayer;
    RUNGCORE_CELL via, to;  // the transformer's middle on its way and where it is let go
};

class TransformerPassing : public qv::test::HeldGestureTest {
protected:
    // The symbol placed and the transformer added along rung 1, its middle
    // in column 2; the Undo of an edit before offered.
    void setUp(const char* symbol, int32_t symbolLayer) {
        newDrawingDiagram();
        const qv::app::LibraryPick pick = standardPick(symbol);
        ASSERT_GT(qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, 5, symbolLayer, 4, 0, 1, &pick); }), 0);
        window().action(QStringLiteral("mnuPowerAdd1P2WSXfmr"))->trigger();
        ASSERT_EQ(qv::test::firstTransformer().Col, 2);
        offerUndo();
    }

    QPoint at(const RUNGCORE_CELL& c) { return cellCentre(c.Rung, c.Layer, c.Col); }

    void dragThrough(const std::vector<QPoint>& points) {
        focusPane();
        QTest::mousePress(pane(), Qt::LeftButton, {}, points.front());
        for (size_t i = 1; i < points.size(); ++i) QTest::mouseMove(pane(), points[i]);
        letGo(points.back());
    }

    static std::vector<LADINDEX> cells(const RUNGCORE_CELL& middle) {
        RUNGCORE_CELL three[3];
        qv::app::TransformerCells(middle.Rung, middle.Layer, middle.Col, three);
        std::vector<LADINDEX> records;
        for (const RUNGCORE_CELL& c : three) records.push_back(cellAt(c.Rung, c.Layer, c.Col));
        return records;
    }

    static bool same(const std::vector<LADINDEX>& a, const std::vector<LADINDEX>& b) {
        return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(LADINDEX)) == 0;
    }
};

const RUNGCORE_CELL kStart{1, 0, 2};

// Passed on the way and let go further on (or back on its own cells): the
// file, its mark, Undo and Redo are those of the same transformer taken
// straight there, and the cells it passed are as they were.
TEST_F(TransformerPassing, ItsDropIsTheDropOfTheTransformerTakenStraightThere) {
    const Passing cases[] = {
        {"along a rung, its middle and first cells below a DPST switch", "DPST Switch, NO", 1, {6, 0, 5}, {8, 0, 5}},
        {"along a rung, its last cell below a DPST switch", "DPST Switch, NO", 1, {6, 0, 3}, {8, 0, 3}},
        {"down a column, its first cell beside an upright DPST switch", "DPST Switch, NO", 0, {6, 1, 3}, {9, 1, 6}},
        {"down a column, its middle beside an upright SPDT switch", "SPDT Switch, NC Top", 0, {5, 1, 3}, {9, 1, 6}},
        {"past a contact block and back onto its own cells", "Contact Block, NC Top", 1, {6, 0, 6}, kStart},
    };
    for (const Passing& p : cases) {
        SCOPED_TRACE(p.what);
        setUp(p.symbol, p.symbolLayer);
        dragThrough({at(kStart), at(p.to)});
        const Kept straight = kept();

        setUp(p.symbol, p.symbolLayer);
        const std::vector<LADINDEX> before = cells(p.via);
        dragThrough({at(kStart), at(p.via), at(p.to)});
        EXPECT_EQ(qv::test::firstTransformer().Rung, p.to.Rung) << "not dropped where let go";
        EXPECT_TRUE(same(cells(p.via), before)) << "the cells it passed are not as they were";
        qv::test::expectKept(kept(), straight, "not the file of the transformer taken straight there");
    }
}

// Deleted from such cells, the transformer leaves them as before it came.
TEST_F(TransformerPassing, DeletedItLeavesTheCellsAsBeforeItCame) {
    setUp("DPST Switch, NO", 1);
    const RUNGCORE_CELL below{6, 0, 5};
    const std::vector<LADINDEX> before = cells(below);
    dragThrough({at(kStart), at(below)});
    ASSERT_EQ(qv::test::firstTransformer().Rung, below.Rung);
    qv::app::DeleteTransformerAt(*app, below.Rung, below.Layer, below.Col);
    EXPECT_EQ(GETUBXFMR(), 0);
    EXPECT_TRUE(same(cells(below), before));
}

}  // namespace
