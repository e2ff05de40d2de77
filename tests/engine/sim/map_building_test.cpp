/*
 * Checks the grid on which the engine traces power. Power-on turns the diagram into a static map
 * of conducting points and floods a second map from the power points, where point n sets bit n: 2
 * for point 1, 4 for point 2, and 6 where both meet, which is a short. Changing the static map
 * does not touch the flood map, so the tests call FLOWMAPALLPOWERPOINTS after an edit. The later
 * tests cover a crossing that keeps two lines apart.
 */
#include <gtest/gtest.h>

#include "tests/engine/sim/sim_fixture.h"

namespace {

using simtest::Cell;

// One rung of four horizontal cells: power point 1, a line, an open
// normally-open contact, power point 2.
class OneRungLine : public ::testing::Test {
protected:
    void SetUp() override {
        diagram.powerPoint({1, 1, 1}, 1);
        diagram.line({1, 1, 2});
        diagram.device({1, 1, 3}, 24);
        diagram.powerPoint({1, 1, 4}, 2);
        diagram.powerOn();
    }
    qv::test::ScriptedHost host;
    simtest::Diagram diagram{1, 4};
};

// Columns lie eight map points apart, with centres at 7, 15, 23 and 31, so four of them end at 4 *
// 8 + 2 = 34.
TEST_F(OneRungLine, MapShapeFollowsTheUsedArea) {
    int32_t rungBound = 0, colBound = 0;
    GETFLOWMAPTESTUBOUNDS(&rungBound, &colBound);
    EXPECT_EQ(rungBound, 10);
    EXPECT_EQ(colBound, 34);
    EXPECT_EQ(GETFLOWMAPTESTSARRAYMAXY(), 10);
    EXPECT_EQ(GETFLOWMAPTESTSARRAYMAXX(), 34);
}

TEST_F(OneRungLine, StaticMapIsTheRungLineWithAGapAtTheOpenContact) {
    for (int32_t r = 1; r <= 10; ++r) {
        for (int32_t c = 1; c <= 34; ++c) {
            // Row 8 is the rung's centre line; column 23 is the centre of the open contact in
            // ladder column 3.
            const bool onLine = r == 8 && c >= 3 && c != 23;
            EXPECT_EQ(GETFLOWMAPFLAGVALUE(r, c), onLine ? 1 : 0) << r << "," << c;
        }
    }
    EXPECT_EQ(simtest::mapAt(1, {1, 1, 3}), 0);
}

TEST_F(OneRungLine, FloodStopsAtTheOpenContact) {
    for (int32_t c = 3; c <= 22; ++c) EXPECT_EQ(GETFLOWMAPTESTVALUE(8, c), 2) << c;
    EXPECT_EQ(GETFLOWMAPTESTVALUE(8, 23), 0);
    for (int32_t c = 24; c <= 34; ++c) EXPECT_EQ(GETFLOWMAPTESTVALUE(8, c), 4) << c;
    EXPECT_EQ(GETFLOWMAPTESTVALUE(7, 10), 0);
    EXPECT_EQ(ISCIRCUITSHORTED(), 0);
    // The contact's line ends see the two points.
    int32_t flags[6] = {9, 9, 9, 9, 9, 9};
    GETPOWERFLOWFLAGS(1, 1, 3, flags);
    EXPECT_EQ(flags[0], 0);
    EXPECT_EQ(flags[3], 0);
    EXPECT_EQ(flags[4], 2);
    EXPECT_EQ(flags[5], 4);
    EXPECT_EQ(GET2PTPOWERSOURCERESULT(flags[4], flags[5]), 1);
}

TEST_F(OneRungLine, ClosingTheContactShortsTheSupply) {
    int32_t r = 0, c = 0;
    LADDERTOMAPPOS(1, 1, 1, 3, &r, &c);
    SETFLOWMAPFLAG(r, c, 1);
    // Setting the flag only makes the point conduct; without this new flood the map would still
    // show 2 and 4 on either side.
    FLOWMAPALLPOWERPOINTS();
    EXPECT_EQ(GETFLOWMAPTESTVALUE(8, 3), 6);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(8, 34), 6);
    EXPECT_EQ(ISCIRCUITSHORTED(), 1);
    EXPECT_EQ(ISPOWERPOINTSHORTED(1, 1), -1);
    EXPECT_EQ(ISPOWERPOINTSHORTED(1, 2), -1);
    // Point 3 was not placed and reports no short.
    EXPECT_EQ(ISPOWERPOINTSHORTED(1, 3), 0);
}

TEST_F(OneRungLine, PowerPointsArePlacedAtTheirCentres) {
    POWERPOINT point;
    GETPOWERPOINTSTRUCTURE(1, &point);
    EXPECT_EQ(point.MapRung, 8);
    EXPECT_EQ(point.MapCol, 7);
    GETPOWERPOINTSTRUCTURE(2, &point);
    EXPECT_EQ(point.MapRung, 8);
    EXPECT_EQ(point.MapCol, 31);
    // 12 has bits 2 and 3 set and gives 2; 3 has bits 0 and 1 set and gives 0: the lowest set bit
    // in both cases.
    EXPECT_EQ(TESTFORPOWERFLOWCOLOR(12), 2);
    EXPECT_EQ(TESTFORPOWERFLOWCOLOR(3), 0);
}

TEST_F(OneRungLine, AccessorsCheckTheirIndexes) {
    // The map ends at 10 and 34, so 11 and 35 are the first indexes past it. Writes there must be
    // ignored and reads must give 0.
    for (const auto& [r, c] : std::vector<std::pair<int32_t, int32_t>>{
             {-1, 5}, {11, 5}, {5, 35}, {5, -3}, {100000, 100000}}) {
        SETFLOWMAPFLAG(r, c, 1);
        SETFLOWMAPTESTS(r, c, 7);
        EXPECT_EQ(GETFLOWMAPFLAGVALUE(r, c), 0);
        EXPECT_EQ(GETFLOWMAPTESTVALUE(r, c), 0);
        FLOWPOWERINMAP(3, r, c);
        ERASEPOWERINMAP(-1, r, c);
        RESETPOWERINMAP(1, r, c);
    }
    // Bits outside 0..31 name nothing.
    FLOWPOWERINMAP(40, 8, 7);
    FLOWPOWERINMAP(-2, 8, 7);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(8, 7), 2);
}

TEST_F(OneRungLine, EraseResetAndCopy) {
    // Copies bit 1 to bit 0 wherever it is set: 2 becomes 3 left of the contact, while the 4 on
    // the right has no bit 1 and stays.
    COPYFLOWMAPTESTID(1, 0);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(8, 5), 3);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(8, 30), 4);
    // Clears bit 1 along the whole connected stretch and not just at column 10, so 3 becomes 1
    // from column 5 to 22.
    RESETPOWERINMAP(1, 8, 10);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(8, 5), 1);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(8, 22), 1);
    COPYFLOWMAPTESTID(0, 1);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(8, 5), 3);
    // -1 clears all bits at once, again only along the connected line: 24 to 34 go to 0, and the
    // open contact protects the 3 at column 22.
    ERASEPOWERINMAP(-1, 8, 30);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(8, 30), 0);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(8, 24), 0);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(8, 22), 3);
    ERASEPOWERINMAP(0, 8, 4);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(8, 4), 2);
}

TEST_F(OneRungLine, EraseShrinksTheArrays) {
    ERASEFLOWMAPARRAY();
    ERASEFLOWMAPTESTARRAY();
    int32_t rungBound = 0, colBound = 0;
    // Both bounds shrink to 1, so the old position of point 1 at (8, 7) is outside and reads 0.
    GETFLOWMAPTESTUBOUNDS(&rungBound, &colBound);
    EXPECT_EQ(rungBound, 1);
    EXPECT_EQ(colBound, 1);
    EXPECT_EQ(GETFLOWMAPFLAGVALUE(8, 7), 0);
    EXPECT_EQ(ISCIRCUITSHORTED(), 0);  // nothing placed inside an empty map
}

// Two lines crossing at a point that keeps them apart: a horizontal rung
// from power point 1 and a vertical line from power point 2.
class Crossing : public ::testing::Test {
protected:
    // The vertical line in column 3 meets rung 2 between columns 2 and 3; that meeting point is
    // point 9 of cell (2, 1, 2).
    void SetUp() override {
        diagram.powerPoint({2, 1, 1}, 1);
        diagram.line({2, 1, 2});
        diagram.line({2, 1, 3});
        diagram.powerPoint({1, 0, 3}, 2);
        diagram.line({2, 0, 3});
        diagram.line({3, 0, 3});
        diagram.powerOn();
    }
    qv::test::ScriptedHost host;
    simtest::Diagram diagram{3, 3};
};

TEST_F(Crossing, AJoinedCrossingMixesThePower) {
    // Without a crossover kind that separates them the lines join.
    EXPECT_EQ(simtest::flowAt(9, {2, 1, 2}), 6);
    EXPECT_EQ(ISCIRCUITSHORTED(), 1);
}

TEST_F(Crossing, PowerStaysOnItsOwnLine) {
    int32_t r = 0, c = 0;
    LADDERTOMAPPOS(9, 2, 1, 2, &r, &c);
    // 255 marks a crossing that keeps its lines apart: the flood passes straight over it to the
    // opposite side and never turns into the other line.
    SETFLOWMAPFLAG(r, c, 255);
    FLOWMAPALLPOWERPOINTS();
    EXPECT_EQ(GETFLOWMAPTESTVALUE(r, c), 0);  // the crossing carries nothing
    EXPECT_EQ(GETFLOWMAPTESTVALUE(r, c - 1), 2);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(r, c + 1), 2);
    EXPECT_EQ(simtest::flowAt(8, {2, 1, 3}), 2);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(r - 1, c), 4);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(r + 1, c), 4);
    EXPECT_EQ(simtest::flowAt(8, {3, 0, 3}), 4);
    EXPECT_EQ(ISCIRCUITSHORTED(), 0);
}

TEST_F(Crossing, FloodEndsAtACrossingWhoseFarPointDoesNotConduct) {
    int32_t r = 0, c = 0;
    LADDERTOMAPPOS(9, 2, 1, 2, &r, &c);
    SETFLOWMAPFLAG(r, c, 255);
    // The horizontal line stops right after the crossing, and a point of
    // the next rung's vertical line beyond a gap would otherwise take power.
    SETFLOWMAPFLAG(r, c + 1, 0);
    // Power from the left and from above now finds no conducting point opposite. The points at c +
    // 2 and r + 2 belong to the drawn lines and could conduct, so their 0 shows that the flood
    // does not jump further than one point.
    SETFLOWMAPFLAG(r + 1, c, 0);
    FLOWMAPALLPOWERPOINTS();
    EXPECT_EQ(GETFLOWMAPTESTVALUE(r, c + 1), 0);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(r, c + 2), 0);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(r + 2, c), 0);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(r - 1, c), 4);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(r, c - 1), 2);
}

}  // namespace
