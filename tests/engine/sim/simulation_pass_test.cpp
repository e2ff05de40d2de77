#include <gtest/gtest.h>

#include "tests/engine/sim/sim_fixture.h"

namespace {

using simtest::Cell;
using simtest::frame;
using simtest::status;

// Rung 1: relay CR1 fed from the rails. Rung 2: CR1's NC contact and NO
// contact in series between L1 and L2, so the two closed together would
// short the supply.
class BreakBeforeMake : public ::testing::Test {
protected:
    const Cell coil{1, 1, 3}, nc{2, 1, 1}, no{2, 1, 2};

    void SetUp() override {
        ladder.lines(1, 1, 2);
        ladder.device(coil, 7);
        ladder.line({1, 1, 4});
        ladder.device(nc, 23);
        ladder.device(no, 24);
        ladder.lines(2, 3, 4);
        ladder.assign(coil, {{nc, 23, 0}, {no, 24, 0}});
        ladder.powerOn();
    }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{2, 4};
};

TEST_F(BreakBeforeMake, TheNcContactOpensBeforeTheNoContactCloses) {
    EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 1);
    OPENCONTACTS(2);
    // After the opening half: both open, nothing shorted.
    EXPECT_EQ(frame(nc), 1);
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(simtest::mapAt(1, nc), 0);
    EXPECT_EQ(simtest::mapAt(1, no), 0);
    EXPECT_EQ(ISCIRCUITSHORTED(), 0);
    int32_t shorted = -1;
    CLOSECONTACTS(2, &shorted);
    EXPECT_EQ(frame(no), 1);
    EXPECT_EQ(simtest::mapAt(1, no), 1);
    EXPECT_EQ(shorted, 0);
}

TEST_F(BreakBeforeMake, AWholePassReportsNoShort) {
    EXPECT_EQ(TESTALL(), 0);
    EXPECT_EQ(status(coil), 1);
    EXPECT_EQ(frame(nc), 1);
    EXPECT_EQ(frame(no), 1);
    EXPECT_EQ(ISCIRCUITSHORTED(), 0);
    // The re-flood after the move: L2 reaches the NO contact, L1 stops at
    // the open NC contact.
    EXPECT_EQ(simtest::flowAt(12, no), 4);
    EXPECT_EQ(simtest::flowAt(12, nc), 2);
}

// A changeover child (multi-wire pattern 3) of a relay: its rest path is
// broken in the opening half and its operated path made in the closing
// half.
TEST(Changeover, BreaksItsRestPathBeforeMakingTheOther) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder(2, 4);
    const Cell coil{1, 1, 3}, changeover{2, 1, 2};
    ladder.lines(1, 1, 2);
    ladder.device(coil, 7);
    ladder.line({1, 1, 4});
    ladder.line({2, 1, 1});
    ladder.device(changeover, 60, 0x10);  // connection point 3
    ladder.assign(coil, {{changeover, 60, 0}});
    ladder.powerOn();
    // Terminal 5 carries L1; at rest the path runs to terminal 6.
    int32_t flags[6];
    GETPOWERFLOWFLAGS(2, 1, 2, flags);
    EXPECT_EQ(flags[4], 2);
    EXPECT_EQ(flags[5], 2);
    EXPECT_EQ(flags[2], 0);
    EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 1);
    OPENCONTACTS(2);
    GETPOWERFLOWFLAGS(2, 1, 2, flags);
    EXPECT_EQ(flags[5], 0);
    EXPECT_EQ(flags[2], 0);
    EXPECT_EQ(frame(changeover), 0);
    int32_t shorted = 0;
    CLOSECONTACTS(2, &shorted);
    GETPOWERFLOWFLAGS(2, 1, 2, flags);
    EXPECT_EQ(flags[5], 0);
    EXPECT_EQ(flags[2], 2);
    EXPECT_EQ(frame(changeover), 1);
}

// Rung 2 joins L1 to L2 through CR1's NO contact: pulling in shorts the
// supply and the pass stops at once.
TEST(ShortCircuit, ClosingANoContactAcrossTheSupplyShortsIt) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder(3, 4);
    const Cell coil{1, 1, 3}, no{2, 1, 2}, counter{3, 1, 3};
    ladder.lines(1, 1, 2);
    ladder.device(coil, 7);
    ladder.line({1, 1, 4});
    ladder.line({2, 1, 1});
    ladder.device(no, 24);
    ladder.lines(2, 3, 4);
    // A load later in the pass order: it is not reached in a shorted pass.
    ladder.lines(3, 1, 2);
    ladder.device(counter, 4);
    ladder.line({3, 1, 4});
    ladder.assign(coil, {{no, 24, 0}});
    ladder.powerOn();
    EXPECT_EQ(ISCIRCUITSHORTED(), 0);
    EXPECT_EQ(TESTALL(), -1);
    EXPECT_EQ(ISCIRCUITSHORTED(), 1);
    EXPECT_EQ(frame(no), 1);
    EXPECT_EQ(status(counter), 0);  // the horn's test never ran
    EXPECT_EQ(ISPOWERPOINTSHORTED(1, 1), -1);
    EXPECT_EQ(ISPOWERPOINTSHORTED(1, 2), -1);
}

// The short test reads only entries in use and placed on the map.
TEST(ShortCircuit, UnusedOrUnplacedEntriesAreNotRead) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder(1, 2);
    ladder.lines(1, 1, 2);
    ladder.powerOn();
    EXPECT_EQ(ISCIRCUITSHORTED(), 1);  // L1 and L2 joined by the rung
    POWERPOINT point;
    GETPOWERPOINTSTRUCTURE(1, &point);
    point.Used = 0;
    SETPOWERPOINTSTRUCTURE(1, &point);
    GETPOWERPOINTSTRUCTURE(2, &point);
    point.MapRung = 0;
    point.MapCol = 0;
    SETPOWERPOINTSTRUCTURE(2, &point);
    EXPECT_EQ(ISCIRCUITSHORTED(), 0);
    // An entry placed outside the map is not read either.
    GETPOWERPOINTSTRUCTURE(2, &point);
    point.MapRung = 5000;
    point.MapCol = 7;
    SETPOWERPOINTSTRUCTURE(2, &point);
    EXPECT_EQ(ISCIRCUITSHORTED(), 0);
}

TEST(ShortCircuit, ASecondSetIsReportedByItsNumber) {
    qv::test::ScriptedHost host;
    simtest::Diagram diagram(2, 3);
    diagram.powerPoint({1, 1, 1}, 1);
    diagram.line({1, 1, 2});
    diagram.device({1, 1, 3}, 24);
    diagram.powerPoint({2, 1, 1}, 4);
    diagram.line({2, 1, 2});
    diagram.powerPoint({2, 1, 3}, 5);
    diagram.powerOn();
    EXPECT_EQ(ISCIRCUITSHORTED(), 2);
}

// Passes that only time: a still-timing standard relay does not refresh
// the screens, and a pass with nothing to do returns 0.
TEST(SimulationPass, TimingOnlyPassesChangeNothing) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder(1, 4);
    const Cell coil{1, 1, 3};
    ladder.lines(1, 1, 2);
    ladder.device(coil, 7);
    ladder.line({1, 1, 4});
    ladder.setDelays(coil, 5.0f, 0);
    ladder.powerOn();
    EXPECT_EQ(TESTALL(), 0);
    EXPECT_EQ(status(coil), 513);
    for (int i = 0; i < 3; ++i) {
        host.advanceClock(1.0);
        EXPECT_EQ(TESTALL(), 0);
        EXPECT_EQ(status(coil), 513);
        EXPECT_EQ(frame(coil), 1);
    }
    host.advanceClock(2.0);
    EXPECT_EQ(TESTALL(), 0);
    EXPECT_EQ(status(coil), 1);
    EXPECT_EQ(frame(coil), 2);
}

}  // namespace
