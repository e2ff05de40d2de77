#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "tests/engine/sim/sim_fixture.h"
#include "tests/engine/sim/sim_sounds.h"

namespace {

using simtest::Cell;

constexpr int32_t kChannel = 5;
constexpr int32_t kLocked = 4, kOverloaded = 5;

// Motors M1 on rung 1 and M2 on rung 2, each started by its own hand
// contact, both on sound channel 5.
class MotorSounds : public ::testing::Test {
protected:
    const Cell start1{1, 1, 1}, motor1{1, 1, 3}, start2{2, 1, 1}, motor2{2, 1, 3};

    void SetUp() override {
        for (const auto& [start, motor] : {std::pair{start1, motor1}, std::pair{start2, motor2}}) {
            ladder.device(start, 24);
            ladder.line({start.rung, 1, 2});
            ladder.device(motor, 35);
            ladder.line({start.rung, 1, 4});
            simtest::setChannel(motor, kChannel);
        }
        ladder.powerOn();
        sounds.clear();
    }

    static void setFault(const Cell& motor, int32_t fault) {
        SETLADINDEXDEFECTIVE(motor.rung, motor.layer, motor.col, fault);
    }

    static void run(const Cell& start, bool closed) {
        simtest::setClosed(start, closed);
        TESTALL();
    }

    bool stopped(int32_t sound) const {
        const auto& calls = sounds.calls();
        return std::find(calls.begin(), calls.end(), simtest::stopped(kChannel, sound)) != calls.end();
    }

    // The sounds the recorded calls leave playing on the channel (a sound
    // that ends by itself is not told apart: the tests stop the motors
    // before theirs would).
    std::set<int32_t> playing() const {
        std::set<int32_t> now;
        for (const simtest::SoundCall& call : sounds.calls()) {
            if (call.event == SOUND_EVENT_STOP_ALL) now.clear();
            if (call.channel != kChannel) continue;
            if (call.event == SOUND_EVENT_START) now.insert(call.sound);
            if (call.event == SOUND_EVENT_STOP) now.erase(call.sound);
        }
        return now;
    }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{2, 4};
    simtest::SoundRecorder sounds;
};

// The locked-rotor sound goes on while either locked motor is powered.
TEST_F(MotorSounds, TwoLockedMotorsOnOneChannelKeepTheSoundUntilTheLastStops) {
    setFault(motor1, kLocked);
    setFault(motor2, kLocked);
    run(start1, true);
    run(start2, true);
    EXPECT_EQ(playing(), std::set<int32_t>{7});
    run(start1, false);
    EXPECT_FALSE(stopped(7)) << "the second motor is still locked";
    EXPECT_EQ(playing(), std::set<int32_t>{7});
    run(start2, false);
    EXPECT_TRUE(stopped(7));
    EXPECT_EQ(playing(), std::set<int32_t>{});
}

// Locked while its start sound plays: the start sound stops with the
// change, and the locked-rotor sound when the power goes.
TEST_F(MotorSounds, AMotorLockedDuringItsStartAndThenStoppedFallsSilent) {
    run(start1, true);
    EXPECT_EQ(playing(), std::set<int32_t>{1});
    setFault(motor1, kLocked);
    TESTALL();
    EXPECT_EQ(playing(), std::set<int32_t>{7});
    run(start1, false);
    EXPECT_EQ(playing(), std::set<int32_t>{});
}

// The second motor still starting on the channel keeps the start sound
// when the first one locks.
TEST_F(MotorSounds, LockingDuringTheStartKeepsAStartSoundAnotherMotorNeeds) {
    simtest::setClosed(start1, true);
    run(start2, true);  // both start in one pass
    setFault(motor1, kLocked);
    TESTALL();
    EXPECT_FALSE(stopped(1));
    EXPECT_EQ(playing().count(7), 1u);
}

// Stopped overloaded (the loaded stop sound plays), then restarted with
// the fault cleared: the loaded stop sound ends as the start sound begins.
TEST_F(MotorSounds, ARestartWithoutTheFaultEndsTheLoadedStopSound) {
    setFault(motor1, kOverloaded);
    run(start1, true);
    TESTALL();  // the loaded run sound follows the loaded start
    run(start1, false);
    ASSERT_EQ(sounds.calls().back(), simtest::started(kChannel, 6));
    setFault(motor1, 0);
    sounds.clear();
    run(start1, true);
    EXPECT_TRUE(stopped(6));
    EXPECT_EQ(sounds.calls().back(), simtest::started(kChannel, 1));
}

// A locked motor started while its stop sound plays silences that too.
TEST_F(MotorSounds, StartingLockedEndsTheStopSound) {
    run(start1, true);
    TESTALL();
    run(start1, false);
    setFault(motor1, kLocked);
    sounds.clear();
    run(start1, true);
    EXPECT_TRUE(stopped(3));
    EXPECT_EQ(sounds.calls().back(), simtest::started(kChannel, 7));
}

// Sounds switched off during a run: stopping the motors makes no sound
// call at all, a stop of what was playing included.
TEST_F(MotorSounds, WithTheSoundsSwitchedOffAStoppingMotorCallsNothing) {
    run(start1, true);
    TESTALL();  // the run sound follows the start
    run(start2, true);
    ASSERT_FALSE(playing().empty());
    SOUNDEFFECTSINFO off{0, 1};
    ACCESSSOUNDEFFECTSINFO(1, &off);
    sounds.clear();
    run(start1, false);
    run(start2, false);
    EXPECT_TRUE(sounds.calls().empty());
}

}  // namespace
