/*
 * Checks how a highlighted block of a live diagram is turned into the copy data that the clipboard
 * commands use. The fixture tests place symbols, groups, power points or a transformer in a fresh
 * diagram, mark a block over some of them and compare the collected records with the engine's own
 * state. Groups are collected more than once, with blocks that hold all or part of them, to show
 * when a link survives the copy. In the collected tables record 0 is a placeholder, so one stored
 * item gives a size of 2. The last test needs no diagram and looks up symbols in a hand-made
 * table.
 */
#include <cstring>

#include "app/editing/cells/assignment_links.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/clipboard/copy_collect.h"
#include "app/editing/clipboard/copy_links.h"
#include "engine/rungcore.h"
#include "tests/app/editing/editing_fixture.h"
#include "tests/app/marks_outside.h"

namespace {

using qv::app::CopyDataFile;

LADASSIGNMENT child(int32_t rung, int32_t layer, int32_t col) {
    LADASSIGNMENT record{};
    record.Rung = rung, record.Layer = layer, record.Col = col, record.ChildClass = 24, record.Mode = 2;
    return record;
}

// The cells of one layer over rungs r1..r2 and columns c1..c2 as one block.
HIGHLIGHTAREA layerBlock(int32_t layer, int32_t r1, int32_t c1, int32_t r2, int32_t c2) {
    // Describes the block twice, as the area record and as highlight marks on the diagram's cells,
    // so both agree whichever the collector reads. Rungs 1 to 2 and columns 1 to 3 give width 3
    // and height 2. RowCount equals the height because only one layer is taken.
    HIGHLIGHTAREA area{};
    area.Flag = 1, area.StartRung = r1, area.StartCol = c1, area.StartLayer = layer;
    area.Width = c2 - c1 + 1, area.Height = r2 - r1 + 1;
    area.CellsPerRow[layer] = area.Width, area.RowCount = area.Height;
    for (int32_t r = r1; r <= r2; ++r)
        for (int32_t c = c1; c <= c2; ++c) SETLADINDEXHIGHLIGHT(r, layer, c, 1);
    return area;
}
HIGHLIGHTAREA horizontalBlock(int32_t r1, int32_t c1, int32_t r2, int32_t c2) { return layerBlock(1, r1, c1, r2, c2); }

class CopyCollect : public qv::test::EditingTest {
protected:
    void SetUp() override {
        EditingTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be tested here
        // before a diagram is started.
        if (IsSkipped()) return;
        ASSERT_TRUE(startWithDiagram(8, 6));
    }

    int32_t place(const std::string& name, int32_t rung, int32_t col) {
        const qv::app::LibraryPick pick = standardPick(name);
        return qv::test::byHand([&] { return qv::app::PlaceSymbol(*app, rung, 1, col, 0, 1, &pick); });
    }

    CopyDataFile collect(const HIGHLIGHTAREA& area) {
        CopyDataFile file;
        qv::app::CollectCellBlock(area, file);
        return file;
    }

    // Finds a cell by its 1-based column and row in the block. Each row holds two layers of Width
    // + 1 cells, with column 0 and row 0 as padding. In a block of width 3, column 3, layer 1, row
    // 1 is at 3 + 4 * (1 + 2 * 1) = 15.
    static const LADINDEX_PACKED& cell(const CopyDataFile& f, int32_t colIndex, int32_t layer, int32_t row) {
        return f.Cells[static_cast<size_t>(colIndex + (f.Block.Width + 1) * (layer + 2 * row))];
    }
};

TEST_F(CopyCollect, AnAssignmentGroupTravelsOnlyWithItsCoil) {
    place("Control Relay", 1, 3);
    place("NO Contact", 2, 1);
    place("NO Contact", 2, 2);
    qv::app::CreateAssignmentGroup(1, 1, 3, {child(2, 1, 1), child(2, 1, 2)});

    // Coil and both contacts: one group, members 1-based from the block.
    CopyDataFile f = collect(horizontalBlock(1, 1, 2, 3));
    ASSERT_EQ(f.AssignmentGroups.size(), 2u);
    EXPECT_EQ(f.AssignmentGroups[1].Start, 1);
    EXPECT_EQ(f.AssignmentGroups[1].End, 2);
    ASSERT_EQ(f.AssignmentMembers.size(), 3u);
    // The unary plus passes a plain int: EXPECT_EQ takes references, which packed fields may not
    // allow, and a byte would print as a character.
    EXPECT_EQ(+f.AssignmentMembers[1].Rung, 2);
    EXPECT_EQ(+f.AssignmentMembers[1].Col, 1);
    EXPECT_EQ(+f.AssignmentMembers[2].Col, 2);
    EXPECT_EQ(+f.AssignmentMembers[2].Layer, 1);
    EXPECT_EQ(+f.AssignmentMembers[2].Mode, 2);
    // The sign tells the roles apart: the coil holds its group's number as positive, the contacts
    // hold the same number as negative.
    EXPECT_EQ(+cell(f, 3, 1, 1).AssignmentPtr, 1);
    EXPECT_EQ(+cell(f, 1, 1, 2).AssignmentPtr, -1);
    EXPECT_EQ(+cell(f, 2, 1, 2).AssignmentPtr, -1);
    // Two cells of one library symbol share one record and its ranges.
    EXPECT_EQ(f.Symbols.size(), 3u);
    EXPECT_EQ(+cell(f, 1, 1, 2).SymbolPtr, +cell(f, 2, 1, 2).SymbolPtr);
    // Two ranges for each frame of a symbol's class, after record 0. With 3 frames for class 7 and
    // 2 for class 24 that is 1 + 6 + 4 = 11; a second record for the repeated contact would add 4.
    EXPECT_EQ(f.DrawRanges.size(), 1u + 2u * GETCLASSMAXFRAMES(7) + 2u * GETCLASSMAXFRAMES(24));

    // The contacts without their coil, and the coil without its contacts.
    f = collect(horizontalBlock(2, 1, 2, 2));
    EXPECT_EQ(f.AssignmentGroups.size(), 1u);
    EXPECT_EQ(+cell(f, 1, 1, 1).AssignmentPtr, 0);
    EXPECT_EQ(+cell(f, 2, 1, 1).AssignmentPtr, 0);
    f = collect(horizontalBlock(1, 3, 1, 3));
    EXPECT_EQ(f.AssignmentMembers.size(), 1u);
    EXPECT_EQ(+cell(f, 1, 1, 1).AssignmentPtr, 0);
}

TEST_F(CopyCollect, CommonPointsAndSwitchGroupsNeedTwoMembersInTheBlock) {
    // Column 4 lies outside the first block below, so that block cuts a group of three down to two
    // members.
    for (int32_t col : {1, 2, 4}) {
        place("Common Point", 3, col);
        ASSERT_EQ(qv::app::AddCommonPointMember(3, 1, col, 1), 0);
    }
    for (int32_t col : {1, 2}) {
        place("NO Toggle Switch", 5, col);
        ASSERT_EQ(qv::app::AddSwitchGroupMember(5, 1, col, 3, 1), 0);
        SETLADINDEXDEFECTIVE(5, 1, col, 2);
    }

    CopyDataFile f = collect(horizontalBlock(3, 1, 5, 2));
    ASSERT_EQ(f.CommonPointGroups.size(), 2u);
    EXPECT_EQ(f.CommonPointGroups[1].Start, 1);
    EXPECT_EQ(f.CommonPointGroups[1].End, 2);
    ASSERT_EQ(f.CommonPointMembers.size(), 3u);
    EXPECT_EQ(+f.CommonPointMembers[2].Rung, 1);
    EXPECT_EQ(+f.CommonPointMembers[2].Col, 2);
    EXPECT_EQ(+cell(f, 1, 1, 1).AssignmentPtr, 1);
    EXPECT_EQ(+cell(f, 2, 1, 1).AssignmentPtr, 1);
    ASSERT_EQ(f.SwitchGroups.size(), 2u);
    ASSERT_EQ(f.SwitchGroupMembers.size(), 3u);
    EXPECT_EQ(+f.SwitchGroupMembers[1].ChildClass, 3);
    // Rung 5 in a block that starts at rung 3 is row 5 - 3 + 1 = 3.
    EXPECT_EQ(+f.SwitchGroupMembers[1].Rung, 3);
    EXPECT_EQ(+f.SwitchGroupMembers[2].Col, 2);
    EXPECT_EQ(+cell(f, 2, 1, 3).Assignment2Ptr, 1);
    EXPECT_EQ(+cell(f, 2, 1, 3).Defective, 2);

    // Alone in the block, a common point loses its group, a switch its
    // group and its defect.
    f = collect(horizontalBlock(3, 4, 3, 4));
    EXPECT_EQ(f.CommonPointGroups.size(), 1u);
    EXPECT_EQ(+cell(f, 1, 1, 1).AssignmentPtr, 0);
    f = collect(horizontalBlock(5, 2, 5, 2));
    EXPECT_EQ(f.SwitchGroups.size(), 1u);
    EXPECT_EQ(+cell(f, 1, 1, 1).Assignment2Ptr, 0);
    EXPECT_EQ(+cell(f, 1, 1, 1).Defective, 0);
}

TEST_F(CopyCollect, PowerPointsAreStoredAsSetsWithTheirLinesAndTheirCellsEmpty) {
    int32_t r = 0, c = 0;
    ASSERT_EQ(qv::test::byHand([&] { return SETPOWERPOINTS(1, 2, 2, nullptr, 0, 1, &r, &c); }), 0);
    POWERPOINT p1{}, p2{};
    GETPOWERPOINTSTRUCTURE(1, &p1);
    GETPOWERPOINTSTRUCTURE(2, &p2);
    ASSERT_EQ(p1.PointsInSet, 2);
    LADINDEX at{};
    GETLADINDEX(p1.Rung, p1.Layer, p1.Col, &at);
    // Without lines on the point, the comparisons of stored lines below would pass on zeros alone.
    ASSERT_NE(at.LtLine | at.RbLine, 0) << "a point placed with its lines";
    // The two points may come in either order, so the block is spanned from the smaller to the
    // larger coordinates.
    const int32_t firstRung = std::min(p1.Rung, p2.Rung), firstCol = std::min(p1.Col, p2.Col);
    ASSERT_EQ(p1.Layer, p2.Layer);
    const HIGHLIGHTAREA area =
        layerBlock(p1.Layer, firstRung, firstCol, std::max(p1.Rung, p2.Rung), std::max(p1.Col, p2.Col));

    const CopyDataFile f = collect(area);
    // A set takes three records whatever its number of points, so this two-point set gives 1 + 3.
    ASSERT_EQ(f.PowerPoints.size(), 4u);
    // Power points are stored as 0-based offsets from the block's first cell, unlike the 1-based
    // group members.
    EXPECT_EQ(+f.PowerPoints[1].Rung, p1.Rung - firstRung);
    EXPECT_EQ(+f.PowerPoints[1].Col, p1.Col - firstCol);
    EXPECT_EQ(+f.PowerPoints[2].SetNumber, p2.SetNumber);
    // The unused third record goes through the same arithmetic.
    EXPECT_EQ(+f.PowerPoints[3].Rung, -firstRung);
    EXPECT_EQ(+f.PowerPoints[3].Col, -firstCol);
    // Two runs of four, one entry per power point record: LtLine at 0 to 3, then RbLine at 4 to 7.
    ASSERT_EQ(f.PowerPointLines.size(), 8u);
    EXPECT_EQ(f.PowerPointLines[1], static_cast<int16_t>(at.LtLine));
    EXPECT_EQ(f.PowerPointLines[4 + 1], static_cast<int16_t>(at.RbLine));
    EXPECT_EQ(f.PowerPointLines[3], 0);
    EXPECT_EQ(f.PowerPointLines[7], 0);
    const LADINDEX_PACKED& stored = cell(f, p1.Col - firstCol + 1, p1.Layer, p1.Rung - firstRung + 1);
    EXPECT_EQ(+stored.SymbolPtr, 0);
    EXPECT_EQ(+stored.LtLine, 0);
}

TEST_F(CopyCollect, ATransformerIsTakenByItsCentreCellAndNamesItsFirstCell) {
    int32_t r = 0, c = 0;
    ASSERT_EQ(qv::test::byHand([&] { return SETXFMR(5, 0, 2, 0, 3, 0, 0, &r, &c); }), 0);
    XFMR x{};
    GETXFMRSTRUCTURE(1, &x);
    ASSERT_EQ(x.Layer, 1) << "stacked down a column";
    // Only the centre cell inside the block: the record still comes along.
    const CopyDataFile f = collect(horizontalBlock(x.Rung, x.Col, x.Rung, x.Col));
    ASSERT_EQ(f.Transformers.size(), 2u);
    EXPECT_EQ(+f.Transformers[1].Layer, 0);
    // Offsets are 0-based here too, so -1 is the rung above the block: the record may point
    // outside the copied cells.
    EXPECT_EQ(+f.Transformers[1].Rung, -1);
    EXPECT_EQ(+f.Transformers[1].Col, 0);
    EXPECT_EQ(+f.Transformers[1].Style, 5);
    ASSERT_EQ(f.TransformerColors.size(), 6u);
    // Colours are laid out by terminal, then by record: with two records, those of transformer 1
    // are at 1, 3 and 5.
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_EQ(f.TransformerColors[static_cast<size_t>(2 * k + 1)], GETPOWERPOINTCOLORINDEX(x.PowerPointIndex + k));
    EXPECT_EQ(+cell(f, 1, 1, 1).SymbolPtr, 0);
}

TEST(FindCopySymbol, NamesMatchRightTrimmedAndWithoutCase) {
    std::vector<LADSYMBOL_PACKED> symbols(3);
    // The name fields have a fixed width and are padded with spaces, with no terminating null, so
    // the names are copied over the blanks without one.
    std::memset(symbols[1].LibraryName, ' ', 50), std::memset(symbols[1].SymbolName, ' ', 25);
    std::memset(symbols[2].LibraryName, ' ', 50), std::memset(symbols[2].SymbolName, ' ', 25);
    std::memcpy(symbols[1].LibraryName, "Standard Library", 16), std::memcpy(symbols[1].SymbolName, "NO Contact", 10);
    std::memcpy(symbols[2].LibraryName, "Standard Library", 16), std::memcpy(symbols[2].SymbolName, "NC Contact", 10);
    struct Case {
        const char* library;
        const char* symbol;
        int32_t found;
    };
    // Trailing spaces and case are ignored, but a leading space counts. An empty symbol name finds
    // nothing, and 0, the placeholder's index, means no match.
    for (const Case& k : {Case{"Standard Library", "NO Contact", 1}, Case{"STANDARD LIBRARY   ", "nc contact ", 2},
                          Case{"Standard Library", " NO Contact", 0}, Case{"Other", "NO Contact", 0},
                          Case{"Standard Library", "", 0}})
        EXPECT_EQ(qv::app::FindCopySymbol(symbols, k.library, k.symbol), k.found) << k.library << "/" << k.symbol;
}

}  // namespace
