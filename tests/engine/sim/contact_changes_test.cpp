#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/sim/sim_fixture.h"
#include "tests/engine/sim/sim_sounds.h"

namespace {

using simtest::Cell;
using simtest::setChannel;
using simtest::setFrame;
using simtest::frame;
using simtest::mapAt;

void runPasses() {
    for (int i = 0; i < 4; ++i) TESTALL();
}

int32_t changed(const Cell& at) { return CONTACTSTATECHANGED(at.rung, at.layer, at.col); }

std::string lastLine() { return simtest::engineLogLines().back(); }

// Rung 1: L1 - S (a hand switch of the class under test) - lamp LAMP - L2.
class HandSwitch : public ::testing::TestWithParam<int32_t> {
protected:
    const Cell s{1, 1, 1}, lamp{1, 1, 2};
    void SetUp() override {
        ladder.device(s, GetParam(), 0, "S");
        ladder.device(lamp, 5, 0, "LAMP");
        ASSERT_EQ(ladder.switchOn(), 0);
        runPasses();
        setChannel(s, 4);
        sounds.clear();
    }
    bool closesAtRest() const { return GetParam() == 2 || GetParam() == 23; }
    bool sounds_() const { return GetParam() == 2 || GetParam() == 3; }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{1, 2};
    simtest::SoundRecorder sounds;
};

TEST_P(HandSwitch, FlippedToOperatedAndBack) {
    const bool closedAtRest = closesAtRest();
    EXPECT_EQ(frame(lamp), closedAtRest ? 1 : 0);
    setFrame(s, 1);
    EXPECT_EQ(changed(s), 0);
    EXPECT_EQ(lastLine(), std::string("S, ") + (closedAtRest ? "Opened" : "Closed") +
                              ", h0:m0:s0.00 / h0:m0:s0.00");
    EXPECT_EQ(mapAt(1, s), closedAtRest ? 0 : 1);
    runPasses();
    EXPECT_EQ(frame(lamp), closedAtRest ? 0 : 1);
    setFrame(s, 0);
    EXPECT_EQ(changed(s), 0);
    EXPECT_EQ(mapAt(1, s), closedAtRest ? 1 : 0);
    // Event 2 to the operated picture, 1 back to rest; contacts are silent.
    const std::vector<simtest::SoundCall> expected =
        sounds_() ? std::vector<simtest::SoundCall>{simtest::started(4, 2), simtest::started(4, 1)}
                  : std::vector<simtest::SoundCall>{};
    EXPECT_EQ(sounds.calls(), expected);
}

INSTANTIATE_TEST_SUITE_P(Classes, HandSwitch, ::testing::Values(2, 3, 23, 24));

// A horn straight across the supply: a shorted fault closes its body and
// shorts the supply; removing the fault opens it again, with no log line.
TEST(FaultByHand, AShortedHornTripsAndRecovers) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{1, 1};
    const Cell horn{1, 1, 1};
    ladder.device(horn, 4, 0, "H");
    ASSERT_EQ(ladder.switchOn(), 0);
    const size_t lines = simtest::engineLogLines().size();
    SETLADINDEXDEFECTIVE(horn.rung, horn.layer, horn.col, 7);
    EXPECT_EQ(changed(horn), -1);
    EXPECT_EQ(mapAt(1, horn), 1);
    SETLADINDEXDEFECTIVE(horn.rung, horn.layer, horn.col, 0);
    EXPECT_EQ(changed(horn), 0);
    EXPECT_EQ(mapAt(1, horn), 0);
    EXPECT_EQ(ISCIRCUITSHORTED(), 0);
    EXPECT_EQ(simtest::engineLogLines().size(), lines);
}

// A three-phase motor's shorted fault joins its terminals through the
// dynamic half of its load pattern, and parts them again.
TEST(FaultByHand, AMultiTerminalLoadJoinsItsTerminalsWhileShorted) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{1, 2};
    const Cell motor{1, 1, 1};
    ladder.device(motor, 36, 0, "M3");
    ladder.line({1, 1, 2});
    ASSERT_EQ(ladder.switchOn(), 0);
    int32_t r = 0, c = 0;
    LADDERTOMAPBYPOSITION(3, 2, motor.rung, motor.layer, motor.col, 0, &r, &c);
    EXPECT_EQ(GETFLOWMAPFLAGVALUE(r, c), 0);
    SETLADINDEXDEFECTIVE(motor.rung, motor.layer, motor.col, 7);
    EXPECT_EQ(changed(motor), 0);  // the joined terminals are not across the supply
    EXPECT_EQ(GETFLOWMAPFLAGVALUE(r, c), 1);
    SETLADINDEXDEFECTIVE(motor.rung, motor.layer, motor.col, 0);
    EXPECT_EQ(changed(motor), 0);
    EXPECT_EQ(GETFLOWMAPFLAGVALUE(r, c), 0);
}

// A multi-wire changeover contact T feeds relay K from its terminal 6 at
// rest. Flipped by hand, its old path breaks and the power is re-flooded
// before the pass inside the call, so K drops out within the call.
TEST(ToggleByHand, DevicesSeeTheBreakBeforeTheMake) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{1, 3};
    const Cell t{1, 1, 1}, relay{1, 1, 2};
    ladder.device(t, 60, 0, "T");
    ladder.device(relay, 7, 0, "K");
    ladder.line({1, 1, 3});
    ASSERT_EQ(ladder.switchOn(), 0);
    runPasses();
    ASSERT_NE(frame(relay), 0);
    setFrame(t, 1);
    EXPECT_EQ(changed(t), 0);
    EXPECT_EQ(frame(relay), 0);
    const std::vector<std::string> lines = simtest::engineLogLines();
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[lines.size() - 2], "T, Toggled, h0:m0:s0.00 / h0:m0:s0.00");
    EXPECT_EQ(lines.back(), "K, DeEnergized, h0:m0:s0.00 / h0:m0:s0.00");
}

// A multi-contact switch toggled by hand logs "Toggled" and sounds event 2
// to its operated picture.
TEST(ToggleByHand, AMultiContactSwitchSounds) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{1, 1};
    const Cell s{1, 1, 1};
    ladder.device(s, 27, 0, "MC");
    ASSERT_EQ(ladder.switchOn(), 0);
    simtest::SoundRecorder sounds;
    setChannel(s, 5);
    setFrame(s, 1);
    EXPECT_EQ(changed(s), 0);
    EXPECT_EQ(lastLine(), "MC, Toggled, h0:m0:s0.00 / h0:m0:s0.00");
    EXPECT_EQ(sounds.calls(), std::vector<simtest::SoundCall>{simtest::started(5, 2)});
}

}  // namespace
