#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <ostream>

#include "tests/engine/sim/sim_fixture.h"

namespace {

using simtest::Cell;

// A device as a diagram's file may bring it: saved after a run by an
// earlier build, with the state that run left in the cell.
struct Brought {
    const char* name;
    int32_t symbolClass;
    int32_t value1;        // the symbol's Value1 (a counter's reset type)
    float first, second;   // delays, or a counter's preset
    bool load;             // a load moves no contacts, and rests after every run
    int32_t status, frame;
    int16_t bitProperty;   // the cell's own setting, and what the run left
};

constexpr int32_t kE = 1, kT = 1 << 9, kC = 1 << 10, kTripped = 1 << 13, kDownSeen = 1 << 14;
// An alternating relay's own setting, its lock in position 2, its position.
constexpr int16_t kOnRise = 0x4, kLock2 = 0x2, kPosition2 = 0x8;

const std::vector<Brought>& broughtStates() {
    static const std::vector<Brought> all = {
        {"standard relay energised", 7, 0, 0.0f, 0.0f, false, kE, 2, 0},
        {"standard relay in its on-delay", 7, 0, 2.0f, 0.0f, false, kE | kT, 1, 0},
        {"standard relay in its off-delay", 7, 0, 0.0f, 2.0f, false, kT, 1, 0},
        {"interval relay with its cycle done", 10, 0, 1.0f, 5.0f, false, kC, 3, 0},
        {"recycle relay in its on phase", 11, 0, 1.0f, 5.0f, false, kE | kT, 1, 0},
        {"two-wire latching relay latched", 13, 0, 0.0f, 0.0f, false, kE, 2, 0},
        {"two-wire latching relay held after its power went", 13, 0, 0.0f, 0.0f, false, 0, 2, 0},
        {"three-wire latching relay latched", 15, 0, 0.0f, 0.0f, false, kE, 2, 0},
        {"alternating relay locked in position 2", 14, 0, 0.0f, 0.0f, false, kE, 1,
         kOnRise | kLock2 | kPosition2},
        {"four-wire relay activated", 61, 0, 0.0f, 0.0f, false, kE, 3, 0},
        {"standard counter tripped", 55, 1, 1.0f, 0.0f, false, kTripped | kE, 1, 0},
        {"up/down counter tripped", 56, 1, 1.0f, 0.0f, false, kTripped | kDownSeen, 1, 0},
        {"horn on", 4, 0, 40000.5f, 40001.25f, true, 6, 1, 0},
        {"indicator light on", 5, 0, 40000.5f, 40001.25f, true, 6, 1, 0},
        {"motor running", 35, 0, 40000.5f, 40001.25f, true, kE, 1, 0},
        {"push-to-test light held", 58, 0, 0.0f, 0.0f, true, 0, 3, 0},
    };
    return all;
}

// The brought state, and whether the device has power from the start.
struct Case {
    Brought brought;
    bool powered;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.brought.name << (c.powered ? ", powered" : ""); }

std::vector<Case> cases() {
    std::vector<Case> all;
    for (const Brought& brought : broughtStates())
        for (const bool powered : {true, false}) all.push_back({brought, powered});
    return all;
}

// Rung 1: hand contact S (normally closed, opened in design for a device
// without power), the device D, a line. Rung 2: D's instantaneous NO
// contact; rung 3: its delayed NO contact.
class RunFromRest : public ::testing::TestWithParam<Case> {
protected:
    const Cell s{1, 1, 1}, device{1, 1, 3}, no{2, 1, 1}, delayedNo{3, 1, 1};

    // The diagram as it is designed, switched on and off once, so it holds
    // what power-on computes from the diagram (its test points, map values).
    void build() {
        const Brought& d = GetParam().brought;
        ladder = std::make_unique<simtest::Ladder>(3, 4);
        ladder->device(s, 23);
        ladder->line({1, 1, 2});
        ladder->place(device, ladder->symbolFor(d.symbolClass, d.value1), 0, "D1");
        ladder->line({1, 1, 4});
        ladder->setDelays(device, d.first, d.second);
        SETLADINDEXBITPROPERTY(device.rung, device.layer, device.col, d.bitProperty & kOnRise);
        ladder->device(no, 24);
        ladder->device(delayedNo, 24);
        if (!d.load) ladder->assign(device, {{no, 24, 0}, {delayedNo, 24, 1}});
        if (!GetParam().powered) simtest::setFrame(s, 1);
        ladder->switchOn();
        ladder->switchOff();
    }

    // Writes the run state the file brought into D.
    void bringState() {
        const Brought& d = GetParam().brought;
        LADINDEX cell = simtest::cellRecord(device);
        cell.Status = d.status;
        cell.Frame = d.frame;
        cell.BitProperty = d.bitProperty;
        simtest::storeCell(device, cell);
    }

    // What a run shows: the pictures of D and its contacts, the power past
    // the contacts, D's status word and bit property, and the log.
    struct Shown {
        std::vector<int32_t> state;
        std::vector<std::string> log;
        bool operator==(const Shown&) const = default;
        friend void PrintTo(const Shown& shown, std::ostream* os) {
            for (const int32_t value : shown.state) *os << value << ' ';
            for (const std::string& line : shown.log) *os << "| " << line;
        }
    };

    Shown run(double seconds) {
        const size_t before = simtest::engineLogLines().size();
        EXPECT_EQ(ladder->switchOn(), 0);
        for (double t = 0; t <= seconds; t += 0.5) {
            for (int i = 0; i < 3; ++i) TESTALL();
            host.advanceClock(0.5);
        }
        Shown shown;
        shown.state = {simtest::frame(device), simtest::frame(no), simtest::frame(delayedNo),
                       simtest::mapAt(1, no), simtest::mapAt(1, delayedNo), simtest::status(device),
                       GETLADINDEXBITPROPERTY(device.rung, device.layer, device.col)};
        const auto lines = simtest::engineLogLines();
        shown.log.assign(lines.begin() + static_cast<std::ptrdiff_t>(before), lines.end());
        return shown;
    }

    qv::test::ScriptedHost host;
    std::unique_ptr<simtest::Ladder> ladder;
};

// Whatever run state the file brought, the run starts the device at rest:
// it shows and logs what the run of the same diagram without that state
// shows (a powered relay pulls in, one without power logs nothing), and the
// power going off puts back what the file holds; a load's status and
// picture go to rest, as after every run.
TEST_P(RunFromRest, TheRunStartsTheDeviceAtRest) {
    build();
    const Shown fromRest = run(3.0);
    ladder->switchOff();

    build();
    bringState();
    const LADINDEX brought = simtest::cellRecord(device);
    EXPECT_EQ(run(3.0), fromRest);
    ladder->switchOff();
    const LADINDEX after = simtest::cellRecord(device);
    const bool load = GetParam().brought.load;
    EXPECT_EQ(after.Status, load ? 0 : brought.Status);
    EXPECT_EQ(after.Frame, load ? 0 : brought.Frame);
    EXPECT_EQ(after.BitProperty, brought.BitProperty);
    EXPECT_EQ(after.Property1, brought.Property1);
    EXPECT_EQ(after.Property2, brought.Property2);
}

INSTANTIATE_TEST_SUITE_P(Devices, RunFromRest, ::testing::ValuesIn(cases()),
                         [](const ::testing::TestParamInfo<Case>& c) {
                             std::string name = c.param.brought.name;
                             name += c.param.powered ? " powered" : " without power";
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

}  // namespace
