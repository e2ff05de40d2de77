/*
 * Checks how two-wire (symbol class 13) and three-wire (class 15) latching relays latch, hold
 * without power and reset, with and without a delay. The tests lay out a ladder, power it on, then
 * move hand contacts or the scripted clock and call the relay test function. That call updates the
 * coil's status and picture (0 released, 1 delay running, 2 latched) and returns 1 when contacts
 * have to move, 2 when only the loss of power was noted and 0 when nothing changed. Contacts move
 * in the separate actuate step, which works from the status the test left, so the test has to come
 * first.
 */
#include <gtest/gtest.h>

#include "tests/engine/sim/sim_fixture.h"

namespace {

using simtest::Cell;
using simtest::frame;
using simtest::status;

// Rung 1: hand contact SET (normally open), relay K at column 3. Rung 2:
// hand contact RESET, whose line reaches K's connection point 1 through the
// vertical line below column 3. Rung 3: K's instantaneous and delayed NO
// contacts.
class LatchingRelay : public ::testing::Test {
protected:
    const Cell set{1, 1, 1}, coil{1, 1, 3}, reset{2, 1, 1};
    const Cell no{3, 1, 1}, delayedNo{3, 1, 2};

    // Powers on last, once the devices, delay and contact assignments are in place, so call it
    // before moving a contact. Both hand contacts are normally open, so the run starts with the
    // relay unpowered. The first value of setDelays times the latching and, on the three-wire
    // relay, the reset too; the second stays 0.
    void build(int32_t symbolClass, float delay) {
        ladder.device(set, 24);
        ladder.line({1, 1, 2});
        ladder.device(coil, symbolClass, 1, "K1");
        ladder.line({1, 1, 4});
        ladder.setDelays(coil, delay, 0);
        ladder.device(reset, 24);
        ladder.line({2, 1, 2});
        ladder.line({2, 0, 3}, 1 | 8, 1);  // joins K's connection point 1, not rung 1
        ladder.device(no, 24);
        ladder.device(delayedNo, 24);
        // The third number picks the timing: 0 moves as soon as the coil acts, 1 waits until the
        // delay has run out.
        ladder.assign(coil, {{no, 24, 0}, {delayedNo, 24, 1}});
        ladder.powerOn();
    }

    // One engine pass for one kind of relay. Contacts are actuated only after a 1; after a 2 they
    // must stay where they are. The array number has to match the test: 5 goes with
    // TEST2WIRELATCHINGRELAYS, 6 with TEST3WIRELATCHINGRELAYS.
    void pass(int32_t (*test)(), int32_t array, int32_t expected) {
        EXPECT_EQ(test(), expected);
        if (expected == 1) {
            EXPECT_EQ(simtest::actuate(array), 0);
        }
    }

    // Returns a fresh copy on each call, so a size and an index used together should come from one
    // saved copy.
    std::vector<std::string> log() const { return simtest::engineLogLines(); }

    // Declared before the ladder, so it is constructed first and destroyed last.
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{3, 4};
};

TEST_F(LatchingRelay, TwoWireLatchesAndHoldsWithoutPower) {
    build(13, 0);
    simtest::setClosed(set, true);
    EXPECT_EQ(TEST2WIRELATCHINGRELAYS(), 1);
    // 171 is 11 + 160. With a delay the same change comes in two steps: 523 (512 + 11) when the
    // delay starts and 161 (160 + 1) when it ends.
    EXPECT_EQ(status(coil), 171);
    EXPECT_EQ(frame(coil), 2);
    simtest::actuate(5);
    EXPECT_EQ(frame(no), 1);
    EXPECT_EQ(frame(delayedNo), 1);
    EXPECT_EQ(log(), (std::vector<std::string>{"Circuit Energized",
                                               "K1, Energized, h0:m0:s0.00 / h0:m0:s0.00",
                                               "K1, Latched"}));
    host.advanceClock(1.0);
    simtest::setClosed(set, false);
    // 2 and not 1: the coil lost its power, but the latch holds the contacts, so there is nothing
    // to actuate.
    EXPECT_EQ(TEST2WIRELATCHINGRELAYS(), 2);
    EXPECT_EQ(status(coil), 0);
    EXPECT_EQ(frame(coil), 2);
    EXPECT_EQ(frame(no), 1);
    EXPECT_EQ(log().back(), "K1, DeEnergized, h0:m0:s1.00 / h0:m0:s1.00");
    // Without a reset request nothing more happens.
    EXPECT_EQ(TEST2WIRELATCHINGRELAYS(), 0);
}

TEST_F(LatchingRelay, TwoWireResetReleasesEveryContact) {
    build(13, 0);
    simtest::setClosed(set, true);
    pass(&TEST2WIRELATCHINGRELAYS, 5, 1);
    simtest::setClosed(set, false);
    pass(&TEST2WIRELATCHINGRELAYS, 5, 2);
    simtest::setStatusBits(coil, 1 << 10);  // the run-mode click
    EXPECT_EQ(TEST2WIRELATCHINGRELAYS(), 1);
    // The request bit, 1024, is used up: 340 no longer contains it, so one click resets once.
    EXPECT_EQ(status(coil), 340);
    EXPECT_EQ(frame(coil), 0);
    EXPECT_EQ(simtest::actuate(5), 0);
    EXPECT_EQ(frame(no), 0);         // the instantaneous contact drops too
    EXPECT_EQ(frame(delayedNo), 0);
    EXPECT_EQ(simtest::mapAt(1, no), 0);
    EXPECT_EQ(simtest::mapAt(1, delayedNo), 0);
    EXPECT_EQ(log().back(), "K1, Reset, h0:m0:s0.00 / h0:m0:s0.00");
}

TEST_F(LatchingRelay, TwoWireResetRequestWhilePoweredIsDropped) {
    build(13, 0);
    simtest::setClosed(set, true);
    pass(&TEST2WIRELATCHINGRELAYS, 5, 1);
    simtest::setStatusBits(coil, 1 << 10);
    // Power wins over the click, and the request is dropped rather than postponed. That is why the
    // passes after power is gone still leave the picture at 2.
    EXPECT_EQ(TEST2WIRELATCHINGRELAYS(), 0);
    EXPECT_EQ(status(coil) & (1 << 10), 0);
    simtest::setClosed(set, false);
    pass(&TEST2WIRELATCHINGRELAYS, 5, 2);
    EXPECT_EQ(TEST2WIRELATCHINGRELAYS(), 0);
    EXPECT_EQ(frame(coil), 2);
}

TEST_F(LatchingRelay, TwoWireLatchDelay) {
    build(13, 2.0f);
    simtest::setClosed(set, true);
    EXPECT_EQ(TEST2WIRELATCHINGRELAYS(), 1);
    EXPECT_EQ(status(coil), 523);
    EXPECT_EQ(frame(coil), 1);
    simtest::actuate(5);
    EXPECT_EQ(frame(no), 1);
    EXPECT_EQ(frame(delayedNo), 0);
    // An elapsed time equal to the delay already counts as run out.
    host.advanceClock(2.0);
    EXPECT_EQ(TEST2WIRELATCHINGRELAYS(), 1);
    EXPECT_EQ(status(coil), 161);
    EXPECT_EQ(frame(coil), 2);
    simtest::actuate(5);
    EXPECT_EQ(frame(delayedNo), 1);
}

TEST_F(LatchingRelay, TwoWirePowerLostDuringTheLatchDelayReleasesAndCanLatchAgain) {
    build(13, 2.0f);
    simtest::setClosed(set, true);
    pass(&TEST2WIRELATCHINGRELAYS, 5, 1);
    EXPECT_EQ(frame(no), 1);
    host.advanceClock(1.0);
    simtest::setClosed(set, false);
    // 1 here, where a latched relay losing power gives 2: the instantaneous contact has moved and
    // must go back. Status 20 lasts until actuate has carried it out, which leaves 0.
    EXPECT_EQ(TEST2WIRELATCHINGRELAYS(), 1);
    EXPECT_EQ(status(coil), 20);
    EXPECT_EQ(frame(coil), 0);
    EXPECT_EQ(simtest::actuate(5), 0);
    EXPECT_EQ(status(coil), 0);
    EXPECT_EQ(frame(no), 0);  // what the delay had operated is released
    EXPECT_EQ(log().back(), "K1, DeEnergized, h0:m0:s1.00 / h0:m0:s1.00");
    // At rest again: the next set power latches it from the start.
    simtest::setClosed(set, true);
    EXPECT_EQ(TEST2WIRELATCHINGRELAYS(), 1);
    EXPECT_EQ(status(coil), 523);
}

TEST_F(LatchingRelay, TwoOfThemInOnePass) {
    // The first latches while the second de-energises: the test reports the
    // change, so the first one's contacts move in that pass.
    const Cell second{2, 1, 3};
    // Wired by hand instead of through build(): rung 2 gets a relay of its own, and its contact is
    // normally closed (23), so the second relay has power from the start.
    ladder.device(set, 24);
    ladder.line({1, 1, 2});
    ladder.device(coil, 13);
    ladder.line({1, 1, 4});
    ladder.device(reset, 23);
    ladder.line({2, 1, 2});
    ladder.device(second, 13);
    ladder.line({2, 1, 4});
    ladder.device(no, 24);
    ladder.assign(coil, {{no, 24, 0}});
    ladder.powerOn();
    pass(&TEST2WIRELATCHINGRELAYS, 5, 1);  // the second latches
    simtest::setClosed(set, true);
    simtest::setClosed(reset, false);
    // Taken alone, the second relay's loss of power would give 2, which must not hide the first
    // one's 1. TESTALL also actuates, so the coil's status has already gone down to 1.
    EXPECT_EQ(TESTALL(), 0);
    EXPECT_EQ(frame(no), 1);
    EXPECT_EQ(status(coil), 1);
    EXPECT_EQ(status(second), 0);
}

TEST_F(LatchingRelay, ThreeWireSetAndReset) {
    build(15, 0);
    simtest::setClosed(set, true);
    EXPECT_EQ(TEST3WIRELATCHINGRELAYS(), 1);
    EXPECT_EQ(status(coil), 171);
    EXPECT_EQ(frame(coil), 2);
    simtest::actuate(6);
    EXPECT_EQ(frame(no), 1);
    EXPECT_EQ(frame(delayedNo), 1);
    EXPECT_EQ(log()[1], "K1, Set Energized, h0:m0:s0.00 / h0:m0:s0.00");
    EXPECT_EQ(log()[2], "K1, Latched");

    simtest::setClosed(set, false);
    EXPECT_EQ(TEST3WIRELATCHINGRELAYS(), 2);
    EXPECT_EQ(status(coil), 0);
    EXPECT_EQ(frame(coil), 2);
    EXPECT_EQ(log().back(), "K1, Set DeEnergized, h0:m0:s0.00 / h0:m0:s0.00");

    host.advanceClock(0.5);
    simtest::setClosed(reset, true);
    EXPECT_EQ(TEST3WIRELATCHINGRELAYS(), 1);
    EXPECT_EQ(status(coil), 340);
    EXPECT_EQ(frame(coil), 0);
    simtest::actuate(6);
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(frame(delayedNo), 0);
    const std::vector<std::string> lines = log();
    EXPECT_EQ(lines[lines.size() - 2], "K1, Reset Energized, h0:m0:s0.50 / h0:m0:s0.50");
    EXPECT_EQ(lines.back(), "K1, Reset");
}

TEST_F(LatchingRelay, ThreeWireDelayedResetReleasesEveryContact) {
    build(15, 1.0f);
    simtest::setClosed(set, true);
    pass(&TEST3WIRELATCHINGRELAYS, 6, 1);
    // Latching takes two passes because of the delay: the first starts it, the second, a second
    // later, ends it.
    host.advanceClock(1.0);
    pass(&TEST3WIRELATCHINGRELAYS, 6, 1);
    EXPECT_EQ(frame(coil), 2);
    EXPECT_EQ(frame(delayedNo), 1);
    simtest::setClosed(set, false);
    pass(&TEST3WIRELATCHINGRELAYS, 6, 2);
    simtest::setClosed(reset, true);
    EXPECT_EQ(TEST3WIRELATCHINGRELAYS(), 1);
    // 532 is 512 + 20: the delay runs and the instantaneous contact is released, while the delayed
    // one holds. The end of the delay gives 340 (20 + 320), the same status as a reset without
    // delay.
    EXPECT_EQ(status(coil), 532);
    EXPECT_EQ(frame(coil), 1);
    simtest::actuate(6);
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(frame(delayedNo), 1);
    host.advanceClock(1.0);
    EXPECT_EQ(TEST3WIRELATCHINGRELAYS(), 1);
    EXPECT_EQ(status(coil), 340);
    EXPECT_EQ(frame(coil), 0);
    simtest::actuate(6);
    EXPECT_EQ(frame(delayedNo), 0);
}

TEST_F(LatchingRelay, ThreeWireResetDuringTheLatchDelayReleasesTheInstantaneousContacts) {
    build(15, 1.0f);
    simtest::setClosed(set, true);
    pass(&TEST3WIRELATCHINGRELAYS, 6, 1);
    EXPECT_EQ(frame(no), 1);
    simtest::setClosed(set, false);
    simtest::setClosed(reset, true);
    host.advanceClock(1.0);
    // The latch delay has run out by now, yet the powered reset coil decides: the relay goes
    // straight to 340, without a reset delay (532) first. The 20 within 340 is what releases the
    // contact operated at the start of the latch delay.
    EXPECT_EQ(TEST3WIRELATCHINGRELAYS(), 1);
    EXPECT_EQ(status(coil), 340);
    simtest::actuate(6);
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(frame(delayedNo), 0);
    EXPECT_EQ(frame(coil), 0);
}

TEST_F(LatchingRelay, ThreeWireSetPowerLostDuringTheLatchDelay) {
    build(15, 2.0f);
    simtest::setClosed(set, true);
    pass(&TEST3WIRELATCHINGRELAYS, 6, 1);
    simtest::setClosed(set, false);
    EXPECT_EQ(TEST3WIRELATCHINGRELAYS(), 1);
    EXPECT_EQ(status(coil), 20);
    EXPECT_EQ(frame(coil), 0);
    simtest::actuate(6);
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(log().back(), "K1, Set DeEnergized, h0:m0:s0.00 / h0:m0:s0.00");
}

TEST_F(LatchingRelay, ThreeWireBothCoilsTogetherChangeNothing) {
    build(15, 0);
    simtest::setClosed(set, true);
    simtest::setClosed(reset, true);
    // From rest, neither coil wins while both have power: no status is set, so no contact moves.
    EXPECT_EQ(TEST3WIRELATCHINGRELAYS(), 0);
    EXPECT_EQ(status(coil), 0);
    EXPECT_EQ(frame(coil), 0);
}

TEST_F(LatchingRelay, TwoWireLatchedRelayStaysLatchedWhenPowerReturns) {
    build(13, 2.0f);
    simtest::setClosed(set, true);
    pass(&TEST2WIRELATCHINGRELAYS, 5, 1);
    host.advanceClock(2.0);
    pass(&TEST2WIRELATCHINGRELAYS, 5, 1);
    simtest::setClosed(set, false);
    pass(&TEST2WIRELATCHINGRELAYS, 5, 2);
    const size_t lines = log().size();
    simtest::setClosed(set, true);
    EXPECT_EQ(TEST2WIRELATCHINGRELAYS(), 0);
    // The status stays 0 although the coil has power again. The next loss of power therefore
    // returns 0 and not 2.
    EXPECT_EQ(status(coil), 0);
    EXPECT_EQ(frame(coil), 2);
    EXPECT_EQ(log().size(), lines);  // no second Energized, Latched
    // Losing power again changes nothing; the click then resets it.
    simtest::setClosed(set, false);
    EXPECT_EQ(TEST2WIRELATCHINGRELAYS(), 0);
    simtest::setStatusBits(coil, 1 << 10);
    // The two-wire reset does not wait for the 2.0 delay: both contacts drop in this pass without
    // the clock moving.
    pass(&TEST2WIRELATCHINGRELAYS, 5, 1);
    EXPECT_EQ(frame(coil), 0);
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(frame(delayedNo), 0);
}

TEST_F(LatchingRelay, TwoWireClickWithNothingLatchedIsNotKept) {
    build(13, 0);
    simtest::setStatusBits(coil, 1 << 10);
    EXPECT_EQ(TEST2WIRELATCHINGRELAYS(), 0);
    // The unused request is cleared, so it cannot reset a relay that latches later.
    EXPECT_EQ(status(coil), 0);
    EXPECT_EQ(frame(coil), 0);
}

TEST_F(LatchingRelay, ThreeWireResetCoilDroppingDuringItsDelayLeavesItLatched) {
    build(15, 1.0f);
    simtest::setClosed(set, true);
    pass(&TEST3WIRELATCHINGRELAYS, 6, 1);
    host.advanceClock(1.0);
    pass(&TEST3WIRELATCHINGRELAYS, 6, 1);
    simtest::setClosed(set, false);
    pass(&TEST3WIRELATCHINGRELAYS, 6, 2);
    simtest::setClosed(reset, true);
    pass(&TEST3WIRELATCHINGRELAYS, 6, 1);
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(frame(delayedNo), 1);
    host.advanceClock(0.5);
    simtest::setClosed(reset, false);
    EXPECT_EQ(TEST3WIRELATCHINGRELAYS(), 1);
    // Half of the 1.0 reset delay has passed, so the delayed contact never moved. Status 10
    // operates the instantaneous contact again, undoing the 20 that began the reset.
    EXPECT_EQ(status(coil), 10);
    EXPECT_EQ(frame(coil), 2);
    EXPECT_EQ(simtest::actuate(6), 0);
    EXPECT_EQ(status(coil), 0);
    EXPECT_EQ(frame(no), 1);  // operated again, as the latched picture shows
    EXPECT_EQ(frame(delayedNo), 1);
    // A full reset still clears it, and the set coil latches it again.
    simtest::setClosed(reset, true);
    pass(&TEST3WIRELATCHINGRELAYS, 6, 1);
    host.advanceClock(1.0);
    pass(&TEST3WIRELATCHINGRELAYS, 6, 1);
    EXPECT_EQ(frame(coil), 0);
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(frame(delayedNo), 0);
    simtest::setClosed(reset, false);
    simtest::setClosed(set, true);
    pass(&TEST3WIRELATCHINGRELAYS, 6, 1);
    // Latching starts over with its full delay, so the picture is 1 while the instantaneous
    // contact has already moved.
    EXPECT_EQ(frame(coil), 1);
    EXPECT_EQ(frame(no), 1);
}

}  // namespace
