/*
 * Highlights cells, has the engine measure them into a block record, and checks both the record
 * and the calls that work from it. The record is a snapshot, so a test measures again after it
 * changes the highlights. Walking a block turns the record back into a list of cells, which shows
 * that its fields describe the same cells that were highlighted. Later tests cover line styles,
 * partly highlighted sets, the rubber band and cell groups, where the highlights themselves are
 * the result.
 */
#include <tuple>
#include <vector>

#include "engine/edit/block_walk.h"
#include "tests/engine/edit/edit_fixture.h"

namespace {

using HighlightedBlock = edittest::EmptyGrid;
using Cell = std::tuple<int32_t, int32_t, int32_t>;

HIGHLIGHTAREA measured() {
    HIGHLIGHTAREA area{};
    GETHIGHLIGHTEDAREASIZE(0, &area);
    return area;
}

// Lists the cells in the order the walk visits them. The two eights are the grid size the fixture
// sets up by default and have to match it.
std::vector<Cell> walked(const HIGHLIGHTAREA& area, bool lastRowFirst = false, bool rightToLeft = false) {
    std::vector<Cell> cells;
    rungcore::edit::walkBlockRows(rungcore::edit::blockRows(area, 8, 8), lastRowFirst, rightToLeft,
                                  [&](int32_t r, int32_t l, int32_t c) { cells.emplace_back(r, l, c); });
    return cells;
}

TEST_F(HighlightedBlock, AVerticalCellWithItsHorizontalNeighbourOnTheLeft) {
    SETLADINDEXHIGHLIGHT(5, 0, 3, 1);
    SETLADINDEXHIGHLIGHT(5, 1, 2, 1);
    const HIGHLIGHTAREA a = measured();
    EXPECT_EQ(a.StartRung, 5);
    EXPECT_EQ(a.StartLayer, 0);
    EXPECT_EQ(a.StartCol, 2);
    // The first row starts at StartCol plus ColOffset, 2 + 1 = 3, while the horizontal row starts
    // at column 2 itself.
    EXPECT_EQ(a.ColOffset, 1);
    // The two layers of a rung are separate rows, so one rung of height gives two rows here.
    EXPECT_EQ(a.RowCount, 2);
    EXPECT_EQ(a.Width, 2);
    EXPECT_EQ(a.Height, 1);
    EXPECT_EQ(a.CellsPerRow[0], 1);
    EXPECT_EQ(a.CellsPerRow[1], 1);
    EXPECT_EQ(walked(a), (std::vector<Cell>{{5, 0, 3}, {5, 1, 2}}));
    EXPECT_EQ(walked(a, true), (std::vector<Cell>{{5, 1, 2}, {5, 0, 3}}));
}

TEST_F(HighlightedBlock, HorizontalCellsOnlyGiveOneRowPerRung) {
    for (int32_t r = 2; r <= 4; ++r)
        for (int32_t c = 3; c <= 4; ++c) SETLADINDEXHIGHLIGHT(r, 1, c, 1);
    const HIGHLIGHTAREA a = measured();
    EXPECT_EQ(a.StartLayer, 1);
    EXPECT_EQ(a.RowCount, 3);
    EXPECT_EQ(a.Height, 3);
    EXPECT_EQ(a.Width, 2);
    // Going right to left turns round the columns within a row, while the rows still run from rung
    // 2 down to rung 4.
    EXPECT_EQ(walked(a, false, true), (std::vector<Cell>{{2, 1, 4}, {2, 1, 3}, {3, 1, 4}, {3, 1, 3}, {4, 1, 4},
                                                        {4, 1, 3}}));
}

TEST_F(HighlightedBlock, AHorizontalFirstBlockWithVerticalRowsBelow) {
    // Rung 2 horizontals 2..3, the verticals of rung 3 at columns 2..4,
    // rung 3 horizontals 2..3.
    for (int32_t c = 2; c <= 3; ++c) SETLADINDEXHIGHLIGHT(2, 1, c, 1), SETLADINDEXHIGHLIGHT(3, 1, c, 1);
    for (int32_t c = 2; c <= 4; ++c) SETLADINDEXHIGHLIGHT(3, 0, c, 1);
    const HIGHLIGHTAREA a = measured();
    EXPECT_EQ(a.StartRung, 2);
    EXPECT_EQ(a.StartLayer, 1);
    EXPECT_EQ(a.StartCol, 2);
    EXPECT_EQ(a.ColOffset, 0);
    // CellsPerRow is indexed by layer and not by the order of the rows. The first row is
    // horizontal with two cells, yet entry 0 holds the three verticals.
    EXPECT_EQ(a.CellsPerRow[0], 3);
    EXPECT_EQ(a.CellsPerRow[1], 2);
    EXPECT_EQ(a.RowCount, 3);
    EXPECT_EQ(a.Height, 2);
    EXPECT_EQ(a.Width, 3);
    EXPECT_EQ(walked(a), (std::vector<Cell>{{2, 1, 2}, {2, 1, 3}, {3, 0, 2}, {3, 0, 3}, {3, 0, 4}, {3, 1, 2},
                                           {3, 1, 3}}));
}

TEST_F(HighlightedBlock, ABlockWithoutCellsSharesNoSymbol) {
    HIGHLIGHTAREA a{};
    // A block without cells answers -32000, which cannot be mistaken for the pointers 9 and -1
    // used below or for the 0 of a mixed block.
    EXPECT_EQ(DOESHIGHLIGHTEDCELLBLOCKUSESAMESYMBOLPTR(&a), -32000);
    SETLADINDEXHIGHLIGHT(1, 1, 1, 1);
    SETLADINDEXHIGHLIGHT(1, 1, 2, 1);
    SETLADINDEXSYMBOLPTR(1, 1, 1, 9);
    SETLADINDEXSYMBOLPTR(1, 1, 2, 9);
    a = measured();
    EXPECT_EQ(DOESHIGHLIGHTEDCELLBLOCKUSESAMESYMBOLPTR(&a), 9);
    SETLADINDEXSYMBOLPTR(1, 1, 2, -1);
    EXPECT_EQ(DOESHIGHLIGHTEDCELLBLOCKUSESAMESYMBOLPTR(&a), 0);
}

TEST_F(HighlightedBlock, ResettingClearsHighlightsAndSavedNibbles) {
    SETLADINDEXHIGHLIGHT(2, 0, 2, 1);
    // The high nibble 3 is cleared and the low nibble 1 stays, so 0x31 becomes 0x01.
    SETLADINDEXLTLINE(2, 0, 2, 0x31);
    int32_t flag = 1;
    RESETALLHIGHLIGHTEDCELLS(&flag);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(GETLADINDEXHIGHLIGHT(2, 0, 2), 0);
    EXPECT_EQ(GETLADINDEXLTLINE(2, 0, 2), 0x01);
    int32_t r = 0, l = 0, c = 0;
    GETHIGHLIGHTEDAREAUPPERLEFT(0, &r, &l, &c);
    EXPECT_EQ(r, 0);
}

TEST_F(HighlightedBlock, ConnectingLineStyleOfPlainLinesAndTransformers) {
    int32_t r = 0, c = 0;
    ASSERT_EQ(SETXFMR(6, 0, 1, 1, 1, 0, 0, &r, &c), 0);
    for (int32_t k = 1; k <= 3; ++k) SETLADINDEXHIGHLIGHT(1, 0, k, 1);
    HIGHLIGHTAREA a = measured();
    // A block made up of transformer cells answers -2, apart from the -1 of mixed styles and the 0
    // or 1 of a uniform one.
    EXPECT_EQ(GETHIGHLIGHTEDCELLSCONNECTINGLINESTYLE(&a), -2);
    // Two plain line cells on rung 3, one dashed at its left end.
    for (int32_t k = 1; k <= 2; ++k) {
        SETLADINDEXSYMBOLPTR(3, 1, k, -1);
        SETLADINDEXLTLINE(3, 1, k, 1);
        SETLADINDEXRBLINE(3, 1, k, 1);
    }
    editCell(3, 1, 1, [](LADINDEX& x) { x.DashedLines = 1 << 4; });
    int32_t flag = 0;
    // The transformer's highlights have to go first, or the next measurement would take in rung 1
    // as well.
    RESETALLHIGHLIGHTEDCELLS(&flag);
    SETLADINDEXHIGHLIGHT(3, 1, 1, 1);
    SETLADINDEXHIGHLIGHT(3, 1, 2, 1);
    a = measured();
    EXPECT_EQ(GETHIGHLIGHTEDCELLSCONNECTINGLINESTYLE(&a), -1);
    // The call returns how many line ends it changed. Two cells have four ends and one is dashed
    // already, so 3 change; turning them all back changes 4.
    EXPECT_EQ(SETHIGHLIGHTEDCELLSCONNECTINGLINESTYLE(&a, 1), 3);
    EXPECT_EQ(GETHIGHLIGHTEDCELLSCONNECTINGLINESTYLE(&a), 1);
    EXPECT_EQ(SETHIGHLIGHTEDCELLSCONNECTINGLINESTYLE(&a, 0), 4);
    EXPECT_EQ(GETHIGHLIGHTEDCELLSCONNECTINGLINESTYLE(&a), 0);
}

TEST_F(HighlightedBlock, PartlyHighlightedSetsAndWholeTransformers) {
    int32_t r = 0, c = 0;
    ASSERT_EQ(SETPOWERPOINTS(1, 1, 1, nullptr, 0, 1, &r, &c), 0);
    ASSERT_EQ(SETPOWERPOINTS(2, 1, 1, nullptr, 0, 1, &r, &c), 0);
    ASSERT_EQ(SETXFMR(5, 0, 4, 0, 6, 0, 0, &r, &c), 0);
    EXPECT_EQ(ISPOWERPOINTSETPARTIALLYHIGHLIGHTED(), 0);
    SETLADINDEXHIGHLIGHT(point(1).Rung, point(1).Layer, point(1).Col, 1);
    SETLADINDEXHIGHLIGHT(point(2).Rung, point(2).Layer, point(2).Col, 1);
    SETLADINDEXHIGHLIGHT(point(4).Rung, point(4).Layer, point(4).Col, 1);
    // With points 1, 2 and 4 highlighted the answer is 4, so callers must test for nonzero and not
    // for 1.
    EXPECT_EQ(ISPOWERPOINTSETPARTIALLYHIGHLIGHTED(), 4);
    const XFMR x = transformer(1);
    ASSERT_EQ(x.Layer, 1);
    SETLADINDEXHIGHLIGHT(x.Rung - 1, 1, x.Col, 1);
    // The cell asked about is never highlighted itself. The answer becomes 1 once the cells on the
    // two rungs before it are, and asking from the middle cell still gives 0.
    EXPECT_EQ(ISENTIREXFMRHIGHLIGHTED(x.Rung + 1, 1, x.Col), 0);
    SETLADINDEXHIGHLIGHT(x.Rung, 1, x.Col, 1);
    EXPECT_EQ(ISENTIREXFMRHIGHLIGHTED(x.Rung + 1, 1, x.Col), 1);
    EXPECT_EQ(ISENTIREXFMRHIGHLIGHTED(x.Rung, 1, x.Col), 0);
}

TEST_F(HighlightedBlock, ABandMarksEveryCellWhoseBoxItMeets) {
    // This has to run before the symbol sizes of window 0 are read, since it sets up the geometry
    // of that window.
    const DISPLAY d = useGeometry();
    SYMBOLSIZE s{};
    GETDLLSYMBOLSIZESTRUCTURE(&s, 0);
    RUNGCORE_RECT inner{};
    GETSYMBOLBOXXY(&d, &s, 3, 1, 4, &inner, 0, 0);
    // A band from the middle of one horizontal box to the middle of the
    // next rung's: every box it meets, empty or not, inclusive edges.
    RUNGCORE_RECT far{};
    GETSYMBOLBOXXY(&d, &s, 4, 1, 5, &far, 0, 0);
    const int32_t x1 = (inner.Left + inner.Right) / 2, y1 = (inner.Top + inner.Bottom) / 2;
    const int32_t x2 = (far.Left + far.Right) / 2, y2 = (far.Top + far.Bottom) / 2;
    int32_t expected = 0;
    for (int32_t r = 1; r <= 8; ++r)
        for (int32_t l = 0; l <= 1; ++l)
            for (int32_t c = 1; c <= 8; ++c) {
                RUNGCORE_RECT b{};
                GETSYMBOLBOXXY(&d, &s, r, l, c, &b, 0, 0);
                // Two boxes meet when their ranges overlap in both directions, and shared edge
                // pixels count. The expected number is worked out from the boxes alone, without
                // the band code.
                if (b.Left <= x2 && x1 <= b.Right && b.Top <= y2 && y1 <= b.Bottom) ++expected;
            }
    // Keeps the comparison meaningful: a band that met next to nothing would pass too easily.
    ASSERT_GE(expected, 4);
    HIGHLIGHTAREA a{};
    // The corners are given lower right first, so a band dragged up and to the left has to work
    // too.
    EXPECT_EQ(SETCELLSINRUBBERBAND(0, &a, x2, y2, x1, y1), expected);
    EXPECT_EQ(a.Flag, 1);
    EXPECT_EQ(GETLADINDEXHIGHLIGHT(3, 1, 4), 1);
    EXPECT_EQ(GETLADINDEXHIGHLIGHT(4, 1, 5), 1);
    EXPECT_EQ(GETLADINDEXHIGHLIGHT(2, 1, 4), 0);
    // A band beyond every cell marks nothing and leaves the flag.
    HIGHLIGHTAREA untouched{};
    EXPECT_EQ(SETCELLSINRUBBERBAND(0, &untouched, 30000, 30000, 30010, 30010), 0);
    EXPECT_EQ(untouched.Flag, 0);
}

TEST_F(HighlightedBlock, CellGroups) {
    editCell(2, 1, 2, [](LADINDEX& x) { x.GroupNumber = 7; });
    editCell(1, 1, 3, [](LADINDEX& x) { x.GroupNumber = 4; });
    editCell(3, 0, 3, [](LADINDEX& x) { x.GroupNumber = 7; });
    // The list of numbers is gathered from the cells, so it must be built after they get their
    // groups. Numbers may have gaps, as 4 and 7 do here.
    CREATECELLGROUPNUMBERARRAY();
    EXPECT_EQ(ISAVALIDCELLGROUPNUMBER(4), 1);
    EXPECT_EQ(ISAVALIDCELLGROUPNUMBER(7), 1);
    EXPECT_EQ(ISAVALIDCELLGROUPNUMBER(0), 0);
    // Returns the number of cells highlighted. Group 7 has two, on different rungs and layers; 0
    // is no valid group and highlights none.
    EXPECT_EQ(HIGHLIGHTGROUPEDCELLS(7), 2);
    EXPECT_EQ(GETLADINDEXHIGHLIGHT(3, 0, 3), 1);
    EXPECT_EQ(HIGHLIGHTGROUPEDCELLS(0), 0);
    RESETHIGHLIGHTGROUPEDCELLS(7);
    EXPECT_EQ(GETLADINDEXHIGHLIGHT(2, 1, 2), 0);
    RESETCELLGROUPNUMBERARRAY();
    EXPECT_EQ(ISAVALIDCELLGROUPNUMBER(4), 0);
}

}  // namespace
