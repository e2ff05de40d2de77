#include <climits>

#include "tests/engine/edit/edit_fixture.h"

namespace {

// A diagram size the cell array was never dimensioned for: every export
// reads empty cells and writes nothing.
TEST(EditRobustness, ASizeWithoutCellsReadsNothing) {
    qv::test::ScriptedHost host;
    LIBMAIN(0, 1, 0);
    const DIAGRAMSIZE size{6, 6};
    SETDLLDIAGRAMSIZESTRUCTURE(&size);
    SIZELADINDEXARRAY(0, 0);
    int32_t r = 0, l = 0, c = 0;
    GETHIGHLIGHTEDAREAUPPERLEFT(0, &r, &l, &c);
    EXPECT_EQ(r, 0);
    HIGHLIGHTAREA area{};
    GETHIGHLIGHTEDAREASIZE(0, &area);
    EXPECT_EQ(area.RowCount, 0);
    CREATECELLGROUPNUMBERARRAY();
    EXPECT_EQ(HIGHLIGHTGROUPEDCELLS(1), 0);
    EXPECT_EQ(SYMBOLPTREXIST(1), 0);
    EXPECT_EQ(GETNEXTEMPTYCELL(1, 0, 1, &r, &l, &c), 0);
    int32_t flag = 1;
    RESETALLHIGHLIGHTEDCELLS(&flag);
    DELETEDATAINLADARRAYS(1);
}

class HostileBlocks : public edittest::EmptyGrid {};

// Block records come from copy files: starts and counts far outside the
// grid name no cell and neither hang nor write outside it.
TEST_F(HostileBlocks, FarOutBlockRecordsTouchNothing) {
    SETLADINDEXSYMBOLPTR(1, 1, 1, -1);
    const HIGHLIGHTAREA records[] = {
        {1, INT_MAX, INT_MAX, 1, 1, 0, 0, {INT_MAX, INT_MAX}, INT_MAX, {}, {}, {}, {}, 1, 1},
        {1, INT_MIN, 1, 0, 0, 0, 0, {3, 3}, 5, {}, {}, {}, {}, INT_MAX, INT_MIN},
        {1, 1, 1, 1, 0, 0, 0, {-5, 2000000000}, 40, {}, {}, {}, {}, 0, 0},
    };
    for (const HIGHLIGHTAREA& a : records) {
        RENUMBERLABELS(3, 0, &a);
        EXPECT_GE(DOESHIGHLIGHTEDCELLBLOCKUSESAMESYMBOLPTR(&a), -32000);
        GETHIGHLIGHTEDCELLSCONNECTINGLINESTYLE(&a);
        SETHIGHLIGHTEDCELLSCONNECTINGLINESTYLE(&a, 1);
    }
    EXPECT_EQ(cell(1, 1, 1).SymbolPtr, -1);
}

TEST_F(HostileBlocks, AMoveOffTheGridLeavesTheCells) {
    SETLADINDEXSYMBOLPTR(8, 1, 8, -1);
    SETLADINDEXHIGHLIGHT(8, 1, 8, 1);
    HIGHLIGHTAREA a{};
    GETHIGHLIGHTEDAREASIZE(0, &a);
    a.MoveRows = 1;
    a.MoveCols = 1;
    MOVEHIGHLIGHTEDCELLS(&a);
    EXPECT_EQ(cell(8, 1, 8).SymbolPtr, -1);
}

TEST_F(HostileBlocks, SearchesWithExtremeStartsStayInTheGrid) {
    int32_t rungs[4] = {}, layers[4] = {}, cols[4] = {};
    // Starts are clamped into the grid; the part before a start of 0 or
    // less is empty.
    EXPECT_EQ(GETEMPTYCONTINGENTCELLS(3, 1, INT_MIN, INT_MAX, rungs, layers, cols), 0);
    ASSERT_EQ(GETEMPTYCONTINGENTCELLS(3, 1, INT_MAX, INT_MIN, rungs, layers, cols), -1);
    EXPECT_EQ(rungs[1], 8);
    EXPECT_EQ(cols[3], 3);
    ASSERT_EQ(GETEMPTYCONTINGENTCELLS(3, 0, INT_MIN, INT_MAX, rungs, layers, cols), -1);
    EXPECT_EQ(rungs[3], 3);
    EXPECT_EQ(cols[1], 8);
    EXPECT_EQ(GETEMPTYCONTINGENTCELLS(INT_MAX, 0, 1, 1, rungs, layers, cols), 0);
    EXPECT_EQ(GETEMPTYCONTINGENTCELLS(3, 2, 1, 1, rungs, layers, cols), 0);
    int32_t r = 0, l = 0, c = 0;
    EXPECT_EQ(GETNEXTEMPTYCELL(INT_MIN, 0, INT_MIN, &r, &l, &c), -1);
    EXPECT_EQ(r, 1);
}

}  // namespace
