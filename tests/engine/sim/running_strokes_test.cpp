#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/render/render_fixture.h"
#include "tests/engine/sim/lamp_circuits.h"
#include "tests/engine/sim/sim_fixture.h"
#include "tests/engine/sim/standard_drawings.h"

// Running symbols, drawn as the shipped library draws them, whose strokes
// reach a terminal through more than lines: a four-way switch's leads meet
// its blades at dots, a fuse's or a general device's wire runs into a box,
// a switch's blade turns on a pivot dot, a common point and a splice join
// their wires at a dot. Each stands in a circuit of its own with a lamp
// behind it, horizontal on one rung or vertical between two. At full size
// the colour of the power a terminal carries covers every stroke in one
// piece with it; the lit lamp keeps its inside and its letter. Other zooms
// refill no test spot: there the run's repaints are held to what a full
// redraw shows.

namespace {

namespace draw = simtest::drawings;
using qv::test::colours::palette;
using simtest::Cell;

// Neither is a colour the drawings use.
constexpr int32_t kL1 = 10, kL2 = 9;

class RunningStrokes : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        draw::loadFrames(lampSymbol, draw::redPilotLight());
        SETSCREENZOOMVALUE(0, GetParam());
        SETDISPLAYSTRUCTURE(0, 0);
    }

    void switchOn() {
        SETPOWERPOINTCOLORINDEX(1, kL1);
        SETPOWERPOINTCOLORINDEX(2, kL2);
        ASSERT_EQ(ladder.switchOn(), 0);
        settle();
    }

    static void settle() {
        for (int i = 0; i < 4; ++i) TESTALL();
    }

    bool fullSize() const { return GetParam() == 1.0f; }
    std::string zoomName() const { return std::to_string(static_cast<int>(GetParam() * 100)); }

    int32_t pixel(const Cell& at, int32_t x, int32_t y) { return simtest::gridPixel(window, at, x, y); }
    int32_t count(const Cell& at, int32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        return simtest::gridCount(window, at, colour, x1, y1, x2, y2);
    }

    simtest::LampCircuit placeCircuit(int32_t rung, int32_t layer, int32_t device) {
        return simtest::placeLampCircuit(ladder, rung, layer, device, lampSymbol);
    }

    // The lit lamp: its inside in the lit colour with its letter, no
    // power's colour in it; the sides of its outline that its leads run
    // into in their colours.
    void expectLitLamp(const Cell& lamp) {
        EXPECT_EQ(simtest::frame(lamp), 1) << "the lamp is lit";
        if (!fullSize()) return;
        EXPECT_GT(count(lamp, palette(draw::kLightRed), 11, 11, 19, 19), 20) << "the lamp's inside";
        EXPECT_GT(count(lamp, 0, 11, 11, 19, 19), 0) << "the lamp's letter";
        for (const int32_t power : {kL1, kL2})
            EXPECT_EQ(count(lamp, palette(power), 11, 11, 19, 19), 0) << "power " << power << " inside";
        EXPECT_EQ(pixel(lamp, 8, 13), palette(kL1)) << "the lamp's outline, left";
        EXPECT_EQ(pixel(lamp, 22, 17), palette(kL2)) << "the lamp's outline, right";
    }

    // What the run's repaints left must be what a full redraw draws; the
    // checks then run again on the redrawn picture.
    template <typename Check>
    void expectPhase(const std::string& name, Check check) {
        {
            SCOPED_TRACE(name + ", repainted");
            check();
        }
        const auto d = window.fullRedraw("RunningStrokes_" + zoomName() + "_" + name);
        EXPECT_EQ(d.pixels, 0) << name << ": first at (" << d.firstX << ", " << d.firstY << ")";
        SCOPED_TRACE(name + ", redrawn");
        check();
    }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{15, simtest::kLampCircuitWidth};
    const int32_t lampSymbol = ladder.symbolFor(CLASS_INDICATOR_LIGHT);
    simtest::RunWindow window{320, 900};
};

// The four-way switch at rest joins the left line end to the right one
// through its lower blade; operated it crosses its blades, and the lamp
// behind it goes out until it is put back.
TEST_P(RunningStrokes, TheFourWaySwitchsBladeShowsThePowerItCarriesThroughASequence) {
    const int32_t fourWay = ladder.symbolFor(28, 0, 2);
    draw::loadFrames(fourWay, draw::fourWaySwitch());
    std::vector<simtest::LampCircuit> circuits;
    int32_t rung = 1;
    for (const int32_t layer : {1, 0}) {
        circuits.push_back(placeCircuit(rung, layer, fourWay));
        rung += circuits.back().rungs();
    }
    switchOn();

    const auto expectLitThroughTheBlade = [&] {
        for (const simtest::LampCircuit& c : circuits) {
            SCOPED_TRACE(c.device.layer == 1 ? "horizontal" : "vertical");
            expectLitLamp(c.lamp);
            if (!fullSize()) continue;
            EXPECT_EQ(count(c.device, palette(kL1), 0, 15, 30, 15), 31) << "leads, dots and blade";
            EXPECT_EQ(pixel(c.device, 6, 14), palette(kL1)) << "the left dot";
            EXPECT_EQ(pixel(c.device, 24, 16), palette(kL1)) << "the right dot";
        }
    };
    expectPhase("at_rest", expectLitThroughTheBlade);

    for (const simtest::LampCircuit& c : circuits) ASSERT_TRUE(simtest::turnSwitch(c.device, true));
    settle();
    expectPhase("operated", [&] {
        for (const simtest::LampCircuit& c : circuits) EXPECT_EQ(simtest::frame(c.lamp), 0) << "the lamp is out";
    });

    for (const simtest::LampCircuit& c : circuits) ASSERT_TRUE(simtest::turnSwitch(c.device, false));
    settle();
    expectPhase("put_back", expectLitThroughTheBlade);
}

// A pixel of an outline or a dot joined to the left terminal, off its
// lines.
struct Point {
    const char* what;
    int32_t x, y;
};

struct Device {
    const char* name;
    std::vector<draw::Frame> (*frames)();
    std::vector<Point> joined;
};

const std::vector<Device>& devices() {
    static const std::vector<Device> all = {
        {"fuse", &draw::fuse, {{"the box's top", 15, 11}, {"its bottom", 15, 19}, {"its left side", 7, 12}}},
        {"general device",
         &draw::generalDevice,
         {{"the box's top", 15, 8}, {"its bottom", 15, 22}, {"its right side", 24, 20}}},
        {"toggle switch", &draw::noToggleSwitch, {{"the pivot above the lead", 8, 14}, {"below it", 8, 16}}},
        {"common point", &draw::commonPoint, {{"the dot above the wire", 15, 13}, {"below it", 15, 17}}},
        {"splice", &draw::threeWireSplice, {{"the dot above the wire", 10, 14}, {"below it", 10, 16}}},
    };
    return all;
}

// Each drawing is given to a normally-closed switch, which lets the power
// through at rest.
TEST_P(RunningStrokes, OutlinesAndDotsJoinedToATerminalTakeItsColour) {
    std::vector<simtest::LampCircuit> circuits;
    int32_t rung = 1;
    for (const Device& device : devices()) {
        // A symbol of its own for each drawing: value 1 tells a switch nothing.
        const int32_t symbol = ladder.symbolFor(CLASS_SWITCH_NC, static_cast<int32_t>(circuits.size()));
        draw::loadFrames(symbol, device.frames());
        for (const int32_t layer : {1, 0}) {
            circuits.push_back(placeCircuit(rung, layer, symbol));
            rung += circuits.back().rungs();
        }
    }
    switchOn();

    expectPhase("lit", [&] {
        for (size_t k = 0; k < circuits.size(); ++k) {
            const Device& device = devices()[k / 2];
            const simtest::LampCircuit& c = circuits[k];
            SCOPED_TRACE(std::string(device.name) + (c.device.layer == 1 ? ", horizontal" : ", vertical"));
            expectLitLamp(c.lamp);
            if (!fullSize()) continue;
            EXPECT_EQ(pixel(c.device, 2, 15), palette(kL1)) << "the wire from the terminal";
            for (const Point& p : device.joined) EXPECT_EQ(pixel(c.device, p.x, p.y), palette(kL1)) << p.what;
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Zooms, RunningStrokes, ::testing::Values(1.0f, 0.5f),
                         [](const ::testing::TestParamInfo<float>& zoom) {
                             return "Percent" + std::to_string(static_cast<int>(zoom.param * 100));
                         });

}  // namespace
