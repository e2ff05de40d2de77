/*
 * Drives counters, a motor and a switch group through the engine's passes and checks frames,
 * status bits, log lines and sounds. A counter works on the edges of its inputs, so a pulse needs
 * one pass after the hand contact closes and another after it opens. TESTALL also moves the
 * assigned contacts; after a counter pass called on its own, actuate has to do that. The motor and
 * switch group tests advance the host clock themselves, because a timed switch moves in a pass
 * made after its delay.
 */
#include <gtest/gtest.h>

#include "tests/engine/sim/sim_fixture.h"
#include "tests/engine/sim/sim_sounds.h"

namespace {

using simtest::Cell;
using simtest::frame;
using simtest::status;

// Rung 1: hand contact COUNT and counter C at column 3 (count input 5-6);
// rung 2: hand contact RESET reaching C's connection point 1; rung 3: C's
// NO contact.
class Counter : public ::testing::Test {
protected:
    const Cell count{1, 1, 1}, counter{1, 1, 3}, reset{2, 1, 1}, no{3, 1, 1};

    // Reset type 1 resets while the reset input has power, type 0 while it has none. The down
    // argument picks the counting direction.
    void build(int32_t resetType, int32_t down, float preset) {
        ladder.device(count, 24);
        ladder.line({1, 1, 2});
        ladder.place(counter, ladder.symbolFor(55, resetType, down), 1, "C1");
        ladder.line({1, 1, 4});
        // A counter takes its preset in the place of the on-delay.
        ladder.setDelays(counter, preset, 0);
        ladder.device(reset, 24);
        ladder.line({2, 1, 2});
        ladder.line({2, 0, 3}, 1 | 8, 1);
        ladder.device(no, 24);
        ladder.assign(counter, {{no, 24, 0}});
        ladder.powerOn();
    }

    // One full count. The pass after each change lets the counter see both edges; closing and
    // opening the contact with no pass in between would hide the pulse.
    void pulse() {
        simtest::setClosed(count, true);
        TESTALL();
        simtest::setClosed(count, false);
        TESTALL();
    }

    std::vector<std::string> log() const { return simtest::engineLogLines(); }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{3, 4};
};

TEST_F(Counter, TripsOnTheThirdEdgeAndIgnoresMore) {
    build(1, 0, 3.0f);  // resets when power is applied: counts while it is off
    pulse();
    pulse();
    EXPECT_EQ(frame(counter), 0);
    simtest::setClosed(count, true);
    // The counter pass runs alone here, so the trip can be read from the status before the contact
    // moves.
    EXPECT_EQ(TESTSTANDARDCOUNTERS(), 1);
    EXPECT_EQ(frame(counter), 1);
    EXPECT_EQ(status(counter) & (1 << 13), 1 << 13);
    EXPECT_EQ(simtest::actuate(9), 0);
    EXPECT_EQ(frame(no), 1);
    const std::vector<std::string> lines = log();
    EXPECT_EQ(lines[lines.size() - 3], "C1, Count Up Energized, h0:m0:s0.00 / h0:m0:s0.00");
    EXPECT_EQ(lines[lines.size() - 2], "C1, Counting Up, h0:m0:s0.00 / h0:m0:s0.00");
    EXPECT_EQ(lines.back(), "C1, Counter Tripped, h0:m0:s0.00 / h0:m0:s0.00");
    simtest::setClosed(count, false);
    TESTALL();
    const size_t before = log().size();
    pulse();
    EXPECT_EQ(log().size(), before + 2);  // Count Up Energized, DeEnergized: no count
}

TEST_F(Counter, ResetWhenPowerIsApplied) {
    build(1, 0, 2.0f);
    pulse();
    pulse();
    EXPECT_EQ(frame(no), 1);
    simtest::setClosed(reset, true);
    EXPECT_EQ(TESTSTANDARDCOUNTERS(), 1);
    // 340 is the release step, bits 2, 4, 6 and 8. Bit 11 adds 2048, which makes 2388; bit 13, set
    // by the trip, is gone.
    EXPECT_EQ(status(counter), 340 | (1 << 11));
    EXPECT_EQ(frame(counter), 0);
    simtest::actuate(9);
    EXPECT_EQ(frame(no), 0);
    const std::vector<std::string> lines = log();
    EXPECT_EQ(lines[lines.size() - 2], "C1, Reset Energized, h0:m0:s0.00 / h0:m0:s0.00");
    EXPECT_EQ(lines.back(), "C1, Counter Reset, h0:m0:s0.00 / h0:m0:s0.00");
    simtest::setClosed(reset, false);
    EXPECT_EQ(TESTSTANDARDCOUNTERS(), 0);
    EXPECT_EQ(log().back(), "C1, Reset DeEnergized, h0:m0:s0.00 / h0:m0:s0.00");
}

TEST_F(Counter, ResetWhenPowerIsRemovedCountsOnlyWhileItIsPowered) {
    build(0, 0, 2.0f);
    pulse();  // the reset input is off: it holds the counter reset
    EXPECT_EQ(frame(counter), 0);
    simtest::setClosed(reset, true);
    // With this reset type, applying power only frees the counter to count, so the pass logs it
    // and returns 0.
    EXPECT_EQ(TESTSTANDARDCOUNTERS(), 0);
    EXPECT_EQ(log().back(), "C1, Reset Energized, h0:m0:s0.00 / h0:m0:s0.00");
    pulse();
    pulse();
    EXPECT_EQ(frame(counter), 1);
    simtest::setClosed(reset, false);
    EXPECT_EQ(TESTSTANDARDCOUNTERS(), 1);
    EXPECT_EQ(frame(counter), 0);
    const std::vector<std::string> lines = log();
    EXPECT_EQ(lines[lines.size() - 2], "C1, Reset DeEnergized, h0:m0:s0.00 / h0:m0:s0.00");
    EXPECT_EQ(lines.back(), "C1, Counter Reset, h0:m0:s0.00 / h0:m0:s0.00");
}

TEST_F(Counter, CountingDownLogsItsDirection) {
    // A preset of 5 keeps the first count from tripping, so the direction line stays last.
    build(1, 1, 5.0f);
    simtest::setClosed(count, true);
    TESTSTANDARDCOUNTERS();
    const std::vector<std::string> lines = log();
    EXPECT_EQ(lines[lines.size() - 2], "C1, Count Down Energized, h0:m0:s0.00 / h0:m0:s0.00");
    EXPECT_EQ(lines.back(), "C1, Counting Down, h0:m0:s0.00 / h0:m0:s0.00");
}

TEST_F(Counter, APresetOfZeroDisablesIt) {
    build(1, 0, 0.0f);
    const size_t before = log().size();
    pulse();
    simtest::setClosed(reset, true);
    TESTALL();
    EXPECT_EQ(log().size(), before);
}

TEST_F(Counter, AFaultyCounterSeesNoInput) {
    // With a preset of 1 a single pulse seen would trip it, so the unchanged frame shows that the
    // input is cut off.
    build(1, 0, 1.0f);
    SETLADINDEXDEFECTIVE(counter.rung, counter.layer, counter.col, 6);
    const size_t before = log().size();
    pulse();
    EXPECT_EQ(log().size(), before);
    EXPECT_EQ(frame(counter), 0);
}

// Up/down counter U on rung 2: count down 5-6 from hand contact DOWN on
// rung 2; count up 2-6 through connection point 2 and the vertical line
// above it, fed by hand contact UP on rung 1; reset 1-6 through connection
// point 1 and the vertical line below it, fed by hand contact RESET on
// rung 3. Rung 4: U's NO contact.
class UpDownCounter : public ::testing::Test {
protected:
    const Cell up{1, 1, 1}, down{2, 1, 1}, counter{2, 1, 3}, reset{3, 1, 1}, no{4, 1, 1};

    void SetUp() override {
        ladder.device(up, 24);
        ladder.line({1, 1, 2});
        ladder.line({2, 0, 3}, 1, 1 | 8);
        ladder.device(down, 24);
        ladder.line({2, 1, 2});
        // Point 1 is bit 1 and point 2 is bit 4, so 1 | 4 opens both the reset and the count-up
        // input.
        ladder.place(counter, ladder.symbolFor(56, 1, 0), 1 | 4, "U");
        ladder.line({2, 1, 4});
        ladder.setDelays(counter, 2.0f, 0);
        ladder.line({3, 0, 3}, 1 | 8, 1);
        ladder.device(reset, 24);
        ladder.line({3, 1, 2});
        ladder.device(no, 24);
        ladder.assign(counter, {{no, 24, 0}});
        ladder.powerOn();
    }

    // Closes and opens the given input with a pass after each, so the last log line comes from the
    // opening edge.
    void pulse(const Cell& input) {
        simtest::setClosed(input, true);
        TESTALL();
        simtest::setClosed(input, false);
        TESTALL();
    }

    std::string lastLine() const { return simtest::engineLogLines().back(); }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{4, 4};
};

// The count runs 1, 2 (trip), 2, 1 (untrip), 0, 0, 1, 2 (trip). If it went past the preset, one
// down pulse would leave the counter tripped; if it went below 0, the last two pulses would not
// reach 2.
TEST_F(UpDownCounter, CountsUpToItsPresetAndBackDown) {
    pulse(up);
    EXPECT_EQ(frame(counter), 0);
    pulse(up);
    EXPECT_EQ(frame(counter), 1);
    EXPECT_EQ(frame(no), 1);
    pulse(up);  // tripped: no more counting up
    pulse(down);
    EXPECT_EQ(frame(counter), 0);  // preset minus 1: untripped
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(lastLine(), "U, Count Down DeEnergized, h0:m0:s0.00 / h0:m0:s0.00");
    pulse(down);
    pulse(down);  // at 0: logged, not counted
    pulse(up);
    EXPECT_EQ(frame(counter), 0);
    pulse(up);
    EXPECT_EQ(frame(counter), 1);
}

TEST_F(UpDownCounter, ResetWhenPowerIsApplied) {
    pulse(up);
    pulse(up);
    EXPECT_EQ(frame(no), 1);
    simtest::setClosed(reset, true);
    EXPECT_EQ(TESTUPDOWNCOUNTERS(), 1);
    EXPECT_EQ(lastLine(), "U, Counter Reset, h0:m0:s0.00 / h0:m0:s0.00");
    simtest::actuate(10);
    EXPECT_EQ(frame(no), 0);
    EXPECT_EQ(frame(counter), 0);
}

// A motor (class 35) on channel 5 with a normally-open switch of on-delay
// 2 s: starting plays the start sound, the switch closes 2 s later.
class Motor : public ::testing::Test {
protected:
    const Cell start{1, 1, 1}, motor{1, 1, 3}, sw{2, 1, 1};

    void SetUp() override {
        ladder.device(start, 24);
        ladder.line({1, 1, 2});
        ladder.device(motor, 35, 0, "M1");
        ladder.line({1, 1, 4});
        ladder.device(sw, 3);
        ladder.setDelays(sw, 2.0f, 0.5f);
        SETLADINDEXSOUNDEFFECTINDEX(motor.rung, motor.layer, motor.col, 5);
        ladder.assign(motor, {{sw, 3, 0}});
        ladder.powerOn();
        // Drops anything recorded during power on, so the first call seen belongs to the start.
        sounds.clear();
    }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{2, 4};
    simtest::SoundRecorder sounds;
};

TEST_F(Motor, StartsRunsAndStopsWithItsSwitch) {
    simtest::setClosed(start, true);
    EXPECT_EQ(TESTALL(), 0);
    EXPECT_EQ(status(motor) & 1, 1);
    EXPECT_EQ(frame(motor), 1);
    EXPECT_EQ(frame(sw), 0);  // still timing
    EXPECT_EQ(sounds.calls().front(), simtest::started(5, 1));
    EXPECT_EQ(simtest::engineLogLines().back(), "M1, Energized, h0:m0:s0.00 / h0:m0:s0.00");
    // Exactly the on-delay: 0 s left counts as run out.
    host.advanceClock(2.0);
    EXPECT_EQ(TESTALL(), 0);
    EXPECT_EQ(frame(sw), 1);
    EXPECT_EQ(simtest::mapAt(1, sw), 1);
    EXPECT_EQ(status(motor), 1);  // the pending step is done
    sounds.clear();
    simtest::setClosed(start, false);
    TESTALL();
    EXPECT_EQ(status(motor) & 1, 0);
    EXPECT_EQ(frame(motor), 0);
    EXPECT_EQ(frame(sw), 1);  // its off-delay runs
    host.advanceClock(0.5);
    TESTALL();
    EXPECT_EQ(frame(sw), 0);
    EXPECT_EQ(simtest::mapAt(1, sw), 0);
}

// A timed switch in a switch group moves the whole group.
TEST(SwitchGroups, ATimedSwitchMovesItsGroup) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder(3, 4);
    const Cell s{1, 1, 1}, light{1, 1, 3}, member1{2, 1, 1}, member2{3, 1, 1};
    ladder.device(s, 24);
    ladder.line({1, 1, 2});
    ladder.device(light, 5);
    ladder.line({1, 1, 4});
    ladder.device(member1, 3);
    ladder.device(member2, 3);
    // Only the first member is tied to group 1 and assigned to the light; the second moves because
    // the group table lists it.
    SETLADINDEXASSIGNMENT2PTR(member1.rung, member1.layer, member1.col, 1);
    ladder.setDelays(member1, 1.0f, 0.0f);
    // Each table is sized before its entries are written, and entries count from 1. A group entry
    // names class, rung, layer and column: {3, 3, 1, 1} is the class 3 switch on rung 3.
    SIZELADSWITCHGROUPARRAY(2);
    const LADSWITCHGROUP a{3, 2, 1, 1}, b{3, 3, 1, 1};
    SETLADSWITCHGROUPSTRUCTURE(1, &a);
    SETLADSWITCHGROUPSTRUCTURE(2, &b);
    SIZELADSWITCHGROUPPTRSARRAY(1);
    // Group 1 covers table entries 1 to 2.
    const LADSWITCHGROUPPTRS range{1, 2};
    SETLADSWITCHGROUPPTRSSTRUCTURE(1, &range);
    ladder.assign(light, {{member1, 3, 0}});
    ladder.powerOn();
    simtest::setClosed(s, true);
    TESTALL();
    // 7 is 6 + 1. For the light, bit 0 goes with the running delay: it is gone at 6 although the
    // light still has power.
    EXPECT_EQ(status(light), 7);  // its switch is still timing
    host.advanceClock(1.0);
    TESTALL();
    EXPECT_EQ(frame(member1), 1);
    EXPECT_EQ(frame(member2), 1);
    EXPECT_EQ(status(light), 6);
    int32_t flags = 0;
    // Group 1 exists and returns -1; 0 and 9 name no group and return 0, the latter even without
    // an output to fill.
    EXPECT_EQ(DEACTIVATEALLNOSWITCHESINSWITCHGROUP(1, &flags), -1);
    EXPECT_EQ(flags, 2);
    EXPECT_EQ(frame(member2), 0);
    EXPECT_EQ(DEACTIVATEALLNOSWITCHESINSWITCHGROUP(0, &flags), 0);
    EXPECT_EQ(DEACTIVATEALLNOSWITCHESINSWITCHGROUP(9, nullptr), 0);
}

}  // namespace
