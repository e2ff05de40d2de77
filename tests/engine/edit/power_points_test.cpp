/*
 * Checks how SETPOWERPOINTS places a set of power points and records it. Each set takes three
 * consecutive point records, and the cells it occupies get symbol code 1, so the tests read the
 * records through point() and the grid through cell(). A set is placed either by a search from a
 * rung and column or on cells the caller lists. The return code is 0 when placed, 1 when there is
 * no room and 2 when ten sets already exist.
 */
#include <string>

#include "tests/engine/edit/edit_fixture.h"

namespace {

using PowerPoints = edittest::EmptyGrid;

TEST_F(PowerPoints, AThreePhaseSetLandsAlongTheFirstRung) {
    int32_t firstRung = 0, firstCol = 0;
    EXPECT_EQ(SETPOWERPOINTS(3, 1, 1, nullptr, 0, 1, &firstRung, &firstCol), 0);
    EXPECT_EQ(firstRung, 1);
    EXPECT_EQ(firstCol, 1);
    ASSERT_EQ(GETUBPOWERPOINT(), 3);
    for (int32_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const POWERPOINT p = point(k);
        EXPECT_EQ(p.PowerType, 3);
        EXPECT_EQ(p.SetNumber, 1);
        EXPECT_EQ(p.IndexInSet, k);
        EXPECT_EQ(p.PointsInSet, 3);
        EXPECT_EQ(p.PointIndex, k);
        EXPECT_EQ(p.DisplayId, 1);
        EXPECT_EQ(p.XfmrIndex, 0);
        EXPECT_EQ(p.Used, 1);
        EXPECT_EQ(p.ColorIndex, 9);
        EXPECT_EQ(p.Rung, 1);
        EXPECT_EQ(p.Layer, 0);
        EXPECT_EQ(p.Col, k);
        const LADINDEX c = cell(1, 0, k);
        EXPECT_EQ(c.SymbolPtr, 1);
        EXPECT_EQ(c.Enabled, 1);
        EXPECT_EQ(c.Rotated, 2);
        EXPECT_EQ(c.LineStyle, 1);
        EXPECT_EQ(c.LtLine, 1);
        EXPECT_EQ(c.RbLine, 1);
        EXPECT_EQ(c.LineShortBits, 0);
    }
    // The argument 2 reads the modified flag, while 0 clears it, as the limit test does before its
    // refused call.
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
    EXPECT_TRUE(host.messageBoxes().empty());
    int32_t index = 0, set = 0, place = 0;
    GETPOWERPOINTNUMBER(1, 0, 2, &index, &set, &place);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(set, 1);
    EXPECT_EQ(place, 2);
}

TEST_F(PowerPoints, ATwoWireSetLeavesItsThirdRecordEmpty) {
    int32_t r = 0, c = 0;
    ASSERT_EQ(SETPOWERPOINTS(1, 3, 2, nullptr, 0, 0, &r, &c), 0);
    EXPECT_EQ(point(1).ColorIndex, 12);
    EXPECT_EQ(point(2).ColorIndex, 11);
    const POWERPOINT third = point(3);
    // A two-wire set still owns three records. The third keeps a colour and the set's point count
    // but has Used 0 and no cell, so the next set starts at record 4.
    EXPECT_EQ(third.Used, 0);
    EXPECT_EQ(third.ColorIndex, 12);
    EXPECT_EQ(third.PointsInSet, 2);
    EXPECT_EQ(third.Rung, 0);
    EXPECT_EQ(third.Col, 0);
    EXPECT_EQ(cell(3, 0, 2).SymbolPtr, 1);
    EXPECT_EQ(cell(3, 0, 3).SymbolPtr, 1);
    EXPECT_EQ(cell(3, 0, 4).SymbolPtr, 0);
    EXPECT_EQ(cell(3, 0, 2).LtLine, 0);  // no lines asked for
}

TEST_F(PowerPoints, GivenCellsAreUsedAsTheyAre) {
    // Entry 0 is a filler because points count from 1. The cells need not be neighbours or share a
    // layer: the third lies on another rung and on layer 0.
    const RUNGCORE_CELL cells[4] = {{}, {5, 1, 1}, {5, 1, 4}, {6, 0, 7}};
    int32_t r = 0, c = 0;
    ASSERT_EQ(SETPOWERPOINTS(2, -1, 0, cells, 0, 1, &r, &c), 0);
    EXPECT_EQ(r, 5);
    EXPECT_EQ(c, 1);
    EXPECT_EQ(point(3).Rung, 6);
    EXPECT_EQ(point(3).Layer, 0);
    EXPECT_EQ(point(3).Col, 7);
    EXPECT_EQ(cell(5, 1, 4).SymbolPtr, 1);
    EXPECT_EQ(ISCELLPOWERPOINT(6, 0, 7), 3);
}

TEST_F(PowerPoints, ASecondSetTakesTheNextDisplayId) {
    int32_t r = 0, c = 0;
    ASSERT_EQ(SETPOWERPOINTS(1, 1, 1, nullptr, 0, 1, &r, &c), 0);
    ASSERT_EQ(SETPOWERPOINTS(2, 1, 1, nullptr, 0, 1, &r, &c), 0);
    EXPECT_EQ(point(4).DisplayId, 2);
    EXPECT_EQ(point(4).SetNumber, 2);
    EXPECT_EQ(point(4).PointIndex, 4);
    // The second set searched on from (1, 1) and found the room after the first.
    EXPECT_EQ(point(4).Col, 3);
}

TEST_F(PowerPoints, TheEleventhSetIsRefused) {
    int32_t r = 0, c = 0;
    // Ten sets of three records give the 30 that GETUBPOWERPOINT reports below. Messages are on
    // here, so the empty list shows that the tenth set is still accepted.
    for (int32_t s = 1; s <= 10; ++s) ASSERT_EQ(SETPOWERPOINTS(3, 1, 1, nullptr, 1, 1, &r, &c), 0) << s;
    EXPECT_TRUE(host.messageBoxes().empty());
    // Cleared so that the check after the refused call can show that it left the diagram
    // unmodified.
    ACCESSDIAGRAMMODIFIEDFLAG(0);
    EXPECT_EQ(SETPOWERPOINTS(3, 1, 1, nullptr, 1, 1, &r, &c), 2);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The total number of power points and transformers combined cannot exceed ten.");
    EXPECT_EQ(host.messageBoxes()[0].caption, RUNGCORE_CAPTION);
    EXPECT_EQ(host.messageBoxes()[0].style, 48);
    EXPECT_EQ(GETUBPOWERPOINT(), 30);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 0);
    // Quietly with messages off.
    EXPECT_EQ(SETPOWERPOINTS(3, 1, 1, nullptr, 0, 1, &r, &c), 2);
    EXPECT_EQ(host.messageBoxes().size(), 1u);
}

// Two rungs by two columns, small enough to fill cell by cell.
class FullGrid : public edittest::EmptyGrid {
protected:
    FullGrid() : EmptyGrid(2, 2) {}
};

TEST_F(FullGrid, NoRoomIsReportedBeforeTheLimit) {
    // Occupies six of the eight cells and leaves only layer 1 of rung 2, which is one cell short
    // for a three-phase set.
    for (int32_t r = 1; r <= 2; ++r)
        for (int32_t l = 0; l <= 1; ++l)
            for (int32_t c = 1; c <= 2; ++c)
                if (!(r == 2 && l == 1)) SETLADINDEXSYMBOLPTR(r, l, c, -1);
    // The 7 is a marker: it must survive the failed call, which leaves the caller's rung alone.
    int32_t fr = 7, fc = 7;
    EXPECT_EQ(SETPOWERPOINTS(3, 1, 1, nullptr, 1, 1, &fr, &fc), 1);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "There are not enough empty cells for placement of the power points. Be sure there are "
              "enough empty cells in the diagram for the type of power points that you are trying to add.");
    EXPECT_EQ(GETUBPOWERPOINT(), 0);
    EXPECT_EQ(fr, 7);
    // Two points fit in the two free horizontal cells of rung 2.
    EXPECT_EQ(SETPOWERPOINTS(1, 1, 1, nullptr, 1, 1, &fr, &fc), 0);
    EXPECT_EQ(fr, 2);
    EXPECT_EQ(point(1).Layer, 1);
}

}  // namespace
