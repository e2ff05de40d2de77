#include <gtest/gtest.h>

#include <array>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/sim/sim_fixture.h"

// Every relay family driven by random sequences of input changes, reset
// clicks and time steps, delays run out or cut short: after every pass the
// relay's status word, its frame and its contacts must be one of the states
// its family can be in.

namespace {

using simtest::Cell;
using simtest::frame;
using simtest::status;

// Status after the pass (pending steps consumed), relay frame, and whether
// the instantaneous and the delayed contact are operated.
struct RelayState {
    int32_t status, frame, instant, delayed;
    bool operator==(const RelayState&) const = default;
};

std::string describe(const RelayState& s) {
    std::ostringstream out;
    out << "{status " << s.status << ", frame " << s.frame << ", instant " << s.instant
        << ", delayed " << s.delayed << "}";
    return out.str();
}

enum class Layout {
    TwoWire,     // coil between the line ends, fed by contact A
    ThreeWire,   // A feeds terminals 5-6, B reaches connection point 1
    FourWire,    // A (closed at start) feeds the coil, B (closed) is the loop
};

struct Family {
    const char* name;
    int32_t symbolClass;
    Layout layout;
    bool clicks;                        // run-mode reset clicks (bit 10)
    std::vector<std::array<float, 2>> delays;
    std::vector<RelayState> allowed;    // contacts -1: they show the position
};

const std::vector<Family>& families() {
    static const std::vector<Family> all = {
        {"two-wire standard", 7, Layout::TwoWire, false, {{1.0f, 2.0f}, {0, 1.5f}, {2.0f, 0}, {0, 0}},
         {{0, 0, 0, 0}, {513, 1, 1, 0}, {1, 2, 1, 1}, {512, 1, 0, 1}}},
        {"interval", 10, Layout::TwoWire, false, {{1.0f, 2.0f}, {0, 1.5f}, {1.0f, 0}},
         {{0, 0, 0, 0}, {513, 1, 1, 0}, {512, 2, 1, 1}, {1024, 3, 0, 0}}},
        {"recycle", 11, Layout::TwoWire, false, {{-1.0f, 2.0f}, {1.0f, 1.5f}, {-2.0f, 0}},
         {{0, 0, 0, 0}, {513, 1, 0, 1}, {512, 2, 0, 0}}},
        {"two-wire latching", 13, Layout::TwoWire, true, {{1.5f, 0}, {0, 0}},
         {{0, 0, 0, 0}, {513, 1, 1, 0}, {1, 2, 1, 1}, {0, 2, 1, 1}}},
        {"three-wire latching", 15, Layout::ThreeWire, false, {{1.5f, 0}, {0, 0}},
         {{0, 0, 0, 0}, {513, 1, 1, 0}, {1, 2, 1, 1}, {0, 2, 1, 1}, {512, 1, 0, 1}}},
        // Energised, the contacts follow the position (checked apart).
        {"alternating", 14, Layout::ThreeWire, false, {{0, 0}},
         {{0, 0, 0, 0}, {1, 1, -1, -1}, {1, 2, -1, -1}}},
        {"four-wire standard", 61, Layout::FourWire, false, {{1.0f, 2.0f}, {0, 1.5f}, {2.0f, 0}, {0, 0}},
         {{0, 0, 0, 0}, {0, 1, 0, 0}, {513, 2, 1, 0}, {1, 3, 1, 1}, {512, 2, 0, 1}}},
    };
    return all;
}

bool allowed(const Family& family, const RelayState& s, int32_t bitProperty) {
    for (RelayState a : family.allowed) {
        if (a.instant < 0) {
            // Alternating: both contacts show the position (bit 3).
            a.instant = a.delayed = (bitProperty & 0x8) ? 1 : 0;
        }
        if (a == s) return true;
    }
    return false;
}

// One diagram with one relay of the family, its two inputs and its two
// contacts, powered on.
class RelayRig {
public:
    RelayRig(const Family& family, float first, float second) {
        if (family.layout == Layout::FourWire) {
            // Loop down column 3, along rung 2 and up through B (column 4).
            inputA = {1, 1, 1};
            inputB = {2, 0, 4};
            ladder.device(inputA, 23);
            ladder.line({1, 1, 2});
            ladder.device(relay, family.symbolClass, 0x11);
            ladder.line({1, 1, 4});
            ladder.line({2, 0, 3}, 1 | 8, 1);
            ladder.device(inputB, 23);
            SETLADINDEXLTLINE(inputB.rung, inputB.layer, inputB.col, 1 | 8);
            ladder.line({2, 1, 3});
            closedA = closedB = true;
        } else {
            ladder.device(inputA, 24);
            ladder.line({1, 1, 2});
            const bool threeWire = family.layout == Layout::ThreeWire;
            ladder.device(relay, family.symbolClass, threeWire ? 1 : 0);
            ladder.line({1, 1, 4});
            if (threeWire) {
                ladder.device(inputB, 24);
                ladder.line({2, 1, 2});
                ladder.line({2, 0, 3}, 1 | 8, 1);  // joins the relay's point 1 only
            }
        }
        ladder.setDelays(relay, first, second);
        ladder.device(instant, 24);
        ladder.device(delayed, 24);
        ladder.assign(relay, {{instant, 24, 0}, {delayed, 24, 1}});
        ladder.powerOn();
    }

    void setA(bool closed) {
        closedA = closed;
        simtest::setClosed(inputA, closed);
    }
    void setB(bool closed) {
        closedB = closed;
        simtest::setClosed(inputB, closed);
    }
    void click() { simtest::setStatusBits(relay, 1 << 10); }

    RelayState state() const {
        return {status(relay), frame(relay), frame(instant), frame(delayed)};
    }
    int32_t bitProperty() const {
        return GETLADINDEXBITPROPERTY(relay.rung, relay.layer, relay.col);
    }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{3, 4};
    const Cell relay{1, 1, 3}, instant{3, 1, 1}, delayed{3, 1, 2};
    Cell inputA{1, 1, 1}, inputB{2, 1, 1};
    bool closedA = false, closedB = false;
};

// Two passes: the change and whatever follows from it at once.
void settle() {
    for (int32_t i = 0; i < 2; ++i) ASSERT_NE(TESTALL(), -1);
}

TEST(RelayStates, RandomSequencesKeepPictureContactsAndStatusTogether) {
    constexpr double kSteps[] = {0.0, 0.25, 0.6, 1.1, 2.3};
    for (const Family& family : families()) {
        for (const auto& delay : family.delays) {
            for (uint32_t seed = 1; seed <= 25; ++seed) {
                RelayRig rig(family, delay[0], delay[1]);
                std::mt19937 random(seed * 7919u + static_cast<uint32_t>(family.symbolClass));
                std::string trail;
                for (int32_t step = 0; step < 40; ++step) {
                    switch (random() % 5) {
                        case 0: rig.setA(!rig.closedA), trail += rig.closedA ? " A+" : " A-"; break;
                        case 1:
                            if (family.layout != Layout::TwoWire) {
                                rig.setB(!rig.closedB);
                                trail += rig.closedB ? " B+" : " B-";
                            } else if (family.clicks) {
                                rig.click();
                                trail += " click";
                            }
                            break;
                        default: {
                            const double dt = kSteps[random() % std::size(kSteps)];
                            rig.host.advanceClock(dt);
                            trail += " +" + std::to_string(dt).substr(0, 4);
                        }
                    }
                    ASSERT_NE(TESTALL(), -1);
                    const RelayState s = rig.state();
                    ASSERT_TRUE(allowed(family, s, rig.bitProperty()))
                        << family.name << " delays " << delay[0] << "/" << delay[1] << " seed "
                        << seed << ":" << trail << " -> " << describe(s);
                }
                if (family.symbolClass == 13) {
                    // From wherever it is, a reset and then the coil latch it.
                    rig.setA(false);
                    settle();
                    rig.click();
                    settle();
                    rig.setA(true);
                    rig.host.advanceClock(5.0);
                    settle();
                    rig.host.advanceClock(5.0);
                    settle();
                    EXPECT_EQ(rig.state(), (RelayState{1, 2, 1, 1})) << "seed " << seed << trail;
                }
                if (family.symbolClass == 15) {
                    // The reset coil rising in the pass in which the set
                    // coil drops would keep the relay energised: one by one.
                    rig.setA(false);
                    rig.setB(false);
                    settle();
                    rig.setB(true);
                    settle();
                    rig.host.advanceClock(5.0);
                    settle();
                    rig.setB(false);
                    settle();
                    EXPECT_EQ(rig.state(), (RelayState{0, 0, 0, 0})) << "seed " << seed << trail;
                    rig.setA(true);
                    settle();
                    rig.host.advanceClock(5.0);
                    settle();
                    EXPECT_EQ(rig.state(), (RelayState{1, 2, 1, 1})) << "seed " << seed << trail;
                }
            }
        }
    }
}

}  // namespace
