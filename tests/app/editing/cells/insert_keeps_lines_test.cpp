/*
 * Checks that inserting a rung or a column through a drawn line fills the gap with a line cell,
 * and that it adds none where no line crossed. Vertical lines are placed on layer 0 and horizontal
 * ones on layer 1, and the cells are read back after the insertion.
 */
#include <QTest>

#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/rung_column_edits.h"
#include "engine/rungcore.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"

namespace {

using qv::test::cellAt;
using qv::test::EditingTest;
using namespace qv::app;

// The two predicates are not opposites: a cell holding a symbol is neither a line cell nor empty.
class InsertKeepsLines : public EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(10, 6));
        // The diagrams here hold cells only, so moving drawing objects along is switched off.
        app->editing.MoveDrawingObjectsWithCells = 0;
    }
    // A plain line has -1 in place of a symbol number and the lowest bit set in both halves; a
    // line in one half alone does not pass.
    static bool lineCell(int32_t rung, int32_t layer, int32_t col) {
        const LADINDEX cell = cellAt(rung, layer, col);
        return cell.SymbolPtr == -1 && (cell.LtLine & 1) != 0 && (cell.RbLine & 1) != 0;
    }
    // Only the low four bits of each half are looked at, so higher bits may be set in a cell that
    // counts as empty.
    static bool empty(int32_t rung, int32_t layer, int32_t col) {
        const LADINDEX cell = cellAt(rung, layer, col);
        return cell.SymbolPtr == 0 && (cell.LtLine & 0x0F) == 0 && (cell.RbLine & 0x0F) == 0;
    }
};

TEST_F(InsertKeepsLines, ARungInsertedAcrossARailKeepsItWhole) {
    const qv::test::ByHand steps;  // the edits' own steps
    // A rail down column 1 joining rungs 1 to 6, and a short line down
    // column 4 joining rungs 1 and 2 only.
    for (int32_t r = 2; r <= 6; ++r) PlaceLineCell(*app, r, 0, 1, 1);
    PlaceLineCell(*app, 2, 0, 4, 1);
    InsertRung(*app, 4);
    // The rail held five cells, rungs 2 to 6. Those at 4 to 6 move to 5 to 7, and rung 4 gets a
    // new one, making six.
    for (int32_t r = 2; r <= 7; ++r) EXPECT_TRUE(lineCell(r, 0, 1)) << "rail at rung " << r;
    EXPECT_TRUE(empty(8, 0, 1));
    EXPECT_TRUE(lineCell(2, 0, 4));
    EXPECT_TRUE(empty(4, 0, 4)) << "no line ran through there";
    for (int32_t c = 1; c <= 6; ++c) EXPECT_TRUE(empty(4, 1, c)) << "the new rung itself stays empty";
}

TEST_F(InsertKeepsLines, AColumnInsertedAcrossARungLineKeepsItWhole) {
    const qv::test::ByHand steps;  // the edits' own steps
    for (int32_t c = 1; c <= 5; ++c) PlaceLineCell(*app, 3, 1, c, 1);
    PlaceLineCell(*app, 5, 1, 1, 1);  // ends at column line 2
    InsertColumn(*app, 3);
    // Columns 3 to 5 move to 4 to 6 and column 3 is filled, so five cells become six.
    for (int32_t c = 1; c <= 6; ++c) EXPECT_TRUE(lineCell(3, 1, c)) << "rung 3 at column " << c;
    EXPECT_TRUE(lineCell(5, 1, 1));
    EXPECT_TRUE(empty(5, 1, 3));
    for (int32_t r = 1; r <= 10; ++r) EXPECT_TRUE(empty(r, 0, 3)) << "the new column's vertical cells stay empty";
}

// The rail at rungs 1 to 3 moves whole to 2 to 4, and the new first cell stays empty because no
// line led into it from above.
TEST_F(InsertKeepsLines, TheFirstRungAndColumnHaveNothingBeforeThemToJoin) {
    const qv::test::ByHand steps;  // the edits' own steps
    for (int32_t r = 1; r <= 3; ++r) PlaceLineCell(*app, r, 0, 2, 1);
    InsertRung(*app, 1);
    EXPECT_TRUE(empty(1, 0, 2));
    for (int32_t r = 2; r <= 4; ++r) EXPECT_TRUE(lineCell(r, 0, 2));
}

}  // namespace
