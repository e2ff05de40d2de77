#include <gtest/gtest.h>

#include <string>

#include "convert/rungcoreconvert.h"
#include "tests/engine/sim/sim_fixture.h"
#include "tests/engine/sim/sim_sounds.h"
#include "tests/sound/sound_session.h"
#include "tests/support/sound_bytes.h"

namespace {

using simtest::Cell;
using simtest::setChannel;

int32_t channelOf(const Cell& at) { return simtest::cellRecord(at).SoundEffectIndex; }

// A library with one record for horns (class type 3) only.
std::string hornLibrary() {
    return qv::test::libraryFile(
        {{qv::test::recordHeader("Horn", "3"),
          {{0, qv::test::waveFile(1, 1, 22050, 16,
                                  qv::test::sineSamples16(2205, 22050, 441, 12000))}}}});
}

// A motor and a horn on channel 4, whose sound serves horns only; a horn on
// channel 6, which holds no sound.
class ChannelCheck : public ::testing::Test {
protected:
    const Cell motor{1, 1, 1}, horn{2, 1, 1}, silentHorn{3, 1, 1};
    void SetUp() override {
        ASSERT_TRUE(session.started());
        session.addLibrary("Horns.sel", hornLibrary());
        ASSERT_EQ(qv::test::assignAndLoad(4, qv::test::channelRecord("Horns.sel", 1),
                                          session.libraryFolder().string()),
                  "");
        ladder.device(motor, 35, 0, "M");
        ladder.device(horn, 4, 0, "H");
        ladder.device(silentHorn, 4, 0, "H2");
        setChannel(motor, 4);
        setChannel(horn, 4);
        setChannel(silentHorn, 6);
    }
    qv::test::ScriptedHost host;
    qv::test::SoundSession session;
    simtest::Ladder ladder{3, 1};
};

TEST_F(ChannelCheck, AMotorOnAChannelWithoutItsClassTypeLosesIt) {
    EXPECT_EQ(REMOVEINVALIDSOUNDEFFECTASSIGNMENT(3, 2), 2);
    EXPECT_EQ(channelOf(motor), 0);
    EXPECT_EQ(channelOf(horn), 4);
    EXPECT_EQ(channelOf(silentHorn), 0);
}

TEST_F(ChannelCheck, ThePowerOnSequenceChecksTheChannels) {
    setChannel(silentHorn, 4);
    ladder.switchOn();
    EXPECT_EQ(channelOf(motor), 0);
    EXPECT_EQ(channelOf(horn), 4);
    EXPECT_EQ(REMOVEINVALIDSOUNDEFFECTASSIGNMENT(3, 2), 0);
}

TEST_F(ChannelCheck, OnlyTheGivenAreaIsChecked) {
    EXPECT_EQ(REMOVEINVALIDSOUNDEFFECTASSIGNMENT(1, 2), 1);
    EXPECT_EQ(channelOf(silentHorn), 6);
    // Areas past the grid are cut to it.
    EXPECT_EQ(REMOVEINVALIDSOUNDEFFECTASSIGNMENT(500, 500), 1);
}

// Two symbols on channel 5 and a line cell that carries a stale 5: the
// count and the clear agree, both over the symbols.
TEST(ChannelUse, CountAndClearWorkOnTheSameCells) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{2, 2};
    const Cell a{1, 1, 1}, b{2, 1, 2}, line{1, 1, 2}, other{2, 1, 1};
    ladder.device(a, 4);
    ladder.device(b, 35);
    ladder.line(line);
    ladder.device(other, 4);
    setChannel(a, 5);
    setChannel(b, 5);
    setChannel(line, 5);
    setChannel(other, 7);
    EXPECT_EQ(GETTOTALSYMBOLSUSINGSOUNDEFFECTCHANNEL(2, 3, 5), 2);
    EXPECT_EQ(GETTOTALSYMBOLSUSINGSOUNDEFFECTCHANNEL(2, 3, 7), 1);
    for (const int32_t outside : {0, 21, -1}) {
        EXPECT_EQ(GETTOTALSYMBOLSUSINGSOUNDEFFECTCHANNEL(2, 3, outside), 0);
        EXPECT_EQ(CLEARSOUNDEFFECTSINSYMBOLSUSINGCHANNEL(2, 3, outside), 0);
    }
    EXPECT_EQ(CLEARSOUNDEFFECTSINSYMBOLSUSINGCHANNEL(2, 3, 5), 2);
    EXPECT_EQ(channelOf(a), 0);
    EXPECT_EQ(channelOf(b), 0);
    EXPECT_EQ(channelOf(other), 7);
    EXPECT_EQ(GETTOTALSYMBOLSUSINGSOUNDEFFECTCHANNEL(2, 3, 5), 0);
}

// With the sound switch off a run makes no sound while its logic runs.
TEST(ChannelUse, WithSoundsOffARunIsSilent) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{1, 1};
    const Cell button{1, 1, 1};
    ladder.device(button, 32, 0, "B");
    simtest::SoundRecorder sounds(false);
    ladder.switchOn();
    setChannel(button, 3);
    int32_t shorted = 0;
    PUSHBUTTONCONTROLHEADPRESSED(button.rung, button.layer, button.col, &shorted);
    EXPECT_EQ(shorted, -1);
    EXPECT_TRUE(sounds.calls().empty());
}

// A motor's fault changed while running: its Status takes the pending bits
// of the motor code, as the conversion library sets them.
TEST(MotorSwitches, StatusBitsOfAChangedFault) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{1, 1};
    const Cell motor{1, 1, 1};
    ladder.device(motor, 35, 0, "M");
    ladder.switchOn();
    for (const int32_t code : {MOTOR_LOCKED, MOTOR_LOCK_REMOVED, MOTOR_LOADED}) {
        int32_t expected = simtest::status(motor);
        SETMOTORSTATUSBITS(&expected, code);
        SETMOTORSTATUSBITSPROCEDURE(motor.rung, motor.layer, motor.col, code);
        EXPECT_EQ(simtest::status(motor), expected) << code;
    }
    SETMOTORSTATUSBITSPROCEDURE(9, 0, 9, MOTOR_LOCKED);  // outside the grid: nothing
}

// A motor with a pending "activate NC" step opens its normally-closed
// switch in the opening half and clears the step.
TEST(MotorSwitches, TheOpeningHalfMovesAPendingSwitch) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder{2, 1};
    const Cell motor{1, 1, 1}, nc{2, 1, 1};
    ladder.device(motor, 35, 0, "M");
    ladder.device(nc, 2, 0, "S");
    ladder.assign(motor, {{nc, 2, 0}});
    ladder.switchOn();
    EXPECT_EQ(OPENMOTORSWITCHES(), 0);
    ladder.setDelays(motor, 0.0f, 0.0f);
    simtest::setStatusBits(motor, 1 << 1);
    EXPECT_EQ(OPENMOTORSWITCHES(), 1);
    EXPECT_EQ(simtest::frame(nc), 1);
    EXPECT_EQ(simtest::mapAt(1, nc), 0);
    EXPECT_EQ(simtest::status(motor) & (1 << 1), 0);
}

}  // namespace
