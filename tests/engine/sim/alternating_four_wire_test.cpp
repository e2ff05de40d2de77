/*
 * Runs the engine's alternating relay and four-wire relay through whole sequences on small ladders
 * and pins the status word, picture frame, return value and log text on the way. A test builds its
 * ladder, switches power on, changes an input and calls the relay pass, which leaves a step in the
 * relay's status. A separate actuate call then moves the assigned contact, so it has to follow the
 * pass. The scripted clock is not advanced, so logged times stay at zero and a started delay does
 * not run out.
 */
#include <gtest/gtest.h>

#include "tests/engine/sim/sim_fixture.h"

namespace {

using simtest::Cell;
using simtest::frame;
using simtest::status;

// Rung 1: hand contact COIL (normally open) and alternating relay A at
// column 3; rung 2: hand contact TRIGGER reaching A's connection point 1;
// rung 3: A's NO contact.
class AlternatingRelay : public ::testing::Test {
protected:
    // A Cell is rung, layer, column: {1, 1, 3} is rung 1, column 3. Layer 1 is the rung itself and
    // layer 0 the vertical cell above it, so {2, 0, 3} lies between rungs 1 and 2.
    const Cell coilSwitch{1, 1, 1}, relay{1, 1, 3}, trigger{2, 1, 1}, no{3, 1, 1};

    void build(int32_t bitProperty) {
        ladder.device(coilSwitch, 24);
        ladder.line({1, 1, 2});
        ladder.device(relay, 14, 1, "A1");
        ladder.line({1, 1, 4});
        ladder.device(trigger, 24);
        ladder.line({2, 1, 2});
        ladder.line({2, 0, 3}, 1 | 8, 1);
        ladder.device(no, 24);
        ladder.assign(relay, {{no, 24, 0}});
        // The mode bits go in before power on. The tests use 0x4 to alternate on the rise of the
        // trigger and 0x1 or 0x2 to lock position one or two; 0x8 reads back as the current
        // position.
        simtest::setBitProperty(relay, bitProperty);
        ladder.powerOn();
    }

    std::vector<std::string> log() const { return simtest::engineLogLines(); }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{3, 4};
};

TEST_F(AlternatingRelay, AlternatesOnEachRiseOfTheTrigger) {
    build(0x4);
    simtest::setClosed(coilSwitch, true);
    // In this class 2 comes back when only picture and log change, 1 when the status also carries
    // a step for the contacts.
    EXPECT_EQ(TEST3WIREALTERNATINGRELAYS(), 2);
    EXPECT_EQ(status(relay), 1);
    EXPECT_EQ(frame(relay), 1);
    EXPECT_EQ(log().back(), "A1, Energized, h0:m0:s0.00 / h0:m0:s0.00");

    simtest::setClosed(trigger, true);
    EXPECT_EQ(TEST3WIREALTERNATINGRELAYS(), 1);
    EXPECT_EQ(frame(relay), 2);
    // 171 is 170 + 1: bits 1, 3, 5 and 7 form the operate step and bit 0 says the coil is powered.
    EXPECT_EQ(status(relay), 171);
    EXPECT_EQ(GETLADINDEXBITPROPERTY(relay.rung, relay.layer, relay.col), 0x4 | 0x8);
    EXPECT_EQ(simtest::actuate(7), 0);
    EXPECT_EQ(frame(no), 1);
    EXPECT_EQ(log().back(), "A1, Trigger Energized, h0:m0:s0.00 / h0:m0:s0.00");

    simtest::setClosed(trigger, false);
    EXPECT_EQ(TEST3WIREALTERNATINGRELAYS(), 2);
    EXPECT_EQ(frame(relay), 1);
    // The contact keeps its position on the fall; only the relay's picture goes back.
    EXPECT_EQ(frame(no), 1);
    EXPECT_EQ(log().back(), "A1, Trigger DeEnergized, h0:m0:s0.00 / h0:m0:s0.00");

    simtest::setClosed(trigger, true);
    EXPECT_EQ(TEST3WIREALTERNATINGRELAYS(), 1);
    // The second rise goes back: 341 is 340 + 1, with bits 2, 4, 6 and 8 as the release step, and
    // 0x8 is cleared again.
    EXPECT_EQ(status(relay), 341);
    EXPECT_EQ(GETLADINDEXBITPROPERTY(relay.rung, relay.layer, relay.col), 0x4);
    simtest::actuate(7);
    EXPECT_EQ(frame(no), 0);

    simtest::setClosed(coilSwitch, false);
    EXPECT_EQ(TEST3WIREALTERNATINGRELAYS(), 1);
    EXPECT_EQ(status(relay), 340);
    EXPECT_EQ(frame(relay), 0);
    EXPECT_EQ(log().back(), "A1, DeEnergized, h0:m0:s0.00 / h0:m0:s0.00");
}

TEST_F(AlternatingRelay, AlternatesOnTheFallWithoutBitTwo) {
    build(0);
    simtest::setClosed(coilSwitch, true);
    TEST3WIREALTERNATINGRELAYS();
    simtest::setClosed(trigger, true);
    // Without 0x4 the rise changes picture and log alone; the step waits for the fall.
    EXPECT_EQ(TEST3WIREALTERNATINGRELAYS(), 2);
    EXPECT_EQ(frame(relay), 2);
    simtest::setClosed(trigger, false);
    EXPECT_EQ(TEST3WIREALTERNATINGRELAYS(), 1);
    EXPECT_EQ(status(relay), 171);
    EXPECT_EQ(frame(relay), 1);
}

TEST_F(AlternatingRelay, LockedInPositionOneIgnoresItsTrigger) {
    build(0x4 | 0x1);
    simtest::setClosed(coilSwitch, true);
    EXPECT_EQ(TEST3WIREALTERNATINGRELAYS(), 2);
    EXPECT_EQ(status(relay), 1);
    simtest::setClosed(trigger, true);
    EXPECT_EQ(TEST3WIREALTERNATINGRELAYS(), 0);
    EXPECT_EQ(frame(relay), 1);
    EXPECT_EQ(status(relay), 1);
}

TEST_F(AlternatingRelay, LockedInPositionTwoOperatesOnEnergising) {
    build(0x2);
    simtest::setClosed(coilSwitch, true);
    // Position two needs no trigger: energising alone gives the operate step, and one pass writes
    // both log lines.
    EXPECT_EQ(TEST3WIREALTERNATINGRELAYS(), 1);
    EXPECT_EQ(status(relay), 171);
    simtest::actuate(7);
    EXPECT_EQ(frame(no), 1);
    const std::vector<std::string> lines = log();
    EXPECT_EQ(lines[lines.size() - 2], "A1, Energized, h0:m0:s0.00 / h0:m0:s0.00");
    EXPECT_EQ(lines.back(), "A1, Trigger Energized, h0:m0:s0.00 / h0:m0:s0.00");
}

TEST_F(AlternatingRelay, ForcedPositions) {
    build(0x4);
    // Bit 15 asks for the operated position and bit 16 for the other, with the coil unpowered
    // throughout. The status reads exactly 170 afterwards, so the request bit does not stay.
    simtest::setStatusBits(relay, 1 << 15);
    EXPECT_EQ(TEST3WIREALTERNATINGRELAYS(), 1);
    EXPECT_EQ(status(relay), 170);  // not energised before: bit 0 cleared
    simtest::actuate(7);
    EXPECT_EQ(frame(no), 1);
    simtest::setStatusBits(relay, 1 << 16);
    EXPECT_EQ(TEST3WIREALTERNATINGRELAYS(), 1);
    EXPECT_EQ(status(relay), 340);
    simtest::actuate(7);
    EXPECT_EQ(frame(no), 0);
}

// Rung 1: hand contact PB and four-wire relay F at column 3 with
// connection points 1 and 3; its control loop runs down the vertical line
// of column 3, along rung 2 and up through a hand NC contact LOOP in the
// vertical cell of column 4. Rung 3: F's NO contact.
class FourWireRelay : public ::testing::Test {
protected:
    const Cell pb{1, 1, 1}, relay{1, 1, 3}, loop{2, 0, 4}, no{3, 1, 1};

    void build(float onDelay) {
        // Class 23 is closed at rest, so the relay has supply as soon as power is on.
        ladder.device(pb, 23);
        ladder.line({1, 1, 2});
        // Connection points take every second bit: point 1 is 0x1 and point 3 is 0x10, hence 0x11.
        ladder.device(relay, 61, 0x11, "F1");
        ladder.line({1, 1, 4});
        ladder.setDelays(relay, onDelay, 0);
        ladder.line({2, 0, 3}, 1 | 8, 1);
        ladder.device(loop, 23);
        SETLADINDEXLTLINE(loop.rung, loop.layer, loop.col, 1 | 8);
        ladder.line({2, 1, 3});
        ladder.device(no, 24);
        ladder.assign(relay, {{no, 24, 0}});
        ladder.powerOn();
    }

    std::vector<std::string> log() const { return simtest::engineLogLines(); }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{3, 4};
};

TEST_F(FourWireRelay, DeadClosedLoopActivates) {
    build(0);
    int32_t flags[6];
    GETPOWERFLOWFLAGS(relay.rung, relay.layer, relay.col, flags);
    EXPECT_EQ(flags[0], 0);
    EXPECT_EQ(flags[2], 0);
    EXPECT_EQ(TEST4WIRESTANDARDRELAYS(), 1);
    EXPECT_EQ(status(relay), 171);
    EXPECT_EQ(frame(relay), 3);
    // The loop test leaves no power behind.
    GETPOWERFLOWFLAGS(relay.rung, relay.layer, relay.col, flags);
    EXPECT_EQ(flags[0], 0);
    EXPECT_EQ(flags[2], 0);
    simtest::actuate(8);
    EXPECT_EQ(frame(no), 1);
    const std::vector<std::string> lines = log();
    EXPECT_EQ(lines[1], "F1, Energized, h0:m0:s0.00 / h0:m0:s0.00");
    EXPECT_EQ(lines[2], "F1, Activated, h0:m0:s0.00 / h0:m0:s0.00");
}

TEST_F(FourWireRelay, LoopOpensAndClosesAgain) {
    build(0);
    TEST4WIRESTANDARDRELAYS();
    simtest::actuate(8);
    simtest::setClosed(loop, false);
    EXPECT_EQ(TEST4WIRESTANDARDRELAYS(), 1);
    // Bit 0 drops although PB still feeds the relay: here it follows the activated state, not the
    // supply. Frame 1 shows supply with an open loop, frame 3 an activated relay.
    EXPECT_EQ(status(relay), 340);
    EXPECT_EQ(frame(relay), 1);
    simtest::actuate(8);
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(log().back(), "F1, DeActivated, h0:m0:s0.00 / h0:m0:s0.00");
    simtest::setClosed(loop, true);
    EXPECT_EQ(TEST4WIRESTANDARDRELAYS(), 1);
    EXPECT_EQ(frame(relay), 3);
    const std::vector<std::string> lines = log();
    // Closing the loop logs Energized again, although the supply never went away.
    EXPECT_EQ(lines[lines.size() - 2], "F1, Energized, h0:m0:s0.00 / h0:m0:s0.00");
    simtest::actuate(8);
    simtest::setClosed(pb, false);
    EXPECT_EQ(TEST4WIRESTANDARDRELAYS(), 1);
    EXPECT_EQ(status(relay), 340);
    EXPECT_EQ(frame(relay), 0);
    const std::vector<std::string> after = simtest::engineLogLines();
    EXPECT_EQ(after[after.size() - 2], "F1, DeEnergized, h0:m0:s0.00 / h0:m0:s0.00");
    EXPECT_EQ(after.back(), "F1, DeActivated, h0:m0:s0.00 / h0:m0:s0.00");
}

TEST_F(FourWireRelay, OpenLoopOnlyEnergises) {
    build(0);
    // Before the first pass the loop is opened.
    int32_t r = 0, c = 0;
    LADDERTOMAPPOS(1, loop.rung, loop.layer, loop.col, &r, &c);
    SETFLOWMAPFLAG(r, c, 0);
    EXPECT_EQ(TEST4WIRESTANDARDRELAYS(), 1);
    EXPECT_EQ(status(relay), 0);
    EXPECT_EQ(frame(relay), 1);
    EXPECT_EQ(log().back(), "F1, Energized, h0:m0:s0.00 / h0:m0:s0.00");
}

TEST_F(FourWireRelay, LoopOpenedDuringTheOnDelayReleasesTheInstantaneousContacts) {
    build(2.0f);
    EXPECT_EQ(TEST4WIRESTANDARDRELAYS(), 1);
    // 523 is 512 + 8 + 2 + 1: against 171, bits 5 and 7 are missing and bit 9 is set while the
    // delay runs. Bits 1 and 3 are enough to move the instantaneous NO contact.
    EXPECT_EQ(status(relay), 523);
    EXPECT_EQ(frame(relay), 2);
    simtest::actuate(8);
    EXPECT_EQ(frame(no), 1);
    simtest::setClosed(loop, false);
    EXPECT_EQ(TEST4WIRESTANDARDRELAYS(), 1);
    // 20 is 16 + 4, the release of just bits 1 and 3; the full release step would be 340.
    EXPECT_EQ(status(relay), 20);
    EXPECT_EQ(frame(relay), 1);
    simtest::actuate(8);
    EXPECT_EQ(frame(no), 0);
}

}  // namespace
