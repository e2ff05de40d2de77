/*
 * Checks placing, turning and deleting transformers, and deleting and converting power point sets.
 * A transformer occupies three cells in a line: its record names the middle cell, and its
 * PowerPointIndex names the first of three point records, which point back through XfmrIndex.
 * Power point sets live in the same point array and count towards the same limit of ten. Removing
 * either kind therefore shifts the later records, and the tests follow the links in both
 * directions afterwards.
 */
#include <cstring>
#include <string>

#include "tests/engine/edit/edit_fixture.h"

namespace {

using Transformers = edittest::EmptyGrid;

// A label is two characters taken by length, so no terminator is needed.
std::string label(const XFMR& x, int k) { return std::string(x.Label[k], 2); }

TEST_F(Transformers, AThreePhaseTransformerAlongTheFirstRung) {
    int32_t r = 0, c = 0;
    ASSERT_EQ(SETXFMR(6, 0, 1, 1, 1, 0, 0, &r, &c), 0);
    EXPECT_EQ(r, 1);
    EXPECT_EQ(c, 1);
    ASSERT_EQ(GETUBXFMR(), 1);
    const XFMR x = transformer(1);
    EXPECT_EQ(x.Rung, 1);
    EXPECT_EQ(x.Layer, 0);
    EXPECT_EQ(x.Col, 2);
    EXPECT_EQ(x.Style, 6);
    EXPECT_EQ(x.Rotated, 0);
    EXPECT_EQ(x.Enabled, 255);
    EXPECT_EQ(x.PowerPointIndex, 1);
    for (int k = 0; k < 7; ++k) EXPECT_EQ(label(x, k), "  ");
    // The end cells carry the negative codes -2 and -3. Only the middle cell's code depends on the
    // style and winding.
    const int32_t codes[] = {-2, 2, -3};
    for (int32_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const LADINDEX cl = cell(1, 0, k);
        EXPECT_EQ(cl.SymbolPtr, codes[k - 1]);
        EXPECT_EQ(cl.LtLine, 3);  // present and a transformer's end
        EXPECT_EQ(cl.RbLine, 3);
        EXPECT_EQ(cl.DescriptionPtr, -1);
        EXPECT_EQ(cl.LtTerminalPtr, -1);
        // Only the middle cell has its wire pointer set to -1. The ends keep 0, and the deletion
        // test below attaches wire ids to such end cells.
        EXPECT_EQ(cl.LtWirePtr, k == 2 ? -1 : 0);
        const POWERPOINT p = point(k);
        EXPECT_EQ(p.PowerType, 6);
        EXPECT_EQ(p.XfmrIndex, 1);
        EXPECT_EQ(p.DisplayId, 0);
        EXPECT_EQ(p.Used, 1);
        EXPECT_EQ(p.Col, k);
        EXPECT_EQ(p.ColorIndex, k == 2 ? 11 : 12);
    }
    EXPECT_EQ(cell(1, 0, 2).Enabled, 1);
    EXPECT_EQ(ISCELLXFMR(1, 0, 3), 3);
    EXPECT_EQ(GETXFMRINDEXFROMLOCATION(1, 0, 2), 1);
    EXPECT_EQ(ACCESSDIAGRAMMODIFIEDFLAG(2), 1);
}

TEST_F(Transformers, ACentreTappedSeriesTransformerDownAColumnAndItsTurns) {
    int32_t r = 0, c = 0;
    // The fourth argument, 0 here and 1 in the other tests, runs the transformer down a column
    // instead of along a rung, so its cells are on layer 1 and its middle is at rung 2.
    ASSERT_EQ(SETXFMR(5, 2, 1, 0, 1, 0, 0, &r, &c), 0);
    const XFMR x = transformer(1);
    EXPECT_EQ(x.Layer, 1);
    EXPECT_EQ(x.Rung, 2);
    EXPECT_EQ(x.Col, 1);
    const char* labels[] = {"H1", "H3", "H2", "H4", "X1", "  ", "X2"};
    for (int k = 0; k < 7; ++k) EXPECT_EQ(label(x, k), labels[k]);
    EXPECT_EQ(cell(1, 1, 1).SymbolPtr, -2);
    EXPECT_EQ(cell(2, 1, 1).SymbolPtr, 4);
    EXPECT_EQ(cell(3, 1, 1).SymbolPtr, -3);
    EXPECT_EQ(cell(2, 1, 1).LtLine, 2);  // not rotated: only the right end is present
    EXPECT_EQ(cell(2, 1, 1).RbLine, 3);
    // A turn swaps the line ends of the middle cell, from 2 and 3 to 3 and 2, and a second turn
    // restores them.
    ROTATEXFMR(2, 1, 1);
    EXPECT_EQ(transformer(1).Rotated, 1);
    EXPECT_EQ(cell(2, 1, 1).Rotated, 1);
    EXPECT_EQ(cell(2, 1, 1).LtLine, 3);
    EXPECT_EQ(cell(2, 1, 1).RbLine, 2);
    ROTATEXFMR(2, 1, 1);
    EXPECT_EQ(transformer(1).Rotated, 0);
    EXPECT_EQ(cell(2, 1, 1).LtLine, 2);
    EXPECT_EQ(cell(2, 1, 1).RbLine, 3);
}

TEST_F(Transformers, MiddleCodesAndSecondaryColoursByStyleAndWinding) {
    struct Case {
        int32_t style, winding, code, colour3, middleUsed;
    };
    // Style 6 has code 2 for both windings tried. Style 5 has 3 for winding 0 and 4 for winding 1,
    // as for winding 2 above. Style 4 has 5 or 6, leaves its middle point unused and gives the
    // third point colour 11.
    const Case cases[] = {{6, 0, 2, 12, 1}, {6, 1, 2, 12, 1}, {5, 0, 3, 12, 1},
                          {5, 1, 4, 12, 1}, {4, 0, 5, 11, 0}, {4, 2, 6, 11, 0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.style * 10 + k.winding);
        // Starts each case on a fresh grid, so that the cell and the point records read below
        // belong to this case's transformer.
        SetUp();
        int32_t r = 0, c = 0;
        ASSERT_EQ(SETXFMR(k.style, k.winding, 1, 1, 1, 0, 0, &r, &c), 0);
        EXPECT_EQ(cell(1, 0, 2).SymbolPtr, k.code);
        EXPECT_EQ(point(3).ColorIndex, k.colour3);
        EXPECT_EQ(point(2).Used, k.middleUsed);
        if (k.style == 4) {
            EXPECT_EQ(cell(1, 0, 2).LtLine, 2);
        }
    }
}

TEST_F(Transformers, TheTenSetLimitCountsTransformersAndPowerPoints) {
    int32_t r = 0, c = 0;
    for (int32_t s = 1; s <= 5; ++s) ASSERT_EQ(SETPOWERPOINTS(1, 1, 1, nullptr, 0, 1, &r, &c), 0);
    for (int32_t s = 1; s <= 5; ++s) ASSERT_EQ(SETXFMR(6, 0, 1, 1, 1, 0, 0, &r, &c), 0);
    // Five sets and five transformers make ten. This call has messages on and the next has them
    // off, so exactly one message box is expected.
    EXPECT_EQ(SETXFMR(6, 0, 1, 1, 1, 1, 0, &r, &c), 2);
    EXPECT_EQ(SETPOWERPOINTS(1, 1, 1, nullptr, 0, 1, &r, &c), 2);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "The total number of power points and transformers combined cannot exceed ten.");
}

TEST_F(Transformers, DeletingOneLowersTheIndexesOfTheLaterOnes) {
    int32_t r = 0, c = 0;
    ASSERT_EQ(SETXFMR(6, 0, 1, 1, 1, 0, 0, &r, &c), 0);
    ASSERT_EQ(SETPOWERPOINTS(2, 1, 1, nullptr, 0, 1, &r, &c), 0);
    ASSERT_EQ(SETXFMR(4, 0, 5, 1, 1, 0, 0, &r, &c), 0);
    const XFMR second = transformer(2);
    // The first transformer owns points 1 to 3, the set 4 to 6 and this transformer 7 to 9.
    // Deleting the first moves the set to 1 to 3 and this one to 4 to 6, so its PowerPointIndex
    // falls from 7 to 4 and its points' XfmrIndex from 2 to 1.
    ASSERT_EQ(second.PowerPointIndex, 7);
    SIZEWIREIDTEXTARRAY(2);
    SETWIREIDTEXT(1, "W1");
    SETWIREIDTEXT(2, "W2");
    SETLADINDEXLTWIREPTR(1, 0, 1, 1);
    SETLADINDEXRBWIREPTR(second.Rung, 0, second.Col + 1, 2);
    XFMR removed{};
    // The last argument receives a copy of the removed record; a caller that doesn't want it
    // passes nullptr, as the next test does.
    DELETEXFMR(1, 0, 2, &removed);
    EXPECT_EQ(removed.Style, 6);
    EXPECT_EQ(removed.Col, 2);
    ASSERT_EQ(GETUBXFMR(), 1);
    EXPECT_EQ(transformer(1).PowerPointIndex, 4);
    EXPECT_EQ(transformer(1).Style, 4);
    ASSERT_EQ(GETUBPOWERPOINT(), 6);
    EXPECT_EQ(point(1).PowerType, 2);
    EXPECT_EQ(point(1).SetNumber, 1);
    EXPECT_EQ(point(4).XfmrIndex, 1);
    EXPECT_EQ(point(4).SetNumber, 2);
    EXPECT_EQ(point(4).PointIndex, 4);
    for (int32_t k = 1; k <= 3; ++k) EXPECT_EQ(cell(1, 0, k).SymbolPtr, 0);
    EXPECT_EQ(cell(1, 0, 1).LtLine, 0);
    // The end cell's wire id went with it; the later one moved down.
    EXPECT_EQ(GETUBWIREIDTEXT(), 1);
    EXPECT_EQ(GETLADINDEXRBWIREPTR(second.Rung, 0, second.Col + 1), 1);
}

// A horizontal cell's corner stub shorts the line end of the empty vertical
// cell below it; a transformer placed over that cell and deleted leaves it
// as it was before the transformer came.
TEST_F(Transformers, DeletedItLeavesItsCellsAsBeforeItCame) {
    LADINDEX stubbed = cell(1, 1, 2);
    stubbed.LineShortBits = 1 << 2;
    SETLADINDEX(1, 1, 2, &stubbed);
    SETADJOININGSYMBOLLINESHORTBITS(1, 1, 2);
    LADINDEX before[3];
    for (int32_t k = 1; k <= 3; ++k) before[k - 1] = cell(1, 0, k);
    // Guards the test's premise: if the stub had shorted nothing, the comparison after the
    // deletion would not show that the shorted end comes back.
    ASSERT_EQ(before[1].RbLine, 0x08) << "no line end shorted by the stub";
    int32_t r = 0, c = 0;
    ASSERT_EQ(SETXFMR(6, 0, 1, 1, 1, 0, 0, &r, &c), 0);
    ASSERT_EQ(GETXFMRINDEXFROMLOCATION(1, 0, 2), 1);
    DELETEXFMR(1, 0, 2, nullptr);
    for (int32_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const LADINDEX after = cell(1, 0, k);
        // Compares the whole cell record, so a leftover in any field fails the test, not only one
        // in the symbol or lines.
        EXPECT_EQ(std::memcmp(&after, &before[k - 1], sizeof after), 0);
    }
    EXPECT_EQ(cell(1, 1, 2).LineShortBits, 1 << 2) << "the stub's own bits";
}

TEST_F(Transformers, DeletingASetRenumbersTheLaterSets) {
    int32_t r = 0, c = 0;
    for (int32_t s = 1; s <= 3; ++s) ASSERT_EQ(SETPOWERPOINTS(1, 1, 1, nullptr, 0, 1, &r, &c), 0);
    POWERPOINT p = point(4);
    p.DisplayId = 1;  // an id of 1 stays 1
    // Gives all three records of the second set the changed id. Once the first set is gone they
    // become records 1 to 3 and keep id 1, while the third set's id drops to 2.
    for (int32_t i = 4; i <= 6; ++i) SETPOWERPOINTSTRUCTURE(i, &p);
    const int32_t firstRung = point(1).Rung, firstCol = point(1).Col;
    DELETEPOWERPOINTSET(1, 1);
    ASSERT_EQ(GETUBPOWERPOINT(), 6);
    EXPECT_EQ(cell(firstRung, 0, firstCol).SymbolPtr, 0);
    EXPECT_EQ(point(1).SetNumber, 1);
    EXPECT_EQ(point(1).PointIndex, 1);
    EXPECT_EQ(point(1).DisplayId, 1);
    EXPECT_EQ(point(4).SetNumber, 2);
    EXPECT_EQ(point(4).DisplayId, 2);
    DELETEPOWERPOINTSET(7, 1);  // no such set
    EXPECT_EQ(GETUBPOWERPOINT(), 6);
}

TEST_F(Transformers, ConvertingATwoWireSetPlacesAThirdPointBesideTheSecond) {
    int32_t r = 0, c = 0;
    ASSERT_EQ(SETPOWERPOINTS(1, 2, 2, nullptr, 0, 1, &r, &c), 0);
    ASSERT_EQ(point(2).Col, 3);
    // The arguments are the set, its present type and the new type. The set holds columns 2 and 3
    // of rung 2, so the third point goes to column 4.
    CONVERTPOWERPOINTTYPE(1, 1, 3);
    for (int32_t k = 1; k <= 3; ++k) {
        EXPECT_EQ(point(k).PowerType, 3);
        EXPECT_EQ(point(k).PointsInSet, 3);
        EXPECT_EQ(point(k).ColorIndex, 9);
    }
    EXPECT_EQ(point(3).Used, 1);
    EXPECT_EQ(point(3).Rung, 2);
    EXPECT_EQ(point(3).Layer, 0);
    EXPECT_EQ(point(3).Col, 4);
    EXPECT_EQ(cell(2, 0, 4).SymbolPtr, 1);
    // The conversion renews the rung usage itself; the test never calls SETRUNGUSAGEARRAY.
    EXPECT_EQ(GETRUNGUSAGEEND(2, 0), 4);
    CONVERTPOWERPOINTTYPE(1, 3, 1);
    EXPECT_EQ(point(3).Used, 0);
    EXPECT_EQ(point(3).Col, 0);
    // Converting back frees the third record and its cell but leaves its colour at 9, while the
    // second point is recoloured to 11.
    EXPECT_EQ(point(3).ColorIndex, 9);
    EXPECT_EQ(point(2).ColorIndex, 11);
    EXPECT_EQ(cell(2, 0, 4).SymbolPtr, 0);
    EXPECT_EQ(GETRUNGUSAGEEND(2, 0), 3);
}

// One rung of two columns, too short for the three cells in a line that a transformer needs.
class TinyGrid : public edittest::EmptyGrid {
protected:
    TinyGrid() : EmptyGrid(1, 2) {}
};

TEST_F(TinyGrid, NoRoomForATransformerOrAThirdPoint) {
    int32_t r = 0, c = 0;
    EXPECT_EQ(SETXFMR(6, 0, 1, 1, 1, 1, 0, &r, &c), 1);
    ASSERT_EQ(SETPOWERPOINTS(1, 1, 1, nullptr, 0, 1, &r, &c), 0);
    // The two points hold both layer 0 cells, so filling layer 1 leaves no empty cell for a third.
    SETLADINDEXSYMBOLPTR(1, 1, 1, -1);
    SETLADINDEXSYMBOLPTR(1, 1, 2, -1);
    // The refused transformer above ran with messages on, so its box is dropped before the next
    // one is counted.
    host.clearRecords();
    CONVERTPOWERPOINTTYPE(1, 1, 2);
    ASSERT_EQ(host.messageBoxes().size(), 1u);
    EXPECT_EQ(host.messageBoxes()[0].text,
              "An empty cell is needed for placement of the additional power point. Make sure an empty "
              "cell is available before converting it.");
    // The failed conversion changes nothing: the set keeps its type and the third record stays
    // unused.
    EXPECT_EQ(point(1).PowerType, 1);
    EXPECT_EQ(point(3).Used, 0);
}

}  // namespace
