#include <gtest/gtest.h>

#include <QImage>
#include <string>

#include "tests/engine/sim/lamp_circuits.h"
#include "tests/engine/sim/run_window.h"
#include "tests/engine/sim/sim_fixture.h"
#include "tests/engine/sim/standard_drawings.h"

namespace {

using simtest::Cell;

void setCell(const Cell& at, int32_t symbolPtr, int32_t status = 0) {
    LADINDEX record = simtest::cellRecord(at);
    record.SymbolPtr = symbolPtr;
    record.LtLine = 1;
    record.RbLine = 1;
    record.Status = status;
    simtest::storeCell(at, record);
}

// Rung 1: L1 - PB1 - two lines - lamp - L2 (PB1 in column 1, whose box
// meets the corner of the power point's box). A vertical line runs from rung 1
// down to rung 3 across rung 2 without joining it (a jog crossing): rung 2
// runs L1 - lines - the crossing - a cell covered by a multi-cell symbol -
// L2, rung 3 from the vertical through lamp 3 to L2. A transformer stands
// in column 3 of rungs 4..6, its primary fed by L1 on rung 4 and by L2
// through PB2 on rung 7; lamp X sits across its secondary.
// Run with black connecting lines and with lines in their own colour,
// which unpowered lines must keep however they were drawn.
class RepaintPixels : public ::testing::TestWithParam<int32_t> {
protected:
    const Cell pb1{1, 1, 1}, pb2{7, 1, 4}, lamp3{3, 1, 4}, lampX{4, 1, 4};

    void SetUp() override {
        ladder.device(pb1, 32);
        ladder.line({1, 1, 2});
        ladder.line({1, 1, 3});
        ladder.device({1, 1, 4}, 5);
        ladder.line({1, 1, 5});
        // The crossing at the right end of rung 2's column 2.
        ladder.line({2, 0, 3});
        ladder.line({3, 0, 3});
        ladder.lines(2, 1, 3);
        setCell({2, 1, 4}, -4);
        placeMultiCellSymbol();
        ladder.line({2, 1, 5});
        SETXOVERCONNECTION(0);
        SETXOVERNOCONNECTION(0);
        SETXOVERSELECTIONS();
        SETLADXOVER(2, 2, 1);
        ladder.line({3, 1, 3});
        ladder.device(lamp3, 5);
        ladder.line({3, 1, 5});
        // The transformer and its supplies.
        ladder.lines(4, 1, 2);
        ladder.line({7, 0, 3});
        ladder.line({7, 1, 3});
        ladder.device(pb2, 32);
        ladder.line({7, 1, 5});
        ladder.device(lampX, 5);
        ladder.line({5, 0, 5});
        ladder.line({6, 0, 5});
        ladder.line({6, 1, 4});
        ladder.transformer(5, 3, 10, 11);
        SETPOWERPOINTCOLORINDEX(2, 9);
        ASSERT_EQ(ladder.switchOn(), 0);
    }

    // A one-cell symbol over rung 2's column 4: a frame, and a wire that
    // takes the colour of the power at the right end of the cell before it.
    static void placeMultiCellSymbol() {
        SIZEMULTICELLSYMBOLARRAY(1);
        SIZEDRAWINGOBJECTARRAY(1, 2);
        SIZEMULTICELLSYMBOLOBJECTINFOARRAY(2);
        MULTICELLSYMBOL symbol{};
        symbol.ColStart = 4, symbol.RungStart = 2, symbol.Width = 1, symbol.Height = 0;
        symbol.Items[0] = {1, 1};
        symbol.Items[1] = {2, 2};
        SETMULTICELLSYMBOLSTRUCTURE(1, &symbol);
        SYMBOLDRAWEDIT frame{};
        frame.Type = 3, frame.DisplayBits = 7, frame.LineWidth = 1, frame.ForeColor = 0x800000;
        SETDRAWINGOBJECTSTRUCTURE(1, 1, &frame);
        MULTICELLSYMBOLOBJECTINFO framePlace{{4, 1, 1}, {2, 1, 1}, {-4, 1, 2}, {-2, 0, 2}, 0};
        SETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(1, &framePlace);
        SYMBOLDRAWEDIT wire{};
        wire.Type = 2, wire.DisplayBits = 7, wire.LineWidth = 3;
        SETDRAWINGOBJECTSTRUCTURE(1, 2, &wire);
        MULTICELLSYMBOLOBJECTINFO wirePlace{{0, 0, 0}, {11, 0, 0}, {30, 0, 0}, {11, 0, 0}, 1};
        SETMULTICELLSYMBOLOBJECTINFOSTRUCTURE(2, &wirePlace);
        LADINDEX cell = simtest::cellRecord({2, 1, 4});
        cell.TestPointPtr[0] = 1;  // the item shown
        cell.LtWirePtr = 0, cell.RbWirePtr = 1, cell.LtTerminalPtr = -1, cell.RbTerminalPtr = 1;
        simtest::storeCell({2, 1, 4}, cell);
        SETALLMULTICELLSYMBOLOBJECTVALUES();
        SETALLMULTICELLSYMBOLOUTLINERECTS();
    }

    // The back buffer as the repaints left it must equal a full redraw.
    void expectRepaintEqualsFullRedraw(const std::string& name) {
        const auto d = window.fullRedraw("RepaintPixels_" + std::to_string(GetParam()) + "_" + name);
        EXPECT_EQ(d.pixels, 0) << "first at (" << d.firstX << ", " << d.firstY << ")";
    }

    void press(const Cell& button) {
        int32_t shorted = 0;
        PUSHBUTTONCONTROLHEADPRESSED(button.rung, button.layer, button.col, &shorted);
        ASSERT_EQ(shorted, 0);
        for (int i = 0; i < 4; ++i) TESTALL();
    }

    void release(const Cell& button) {
        int32_t shorted = 0;
        PUSHBUTTONCONTROLHEADRELEASED(button.rung, button.layer, button.col, &shorted);
        ASSERT_EQ(shorted, 0);
        for (int i = 0; i < 4; ++i) TESTALL();
    }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{7, 5};
    simtest::RunWindow window{420, 480, GetParam()};
};

TEST_P(RepaintPixels, APressThroughTheCrossingRepaintsAsAFullRedraw) {
    expectRepaintEqualsFullRedraw("at_power_on");
    press(pb1);
    EXPECT_EQ(simtest::frame(lamp3), 1);
    expectRepaintEqualsFullRedraw("after_pb1");
}

// The lines past the button lose their power again and go back to the
// colour of unpowered lines.
TEST_P(RepaintPixels, AReleaseRepaintsTheUnpoweredLinesAsAFullRedraw) {
    press(pb1);
    release(pb1);
    EXPECT_EQ(simtest::frame(lamp3), 0);
    expectRepaintEqualsFullRedraw("after_pb1_released");
}

TEST_P(RepaintPixels, APressThatPowersTheTransformerRepaintsAsAFullRedraw) {
    press(pb2);
    EXPECT_NE(simtest::flowAt(12, {4, 1, 4}), 0) << "the secondary is live";
    expectRepaintEqualsFullRedraw("after_pb2");
}

// A lamp in column 1 lights at power on: its redraw keeps the corner of the
// power point's box above it.
TEST(RepaintPixelsColumnOne, ALampLightingUnderThePowerPointRepaintsAsAFullRedraw) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{1, 3};
    simtest::RunWindow window{260, 200, 0x00A000};
    const Cell lamp{1, 1, 1};
    ladder.device(lamp, 5);
    ladder.lines(1, 2, 3);
    ASSERT_EQ(ladder.switchOn(), 0);
    for (int i = 0; i < 4; ++i) TESTALL();
    EXPECT_EQ(simtest::frame(lamp), 1);
    const QImage repainted = window.buffer().image().copy();
    DISPLAYSCREEN(0, 0, nullptr);
    qv::test::saveImage(repainted, "RepaintPixels_lamp_in_column_1_repainted");
    EXPECT_TRUE(repainted == window.buffer().image());
}

// A vertical four-way switch draws the dots on its box's edge a pixel past
// the box, into that of the lamp beside it: the lamp lighting, going out
// as the switch turns and lighting again as it is put back is repainted
// with the dots kept.
TEST(RepaintPixelsBesideAVerticalSymbol, ItsDotsPastItsBoxStayWhileTheLampBesideItChanges) {
    namespace draw = simtest::drawings;
    for (const float zoom : {1.0f, 0.5f}) {
        SCOPED_TRACE(zoom);
        qv::test::ScriptedHost host;
        simtest::Ladder ladder{3, simtest::kLampCircuitWidth};
        simtest::RunWindow window{320, 260};
        const int32_t fourWay = ladder.symbolFor(28, 0, 2);
        const int32_t lamp = ladder.symbolFor(CLASS_INDICATOR_LIGHT);
        draw::loadFrames(fourWay, draw::fourWaySwitch());
        draw::loadFrames(lamp, draw::redPilotLight());
        const simtest::LampCircuit c = simtest::placeLampCircuit(ladder, 1, 0, fourWay, lamp);
        SETSCREENZOOMVALUE(0, zoom);
        SETDISPLAYSTRUCTURE(0, 0);
        const auto expectRepaintedAsRedrawn = [&](const std::string& phase, int32_t lit) {
            for (int i = 0; i < 4; ++i) TESTALL();
            EXPECT_EQ(simtest::frame(c.lamp), lit) << phase;
            const auto d = window.fullRedraw("RepaintPixels_beside_a_vertical_switch_" +
                                             std::to_string(static_cast<int>(zoom * 100)) + "_" + phase);
            EXPECT_EQ(d.pixels, 0) << phase << ": first at (" << d.firstX << ", " << d.firstY << ")";
        };
        ASSERT_EQ(ladder.switchOn(), 0);
        expectRepaintedAsRedrawn("at_power_on", 1);
        ASSERT_TRUE(simtest::turnSwitch(c.device, true));
        expectRepaintedAsRedrawn("turned", 0);
        ASSERT_TRUE(simtest::turnSwitch(c.device, false));
        expectRepaintedAsRedrawn("put_back", 1);
    }
}

INSTANTIATE_TEST_SUITE_P(LineColours, RepaintPixels,
                         ::testing::Values(0x000000, 0x00A000),
                         [](const ::testing::TestParamInfo<int32_t>& colour) {
                             return colour.param == 0 ? std::string("BlackLines")
                                                    : std::string("GreenLines");
                         });

}  // namespace
