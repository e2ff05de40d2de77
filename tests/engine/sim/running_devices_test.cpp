#include <gtest/gtest.h>

#include <QImage>
#include <string>
#include <vector>

#include "tests/engine/render/render_fixture.h"
#include "tests/engine/sim/run_window.h"
#include "tests/engine/sim/sim_fixture.h"

// Coils, motors and lamps while running, drawn as the shipped library draws
// them: a line to each terminal and a disc with the device's letters, empty
// at rest and filled with the colour of its state. The power colours of the
// terminals stay on their lines, whatever the disc is filled with.

namespace {

using qv::test::colours::kBackground;
using qv::test::colours::kStandard;
using qv::test::colours::palette;
using simtest::Cell;

constexpr int32_t kYellow = 14, kLightGreen = 10, kLightRed = 12;
// L1's colour is the energised relay's: a fill that only follows the
// colours would run from L1's terminal into that relay's disc.
constexpr int32_t kL1 = kLightRed, kL2 = 9;
constexpr int32_t kAtRest = -1;

// The steps of one frame: the disc filled with a standard colour, or left
// empty (kAtRest).
std::vector<SYMBOLDRAW> deviceFrame(int32_t fill) {
    SYMBOLDRAW letters = qv::test::step(10, 9, 11, 21, 19);
    letters.Y3 = 7;
    letters.Color2 = 'C' | ('R' << 8);
    return {qv::test::step(2, 0, 15, 8, 15), qv::test::step(2, 22, 15, 30, 15),
            fill == kAtRest ? qv::test::step(5, 8, 8, 22, 22)
                            : qv::test::step(6, 8, 8, 22, 22, kStandard[0], kStandard[fill]),
            letters};
}

// Gives symbol n the frames 0.. of the fills, from draw range `base` on.
void drawSymbolFrames(int32_t n, int32_t base, const std::vector<int32_t>& fills) {
    LADSYMBOL symbol{};
    GETLADSYMBOLSTRUCTURE(n, &symbol);
    symbol.DrawPtr = base;
    SETLADSYMBOLSTRUCTURE(n, &symbol);
    for (size_t f = 0; f < fills.size(); ++f) {
        const std::vector<SYMBOLDRAW> steps = deviceFrame(fills[f]);
        const int32_t first = GETUBLADDRAW() + 1;
        RESIZELADDRAWARRAY(first + static_cast<int32_t>(steps.size()) - 1);
        for (size_t i = 0; i < steps.size(); ++i)
            SETLADDRAWSTRUCTURE(first + static_cast<int32_t>(i), &steps[i]);
        const int32_t slot = base + 2 * static_cast<int32_t>(f);
        if (GETUBLADDRAWPTRS() < slot) RESIZELADDRAWPTRSARRAY(slot);
        const LADDRAWPTRS range{static_cast<int16_t>(first),
                                static_cast<int16_t>(first + static_cast<int32_t>(steps.size()) - 1)};
        SETLADDRAWPTRSSTRUCTURE(slot, &range);
    }
}

struct Device {
    const char* name;
    int32_t symbolClass;
    float onDelay;
};

// Rung r: L1, a hand-operated normally-closed contact, device r, a line, L2.
const std::vector<Device>& devices() {
    static const std::vector<Device> all = {
        {"relay", 7, 0.0f},
        {"timing relay", 7, 2.0f},
        {"motor", 35, 0.0f},
        {"lamp", 5, 0.0f},
    };
    return all;
}

// The fills of a class's frames: a relay at rest, timing, pulled in; a
// motor or lamp at rest, running or lit.
std::vector<int32_t> framesOf(int32_t symbolClass) {
    if (symbolClass == 7) return {kAtRest, kYellow, kLightRed};
    return {kAtRest, kLightGreen};
}

Cell deviceCell(size_t index) { return {static_cast<int32_t>(index) + 1, 1, 2}; }
Cell switchCell(size_t index) { return {static_cast<int32_t>(index) + 1, 1, 1}; }

class RunningDevices : public ::testing::TestWithParam<float> {
protected:
    void SetUp() override {
        for (const int32_t symbolClass : {7, 35, 5})
            drawSymbolFrames(ladder.symbolFor(symbolClass), 100 + 20 * symbolClass,
                             framesOf(symbolClass));
        for (size_t d = 0; d < devices().size(); ++d) {
            ladder.device(switchCell(d), 23);
            ladder.device(deviceCell(d), devices()[d].symbolClass);
            LADINDEX record = simtest::cellRecord(deviceCell(d));
            record.Enabled = 1;
            simtest::storeCell(deviceCell(d), record);
            ladder.setDelays(deviceCell(d), devices()[d].onDelay, 0.0f);
            ladder.line({deviceCell(d).rung, 1, 3});
        }
        SETPOWERPOINTCOLORINDEX(2, kL2);
        SETSCREENZOOMVALUE(0, GetParam());
        SETDISPLAYSTRUCTURE(0, 0);
        ASSERT_EQ(ladder.switchOn(), 0);
        settle();
    }

    static void settle() {
        for (int i = 0; i < 4; ++i) TESTALL();
    }

    std::string zoomName() const { return std::to_string(static_cast<int>(GetParam() * 100)); }

    // Pixels of a colour inside a part of the cell's box given on the
    // 0..30 design grid.
    int32_t count(const Cell& at, int32_t colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
        const RUNGCORE_RECT box = simtest::RunWindow::symbolBox(at.rung, at.layer, at.col);
        const float zoom = GetParam();
        int32_t n = 0;
        for (int32_t y = box.Top + static_cast<int32_t>(y1 * zoom);
             y <= box.Top + static_cast<int32_t>(y2 * zoom); ++y)
            for (int32_t x = box.Left + static_cast<int32_t>(x1 * zoom);
                 x <= box.Left + static_cast<int32_t>(x2 * zoom); ++x)
                if (window.buffer().at(x, y) == colour) ++n;
        return n;
    }

    // Each device shows its frame's colour and its letters, never the
    // colour of a wire over its disc; at full size each terminal line shows
    // the colour of its own wire.
    void expectDevicesShowTheirStates(const std::string& phase, bool powered) {
        for (size_t d = 0; d < devices().size(); ++d) {
            const Device& device = devices()[d];
            const Cell at = deviceCell(d);
            SCOPED_TRACE(std::string(device.name) + ", " + phase);
            const int32_t frame = simtest::frame(at);
            const std::vector<int32_t> fills = framesOf(device.symbolClass);
            ASSERT_LT(frame, static_cast<int32_t>(fills.size()));
            const int32_t fill = fills[static_cast<size_t>(frame)];
            const int32_t inside = fill == kAtRest ? kBackground : palette(fill);
            // The disc's inside between its outline and the letters.
            EXPECT_GT(count(at, inside, 12, 9, 18, 10), 0) << "frame " << frame;
            EXPECT_GT(count(at, 0, 10, 12, 20, 18), 0) << "the letters are gone";
            EXPECT_EQ(count(at, palette(kL2), 9, 9, 21, 21), 0) << "L2's colour fills the disc";
            if (fill != kLightRed) {
                EXPECT_EQ(count(at, palette(kL1), 9, 9, 21, 21), 0) << "L1's colour fills the disc";
            }
            if (GetParam() == 1.0f && powered) {
                EXPECT_EQ(count(at, palette(kL1), 1, 15, 6, 15), 6) << "the left line";
                EXPECT_EQ(count(at, palette(kL2), 24, 15, 29, 15), 6) << "the right line";
            }
        }
    }

    // What the run's repaints left must be what a full redraw draws.
    void expectRepaintEqualsFullRedraw(const std::string& phase) {
        const auto d = window.fullRedraw("RunningDevices_" + zoomName() + "_" + phase);
        EXPECT_EQ(d.pixels, 0) << phase << ": first at (" << d.firstX << ", " << d.firstY << ")";
    }

    void expectPhase(const std::string& phase, bool powered) {
        expectDevicesShowTheirStates(phase, powered);
        expectRepaintEqualsFullRedraw(phase);
        // Once more on the full redraw's picture.
        expectDevicesShowTheirStates(phase + ", redrawn", powered);
    }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{4, 3};
    simtest::RunWindow window{300, 300};
};

TEST_P(RunningDevices, ShowTheirStateColoursAndLettersThroughARun) {
    // Pulled in, timing, running, lit.
    EXPECT_EQ(simtest::frame(deviceCell(0)), 2);
    EXPECT_EQ(simtest::frame(deviceCell(1)), 1);
    EXPECT_EQ(simtest::frame(deviceCell(2)), 1);
    EXPECT_EQ(simtest::frame(deviceCell(3)), 1);
    expectPhase("powered", true);
    // The on-delay runs out: the timing relay pulls in.
    host.advanceClock(2.5);
    settle();
    EXPECT_EQ(simtest::frame(deviceCell(1)), 2);
    expectPhase("timed_out", true);
    // Every rung cut: all at rest, their lines without power.
    for (size_t d = 0; d < devices().size(); ++d) simtest::setClosed(switchCell(d), false);
    settle();
    for (size_t d = 0; d < devices().size(); ++d) EXPECT_EQ(simtest::frame(deviceCell(d)), 0);
    expectPhase("cut", false);
}

// The repaint export, handed a copy of a pulled-in coil's record in either
// layer: the colours of its two spots stay on the two terminal lines, the
// disc between them keeps its fill and letters.
TEST(RunningDeviceSpots, KeepToTheTerminalLinesInEitherLayer) {
    qv::test::ScriptedHost host;
    for (const int32_t layer : {0, 1}) {
        SCOPED_TRACE(layer);
        simtest::Diagram diagram{2, 3};
        simtest::RunWindow window{300, 300};
        const int32_t symbol = diagram.symbolFor(7);
        drawSymbolFrames(symbol, 100, framesOf(7));
        const Cell at{1, layer, 2};
        diagram.device(at, 7);
        LADINDEX record = simtest::cellRecord(at);
        record.Enabled = 1;
        record.Frame = 2;
        simtest::storeCell(at, record);
        const RUNGCORE_RECT box = simtest::RunWindow::symbolBox(at.rung, at.layer, at.col);
        qv::test::TestBitmap& picture = window.buffer();
        DRAWSYMBOL(picture.dc, at.rung, at.layer, at.col, &box, 1, 0, 1.0f);

        LADINDEX_PACKED copy{};
        copy.SymbolPtr = static_cast<int16_t>(symbol);
        copy.LtLine = 1;
        copy.RbLine = 1;
        copy.Enabled = 1;
        copy.Frame = 2;
        TESTSPOT spots[6] = {};
        GETSYMBOLTESTSPOTS(0, layer, &box, &copy, spots, 1.0f);
        spots[4].ColorIndex = 3;
        spots[5].ColorIndex = kL2;
        REPAINTSYMBOLTESTSPOTSBYAREA(picture.dc, &box, &copy, spots, 1);
        qv::test::saveImage(picture.image(), "RunningDeviceSpots_layer" + std::to_string(layer));

        // The middle of the box: the disc, no line.
        const auto middle = [&](int32_t colour, int32_t from, int32_t to) {
            int32_t n = 0;
            for (int32_t y = box.Top + from; y <= box.Top + to; ++y)
                for (int32_t x = box.Left + from; x <= box.Left + to; ++x)
                    if (picture.at(x, y) == colour) ++n;
            return n;
        };
        EXPECT_GT(middle(palette(kLightRed), 9, 21), 50) << "the pulled-in fill";
        EXPECT_GT(middle(0, 11, 19), 0) << "the letters";
        EXPECT_EQ(middle(palette(3), 9, 21), 0);
        EXPECT_EQ(middle(palette(kL2), 9, 21), 0);
        // Four pixels from each spot towards the box's middle: its line.
        for (const auto& [spot, colour] : {std::pair{spots[4], palette(3)}, std::pair{spots[5], palette(kL2)}}) {
            const int32_t dx = spot.X < box.Left + 15 ? 4 : spot.X > box.Left + 15 ? -4 : 0;
            const int32_t dy = spot.Y < box.Top + 15 ? 4 : spot.Y > box.Top + 15 ? -4 : 0;
            EXPECT_EQ(picture.at(spot.X, spot.Y), colour);
            EXPECT_EQ(picture.at(spot.X + dx, spot.Y + dy), colour);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Zooms, RunningDevices, ::testing::Values(1.0f, 0.5f),
                         [](const ::testing::TestParamInfo<float>& zoom) {
                             return "Percent" + std::to_string(static_cast<int>(zoom.param * 100));
                         });

}  // namespace
