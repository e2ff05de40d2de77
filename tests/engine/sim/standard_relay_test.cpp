/*
 * Checks how a standard relay coil picks up, times its on-delay and off-delay, and moves its
 * contacts. The fixture wires one coil to an instantaneous NO, a delayed NO and an instantaneous
 * NC contact, then switches the power on. The stages of a pass share the coil's status word: the
 * family test sets pending bits in it, OPENCONTACTS takes those that open contacts, and
 * CLOSECONTACTS takes those that close them, in that order. TESTALL runs the whole pass in one
 * call once it is armed. The scripted host's clock stands in for real time, so delays end exactly
 * where a test puts them.
 */
#include <gtest/gtest.h>

#include "tests/engine/sim/sim_fixture.h"

namespace {

using simtest::Cell;
using simtest::frame;
using simtest::status;

// Rung 1: a hand-operated NC contact PB, then relay CR1. Rung 2: CR1's
// instantaneous NO contact feeding nothing but a line; rung 3: CR1's
// delayed NO contact; rung 4: CR1's instantaneous NC contact.
class StandardRelay : public ::testing::Test {
protected:
    // PB conducts at rest, so the coil has power from the first pass, and a test opens PB to take
    // that power away.
    const Cell pb{1, 1, 1}, coil{1, 1, 3};
    const Cell no{2, 1, 1}, delayedNo{3, 1, 1}, nc{4, 1, 1};

    void build(float onDelay, float offDelay, const std::string& description = {}) {
        ladder.device(pb, 23);
        ladder.line({1, 1, 2});
        ladder.device(coil, 7, 0, description);
        ladder.line({1, 1, 4});
        ladder.setDelays(coil, onDelay, offDelay);
        ladder.device(no, 24);
        ladder.device(delayedNo, 24);
        ladder.device(nc, 23);
        // The last value of an entry picks the timing: 0 moves the contact at once, 1 makes it
        // wait for the coil's delay.
        ladder.assign(coil, {{no, 24, 0}, {delayedNo, 24, 1}, {nc, 23, 0}});
        // Power comes last, once devices, delays and assignments are in place. It also writes the
        // first log line, so relay lines start at index 1.
        ladder.powerOn();
    }

    std::vector<std::string> log() const { return simtest::engineLogLines(); }

    // Members are constructed in this order and destroyed in reverse, so the host exists before
    // the ladder and outlives it.
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{4, 4};
};

TEST_F(StandardRelay, EnergisesAndMovesEveryContactInOnePass) {
    build(0, 0);
    EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 1);
    // 171 is 1 + 2 + 8 + 32 + 128. Bit 0 marks the powered coil, bits 1 and 3 operate the
    // instantaneous NC and NO contacts, and bits 5 and 7 the delayed ones.
    EXPECT_EQ(status(coil), 171);
    EXPECT_EQ(frame(coil), 2);
    // Starts at a nonzero value so that the 0 expected later proves CLOSECONTACTS wrote it.
    int32_t shorted = 7;
    OPENCONTACTS(2);
    EXPECT_EQ(status(coil), 171 & ~((1 << 1) | (1 << 5)));  // the NC steps are taken
    EXPECT_EQ(frame(nc), 1);
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(simtest::mapAt(1, nc), 0);
    CLOSECONTACTS(2, &shorted);
    EXPECT_EQ(shorted, 0);
    // The opening half left 137, and closing takes bits 3 and 7 (8 + 128), so the powered bit
    // remains.
    EXPECT_EQ(status(coil), 1);
    EXPECT_EQ(frame(no), 1);
    EXPECT_EQ(frame(delayedNo), 1);
    EXPECT_EQ(simtest::mapAt(1, no), 1);
    EXPECT_EQ(simtest::mapAt(1, delayedNo), 1);
    // The closed NO contact now carries L1 to its right.
    EXPECT_EQ(simtest::flowAt(13, no), 2);
    EXPECT_EQ(log(), (std::vector<std::string>{
                         "Circuit Energized",
                         "<No Component Description>, Energized, h0:m0:s0.00 / h0:m0:s0.00"}));
    EXPECT_EQ(host.logLines(), log());
    EXPECT_EQ(host.logCaption(), "Log Is Running [ 2% Full]");
}

TEST_F(StandardRelay, DeEnergisesWhenItsCoilLosesPower) {
    build(0, 0, "CR1");
    EXPECT_EQ(TESTALL(), 0);
    EXPECT_EQ(status(coil), 1);
    host.advanceClock(3.25);
    simtest::setClosed(pb, false);
    EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 1);
    // 340 is 4 + 16 + 64 + 256, the release bits for instantaneous and delayed contacts together,
    // since there is no off-delay. Bit 0 is gone with the power.
    EXPECT_EQ(status(coil), 340);
    EXPECT_EQ(frame(coil), 0);
    OPENCONTACTS(2);
    int32_t shorted = 0;
    CLOSECONTACTS(2, &shorted);
    EXPECT_EQ(status(coil), 0);
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(frame(nc), 0);
    EXPECT_EQ(simtest::mapAt(1, nc), 1);
    EXPECT_EQ(simtest::mapAt(1, no), 0);
    EXPECT_EQ(log()[2], "CR1, DeEnergized, h0:m0:s3.25 / h0:m0:s3.25");
}

TEST_F(StandardRelay, OnDelayTimesThenPullsIn) {
    build(2.0f, 0);
    EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 1);
    // 523 is 512 + 8 + 2 + 1: bit 9 marks a running delay, and only the instantaneous contacts
    // have steps pending.
    EXPECT_EQ(status(coil), 523);
    EXPECT_EQ(frame(coil), 1);
    int32_t shorted = 0;
    OPENCONTACTS(2);
    CLOSECONTACTS(2, &shorted);
    EXPECT_EQ(status(coil), 513);
    EXPECT_EQ(frame(no), 1);          // instantaneous: at once
    EXPECT_EQ(frame(delayedNo), 0);   // delayed: not yet
    EXPECT_EQ(log().back(), "<No Component Description>, Energized, h0:m0:s0.00 / h0:m0:s0.00");

    host.advanceClock(1.0);
    EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 2);  // still timing
    EXPECT_EQ(TESTALL(), 0);
    EXPECT_EQ(status(coil), 513);
    EXPECT_EQ(frame(coil), 1);
    EXPECT_EQ(frame(delayedNo), 0);

    host.advanceClock(1.0);
    EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 1);
    // 161 is 128 + 32 + 1: the delay bit is cleared and the delayed contacts get their steps.
    EXPECT_EQ(status(coil), 161);
    EXPECT_EQ(frame(coil), 2);
    OPENCONTACTS(2);
    CLOSECONTACTS(2, &shorted);
    EXPECT_EQ(status(coil), 1);
    EXPECT_EQ(frame(delayedNo), 1);
    EXPECT_EQ(log().size(), 2u);  // pulling in after the delay writes no line
}

TEST_F(StandardRelay, OffDelayHoldsTheDelayedContacts) {
    build(0, 1.5f);
    TESTALL();
    simtest::setClosed(pb, false);
    EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 1);
    // 532 is 512 + 16 + 4: the instantaneous contacts release now while the off-delay holds the
    // delayed ones.
    EXPECT_EQ(status(coil), 532);
    EXPECT_EQ(frame(coil), 1);
    OPENCONTACTS(2);
    int32_t shorted = 0;
    CLOSECONTACTS(2, &shorted);
    EXPECT_EQ(status(coil), 512);
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(frame(delayedNo), 1);
    host.advanceClock(1.0);
    EXPECT_EQ(TESTALL(), 0);
    EXPECT_EQ(frame(delayedNo), 1);
    // 1.0 s and 0.5 s add up to the 1.5 s off-delay, so this pass ends it.
    host.advanceClock(0.5);
    EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 1);
    EXPECT_EQ(status(coil), 320);
    EXPECT_EQ(frame(coil), 0);
    OPENCONTACTS(2);
    CLOSECONTACTS(2, &shorted);
    EXPECT_EQ(status(coil), 0);
    EXPECT_EQ(frame(delayedNo), 0);
}

TEST_F(StandardRelay, PowerRegainedDuringTheOffDelay) {
    build(0, 5.0f);
    TESTALL();
    simtest::setClosed(pb, false);
    TESTALL();
    EXPECT_EQ(status(coil), 512);
    simtest::setClosed(pb, true);
    EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 1);
    // 11 is 8 + 2 + 1. The delayed contacts never released, so they get no new steps, and the
    // delay bit is dropped.
    EXPECT_EQ(status(coil), 11);
    EXPECT_EQ(frame(coil), 2);
    EXPECT_EQ(simtest::actuate(2), 0);
    EXPECT_EQ(frame(no), 1);
    EXPECT_EQ(frame(delayedNo), 1);
}

TEST_F(StandardRelay, PowerLostDuringTheOnDelay) {
    build(2.0f, 0);
    TESTALL();
    const size_t lines = log().size();
    simtest::setClosed(pb, false);
    EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 1);
    // 20 is 16 + 4: the on-delay is abandoned, and the delayed contacts, which had not moved, need
    // no release.
    EXPECT_EQ(status(coil), 20);
    EXPECT_EQ(frame(coil), 0);
    EXPECT_EQ(simtest::actuate(2), 0);
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(log().size(), lines);  // no line
}

TEST_F(StandardRelay, FaultyCoilCountsAsUnpowered) {
    for (int32_t fault : {6, 7}) {
        SCOPED_TRACE(fault);
        LIBMAIN(0, 1, 0);
        simtest::Ladder fresh(4, 4);
        fresh.device(coil, 7);
        // Plain line cells take PB's place, so nothing but the fault can keep the coil from
        // picking up.
        fresh.lines(1, 1, 2);
        fresh.line({1, 1, 4});
        SETLADINDEXDEFECTIVE(coil.rung, coil.layer, coil.col, fault);
        fresh.powerOn();
        EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 0);
        EXPECT_EQ(status(coil), 0);
    }
}

TEST_F(StandardRelay, LockedContactStaysWhileTheOthersMove) {
    // Set before the build, and still in force after the device is placed on the cell.
    SETLADINDEXDEFECTIVE(no.rung, no.layer, no.col, 3);
    build(0, 0);
    TESTALL();
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(simtest::mapAt(1, no), 0);
    EXPECT_EQ(frame(nc), 1);
    EXPECT_EQ(frame(delayedNo), 1);
}

TEST_F(StandardRelay, ActivateWinsWithinAKey) {
    build(0, 0);
    // Bits 1 and 4 pending: the NC contacts open now, the NO contacts'
    // deactivation waits.
    simtest::setStatusBits(coil, (1 << 1) | (1 << 4));
    OPENCONTACTS(2);
    EXPECT_EQ(frame(nc), 1);
    EXPECT_EQ(status(coil) & ((1 << 1) | (1 << 4)), 1 << 4);
}

TEST_F(StandardRelay, TestAllDoesNothingBeforeItIsArmed) {
    ladder.device(coil, 7);
    ladder.lines(1, 1, 2);
    ladder.line({1, 1, 4});
    ladder.powerOn(100, false);
    EXPECT_EQ(TESTALL(), 0);
    EXPECT_EQ(status(coil), 0);
    EXPECT_EQ(frame(coil), 0);
    EXPECT_EQ(log().size(), 1u);
    // Arming is a separate step here because powerOn was told to leave it out.
    SETTESTALLFLAG();
    EXPECT_EQ(TESTALL(), 0);
    EXPECT_EQ(status(coil), 1);
    EXPECT_EQ(frame(coil), 2);
}

}  // namespace
