#include <gtest/gtest.h>

#include <utility>
#include <vector>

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

    // The status box of a cell at a zoom, as the run draws it (measured in
    // a bitmap of its own).
    RUNGCORE_RECT statusBox(const Cell& at, float zoom) {
        qv::test::TestBitmap scratch(400, 240);
        const RUNGCORE_RECT box = symbolBox(at);
        RUNGCORE_RECT status{};
        DRAWRUNNINGSTATUSBOX(scratch.dc, at.layer, &status, &box, zoom);
        return status;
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

// Groups of pixels of one colour inside a box, pixels that touch at a side
// or a corner in one group: the glyphs of a text as the eye tells them apart.
int32_t glyphsOf(qv::test::TestBitmap& bitmap, const RUNGCORE_RECT& box, int32_t colour) {
    const int32_t w = box.Right - box.Left + 1, h = box.Bottom - box.Top + 1;
    std::vector<int32_t> seen(static_cast<size_t>(w * h), 0);
    const auto inked = [&](int32_t x, int32_t y) {
        return x >= 0 && y >= 0 && x < w && y < h && seen[static_cast<size_t>(y * w + x)] == 0 &&
               bitmap.at(box.Left + x, box.Top + y) == colour;
    };
    int32_t groups = 0;
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            if (!inked(x, y)) continue;
            ++groups;
            std::vector<std::pair<int32_t, int32_t>> open{{x, y}};
            seen[static_cast<size_t>(y * w + x)] = 1;
            while (!open.empty()) {
                const auto [px, py] = open.back();
                open.pop_back();
                for (int32_t dy = -1; dy <= 1; ++dy)
                    for (int32_t dx = -1; dx <= 1; ++dx)
                        if (inked(px + dx, py + dy)) {
                            seen[static_cast<size_t>((py + dy) * w + px + dx)] = 1;
                            open.push_back({px + dx, py + dy});
                        }
            }
        }
    return groups;
}

// Each value of a countdown takes the place of the last and can be read at
// every zoom: ".21" after ".32" shows its 2 and its 1 apart from each other
// and whole inside the frame, nothing of ".32" left around it.
TEST_F(RunDisplay, EveryCountdownValueReadsAloneAtEveryZoom) {
    for (int32_t percent = 20; percent <= 100; percent += 10) {
        const float zoom = static_cast<float>(percent) / 100.0f;
        SCOPED_TRACE(percent);
        SETSCREENZOOMVALUE(0, zoom);
        buffer->image().fill(Qt::white);
        ERASERUNNINGSTATUSBOX(relay.rung, relay.layer, relay.col);
        ASSERT_EQ(SHOWREMAININGDELAY(relay.rung, relay.layer, relay.col, 0.32f, -1.0f, 2), 1);
        ASSERT_EQ(SHOWREMAININGDELAY(relay.rung, relay.layer, relay.col, 0.21f, 0.32f, 2), 1);
        const RUNGCORE_RECT status = statusBox(relay, zoom);
        const RUNGCORE_RECT around{status.Left - 12, status.Top - 12, status.Right + 12, status.Bottom + 12};
        const RUNGCORE_RECT inside{status.Left + 1, status.Top + 1, status.Right - 1, status.Bottom - 1};
        // The point may touch the 2; the 2 and the 1 stand apart.
        const int32_t glyphs = glyphsOf(*buffer, around, palette(2));
        EXPECT_GE(glyphs, 2) << "the 2 and the 1 run into each other";
        EXPECT_EQ(glyphsOf(*buffer, inside, palette(2)), glyphs) << "all inside the frame";
        for (int32_t x = status.Left; x <= status.Right; ++x) {
            EXPECT_EQ(buffer->at(x, status.Top), 0) << "the frame's top at " << x;
            EXPECT_EQ(buffer->at(x, status.Bottom), 0) << "the frame's bottom at " << x;
        }
    }
}

// A full redraw while a delay runs - after a zoom - shows the remaining
// delay and the power flow the run holds, at the new zoom.
TEST_F(RunDisplay, ARedrawAtAnotherZoomShowsTheRunningState) {
    EXPECT_EQ(TESTALL(), 0);
    host.advanceClock(0.6);
    TESTALL();
    const int32_t flowBefore = leftLinePixel(line);
    ASSERT_NE(flowBefore, kBackground);
    for (const float zoom : {0.8f, 1.0f}) {
        SCOPED_TRACE(zoom);
        SETSCREENZOOMVALUE(0, zoom);
        DISPLAYSCREEN(0, 1, nullptr);
        const RUNGCORE_RECT status = statusBox(relay, zoom);
        EXPECT_EQ(buffer->at(status.Left, status.Top), 0) << "the status box's frame";
        EXPECT_GT(glyphsOf(*buffer, status, palette(2)), 0) << "the remaining delay";
        if (zoom == 1.0f) {
            EXPECT_EQ(leftLinePixel(line), flowBefore) << "the power flow";
        }
    }
    // Pulled in: gone from the next redraw too.
    host.advanceClock(1.5);
    TESTALL();
    DISPLAYSCREEN(0, 1, nullptr);
    EXPECT_EQ(glyphsOf(*buffer, statusBox(relay, 1.0f), palette(2)), 0);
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
