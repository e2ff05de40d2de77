/*
 * Checks the interval and recycle relays, and a standard relay whose delay crosses midnight. The
 * fixture feeds one coil through a closed contact and gives it an instantaneous and a delayed NO
 * contact. The timed sequences are tables of steps that runSteps plays in order: it advances the
 * clock, runs the family test, compares the coil's status and frame, then moves the contacts if
 * the test reported a change. A step starts from the state its predecessor left, so rows cannot be
 * reordered or dropped alone.
 */
#include <gtest/gtest.h>

#include "tests/engine/sim/sim_fixture.h"

namespace {

using simtest::Cell;
using simtest::frame;
using simtest::status;

// Rung 1: hand-operated NC contact PB, relay K; rung 2: K's instantaneous
// NO contact; rung 3: K's delayed NO contact.
class TimingRelay : public ::testing::Test {
protected:
    const Cell pb{1, 1, 1}, coil{1, 1, 3}, no{2, 1, 1}, delayedNo{3, 1, 1};

    // The two delays mean different things by class: on-delay and interval for class 10, on time
    // and off time for class 11, on-delay and off-delay for class 7.
    void build(int32_t symbolClass, float first, float second) {
        ladder.device(pb, 23);
        ladder.line({1, 1, 2});
        ladder.device(coil, symbolClass, 0, "K1");
        ladder.line({1, 1, 4});
        ladder.setDelays(coil, first, second);
        ladder.device(no, 24);
        ladder.device(delayedNo, 24);
        ladder.assign(coil, {{no, 24, 0}, {delayedNo, 24, 1}});
        ladder.powerOn();
    }

    std::vector<std::string> log() const { return simtest::engineLogLines(); }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{3, 4};
};

// Times are relative to the step before, so clock values in the log are the sum of the rows so
// far.
struct Step {
    double advance;      // seconds before the pass
    // 1 is a change the contacts must follow, 2 a delay still running, 0 nothing to do.
    int32_t result;      // the family test's result
    int32_t statusAfterTest;
    int32_t frameAfterTest;
    int32_t noFrame, delayedFrame;  // after the contacts moved
};

// Runs the steps: the family test, then the contact halves on a change.
void runSteps(qv::test::ScriptedHost& host, int32_t (*test)(), int32_t array, const Cell& coil,
              const Cell& no, const Cell& delayedNo, const std::vector<Step>& steps) {
    // The array number must belong to the family under test: 2 for standard, 3 for interval and 4
    // for recycle relays.
    for (size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE("step " + std::to_string(i));
        host.advanceClock(s.advance);
        EXPECT_EQ(test(), s.result);
        EXPECT_EQ(status(coil), s.statusAfterTest);
        EXPECT_EQ(frame(coil), s.frameAfterTest);
        if (s.result == 1) {
            EXPECT_EQ(simtest::actuate(array), 0);
        }
        EXPECT_EQ(frame(no), s.noFrame);
        EXPECT_EQ(frame(delayedNo), s.delayedFrame);
    }
}

TEST_F(TimingRelay, IntervalRelayWithAnOnDelay) {
    build(10, 1.0f, 2.0f);
    runSteps(host, &TEST2WIREINTERVALRELAYS, 3, coil, no, delayedNo,
             {
                 {0, 1, 523, 1, 1, 0},     // instantaneous contacts at once
                 {0.5, 2, 513, 1, 1, 0},   // on-delay running
                 {0.5, 1, 672, 2, 1, 1},   // delayed contacts after Property1
                 {1.0, 2, 512, 2, 1, 1},   // interval running
                 {1.0, 1, 1364, 3, 0, 0},  // every contact drops, cycle done
                 {5.0, 0, 1024, 3, 0, 0},  // waits for the coil to lose power
             });
    // No Energized line with an on-delay.
    EXPECT_EQ(log().size(), 1u);
    // The finished cycle holds 1024 in the status until power is lost; 340 then repeats the
    // release steps without it. The rows add up to 8 s, the time in the log line.
    simtest::setClosed(pb, false);
    EXPECT_EQ(TEST2WIREINTERVALRELAYS(), 1);
    EXPECT_EQ(status(coil), 340);
    EXPECT_EQ(frame(coil), 0);
    simtest::actuate(3);
    EXPECT_EQ(status(coil), 0);
    EXPECT_EQ(log().back(), "K1, DeEnergized, h0:m0:s8.00 / h0:m0:s8.00");
}

TEST_F(TimingRelay, IntervalRelayWithoutOnDelay) {
    build(10, 0.0f, 2.0f);
    // 682 is 512 + 128 + 32 + 8 + 2: with no on-delay both kinds of contact operate in the first
    // pass while the interval starts.
    runSteps(host, &TEST2WIREINTERVALRELAYS, 3, coil, no, delayedNo,
             {
                 {0, 1, 682, 2, 1, 1},
                 {1.0, 2, 512, 2, 1, 1},
                 {1.0, 1, 1364, 3, 0, 0},
             });
    EXPECT_EQ(log()[1], "K1, Energized, h0:m0:s0.00 / h0:m0:s0.00");
}

TEST_F(TimingRelay, RecycleRelayStartingInItsOnPhase) {
    // A negative first value starts the relay in its on phase, here 2 s on and then 3 s off. The
    // instantaneous contact stays at rest throughout.
    build(11, -2.0f, 3.0f);
    runSteps(host, &TEST2WIRERECYCLERELAYS, 4, coil, no, delayedNo,
             {
                 {0, 1, 673, 1, 0, 1},    // on phase: delayed contacts operated
                 {1.0, 2, 513, 1, 0, 1},
                 {1.0, 1, 832, 2, 0, 0},  // off phase for Property2
                 {2.0, 2, 512, 2, 0, 0},
                 {1.0, 1, 673, 1, 0, 1},  // and again
                 {2.0, 1, 832, 2, 0, 0},
             });
    EXPECT_EQ(log()[1], "K1, Energized, h0:m0:s0.00 / h0:m0:s0.00");
    simtest::setClosed(pb, false);
    EXPECT_EQ(TEST2WIRERECYCLERELAYS(), 1);
    // 320 is 256 + 64, the release steps of the delayed contacts alone.
    EXPECT_EQ(status(coil), 320);
    EXPECT_EQ(frame(coil), 0);
    EXPECT_EQ(log().back(), "K1, DeEnergized, h0:m0:s7.00 / h0:m0:s7.00");
}

TEST_F(TimingRelay, RecycleRelayStartingInItsOffPhase) {
    build(11, 1.0f, 2.0f);
    // With a positive first value the off phase comes first: the opening pass reports a change but
    // leaves only the timing bit 512. After 2 s off the contacts operate for 1 s.
    runSteps(host, &TEST2WIRERECYCLERELAYS, 4, coil, no, delayedNo,
             {
                 {0, 1, 512, 2, 0, 0},
                 {2.0, 1, 673, 1, 0, 1},
                 {1.0, 1, 832, 2, 0, 0},
             });
}

TEST_F(TimingRelay, DelaysRunAcrossMidnight) {
    // Set before the build, so power comes on one second before midnight.
    host.setClock(86399.0);
    build(7, 2.0f, 0.0f);
    EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 1);
    simtest::actuate(2);
    // One second before midnight plus half a second after gives 1.5 s of the 2 s delay; at 1.0 it
    // is complete.
    host.setClock(0.5);
    EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 2);
    host.setClock(1.0);
    EXPECT_EQ(TEST2WIRESTANDARDRELAYS(), 1);
    EXPECT_EQ(status(coil), 161);
    EXPECT_EQ(log()[1], "K1, Energized, h0:m0:s0.00 / h0:m0:s0.00");
}

}  // namespace
