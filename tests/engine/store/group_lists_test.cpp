/*
 * Tests the lists behind common points, switch groups and coil-to-contact assignments through the
 * engine's exported calls. The calls work on one diagram held by the engine, which SetUp sizes
 * before each test. A group is kept in two places, the member list with its Start and End ranges
 * and a pointer in the member's cell, and the tests look at both. For assignments the sign
 * matters: the parent's cell holds the group number and its children hold the negative of it. List
 * indices and group numbers count from 1, and 0 stands for no group or not found.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <tuple>
#include <vector>

#include "engine/rungcore.h"

namespace {

// The order rung, layer, column is the one the engine's calls take, so Cell{2, 0, 3} is rung 2,
// layer 0, column 3.
struct Cell {
    int32_t rung, layer, col;
};

class GroupLists : public ::testing::Test {
protected:
    // The arrays are sized before anything is written into them. Symbol 1 becomes a common point,
    // 2 a relay and 3 a contact, and the tests below use these bare numbers.
    void SetUp() override {
        LIBMAIN(0, 1, 0);
        const DIAGRAMSIZE size{8, 8};
        SETDLLDIAGRAMSIZESTRUCTURE(&size);
        SIZELADINDEXARRAY(8, 8);
        SIZELADSYMBOLARRAY(3);
        SETLADSYMBOLCLASS(1, CLASS_COMMON_POINT);
        SETLADSYMBOLCLASS(2, CLASS_RELAY_STANDARD);
        SETLADSYMBOLCLASS(3, CLASS_CONTACT_NO);
    }

    // Common points at the cells, each cell carrying its group number.
    static void commonPoints(const std::vector<std::pair<Cell, int32_t>>& members) {
        // The group number goes into the cell, not into the list record, so a cell listed twice
        // keeps the last group given. No ranges are made here; they exist only after a call that
        // builds them, such as SORTCOMMONPOINTS.
        SIZECOMMONPOINTARRAY(static_cast<int32_t>(members.size()));
        for (size_t i = 0; i < members.size(); ++i) {
            const auto& [cell, group] = members[i];
            const COMMONPOINT point{cell.rung, cell.layer, cell.col};
            SETCOMMONPOINTSTRUCTURE(static_cast<int32_t>(i + 1), &point);
            SETLADINDEXSYMBOLPTR(cell.rung, cell.layer, cell.col, 1);
            SETLADINDEXASSIGNMENTPTR(cell.rung, cell.layer, cell.col, group);
        }
    }

    static void switchGroup(const std::vector<std::pair<Cell, int32_t>>& members) {
        // Switches keep their group in the second assignment pointer, which leaves the first one
        // free to tie the same cell to a coil. No symbol is placed in the cells.
        SIZELADSWITCHGROUPARRAY(static_cast<int32_t>(members.size()));
        for (size_t i = 0; i < members.size(); ++i) {
            const auto& [cell, group] = members[i];
            const LADSWITCHGROUP member{2, cell.rung, cell.layer, cell.col};
            SETLADSWITCHGROUPSTRUCTURE(static_cast<int32_t>(i + 1), &member);
            SETLADINDEXASSIGNMENT2PTR(cell.rung, cell.layer, cell.col, group);
        }
    }

    // Gives the rungs in list order. The tests that use it put each point on a rung of its own, so
    // the rung tells which point it is.
    static std::vector<int32_t> commonPointRows() {
        std::vector<int32_t> rungs;
        for (int32_t i = 1; i <= GETUBCOMMONPOINTS(); ++i) {
            COMMONPOINT point{};
            GETCOMMONPOINTSTRUCTURE(i, &point);
            rungs.push_back(point.Rung);
        }
        return rungs;
    }

    // Reads the number from each listed point's cell, so a pointer that was not renumbered along
    // with the list shows up here.
    static std::vector<int32_t> commonPointGroups() {
        std::vector<int32_t> groups;
        for (int32_t i = 1; i <= GETUBCOMMONPOINTS(); ++i) {
            COMMONPOINT point{};
            GETCOMMONPOINTSTRUCTURE(i, &point);
            groups.push_back(GETLADINDEXASSIGNMENTPTR(point.Rung, point.Layer, point.Col));
        }
        return groups;
    }

    static LADASSIGNMENT child(Cell cell) {
        LADASSIGNMENT record{};
        record.Rung = cell.rung;
        record.Layer = cell.layer;
        record.Col = cell.col;
        record.ChildClass = CLASS_CONTACT_NO;
        return record;
    }

    static std::vector<std::tuple<int32_t, int32_t, int32_t>> children() {
        std::vector<std::tuple<int32_t, int32_t, int32_t>> out;
        for (int32_t i = 1; i <= GETUBLADASSIGNMENT(); ++i) {
            LADASSIGNMENT record{};
            GETLADASSIGNMENTSTRUCTURE(i, &record);
            out.emplace_back(record.Rung, record.Layer, record.Col);
        }
        return out;
    }
};

// Group 2 has the lower number, so rungs 2 and 4 come first and become group 1, while group 5
// becomes group 2 with rungs 1 and 3. Members keep their earlier order within a group, and the
// ranges become 1-2 and 3-4.
TEST_F(GroupLists, SortingCommonPointsGroupsAndRenumbersThem) {
    commonPoints({{{1, 1, 1}, 5}, {{2, 1, 1}, 2}, {{3, 1, 1}, 5}, {{4, 1, 1}, 2}});
    SORTCOMMONPOINTS();
    EXPECT_EQ(commonPointRows(), (std::vector<int32_t>{2, 4, 1, 3}));
    EXPECT_EQ(commonPointGroups(), (std::vector<int32_t>{1, 1, 2, 2}));
    ASSERT_EQ(GETUBCOMMONPOINTPTR(), 2);
    EXPECT_EQ(GETCOMMONPOINTPTRSTART(1), 1);
    EXPECT_EQ(GETCOMMONPOINTPTREND(1), 2);
    EXPECT_EQ(GETCOMMONPOINTPTRSTART(2), 3);
    EXPECT_EQ(GETCOMMONPOINTPTREND(2), 4);
}

// Groups 3, 7 and 9 become 1, 2 and 3. The old number decides, not the first appearance: group 9
// opens the list and ends up last.
TEST_F(GroupLists, SortRenumbersWithoutGaps) {
    commonPoints({{{1, 1, 1}, 9}, {{2, 1, 1}, 3}, {{3, 1, 1}, 7}, {{4, 1, 1}, 3},
                  {{5, 1, 1}, 9}, {{6, 1, 1}, 7}});
    SORTCOMMONPOINTS();
    EXPECT_EQ(commonPointGroups(), (std::vector<int32_t>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(commonPointRows(), (std::vector<int32_t>{2, 4, 3, 6, 1, 5}));
}

TEST_F(GroupLists, SortingAnEmptyListOnlyEmptiesTheRanges) {
    SIZECOMMONPOINTARRAY(0);
    // Three ranges with no points behind them; the sort has to drop them although it has nothing
    // to order.
    SIZECOMMONPOINTPTRARRAY(3);
    SORTCOMMONPOINTS();
    EXPECT_EQ(GETUBCOMMONPOINTPTR(), 0);
    EXPECT_EQ(GETUBCOMMONPOINTS(), 0);
}

TEST_F(GroupLists, CommonPointLookups) {
    // Numbers 1, 2 and 4 are taken, so the next group number is the gap at 3 and not 5. (2, 1, 3)
    // differs from a listed point in its layer alone and is not found.
    commonPoints({{{1, 1, 1}, 1}, {{2, 0, 3}, 1}, {{3, 1, 1}, 2}, {{4, 1, 2}, 2}, {{5, 1, 2}, 4}});
    EXPECT_EQ(GETCOMMONPOINTINDEXNUMBER(2, 0, 3), 2);
    EXPECT_EQ(GETCOMMONPOINTINDEXNUMBER(2, 1, 3), 0);
    EXPECT_EQ(GETCOMMONPOINTGROUPTOTAL(2), 2);
    EXPECT_EQ(GETCOMMONPOINTGROUPTOTAL(3), 0);
    EXPECT_EQ(GETCOMMONPOINTGROUPFIRSTINDEX(2), 3);
    EXPECT_EQ(GETCOMMONPOINTGROUPFIRSTINDEX(7), 0);
    EXPECT_EQ(GETCOMMONPOINTNEXTGROUPNUMBER(), 3);
}

// Many cells looked up at once give what each lookup gives alone: a cell
// listed twice by its first place, a cell asked twice in both answers, one
// not listed 0.
TEST_F(GroupLists, LookupsOfManyCellsAnswerAsOneAtATime) {
    // (2, 0, 3) is listed second and fourth, and the answer is 2. In the same way (4, 1, 1) is
    // first and third among the switches, and (6, 1, 1) is a child of two parents, at indices 1
    // and 3.
    commonPoints({{{1, 1, 1}, 1}, {{2, 0, 3}, 1}, {{3, 1, 1}, 2}, {{2, 0, 3}, 2}});
    switchGroup({{{4, 1, 1}, 1}, {{5, 1, 1}, 1}, {{4, 1, 1}, 2}});
    const LADASSIGNMENT a = child({6, 1, 1}), b = child({7, 1, 1}), c = child({6, 1, 1});
    ASSERT_EQ(CREATEFIRSTASSIGNMENT(1, 1, 2, &a), 0);
    ASSERT_EQ(APPENDASSIGNMENT(&b), 0);
    ASSERT_EQ(CREATEFIRSTASSIGNMENT(5, 1, 2, &c), 0);
    const std::vector<RUNGCORE_CELL> asked = {{2, 0, 3}, {8, 1, 8}, {2, 0, 3}, {3, 1, 1}, {4, 1, 1},
                                              {5, 1, 1}, {6, 1, 1}, {7, 1, 1}, {6, 1, 1}};
    // Pairs the call for many cells with the one for a single cell, so that one expected list
    // checks both.
    struct Lookup {
        void (*many)(const RUNGCORE_CELL*, int32_t, int32_t*);
        int32_t (*one)(int32_t, int32_t, int32_t);
        std::vector<int32_t> expected;
    };
    const Lookup lookups[] = {
        {GETCOMMONPOINTINDEXNUMBERS, GETCOMMONPOINTINDEXNUMBER, {2, 0, 2, 3, 0, 0, 0, 0, 0}},
        {GETSWITCHGROUPINDEXNUMBERS, GETSWITCHGROUPINDEXNUMBER, {0, 0, 0, 0, 1, 2, 0, 0, 0}},
        {GETASSIGNMENTINDEXESFROMCHILDPOSITIONS, GETASSIGNMENTINDEXFROMCHILDPOSITION, {0, 0, 0, 0, 0, 0, 1, 2, 1}},
    };
    for (const Lookup& lookup : lookups) {
        // No expected answer is -7, so an entry the call fails to write stands out even where 0 is
        // expected.
        std::vector<int32_t> many(asked.size(), -7);
        lookup.many(asked.data(), static_cast<int32_t>(asked.size()), many.data());
        EXPECT_EQ(many, lookup.expected);
        for (size_t k = 0; k < asked.size(); ++k)
            EXPECT_EQ(lookup.one(asked[k].Rung, asked[k].Layer, asked[k].Col), lookup.expected[k]) << k;
    }
}

// Group 1 has two members, so taking out rung 2 would leave rung 1 alone: both leave the list and
// both cells go back to 0. The former group 2 then moves down to number 1, in its cells as well as
// in the ranges.
TEST_F(GroupLists, DeletingACommonPointDissolvesAGroupLeftWithOneMember) {
    commonPoints({{{1, 1, 1}, 1}, {{2, 1, 1}, 1}, {{3, 1, 1}, 2}, {{4, 1, 1}, 2}, {{5, 1, 1}, 2}});
    DELETECOMMONPOINTGROUPMEMBER(2, 1, 1);
    EXPECT_EQ(GETUBCOMMONPOINTS(), 3);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(1, 1, 1), 0);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(2, 1, 1), 0);
    EXPECT_EQ(commonPointRows(), (std::vector<int32_t>{3, 4, 5}));
    EXPECT_EQ(commonPointGroups(), (std::vector<int32_t>{1, 1, 1}));
    EXPECT_EQ(GETUBCOMMONPOINTPTR(), 1);

    DELETECOMMONPOINTGROUPMEMBER(4, 1, 1);  // three members: the group stays
    EXPECT_EQ(commonPointRows(), (std::vector<int32_t>{3, 5}));
    DELETECOMMONPOINTGROUPMEMBER(7, 1, 1);  // not a member
    EXPECT_EQ(GETUBCOMMONPOINTS(), 2);
}

TEST_F(GroupLists, PositionUpdatesRewriteTheMemberOrElementZero) {
    commonPoints({{{1, 1, 1}, 1}, {{2, 1, 1}, 1}});
    UPDATECOMMONPOINTPOSITION(2, 1, 1, 6, 0, 7);
    COMMONPOINT point{};
    GETCOMMONPOINTSTRUCTURE(2, &point);
    EXPECT_EQ(std::make_tuple(point.Rung, point.Layer, point.Col), std::make_tuple(6, 0, 7));
    // No point lies at (8, 1, 1), so the new position lands in element 0, ahead of the list
    // proper, and member 1 stays as it was.
    UPDATECOMMONPOINTPOSITION(8, 1, 1, 3, 1, 3);
    GETCOMMONPOINTSTRUCTURE(0, &point);
    EXPECT_EQ(point.Rung, 3);
    GETCOMMONPOINTSTRUCTURE(1, &point);
    EXPECT_EQ(point.Rung, 1);
}

TEST_F(GroupLists, DeletingOneOfTwoSwitchesEmptiesTheGroup) {
    switchGroup({{{1, 1, 1}, 1}, {{2, 1, 1}, 1}, {{3, 1, 1}, 2}, {{4, 1, 1}, 2}});
    // Builds the ranges, which the helper does not make. Taking out rung 3 then frees rung 4 too,
    // and group 1 is left with its two members.
    SORTSWITCHGROUP();
    DELETESWITCHGROUPMEMBER(3, 1, 1);
    EXPECT_EQ(GETUBSWITCHGROUP(), 2);
    EXPECT_EQ(GETLADINDEXASSIGNMENT2PTR(3, 1, 1), 0);
    EXPECT_EQ(GETLADINDEXASSIGNMENT2PTR(4, 1, 1), 0);
    EXPECT_EQ(GETUBSWITCHGROUPPTRS(), 1);
    EXPECT_EQ(GETSWITCHGROUPTOTAL(1), 2);
}

TEST_F(GroupLists, SwitchGroupLookups) {
    switchGroup({{{1, 1, 1}, 1}, {{2, 1, 1}, 2}, {{3, 1, 1}, 1}, {{4, 1, 1}, 4}, {{5, 1, 1}, 4}});
    // Numbers 1, 2 and 4 are in use, so the gap at 3 is offered, as for common points.
    EXPECT_EQ(GETSWITCHGROUPNEXTGROUPNUMBER(), 3);
    EXPECT_EQ(GETSWITCHGROUPINDEXNUMBER(3, 1, 1), 3);
    EXPECT_EQ(GETSWITCHGROUPFIRSTINDEX(4), 4);
    EXPECT_EQ(GETSWITCHGROUPFIRSTINDEX(3), 0);
    // The range is set by hand and does not match the groups in the cells: the total comes from
    // the range alone, 5 - 3 + 1 = 3.
    SIZELADSWITCHGROUPPTRSARRAY(2);
    SETLADSWITCHGROUPPTRSTART(1, 3);
    SETLADSWITCHGROUPPTREND(1, 5);
    EXPECT_EQ(GETSWITCHGROUPTOTAL(1), 3);
    EXPECT_EQ(GETSWITCHGROUPTOTAL(2), 0);  // Start and End 0
    EXPECT_EQ(GETSWITCHGROUPTOTAL(9), 0);  // no such group
    // Member 5 is now the one in range 3 to 5 whose first pointer is not 0. The negative number of
    // a child counts as assigned.
    SETLADINDEXASSIGNMENTPTR(5, 1, 1, -2);
    EXPECT_EQ(ISANYMEMBEROFSWITCHGROUPASSIGNED(1), 5);
    EXPECT_EQ(ISANYMEMBEROFSWITCHGROUPASSIGNED(2), 0);
}

// The list 1, 2, 3 becomes 3, 2, 1 and not 3, 1, 2: the assigned switch trades places with the
// first member instead of pushing the others down. Code that relies on the order of the remaining
// members has to allow for this.
TEST_F(GroupLists, AnAssignedSwitchLeadsItsGroupAfterASort) {
    switchGroup({{{1, 1, 1}, 1}, {{2, 1, 1}, 1}, {{3, 1, 1}, 1}});
    SETLADINDEXASSIGNMENTPTR(3, 1, 1, -1);
    SORTSWITCHGROUP();
    LADSWITCHGROUP first{};
    GETLADSWITCHGROUPSTRUCTURE(1, &first);
    EXPECT_EQ(first.Rung, 3);
    LADSWITCHGROUP last{};
    GETLADSWITCHGROUPSTRUCTURE(3, &last);
    EXPECT_EQ(last.Rung, 1);
}

// APPENDASSIGNMENT names no parent and puts the child into the newest group, so it has to follow
// the CREATEFIRSTASSIGNMENT of its own coil. Here b joins group 1, whose range grows to 1-2,
// before c opens group 2 with 3-3. A null child is refused with -1.
TEST_F(GroupLists, AssignmentGroupsAreBuiltChildByChild) {
    ASSERT_EQ(CREATEFIRSTASSIGNMENT(1, 1, 2, nullptr), -1);
    const LADASSIGNMENT a = child({2, 1, 1}), b = child({3, 1, 1}), c = child({4, 1, 1});
    EXPECT_EQ(CREATEFIRSTASSIGNMENT(1, 1, 2, &a), 0);
    EXPECT_EQ(APPENDASSIGNMENT(&b), 0);
    EXPECT_EQ(CREATEFIRSTASSIGNMENT(5, 1, 2, &c), 0);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(1, 1, 2), 1);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(2, 1, 1), -1);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(3, 1, 1), -1);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(5, 1, 2), 2);
    EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(4, 1, 1), -2);
    EXPECT_EQ(GETUBLADASSIGNMENTPTRS(), 2);
    EXPECT_EQ(GETLADASSIGNMENTPTRSSTART(1), 1);
    EXPECT_EQ(GETLADASSIGNMENTPTRSEND(1), 2);
    EXPECT_EQ(GETLADASSIGNMENTPTRSSTART(2), 3);
    EXPECT_EQ(GETLADASSIGNMENTPTRSEND(2), 3);
    EXPECT_EQ(GETTOTALASSIGNMENTS(1, 1, 2), 2);
    EXPECT_EQ(GETTOTALASSIGNMENTS(5, 1, 2), 1);
    EXPECT_EQ(GETTOTALASSIGNMENTS(6, 1, 2), 0);
    EXPECT_EQ(GETASSIGNMENTINDEXFROMCHILDPOSITION(3, 1, 1), 2);
    EXPECT_EQ(GETASSIGNMENTINDEXFROMCHILDPOSITION(4, 1, 1), 3);
    EXPECT_EQ(GETASSIGNMENTINDEXFROMCHILDPOSITION(1, 1, 2), 0);
}

// The child list takes no index beyond 32675, neither for a new group nor
// for a further child, and a refusal changes nothing.
TEST_F(GroupLists, TheChildListStopsAt32675) {
    struct Case {
        int32_t lastIndex;
        int32_t expected;
    };
    // A list ending at 32674 has room for one more child, at 32675; from there on the calls answer
    // -1. Even 32700 fits the 16-bit range end, so it is the limit that is met here and not an
    // overflow.
    for (const Case& k : {Case{32674, 0}, Case{32675, -1}, Case{32700, -1}}) {
        SCOPED_TRACE(k.lastIndex);
        SIZELADASSIGNMENTARRAY(k.lastIndex);
        SIZELADASSIGNMENTPTRSARRAY(1);
        SETLADASSIGNMENTPTRSSTART(1, 1);
        SETLADASSIGNMENTPTRSEND(1, static_cast<int16_t>(k.lastIndex));
        SETLADINDEXASSIGNMENTPTR(6, 1, 6, 0);
        const LADASSIGNMENT extra = child({6, 1, 6});
        EXPECT_EQ(APPENDASSIGNMENT(&extra), k.expected);
        EXPECT_EQ(GETUBLADASSIGNMENT(), k.lastIndex + (k.expected == 0 ? 1 : 0));
        EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(6, 1, 6), k.expected == 0 ? -1 : 0);

        // Sets the start up again for the second call. An accepted append has left -1 in the
        // child's cell, and an earlier round may have left 2 in the parent's cell at (7, 1, 7).
        SIZELADASSIGNMENTARRAY(k.lastIndex);
        SIZELADASSIGNMENTPTRSARRAY(1);
        SETLADINDEXASSIGNMENTPTR(6, 1, 6, 0);
        SETLADINDEXASSIGNMENTPTR(7, 1, 7, 0);
        EXPECT_EQ(CREATEFIRSTASSIGNMENT(7, 1, 7, &extra), k.expected);
        // One range is already there, so an accepted group becomes number 2, and a refusal leaves
        // the single range and a parent pointer of 0.
        EXPECT_EQ(GETUBLADASSIGNMENTPTRS(), k.expected == 0 ? 2 : 1);
        EXPECT_EQ(GETLADINDEXASSIGNMENTPTR(7, 1, 7), k.expected == 0 ? 2 : 0);
    }
}

TEST_F(GroupLists, SortingAGroupOrdersByRungColumnAndLayer) {
    const LADASSIGNMENT first = child({3, 0, 5});
    EXPECT_EQ(CREATEFIRSTASSIGNMENT(1, 1, 1, &first), 0);
    // The column counts before the layer: (3, 1, 2) ends up ahead of (3, 0, 5), and the layer
    // decides just between (3, 0, 2) and (3, 1, 2).
    for (const Cell cell : {Cell{3, 1, 2}, Cell{3, 0, 2}, Cell{2, 1, 7}, Cell{4, 0, 1}}) {
        const LADASSIGNMENT next = child(cell);
        EXPECT_EQ(APPENDASSIGNMENT(&next), 0);
    }
    SORTASSIGNMENTS(1);
    using P = std::tuple<int32_t, int32_t, int32_t>;
    EXPECT_EQ(children(), (std::vector<P>{{2, 1, 7}, {3, 0, 2}, {3, 1, 2}, {3, 0, 5}, {4, 0, 1}}));
    // There is no group 0 or 9; asking for them must leave the five children in the list.
    SORTASSIGNMENTS(0);
    SORTASSIGNMENTS(9);
    EXPECT_EQ(children().size(), 5u);
}

// A relay, a contact and a common point hold 4, -4 and 4. The sign of the number asked for is
// ignored, the contact's negative pointer marks it as a child and not a parent, and class 0 passes
// over the common point although it lies on an earlier rung.
TEST_F(GroupLists, ParentsAreFoundByTheirPositivePointer) {
    SETLADINDEXSYMBOLPTR(2, 1, 3, 2);
    SETLADINDEXASSIGNMENTPTR(2, 1, 3, 4);
    SETLADINDEXSYMBOLPTR(1, 1, 1, 3);
    SETLADINDEXASSIGNMENTPTR(1, 1, 1, -4);
    SETLADINDEXSYMBOLPTR(1, 0, 5, 1);
    SETLADINDEXASSIGNMENTPTR(1, 0, 5, 4);
    int32_t rung = 0, layer = 0, col = 0;
    EXPECT_EQ(GETPARENTPOSITIONFROMPTR(-4, 0, &rung, &layer, &col), 1);
    EXPECT_EQ(std::make_tuple(rung, layer, col), std::make_tuple(2, 1, 3));
    EXPECT_EQ(GETPARENTPOSITIONFROMPTR(4, CLASS_COMMON_POINT, &rung, &layer, &col), 1);
    EXPECT_EQ(std::make_tuple(rung, layer, col), std::make_tuple(1, 0, 5));
    // Unassigned cells hold 0 as well, so 0 must be answered as not found and not with the first
    // free cell.
    EXPECT_EQ(GETPARENTPOSITIONFROMPTR(0, 0, &rung, &layer, &col), 0);
    EXPECT_EQ(GETPARENTPOSITIONFROMPTR(5, 0, &rung, &layer, &col), 0);
}

// The record is changed in place and keeps index 1, so the range of its group still holds.
TEST_F(GroupLists, ChildUpdateMovesTheRecord) {
    const LADASSIGNMENT a = child({2, 1, 1});
    EXPECT_EQ(CREATEFIRSTASSIGNMENT(1, 1, 1, &a), 0);
    UPDATECHILDASSIGNMENTPOSITION(2, 1, 1, 6, 0, 3);
    EXPECT_EQ(GETASSIGNMENTINDEXFROMCHILDPOSITION(6, 0, 3), 1);
    EXPECT_EQ(GETASSIGNMENTINDEXFROMCHILDPOSITION(2, 1, 1), 0);
}

// Adds one coil with two contacts and a block of columns 1 to 3 around them. ISCHILDNOTHIGHLIGHTED
// is expected to answer 1 when a coil inside the block has a contact that is not highlighted.
class BlockTest : public GroupLists {
protected:
    // A coil at (2, 1, 1) with contacts at (2, 1, 3) and (3, 1, 2).
    void SetUp() override {
        // Has to come first: it sizes the cells written below and gives symbols 2 and 3 their
        // classes.
        GroupLists::SetUp();
        SETLADINDEXSYMBOLPTR(2, 1, 1, 2);
        SETLADINDEXSYMBOLPTR(2, 1, 3, 3);
        SETLADINDEXSYMBOLPTR(3, 1, 2, 3);
        const LADASSIGNMENT a = child({2, 1, 3}), b = child({3, 1, 2});
        CREATEFIRSTASSIGNMENT(2, 1, 1, &a);
        APPENDASSIGNMENT(&b);
        area.StartRung = 2;
        area.StartCol = 1;
        area.StartLayer = 1;
        area.CellsPerRow[0] = 3;
        area.CellsPerRow[1] = 3;
        area.RowCount = 3;  // horizontal row of rung 2, vertical and horizontal rows of rung 3
    }
    void highlight(Cell cell) { SETLADINDEXHIGHLIGHT(cell.rung, cell.layer, cell.col, 1); }
    HIGHLIGHTAREA area{};
};

TEST_F(BlockTest, ABlockHoldingTheCoilAndAllItsContactsIsWhole) {
    for (const Cell cell : {Cell{2, 1, 1}, Cell{2, 1, 3}, Cell{3, 1, 2}}) highlight(cell);
    EXPECT_EQ(ISCHILDNOTHIGHLIGHTED(&area), 0);
}

TEST_F(BlockTest, AContactOutsideTheBlockIsReported) {
    // The contact at (3, 1, 2) still lies within the area's rows and columns; what it lacks is the
    // highlight, and that decides the answer.
    for (const Cell cell : {Cell{2, 1, 1}, Cell{2, 1, 3}}) highlight(cell);
    EXPECT_EQ(ISCHILDNOTHIGHLIGHTED(&area), 1);
    // A common point's group is not an assignment.
    SETLADSYMBOLCLASS(2, CLASS_COMMON_POINT);
    EXPECT_EQ(ISCHILDNOTHIGHLIGHTED(&area), 0);
}

TEST_F(BlockTest, TheCoilMustLieInTheBlockToCount) {
    // The block now spans columns 2 and 3, which leaves out the coil in column 1 while both
    // contacts stay inside. A null area is answered with 0.
    area.StartCol = 2;
    area.CellsPerRow[0] = area.CellsPerRow[1] = 2;
    EXPECT_EQ(ISCHILDNOTHIGHLIGHTED(&area), 0);
    EXPECT_EQ(ISCHILDNOTHIGHLIGHTED(nullptr), 0);
}

}  // namespace
