#include <gtest/gtest.h>

#include "tests/engine/sim/run_window.h"
#include "tests/engine/sim/sim_fixture.h"

namespace {

using qv::test::colours::palette;
using simtest::Cell;
using simtest::flowAt;

constexpr int32_t kBothSupplyBits = (1 << 1) | (1 << 2);
// Lines without power in light grey, so the picture shows the short's path.
constexpr int32_t kDarkLine = 0xC8C8C8;

// Rung 1 joins L1 to L2 through the normally-open pushbutton SHORT and two
// line cells. Side branches leave the short path at junctions and end at
// open ends: the two rails down to rung 2, and a branch from the junction
// left of column 2 to an open contact on rung 2.
class ShortIsolation : public ::testing::Test {
protected:
    const Cell button{1, 1, 1}, pathLine{1, 1, 3}, branchDown{2, 0, 2}, branchLine{2, 1, 2},
        openContact{2, 1, 3}, leftRail{2, 0, 1}, rightRail{2, 0, 4};

    void SetUp() override {
        ladder.device(button, 32, 0, "SHORT");
        ladder.lines(1, 2, 3);
        ladder.line(branchDown);
        ladder.line(branchLine);
        ladder.device(openContact, 24);
        SETPOWERPOINTCOLORINDEX(2, 9);
        ASSERT_EQ(ladder.switchOn(), 0);
        int32_t shorted = 0;
        PUSHBUTTONCONTROLHEADPRESSED(button.rung, button.layer, button.col, &shorted);
        ASSERT_EQ(shorted, -1);
    }

    // A pixel of a horizontal cell's left connecting line.
    int32_t linePixel(const Cell& at) {
        const RUNGCORE_RECT box = simtest::RunWindow::symbolBox(at.rung, at.layer, at.col);
        return window.buffer().at(box.Left - 3, box.Top + 15);
    }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{2, 3};
    simtest::RunWindow window{400, 300, kDarkLine};
};

TEST_F(ShortIsolation, ThePressThatShortsTripsTheBreaker) {
    EXPECT_EQ(simtest::engineLogLines().back(), "SHORT, Pressed, h0:m0:s0.00 / h0:m0:s0.00");
    ladder.trip(true);
    EXPECT_EQ(GETGLBPOWERSWITCH(), 2);
    EXPECT_EQ(simtest::engineLogLines().back(), "Main Breaker Tripped, h0:m0:s0.00 / h0:m0:s0.00");
    EXPECT_EQ(GETLOGENABLED(), 0);
}

TEST_F(ShortIsolation, OnlyTheShortPathKeepsItsPower) {
    // Before isolating, the whole circuit shows both supplies.
    EXPECT_EQ(flowAt(1, branchLine), kBothSupplyBits);
    ladder.trip(true);
    EXPECT_EQ(flowAt(1, button), kBothSupplyBits);
    EXPECT_EQ(flowAt(1, pathLine), kBothSupplyBits);
    EXPECT_EQ(flowAt(1, branchDown), 0);
    EXPECT_EQ(flowAt(1, branchLine), 0);
    EXPECT_EQ(flowAt(12, openContact), 0);
    EXPECT_EQ(flowAt(1, leftRail), 0);
    EXPECT_EQ(flowAt(1, rightRail), 0);
    // The program redraws: the short path in L2's colour; a line without
    // power takes the connecting-line colour of the full redraw.
    DISPLAYSCREEN(0, 0, nullptr);
    EXPECT_EQ(linePixel(pathLine), palette(9));
    EXPECT_EQ(linePixel(branchLine), kDarkLine);
}

TEST_F(ShortIsolation, DecliningShowsNoPowerAtAll) {
    ladder.trip(false);
    for (const Cell& at : {button, pathLine, branchLine, leftRail})
        EXPECT_EQ(flowAt(1, at), 0);
}

TEST_F(ShortIsolation, SwitchingOffFromTrippedWritesNoDeEnergizedLine) {
    ladder.trip(true);
    const size_t lines = simtest::engineLogLines().size();
    ladder.switchOff();
    EXPECT_EQ(simtest::engineLogLines().size(), lines);
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
    EXPECT_EQ(simtest::frame(button), 0);  // the pressed button is back at rest
}

}  // namespace
