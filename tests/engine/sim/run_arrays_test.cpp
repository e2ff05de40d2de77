/*
 * Checks how placed cells are gathered into the numbered run arrays, how cells are counted by
 * class, and how loads and symbol frames are reset or stepped. Each test writes devices into a
 * small grid, lets power on or a direct call build the tables, and then reads back indexes,
 * counts, status or frames. Cells are given as rung, layer, column. The tables are snapshots of
 * the grid, so a cell written later counts only after they are taken again.
 */
#include <gtest/gtest.h>

#include "tests/engine/sim/sim_fixture.h"

namespace {

using simtest::Cell;

class RunArrays : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the host outlives the diagram.
    qv::test::ScriptedHost host;
    simtest::Diagram diagram{8, 8};
};

TEST_F(RunArrays, FamiliesInScanOrder) {
    diagram.device({5, 1, 2}, 4);   // buzzer on rung 5
    diagram.device({2, 1, 3}, 5);   // indicator light on rung 2
    diagram.device({3, 1, 1}, 7);   // horizontal relay, column 1
    diagram.device({3, 0, 7}, 7);   // vertical relay, column 7: scanned first
    diagram.device({4, 1, 4}, 58);  // push-to-test light: only in array 11
    diagram.device({6, 1, 6}, 35);
    diagram.device({6, 1, 7}, 55);
    diagram.device({7, 1, 1}, 61);
    diagram.powerOn();

    // Indexes start at 1, and 0 means not found. Class order outranks rung order in array 0: the
    // class 4 device on rung 5 comes before the class 5 device on rung 2.
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(0, 5, 1, 2), 1);  // horns first
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(0, 2, 1, 3), 2);
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(0, 4, 1, 4), 0);
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(11, 4, 1, 4), 1);
    // Within a rung, layer 0 is scanned before layer 1, so column 7 on layer 0 gets index 1 and
    // column 1 on layer 1 gets index 2.
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(2, 3, 0, 7), 1);
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(2, 3, 1, 1), 2);
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(1, 6, 1, 6), 1);
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(9, 6, 1, 7), 1);
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(8, 7, 1, 1), 1);
    // Not in that array, or no array at all.
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(3, 3, 1, 1), 0);
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(12, 3, 1, 1), 0);
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(-1, 3, 1, 1), 0);
}

TEST_F(RunArrays, CountsByClassTypeOrClass) {
    diagram.device({1, 1, 1}, 7);
    diagram.device({1, 1, 2}, 10);
    diagram.device({2, 1, 1}, 23);
    diagram.device({2, 1, 2}, 24);
    diagram.line({2, 1, 3});
    // There is no power on here, so the used area is taken by hand before counting.
    SETRUNGUSAGEARRAY(0, 0);
    EXPECT_EQ(GETTOTALOFCLASSTYPE(-1, -1), 0);
    EXPECT_EQ(GETTOTALOFCLASSTYPE(7, -1), 2);       // class type 7: both relays
    EXPECT_EQ(GETTOTALOFCLASSTYPE(-1, 7), 1);
    EXPECT_EQ(GETTOTALOFCLASSTYPE(10, -1), 2);      // contacts by class type
    // The first argument is compared with the class type, not the class: two contacts of class
    // type 10 plus one relay of class 7 make 3, and the class 10 relay is left out.
    EXPECT_EQ(GETTOTALOFCLASSTYPE(10, 7), 3);       // either
    EXPECT_EQ(GETTOTALOFCLASSTYPE(-1, 99), 0);
}

TEST_F(RunArrays, CellsOutsideTheUsedAreaAreNotCounted) {
    diagram.device({1, 1, 1}, 7);
    SETRUNGUSAGEARRAY(0, 0);
    // A cell written after the used area was taken is not in it.
    diagram.device({6, 1, 6}, 7);
    EXPECT_EQ(GETTOTALOFCLASSTYPE(-1, 7), 1);
    SETRUNGUSAGEARRAY(0, 0);
    EXPECT_EQ(GETTOTALOFCLASSTYPE(-1, 7), 2);
}

TEST_F(RunArrays, BuildOneArrayAndReset) {
    diagram.device({1, 1, 1}, 7);
    diagram.device({2, 1, 1}, 7);
    diagram.powerOn();
    // BUILDCIRCUITRUNARRAY writes into the room the array has: a third
    // append finds none.
    BUILDCIRCUITRUNARRAY(2, -1, 7, 1);
    // Power on already filled both places, so the refused append must leave the rung 2 relay at
    // index 2.
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(2, 2, 1, 1), 2);
    BUILDCIRCUITRUNARRAY(2, -1, 7, 0);
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(2, 1, 1, 1), 1);
    // There is no array 42, and the call must do no harm.
    BUILDCIRCUITRUNARRAY(42, -1, 7, 1);
    RESETALLCIRCUITRUNARRAYS();
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(2, 1, 1, 1), 0);
    EXPECT_EQ(TESTALL(), 0);
}

TEST_F(RunArrays, ResetLoadStatusLeavesEverythingButLoads) {
    const Cell horn{1, 1, 1}, relay{1, 1, 2}, contact{1, 1, 3};
    diagram.device(horn, 4);
    diagram.device(relay, 7);
    diagram.device(contact, 24);
    // Nonzero values everywhere, so that a cleared cell can be told from one left alone.
    for (const Cell& c : {horn, relay, contact}) {
        LADINDEX record = simtest::cellRecord(c);
        record.Status = 6;
        record.Frame = 1;
        simtest::storeCell(c, record);
    }
    RESETLOADSTATUSTOOFF(8, 8);
    EXPECT_EQ(simtest::status(horn), 0);
    EXPECT_EQ(simtest::frame(horn), 0);
    EXPECT_EQ(simtest::status(relay), 6);
    EXPECT_EQ(simtest::frame(relay), 1);
    EXPECT_EQ(simtest::status(contact), 6);
    RESETLOADSTATUSTOOFF(1000, 1000);  // outside the grid: nothing read
}

TEST_F(RunArrays, FamilyTestsOfEmptyArraysDoNothing) {
    diagram.line({1, 1, 1});
    diagram.powerOn();
    EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 0);
    EXPECT_EQ(TEST2WIRELATCHINGRELAYS(), 0);
    EXPECT_EQ(TEST3WIREALTERNATINGRELAYS(), 0);
    EXPECT_EQ(TESTLOADS(), 0);
    EXPECT_EQ(TESTMOTORS(), 0);
    EXPECT_EQ(TESTSTANDARDCOUNTERS(), 0);
    EXPECT_EQ(TESTALL(), 0);
}

TEST(SymbolFrames, StepWithinTheClassFrames) {
    qv::test::ScriptedHost host;
    simtest::Diagram diagram(2, 2);
    const Cell contact{1, 1, 1}, relay{1, 1, 2};
    diagram.device(contact, 24);  // two frames
    diagram.device(relay, 7);     // three frames
    // The step returns -1 when the frame changed and 0 when it was already at the end. The relay
    // goes 0, 1, 2, and its third step forward is refused.
    EXPECT_EQ(SYMBOLPREVIOUSFRAME(1, 1, 1), 0);
    EXPECT_EQ(SYMBOLNEXTFRAME(1, 1, 1), -1);
    EXPECT_EQ(simtest::frame(contact), 1);
    EXPECT_EQ(SYMBOLNEXTFRAME(1, 1, 1), 0);
    EXPECT_EQ(simtest::frame(contact), 1);
    EXPECT_EQ(SYMBOLNEXTFRAME(1, 1, 2), -1);
    EXPECT_EQ(SYMBOLNEXTFRAME(1, 1, 2), -1);
    EXPECT_EQ(SYMBOLNEXTFRAME(1, 1, 2), 0);
    EXPECT_EQ(simtest::frame(relay), 2);
    EXPECT_EQ(SYMBOLPREVIOUSFRAME(1, 1, 2), -1);
    EXPECT_EQ(simtest::frame(relay), 1);
    // Cells without a symbol, or outside the grid.
    diagram.line({2, 1, 1});
    EXPECT_EQ(SYMBOLNEXTFRAME(2, 1, 1), 0);
    EXPECT_EQ(SYMBOLNEXTFRAME(9, 1, 1), 0);
    EXPECT_EQ(SYMBOLPREVIOUSFRAME(-1, 1, 1), 0);
    UPDATESYMBOLBYLOCATION(1, 1, 1);  // headless: nothing to draw into
}

}  // namespace
