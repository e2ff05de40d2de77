#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/engine/sim/sim_fixture.h"
#include "tests/engine/sim/sim_sounds.h"
#include "tests/sound/sound_session.h"
#include "tests/support/sound_bytes.h"

namespace {

using simtest::Cell;
using simtest::setChannel;
using simtest::setFrame;
using simtest::flowAt;
using simtest::frame;
using simtest::mapAt;

constexpr int32_t kButtonChannel = 3;

// A library of one record that serves pushbutton heads and switches: sound 1
// a press, sound 2 a release.
std::string clickLibrary() {
    using qv::test::sineSamples16;
    using qv::test::waveFile;
    return qv::test::libraryFile(
        {{qv::test::recordHeader("Clicks", "2,14"),
          {{0, waveFile(1, 1, 22050, 16, sineSamples16(22050, 22050, 441, 12000))},
           {0, waveFile(1, 1, 22050, 16, sineSamples16(22050, 22050, 882, 12000))}}}});
}

std::vector<simtest::SoundCall> callsOn(const std::vector<simtest::SoundCall>& calls,
                                        int32_t channel) {
    std::vector<simtest::SoundCall> found;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                 [&](const simtest::SoundCall& c) { return c.channel == channel; });
    return found;
}

void runPasses(int n = 4) {
    for (int i = 0; i < n; ++i) TESTALL();
}

// Lines of the log that name a device (the power lines are left out).
std::vector<std::string> deviceLines() {
    std::vector<std::string> lines;
    for (const std::string& line : simtest::engineLogLines())
        if (line.find(", ") != std::string::npos) lines.push_back(line.substr(0, line.find(", h")));
    return lines;
}

// Start/stop with a seal-in contact: rung 1 runs L1 - STOP (normally
// closed) - START (normally open) - relay M - L2; rung 2 holds M's
// normally-open contact across START. The buttons sound on channel 3, a
// real channel of the library on its loopback device.
class SealIn : public ::testing::Test {
protected:
    const Cell stop{1, 1, 1}, start{1, 1, 2}, relay{1, 1, 3}, seal{2, 1, 2};

    void SetUp() override {
        ASSERT_TRUE(session.started());
        session.addLibrary("Clicks.sel", clickLibrary());
        ASSERT_EQ(qv::test::assignAndLoad(kButtonChannel, qv::test::channelRecord("Clicks.sel", 1),
                                          session.libraryFolder().string()),
                  "");
        ladder.device(stop, 31, 0, "STOP");
        ladder.device(start, 32, 0, "START");
        ladder.device(relay, 7, 0, "M");
        ladder.line({1, 1, 4});
        ladder.line({2, 0, 2});
        ladder.line({2, 0, 3});
        ladder.device(seal, 24);
        ladder.assign(relay, {{seal, 24, 0}});
        setChannel(stop, kButtonChannel);
        setChannel(start, kButtonChannel);
    }

    bool relayPowered() { return frame(relay) != 0 && (simtest::status(relay) & 1) != 0; }

    qv::test::ScriptedHost host;
    qv::test::SoundSession session;
    simtest::Ladder ladder{2, 4};
    simtest::SoundRecorder sounds;
};

TEST_F(SealIn, StartSealsInAndStopDropsOut) {
    ASSERT_EQ(ladder.switchOn(), 0);
    EXPECT_EQ(frame(relay), 0);
    int32_t shorted = 5;
    EXPECT_EQ(PUSHBUTTONCONTROLHEADPRESSED(start.rung, start.layer, start.col, &shorted), 0);
    EXPECT_EQ(shorted, 0);
    EXPECT_EQ(frame(start), 1);
    EXPECT_EQ(mapAt(1, start), 1);
    // The sound really plays on the loopback device.
    EXPECT_EQ(GETSOUNDSTATUS(kButtonChannel, 1), 1);
    runPasses();
    EXPECT_TRUE(relayPowered());
    EXPECT_EQ(frame(seal), 1);

    EXPECT_EQ(PUSHBUTTONCONTROLHEADRELEASED(start.rung, start.layer, start.col, &shorted), 0);
    EXPECT_EQ(mapAt(1, start), 0);
    runPasses();
    EXPECT_TRUE(relayPowered()) << "held through the seal contact";

    EXPECT_EQ(PUSHBUTTONCONTROLHEADPRESSED(stop.rung, stop.layer, stop.col, &shorted), 0);
    EXPECT_EQ(mapAt(1, stop), 0);
    runPasses();
    EXPECT_FALSE(relayPowered());
    EXPECT_EQ(frame(seal), 0);
    EXPECT_EQ(PUSHBUTTONCONTROLHEADRELEASED(stop.rung, stop.layer, stop.col, &shorted), 0);
    runPasses();
    EXPECT_FALSE(relayPowered()) << "the seal is open: M stays off";

    EXPECT_EQ(deviceLines(), (std::vector<std::string>{"START, Pressed", "M, Energized",
                                                       "START, Released", "STOP, Pressed",
                                                       "M, DeEnergized", "STOP, Released"}));
    EXPECT_EQ(callsOn(sounds.calls(), kButtonChannel),
              (std::vector<simtest::SoundCall>{
                  simtest::started(3, 1), simtest::started(3, 2), simtest::started(3, 1),
                  simtest::started(3, 2)}));
}

TEST_F(SealIn, AMaintainedButtonStaysPressedUntilReleased) {
    const int32_t maintained = ladder.symbolFor(32, 0, 1);
    ladder.place(start, maintained, 0, "START");
    ladder.switchOn();
    int32_t shorted = 0;
    EXPECT_EQ(PUSHBUTTONCONTROLHEADPRESSED(start.rung, start.layer, start.col, &shorted), 1);
    runPasses();
    EXPECT_TRUE(relayPowered());
    const size_t lines = simtest::engineLogLines().size();
    EXPECT_EQ(PUSHBUTTONCONTROLHEADPRESSED(start.rung, start.layer, start.col, &shorted), 2);
    EXPECT_EQ(simtest::engineLogLines().size(), lines);
    EXPECT_EQ(frame(start), 1);
    EXPECT_EQ(PUSHBUTTONCONTROLHEADRELEASED(start.rung, start.layer, start.col, &shorted), 0);
    EXPECT_EQ(frame(start), 0);
    // Already at rest: nothing more.
    EXPECT_EQ(PUSHBUTTONCONTROLHEADRELEASED(start.rung, start.layer, start.col, &shorted), 0);
    EXPECT_EQ(simtest::engineLogLines().size(), lines + 1);
}

TEST_F(SealIn, ALockedButtonIsHeldLikeAMaintainedOne) {
    SETLADINDEXDEFECTIVE(start.rung, start.layer, start.col, 3);
    ladder.switchOn();
    int32_t shorted = 0;
    EXPECT_EQ(PUSHBUTTONCONTROLHEADPRESSED(start.rung, start.layer, start.col, &shorted), 1);
    EXPECT_EQ(PUSHBUTTONCONTROLHEADPRESSED(start.rung, start.layer, start.col, &shorted), 2);
}

// Switching off after a run in which buttons were pressed, a contact locked
// and a relay pulled in puts every cell's Frame and Defective back exactly;
// a cell under a multi-cell symbol keeps what the run left.
TEST_F(SealIn, SwitchingOffRestoresTheResetValuesByteForByte) {
    const Cell covered{2, 1, 4};
    LADINDEX record = simtest::cellRecord(covered);
    record.SymbolPtr = -4;
    simtest::storeCell(covered, record);
    setFrame(stop, 0);
    SETLADINDEXDEFECTIVE(relay.rung, relay.layer, relay.col, 0);

    const auto snapshot = [] {
        std::vector<uint8_t> bytes;
        for (int32_t r = 1; r <= 2; ++r)
            for (int32_t l = 0; l <= 1; ++l)
                for (int32_t c = 1; c <= 5; ++c) {
                    bytes.push_back(static_cast<uint8_t>(GETLADINDEXFRAME(r, l, c)));
                    bytes.push_back(static_cast<uint8_t>(GETLADINDEXDEFECTIVE(r, l, c)));
                }
        return bytes;
    };
    const std::vector<uint8_t> before = snapshot();
    ladder.switchOn();
    int32_t shorted = 0;
    PUSHBUTTONCONTROLHEADPRESSED(start.rung, start.layer, start.col, &shorted);
    runPasses();
    SETLADINDEXDEFECTIVE(seal.rung, seal.layer, seal.col, 3);  // the user locks the seal
    EXPECT_EQ(CONTACTSTATECHANGED(seal.rung, seal.layer, seal.col), 0);
    setFrame(covered, 1);
    ASSERT_NE(snapshot(), before);

    ladder.switchOff();
    std::vector<uint8_t> expected = before;
    expected[static_cast<size_t>(((1 * 2 + 1) * 5 + 3) * 2)] = 1;  // the covered cell's frame
    EXPECT_EQ(snapshot(), expected);
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
    // The copy is gone: a second restore changes nothing.
    setFrame(start, 1);
    RESETLADINDEXRESETVALUES();
    EXPECT_EQ(frame(start), 1);
}

}  // namespace
