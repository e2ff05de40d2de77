#include <gtest/gtest.h>

#include <cctype>
#include <ostream>

#include "tests/engine/sim/sim_fixture.h"

namespace {

using simtest::Cell;
using simtest::frame;
using simtest::status;

// Rung 1: hand contact S (normally closed), relay K, a line. Rung 2: K's
// instantaneous NO contact; rung 3: its delayed NO contact.
struct Family {
    const char* name;
    int32_t symbolClass;
    float first, second;  // delays
};

void PrintTo(const Family& family, std::ostream* os) { *os << family.name; }

const std::vector<Family>& families() {
    static const std::vector<Family> all = {
        {"standard relay", 7, 0.0f, 0.0f},
        {"standard relay with an on-delay", 7, 2.0f, 0.0f},
        {"standard relay with an off-delay", 7, 0.0f, 2.0f},
        {"interval relay", 10, 1.0f, 5.0f},
        {"recycle relay", 11, 1.0f, 5.0f},
        {"two-wire latching relay", 13, 0.0f, 0.0f},
        {"three-wire latching relay", 15, 0.0f, 0.0f},
        {"alternating relay", 14, 0.0f, 0.0f},
    };
    return all;
}

class RunRestart : public ::testing::TestWithParam<Family> {
protected:
    const Cell s{1, 1, 1}, coil{1, 1, 3}, no{2, 1, 1}, delayedNo{3, 1, 1};

    void SetUp() override {
        ladder.device(s, 23);
        ladder.line({1, 1, 2});
        ladder.device(coil, GetParam().symbolClass, 0, "K1");
        ladder.line({1, 1, 4});
        ladder.setDelays(coil, GetParam().first, GetParam().second);
        ladder.device(no, 24);
        ladder.device(delayedNo, 24);
        ladder.assign(coil, {{no, 24, 0}, {delayedNo, 24, 1}});
    }

    // What a run shows: the pictures of K and its contacts, the power past
    // the contacts, the status word, and the run's log lines.
    struct Shown {
        std::vector<int32_t> state;
        std::vector<std::string> log;
        bool operator==(const Shown&) const = default;
    };

    // Switches on, runs passes for `seconds`, and tells what shows.
    Shown run(double seconds) {
        const size_t before = simtest::engineLogLines().size();
        EXPECT_EQ(ladder.switchOn(), 0);
        for (double t = 0; t <= seconds; t += 0.5) {
            for (int i = 0; i < 3; ++i) TESTALL();
            host.advanceClock(0.5);
        }
        Shown shown;
        shown.state = {frame(coil), frame(no), frame(delayedNo), simtest::mapAt(1, no),
                       simtest::mapAt(1, delayedNo), status(coil)};
        const auto lines = simtest::engineLogLines();
        shown.log.assign(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
        return shown;
    }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{3, 4};
};

// The power switched off while K is energised, latched or timing, and on
// again: K acts as in the first run, from rest.
TEST_P(RunRestart, TheNextRunStartsFromRest) {
    for (const double stopAfter : {1.0, 3.0}) {
        SCOPED_TRACE(stopAfter);
        const Shown first = run(stopAfter);
        ladder.switchOff();
        EXPECT_EQ(status(coil), 0) << "the run's state left in the diagram";
        EXPECT_EQ(run(stopAfter), first);
        ladder.switchOff();
    }
}

// K left energised; S opened before the next run (its picture stepped in
// design): nothing is energised, nothing moves, and the log tells nothing
// but the start.
TEST_P(RunRestart, ACoilWithoutPowerAtTheNextStartStaysAtRest) {
    run(3.0);
    ladder.switchOff();
    simtest::setFrame(s, 1);
    const Shown next = run(3.0);
    EXPECT_EQ(next.state, (std::vector<int32_t>{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(next.log, std::vector<std::string>{"Circuit Energized"});
}

INSTANTIATE_TEST_SUITE_P(Families, RunRestart, ::testing::ValuesIn(families()),
                         [](const ::testing::TestParamInfo<Family>& family) {
                             std::string name = family.param.name;
                             for (char& c : name)
                                 if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

// An alternating relay locked by the user during a run is unlocked when the
// power goes off, as every fault and lock of the run is; its own setting (to
// alternate when the trigger is energised) stays.
TEST(RunRestartLocks, AnAlternatingRelaysLockEndsWithTheRun) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{1, 4};
    const Cell relay{1, 1, 3};
    ladder.lines(1, 1, 2);
    ladder.device(relay, 14, 0, "A1");
    ladder.line({1, 1, 4});
    constexpr int32_t kAlternateOnTrigger = 4, kLock1 = 1, kLock2 = 2;
    simtest::setBitProperty(relay, kAlternateOnTrigger);
    for (const int32_t lock : {kLock1, kLock2}) {
        ASSERT_EQ(ladder.switchOn(), 0);
        TESTALL();
        // The Shift-click of the run.
        simtest::setBitProperty(relay, kAlternateOnTrigger | lock);
        TESTALL();
        ladder.switchOff();
        EXPECT_EQ(GETLADINDEXBITPROPERTY(relay.rung, relay.layer, relay.col), kAlternateOnTrigger);
    }
}

}  // namespace
