#include <gtest/gtest.h>

#include "tests/engine/render/render_fixture.h"
#include "tests/engine/sim/run_geometry.h"
#include "tests/engine/sim/sim_fixture.h"

namespace {

using qv::test::colours::kBackground;
using qv::test::colours::palette;
using simtest::Cell;

// A palette colour as a pixel reads it (24 bits).
int32_t pixelOf(int32_t colour) { return colour & 0xFFFFFF; }

// A ladder drawn into a registered window 0 of 400 x 240 pixels at zoom
// 1.0: rung 1 runs from L1 through the hand NC contact S and a line to relay
// K and on to L2. L1 shows palette colour 12, L2 colour 9.
class RunDisplay : public ::testing::Test {
protected:
    const Cell s{1, 1, 1}, line{1, 1, 2}, relay{1, 1, 3}, lineToL2{1, 1, 4};

    void SetUp() override {
        qv::test::ensureGuiApplication();
        ladder.device(s, 23);
        ladder.line(line);
        ladder.device(relay, 7);
        ladder.line(lineToL2);
        ladder.setDelays(relay, 2.0f, 0);
        SETPOWERPOINTCOLORINDEX(2, 9);
        buffer = std::make_unique<qv::test::TestBitmap>(400, 240);
        screen = std::make_unique<qv::test::TestBitmap>(400, 240);
        simtest::setRunWindowGeometry(buffer->record(), screen->dc, 400, 240);
        ladder.powerOn();
    }

    RUNGCORE_RECT symbolBox(const Cell& at) {
        DISPLAY d{};
        GETDLLDISPLAYSTRUCTURE(&d, 0);
        SYMBOLSIZE size{};
        GETDLLSYMBOLSIZESTRUCTURE(&size, 0);
        RUNGCORE_RECT box{};
        GETSYMBOLBOXXY(&d, &size, at.rung, at.layer, at.col, &box, 0, 0);
        return box;
    }

    // A pixel of the cell's left connecting line.
    int32_t leftLinePixel(const Cell& at) {
        const RUNGCORE_RECT box = symbolBox(at);
        return buffer->at(box.Left - 3, box.Top + 15);
    }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{1, 4};
    std::unique_ptr<qv::test::TestBitmap> buffer, screen;
};

TEST_F(RunDisplay, PowerFlowIsRepaintedWhereItChanged) {
    // The power-on re-flood painted every line that took power.
    EXPECT_EQ(leftLinePixel(line), palette(12));
    EXPECT_EQ(leftLinePixel(lineToL2), palette(9));
    simtest::setClosed(s, false);
    // No power: the connecting-line colour, as a full redraw draws it.
    EXPECT_EQ(leftLinePixel(line), qv::test::colours::kLine);
    EXPECT_EQ(leftLinePixel(lineToL2), palette(9));  // unchanged
    // The last-painted copy follows the map.
    int32_t r = 0, c = 0;
    LADDERTOMAPPOS(13, line.rung, line.layer, line.col, &r, &c);
    EXPECT_EQ(GETFLOWMAPTESTVALUE(r, c), 0);
}

// A contact flipped by hand that moves no device (the relay's on-delay
// runs): the changed power flow reaches the screen all the same.
TEST_F(RunDisplay, AHandFlipIsShownEvenWhenNoDeviceMoves) {
    ASSERT_NE(SYMBOLNEXTFRAME(s.rung, s.layer, s.col), 0);
    UPDATESYMBOLBYLOCATION(s.rung, s.layer, s.col);
    host.clearRecords();
    EXPECT_EQ(CONTACTSTATECHANGED(s.rung, s.layer, s.col), 0);
    EXPECT_EQ(leftLinePixel(line), qv::test::colours::kLine) << "the opened contact cut the power";
    ASSERT_FALSE(host.presented().empty());
    const auto& shown = host.presented().back();
    EXPECT_EQ(shown.window, 0);
    EXPECT_EQ(shown.left, 0);
    EXPECT_EQ(shown.top, 0);
    EXPECT_EQ(shown.right, 399);
    EXPECT_EQ(shown.bottom, 239);
    // Closed again: shown again.
    ASSERT_NE(SYMBOLPREVIOUSFRAME(s.rung, s.layer, s.col), 0);
    host.clearRecords();
    EXPECT_EQ(CONTACTSTATECHANGED(s.rung, s.layer, s.col), 0);
    EXPECT_EQ(leftLinePixel(line), palette(12));
    EXPECT_FALSE(host.presented().empty());
}

TEST_F(RunDisplay, RemainingDelayIsShownOnceForEachText) {
    EXPECT_EQ(TESTALL(), 0);
    host.clearRecords();
    host.advanceClock(0.6);
    EXPECT_EQ(TESTALL(), 0);
    const RUNGCORE_RECT box = symbolBox(relay);
    // The status box above the horizontal symbol, filled with palette 15.
    const RUNGCORE_RECT status{box.Left - 2, box.Top - 14, box.Right + 2, box.Top - 3};
    EXPECT_EQ(buffer->at(status.Left, status.Top), 0);  // the black frame
    EXPECT_EQ(buffer->at(status.Left + 1, status.Top + 1), pixelOf(palette(15)));
    ASSERT_EQ(host.presented().size(), 1u);
    EXPECT_EQ(host.presented()[0].left, status.Left - 1);
    EXPECT_EQ(host.presented()[0].top, status.Top - 1);
    EXPECT_EQ(host.presented()[0].right, status.Right + 1);
    EXPECT_EQ(host.presented()[0].bottom, status.Bottom + 1);
    // 1.4 s and 1.2 s both read "1": drawn once.
    host.advanceClock(0.2);
    TESTALL();
    EXPECT_EQ(host.presented().size(), 1u);
    // Pulled in: the box is erased.
    host.advanceClock(1.5);
    TESTALL();
    EXPECT_EQ(buffer->at(status.Left + 1, status.Top + 1), kBackground);
    EXPECT_EQ(buffer->at(status.Left, status.Top), kBackground);
}

TEST_F(RunDisplay, RemainingDelayIsShownAtOnceWhenADelayStartsAgain) {
    const RUNGCORE_RECT box = symbolBox(relay);
    const int32_t x = box.Left - 1, y = box.Top - 13;  // inside the status box
    EXPECT_EQ(TESTALL(), 0);
    host.advanceClock(0.6);
    TESTALL();
    EXPECT_EQ(buffer->at(x, y), pixelOf(palette(15)));  // "1"
    // Power lost during the on-delay: the box goes.
    simtest::setClosed(s, false);
    TESTALL();
    EXPECT_EQ(buffer->at(x, y), kBackground);
    // A new delay whose first text is again "1" shows it at once.
    simtest::setClosed(s, true);
    TESTALL();
    host.advanceClock(0.6);
    TESTALL();
    EXPECT_EQ(buffer->at(x, y), pixelOf(palette(15)));
}

TEST_F(RunDisplay, RemainingDelayTexts) {
    EXPECT_EQ(SHOWREMAININGDELAY(relay.rung, relay.layer, relay.col, 12.4f, 12.2f, 2), 0);
    EXPECT_EQ(SHOWREMAININGDELAY(relay.rung, relay.layer, relay.col, 0.96f, 1.02f, 2), 1);
    EXPECT_EQ(SHOWREMAININGDELAY(relay.rung, relay.layer, relay.col, 0.5f, 0.504f, 2), 0);
    EXPECT_EQ(SHOWREMAININGDELAY(relay.rung, relay.layer, relay.col, 12.6f, 12.4f, 2), 1);
    // Not in view: nothing drawn.
    EXPECT_EQ(SHOWREMAININGDELAY(1, 1, 40, 3.0f, 0.0f, 2), 0);
}

TEST_F(RunDisplay, FaultBoxesOfRunningSymbols) {
    SETLADINDEXDEFECTIVE(s.rung, s.layer, s.col, 3);
    const RUNGCORE_RECT clip{0, 0, 400, 240};
    DISPLAYSYMBOLSTATUS(buffer->dc, 0, &clip, 1, 1, 1, 4, 0, 0);
    const RUNGCORE_RECT box = symbolBox(s);
    EXPECT_EQ(buffer->at(box.Left - 1, box.Top - 13), pixelOf(palette(15)));
    const RUNGCORE_RECT relayBox = symbolBox(relay);
    EXPECT_EQ(buffer->at(relayBox.Left - 1, relayBox.Top - 13), kBackground);  // no fault
    int32_t text = 0;
    for (int32_t x = box.Left - 1; x <= box.Right + 1; ++x)
        for (int32_t y = box.Top - 13; y <= box.Top - 4; ++y)
            if (buffer->at(x, y) == palette(4)) ++text;
    EXPECT_GT(text, 0);  // "Locked" in palette colour 4
}

TEST_F(RunDisplay, CounterCountsAndBoxesByLayer) {
    EXPECT_EQ(SHOWCOUNTERCOUNTVALUE(relay.rung, relay.layer, relay.col, 7, 0), 1);
    SETLADINDEXDEFECTIVE(relay.rung, relay.layer, relay.col, 6);
    EXPECT_EQ(SHOWCOUNTERCOUNTVALUE(relay.rung, relay.layer, relay.col, 7, 0), 0);
    RUNGCORE_RECT rect{};
    const RUNGCORE_RECT vertical{100, 200, 130, 230};
    DRAWRUNNINGSTATUSBOX(buffer->dc, 0, &rect, &vertical, 1.0f);
    EXPECT_EQ(rect.Left, 132);
    EXPECT_EQ(rect.Top, 210);
    EXPECT_EQ(rect.Right, 166);
    EXPECT_EQ(rect.Bottom, 221);
    DRAWRUNNINGSTATUSBOX(buffer->dc, 1, &rect, &vertical, 0.8f);
    EXPECT_EQ(rect.Left, 98);   // 100 - 1.6
    EXPECT_EQ(rect.Top, 189);   // 200 - 11.2
    EXPECT_EQ(rect.Right, 132);
    EXPECT_EQ(rect.Bottom, 198);  // 200 - 2.4
}

TEST_F(RunDisplay, TestSpotColours) {
    int32_t flags[6] = {0, 2, 4, 34, 0, 1 << 20};
    TESTSPOT spots[6] = {};
    SETREPAINTARRAYCOLORINDEXS(spots, flags);
    EXPECT_EQ(spots[0].ColorIndex, 0);
    EXPECT_EQ(spots[1].ColorIndex, 12);
    EXPECT_EQ(spots[2].ColorIndex, 9);
    EXPECT_EQ(spots[3].ColorIndex, 0);  // bit 5: no such power point
    EXPECT_EQ(spots[5].ColorIndex, 0);
}

TEST(RunDisplayHeadless, NothingIsDrawnWithoutABackBuffer) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder(1, 4);
    ladder.device({1, 1, 3}, 7);
    ladder.lines(1, 1, 2);
    ladder.line({1, 1, 4});
    ladder.powerOn();
    EXPECT_EQ(SHOWREMAININGDELAY(1, 1, 3, 3.0f, 0.0f, 2), 0);
    EXPECT_EQ(SHOWCOUNTERCOUNTVALUE(1, 1, 3, 3, 0), 0);
    ERASERUNNINGSTATUSBOX(1, 1, 3);
    UPDATEALLACTIVESYMBOLSTATUS();
    REPAINTTESTSPOTSINALLWINDOWS(1, 1, 3, 1, 1);
    UPDATESYMBOLBYLOCATION(1, 1, 3);
    TESTALL();
    EXPECT_TRUE(host.presented().empty());
}

}  // namespace
