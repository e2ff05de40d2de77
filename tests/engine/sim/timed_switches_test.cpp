#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "tests/engine/sim/sim_fixture.h"

namespace {

using simtest::Cell;
using simtest::frame;

// Whether the map point of a local position of a cell conducts.
int32_t localAt(int32_t a, int32_t b, const Cell& at) {
    int32_t r = 0, c = 0;
    LADDERTOMAPBYPOSITION(a, b, at.rung, at.layer, at.col, 0, &r, &c);
    return GETFLOWMAPFLAGVALUE(r, c);
}

using Points = std::vector<std::pair<int32_t, int32_t>>;

// A multi-contact switch class and the local points of its poles that
// conduct at rest and when operated.
struct PoleCase {
    const char* name;
    int32_t symbolClass, inverted;
    Points rest, operated;
};

// The points a pattern closes in one position or the other: each must
// conduct exactly when its position is the switch's.
void expectPoles(const PoleCase& k, const Cell& at, bool operated, const char* when) {
    for (const auto& [a, b] : k.rest)
        EXPECT_EQ(localAt(a, b, at), operated ? 0 : 1) << k.name << " " << when << " (" << a << "," << b << ")";
    for (const auto& [a, b] : k.operated)
        EXPECT_EQ(localAt(a, b, at), operated ? 1 : 0) << k.name << " " << when << " (" << a << "," << b << ")";
}

const PoleCase kPoleCases[] = {
    {"two-pole", 28, 0, {}, {{4, 3}, {4, 5}}},
    {"two-pole, closed at rest", 28, 1, {{4, 3}, {4, 5}}, {}},
    {"two-pole changeover", 29, 0, {{3, 2}, {5, 2}}, {{3, 4}, {5, 4}}},
    {"three-pole", 30, 0, {}, {{4, 1}, {4, 3}, {4, 5}}},
    {"three-pole, closed at rest", 30, 1, {{4, 1}, {4, 3}, {4, 5}}, {}},
};

// A light on rung 1, switched by hand contact S, owns a timed multi-pole
// switch on rung 2 (on-delay 1 s, off-delay 0.5 s): every pole follows the
// switch's pattern as the light turns on and off.
TEST(TimedMultiPoleSwitches, EveryPoleFollowsItsPatternAsTheLoadTurnsOnAndOff) {
    for (const PoleCase& k : kPoleCases) {
        qv::test::ScriptedHost host;
        simtest::Ladder ladder{2, 4};
        const Cell s{1, 1, 1}, light{1, 1, 3}, sw{2, 1, 1};
        ladder.device(s, 24);
        ladder.line({1, 1, 2});
        ladder.device(light, 5);
        ladder.line({1, 1, 4});
        ladder.place(sw, ladder.symbolFor(k.symbolClass, 0, k.inverted));
        ladder.setDelays(sw, 1.0f, 0.5f);
        ladder.assign(light, {{sw, k.symbolClass, 0}});
        ladder.powerOn();
        expectPoles(k, sw, false, "at rest");

        simtest::setClosed(s, true);
        TESTALL();
        EXPECT_EQ(frame(sw), 0) << k.name;
        expectPoles(k, sw, false, "while timing on");
        host.advanceClock(1.0);
        TESTALL();
        EXPECT_EQ(frame(sw), 1) << k.name;
        expectPoles(k, sw, true, "on");

        simtest::setClosed(s, false);
        TESTALL();
        expectPoles(k, sw, true, "while timing off");
        host.advanceClock(0.5);
        TESTALL();
        EXPECT_EQ(frame(sw), 0) << k.name;
        expectPoles(k, sw, false, "off again");
    }
}

// The whole-group operations move a multi-pole member by its pattern too.
TEST(TimedMultiPoleSwitches, AGroupMovesEveryPoleOfAThreePoleMember) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{1, 2};
    const Cell member{1, 1, 1};
    const PoleCase& k = kPoleCases[3];
    ladder.place(member, ladder.symbolFor(30));
    ladder.switchGroup({{30, member}});
    ladder.powerOn();
    int32_t flags = 0;
    EXPECT_EQ(ACTIVATEALLNCSWITCHESINSWITCHGROUP(1, &flags), -1);
    EXPECT_EQ(ACTIVATEALLNOSWITCHESINSWITCHGROUP(1, &flags), -1);
    expectPoles(k, member, true, "activated");
    EXPECT_EQ(DEACTIVATEALLNOSWITCHESINSWITCHGROUP(1, &flags), -1);
    EXPECT_EQ(DEACTIVATEALLNCSWITCHESINSWITCHGROUP(1, &flags), -1);
    expectPoles(k, member, false, "deactivated");
    EXPECT_EQ(flags, 2);
}

// A motor owns a normally-closed and a normally-open switch with the same
// on-delay, as the two sides of a changeover. However the clock moves
// during a pass, the normally-open one never closes while the
// normally-closed one is still closed.
TEST(MotorSwitchTiming, ADelayEndingBetweenTheHalvesOfAPassBreaksBeforeItMakes) {
    constexpr double kStep = 1.0 / 64.0;  // exact in the engine's single clock
    for (int32_t readsEarly = 0; readsEarly <= 48; ++readsEarly) {
        qv::test::ScriptedHost host;
        host.setClock(3600.0);
        simtest::Ladder ladder{3, 4};
        const Cell start{1, 1, 1}, motor{1, 1, 3}, nc{2, 1, 1}, no{3, 1, 1};
        ladder.device(start, 24);
        ladder.line({1, 1, 2});
        ladder.device(motor, 35, 0, "M1");
        ladder.line({1, 1, 4});
        ladder.device(nc, 2);
        ladder.device(no, 3);
        ladder.setDelays(nc, 2.0f, 0.5f);
        ladder.setDelays(no, 2.0f, 0.5f);
        ladder.assign(motor, {{nc, 2, 0}, {no, 3, 0}});
        ladder.powerOn();
        simtest::setClosed(start, true);
        TESTALL();  // the motor starts at 3600 s: both switches time 2 s
        ASSERT_EQ(frame(no), 0);
        host.setClock(3602.0 - readsEarly * kStep);
        host.setClockStep(kStep);
        for (int pass = 0; pass < 3; ++pass) {
            TESTALL();
            EXPECT_FALSE(frame(no) == 1 && frame(nc) == 0)
                << "both paths closed, the delay ending " << readsEarly << " readings into the pass";
            EXPECT_FALSE(simtest::mapAt(1, no) == 1 && simtest::mapAt(1, nc) == 1) << readsEarly;
        }
        host.setClockStep(0.0);
        host.advanceClock(2.0);
        TESTALL();
        EXPECT_EQ(frame(nc), 1) << readsEarly;
        EXPECT_EQ(frame(no), 1) << readsEarly;
    }
}

}  // namespace
