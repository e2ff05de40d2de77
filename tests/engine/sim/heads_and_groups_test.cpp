#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/sim/sim_fixture.h"
#include "tests/engine/sim/sim_sounds.h"

namespace {

using simtest::Cell;
using simtest::frame;
using simtest::mapAt;

void runPasses() {
    for (int i = 0; i < 4; ++i) TESTALL();
}

std::string lastLine() { return simtest::engineLogLines().back(); }

bool logged(const std::string& line) {
    const std::vector<std::string> lines = simtest::engineLogLines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Selector SEL (a head without a contact of its own) with three positions.
// Rung 2 joins L1 to L2 through two normally-closed contacts in series: X
// operated in position 1, Y in positions 2 and 3; so one of them is always
// open, and a head that made before it broke would short L1 to L2. Rung 3
// joins them through Z, normally open, operated in position 3 only.
class Selector : public ::testing::Test {
protected:
    const Cell head{1, 1, 1}, x{2, 1, 1}, y{2, 1, 2}, z{3, 1, 1};

    void SetUp() override {
        ladder.device(head, 37, 0, "SEL");
        ladder.device(x, 23);
        ladder.device(y, 23);
        ladder.device(z, 24);
        ladder.line({3, 1, 2});
        simtest::setFrame(x, 1);  // operated in the head's first position
        ladder.assign(head, {{x, 23, 0, 0b001}, {y, 23, 0, 0b110}, {z, 24, 0, 0b100}});
        ASSERT_EQ(ladder.switchOn(), 0);
    }

    int32_t turn(int32_t direction) {
        shorted = 5;
        return MULTIPOSITIONCONTROLHEADPOSITIONCHANGED(direction, head.rung, head.layer, head.col,
                                                       &shorted);
    }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{3, 2};
    int32_t shorted = 0;
};

TEST_F(Selector, BreaksBeforeItMakesInBothDirections) {
    EXPECT_EQ(turn(2), 0);
    EXPECT_EQ(shorted, 0);
    EXPECT_EQ(frame(head), 1);
    EXPECT_EQ(lastLine(), "SEL, Changed To Position 2, h0:m0:s0.00 / h0:m0:s0.00");
    EXPECT_EQ(frame(x), 0);
    EXPECT_EQ(frame(y), 1);
    EXPECT_EQ(mapAt(1, x), 1);
    EXPECT_EQ(mapAt(1, y), 0);
    EXPECT_EQ(turn(1), 0);
    EXPECT_EQ(shorted, 0);
    EXPECT_EQ(frame(x), 1);
    EXPECT_EQ(frame(y), 0);
    EXPECT_EQ(ISCIRCUITSHORTED(), 0);
}

TEST_F(Selector, AStepPastEitherEndDoesNothing) {
    const size_t lines = simtest::engineLogLines().size();
    EXPECT_EQ(turn(1), 0);
    EXPECT_EQ(turn(3), 0);
    EXPECT_EQ(frame(head), 0);
    EXPECT_EQ(simtest::engineLogLines().size(), lines);
}

TEST_F(Selector, AClosingThatShortsIsReported) {
    turn(2);
    EXPECT_EQ(turn(2), 0);
    EXPECT_EQ(shorted, -1);
    EXPECT_EQ(frame(z), 1);
    EXPECT_EQ(lastLine(), "SEL, Changed To Position 3, h0:m0:s0.00 / h0:m0:s0.00");
}

// A head of the class that has its own contact, closed in its first
// position only, feeding lamp LAMP.
TEST(SelectorWithOwnContact, OpensLeavingTheFirstPositionAndClosesComingBack) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{1, 2};
    const Cell head{1, 1, 1}, lamp{1, 1, 2};
    ladder.device(head, 44, 0, "HEAD");
    ladder.device(lamp, 5, 0, "LAMP");
    ASSERT_EQ(ladder.switchOn(), 0);
    runPasses();
    EXPECT_EQ(mapAt(1, head), 1);
    EXPECT_EQ(frame(lamp), 1);
    int32_t shorted = 0;
    const auto turn = [&](int32_t direction) {
        MULTIPOSITIONCONTROLHEADPOSITIONCHANGED(direction, head.rung, head.layer, head.col, &shorted);
        runPasses();
    };
    turn(2);
    EXPECT_EQ(mapAt(1, head), 0);
    EXPECT_EQ(frame(lamp), 0);
    turn(2);
    EXPECT_EQ(mapAt(1, head), 0);
    turn(1);
    EXPECT_EQ(mapAt(1, head), 0);
    turn(1);
    EXPECT_EQ(mapAt(1, head), 1);
    EXPECT_EQ(frame(lamp), 1);
    EXPECT_EQ(shorted, 0);
}

// Switch group 1: S1 (normally closed) feeds lamp A, S2 (normally open)
// lamp B. S1 sounds on channel 3.
class SwitchGroup : public ::testing::Test {
protected:
    const Cell s1{1, 1, 1}, lampA{1, 1, 2}, s2{2, 1, 1}, lampB{2, 1, 2}, loose{3, 1, 1};

    void SetUp() override {
        ladder.device(s1, 2, 0, "S1");
        ladder.device(lampA, 5, 0, "A");
        ladder.device(s2, 3, 0, "S2");
        ladder.device(lampB, 5, 0, "B");
        ladder.device(loose, 3, 0, "LOOSE");
        ladder.switchGroup({{2, s1}, {3, s2}});
        ASSERT_EQ(ladder.switchOn(), 0);
        runPasses();
        // On a channel after the power-on check, which drops channels
        // without a sound.
        simtest::setChannel(s1, 3);
        sounds.clear();
    }

    int32_t press(const Cell& at) {
        shorted = 5;
        return SWITCHGROUPPRESSED(at.rung, at.layer, at.col, &shorted);
    }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{3, 2};
    simtest::SoundRecorder sounds;
    int32_t shorted = 0;
};

TEST_F(SwitchGroup, PressingTogglesTheWholeGroup) {
    EXPECT_EQ(frame(lampA), 1);
    EXPECT_EQ(frame(lampB), 0);
    EXPECT_EQ(press(s1), 2);
    EXPECT_EQ(shorted, 0);
    EXPECT_TRUE(logged("S1, Group Activated, h0:m0:s0.00 / h0:m0:s0.00"));
    EXPECT_EQ(frame(s1), 1);
    EXPECT_EQ(frame(s2), 1);
    EXPECT_EQ(mapAt(1, s1), 0);
    EXPECT_EQ(mapAt(1, s2), 1);
    runPasses();
    EXPECT_EQ(frame(lampA), 0);
    EXPECT_EQ(frame(lampB), 1);
    EXPECT_EQ(sounds.calls(), std::vector<simtest::SoundCall>{simtest::started(3, 2)});

    sounds.clear();
    EXPECT_EQ(press(s1), 2);
    EXPECT_TRUE(logged("S1, Group DeActivated, h0:m0:s0.00 / h0:m0:s0.00"));
    EXPECT_EQ(frame(s1), 0);
    EXPECT_EQ(frame(s2), 0);
    EXPECT_EQ(sounds.calls(), std::vector<simtest::SoundCall>{simtest::started(3, 1)});
}

TEST_F(SwitchGroup, ASwitchOutsideEveryGroupMovesNothing) {
    const size_t lines = simtest::engineLogLines().size();
    EXPECT_EQ(press(loose), 0);
    EXPECT_EQ(shorted, 0);
    EXPECT_EQ(simtest::engineLogLines().size(), lines);
    EXPECT_EQ(frame(s1), 0);
    EXPECT_TRUE(sounds.calls().empty());
}

TEST_F(SwitchGroup, ALockedMemberStaysWhileTheOthersMove) {
    SETLADINDEXDEFECTIVE(s2.rung, s2.layer, s2.col, 3);
    EXPECT_EQ(press(s1), 2);
    EXPECT_EQ(frame(s1), 1);
    EXPECT_EQ(frame(s2), 0);
}

// Push-to-test light P across the supply; the test button lights it from
// terminal 1, which is left unconnected, so a held button shows it dark.
class PushToTestButton : public ::testing::Test {
protected:
    const Cell light{1, 1, 1}, line{1, 1, 2};
    void SetUp() override {
        ladder.device(light, 58, 0, "P");
        ladder.line(line);
        ASSERT_EQ(ladder.switchOn(), 0);
        runPasses();
    }
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{1, 2};
};

TEST_F(PushToTestButton, PressedAndReleasedOnceEach) {
    EXPECT_EQ(frame(light), 1);
    EXPECT_EQ(INDICATORPUSHTOTESTPRESSED(light.rung, light.layer, light.col), 1);
    EXPECT_EQ(frame(light), 2);
    EXPECT_EQ(INDICATORPUSHTOTESTPRESSED(light.rung, light.layer, light.col), 0);
    EXPECT_EQ(INDICATORPUSHTOTESTRELEASED(light.rung, light.layer, light.col), 1);
    EXPECT_EQ(frame(light), 1);
    EXPECT_EQ(INDICATORPUSHTOTESTRELEASED(light.rung, light.layer, light.col), 0);
}

TEST_F(PushToTestButton, ACellThatIsNoTestLightPressesNothing) {
    EXPECT_EQ(INDICATORPUSHTOTESTPRESSED(line.rung, line.layer, line.col), 0);
    EXPECT_EQ(frame(light), 1);
    // The light's own button is still up.
    EXPECT_EQ(INDICATORPUSHTOTESTRELEASED(light.rung, light.layer, light.col), 0);
    EXPECT_EQ(INDICATORPUSHTOTESTRELEASED(line.rung, line.layer, line.col), 0);
}

}  // namespace
