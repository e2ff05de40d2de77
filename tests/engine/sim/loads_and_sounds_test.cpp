/*
 * Runs relays, horns, lamps and push-to-test lights on small ladders and checks their states
 * together with the sound calls they cause. A recorder collects the calls in order; the ladder
 * tests close or open hand contacts, run TESTALL or a single test function, then compare status,
 * picture and calls. TESTALL takes a change from relay to contact to load within one pass, while a
 * single test function leaves the states in between visible. Loads on the same sound channel share
 * it, so its sound depends on more than one device.
 */
#include <gtest/gtest.h>

#include "tests/engine/sim/sim_fixture.h"
#include "tests/engine/sim/sim_sounds.h"

namespace {

using simtest::Cell;
using simtest::frame;
using simtest::started;
using simtest::status;
using simtest::stopped;

// Switching on (0 to 1) starts sounds on channels 1 and 2. Going to 2, and from there to 0, first
// stops everything and then plays one sound on channel 1: number 2 for the trip, 3 for off. The
// second 1 and the visit to 3 add no calls.
TEST(PowerSwitchSounds, ChangesBetweenOffOnAndTripped) {
    LIBMAIN(0, 1, 0);
    simtest::SoundRecorder sounds;
    SETGLBPOWERSWITCH(1);
    SETGLBPOWERSWITCH(1);  // no change: nothing
    SETGLBPOWERSWITCH(2);
    SETGLBPOWERSWITCH(0);
    SETGLBPOWERSWITCH(3);  // to and from disabled: nothing
    SETGLBPOWERSWITCH(0);
    EXPECT_EQ(GETGLBPOWERSWITCH(), 0);
    EXPECT_EQ(sounds.calls(),
              (std::vector<simtest::SoundCall>{started(1, 1), started(2, 1), simtest::stoppedAll(),
                                               started(1, 2), simtest::stoppedAll(),
                                               started(1, 3)}));
}

TEST(PowerSwitchSounds, OnlyStoredWithSoundsOff) {
    LIBMAIN(0, 1, 0);
    simtest::SoundRecorder sounds(false);
    SETGLBPOWERSWITCH(1);
    SETGLBPOWERSWITCH(2);
    EXPECT_EQ(GETGLBPOWERSWITCH(), 2);
    EXPECT_TRUE(sounds.calls().empty());
    // Zeroed beforehand, so the Initialized of 1 shows that the call with 0 filled the record in;
    // Enabled would read 0 either way.
    SOUNDEFFECTSINFO info{};
    ACCESSSOUNDEFFECTSINFO(0, &info);
    EXPECT_EQ(info.Enabled, 0);
    EXPECT_EQ(info.Initialized, 1);
}

// Rung 1: hand contact S1, relay K (channel 3); rung 2: K's NO contact and
// a horn H (channel 4); rung 3: hand contact S3 and a light L (channel 4).
class Loads : public ::testing::Test {
protected:
    const Cell s1{1, 1, 1}, relay{1, 1, 3}, no{2, 1, 1}, horn{2, 1, 3};
    const Cell s3{3, 1, 1}, light{3, 1, 3};

    void SetUp() override {
        ladder.device(s1, 24);
        ladder.line({1, 1, 2});
        ladder.device(relay, 7, 0, "K");
        ladder.line({1, 1, 4});
        ladder.device(no, 24);
        ladder.line({2, 1, 2});
        ladder.device(horn, 4, 0, "Horn");
        ladder.line({2, 1, 4});
        ladder.device(s3, 24);
        ladder.line({3, 1, 2});
        ladder.device(light, 5, 0, "Lamp");
        ladder.line({3, 1, 4});
        // The relay has channel 3 to itself; horn and light share channel 4, which the
        // shared-channel test relies on.
        SETLADINDEXSOUNDEFFECTINDEX(relay.rung, relay.layer, relay.col, 3);
        SETLADINDEXSOUNDEFFECTINDEX(horn.rung, horn.layer, horn.col, 4);
        SETLADINDEXSOUNDEFFECTINDEX(light.rung, light.layer, light.col, 4);
        ladder.assign(relay, {{no, 24, 0}});
        ladder.powerOn();
        // Drops what was recorded during power-on, so the tests compare only the calls they cause.
        sounds.clear();
    }

    qv::test::ScriptedHost host;
    simtest::Ladder ladder{3, 4};
    simtest::SoundRecorder sounds;
};

TEST_F(Loads, ARelayPullsInAndItsContactTurnsTheHornOnInTheSamePass) {
    simtest::setClosed(s1, true);
    EXPECT_EQ(TESTALL(), 0);
    EXPECT_EQ(status(relay), 1);
    // Turning on (7) with no switches to wait for: the switch halves of the
    // same pass settle it at 6.
    EXPECT_EQ(status(horn), 6);
    EXPECT_EQ(frame(horn), 1);
    // A second pass changes nothing: the horn stays at 6 and no sound is started twice.
    EXPECT_EQ(TESTALL(), 0);
    EXPECT_EQ(status(horn), 6);
    EXPECT_EQ(sounds.calls(), (std::vector<simtest::SoundCall>{started(3, 1), started(4, 1)}));
    const std::vector<std::string> lines = simtest::engineLogLines();
    EXPECT_EQ(lines[1], "K, Energized, h0:m0:s0.00 / h0:m0:s0.00");
    EXPECT_EQ(lines[2], "Horn, Energized, h0:m0:s0.00 / h0:m0:s0.00");
}

TEST_F(Loads, ASharedChannelKeepsPlayingUntilTheLastLoadIsOff) {
    simtest::setClosed(s1, true);
    simtest::setClosed(s3, true);
    TESTALL();
    TESTALL();
    EXPECT_EQ(status(horn), 6);
    EXPECT_EQ(status(light), 6);
    sounds.clear();
    simtest::setClosed(s1, false);
    TESTALL();  // the relay drops, its contact opens, the horn goes off
    EXPECT_EQ(status(horn), 0);
    EXPECT_EQ(frame(horn), 0);
    // No stop for channel 4 although the horn went off, because the light still uses it. The stop
    // comes only when the light goes off too.
    EXPECT_EQ(sounds.calls(), (std::vector<simtest::SoundCall>{started(3, 2)}));
    simtest::setClosed(s3, false);
    TESTALL();
    EXPECT_EQ(status(light), 0);
    EXPECT_EQ(sounds.calls(), (std::vector<simtest::SoundCall>{started(3, 2), stopped(4, 1)}));
}

TEST_F(Loads, ALoadThatRegainsPowerWhileTurningOffTurnsOnAgain) {
    simtest::setClosed(s3, true);
    TESTALL();
    TESTALL();
    simtest::setClosed(s3, false);
    // TESTLOADS alone, without the switch halves that TESTALL adds, keeps the light in its passing
    // states: 1 while turning off, then 7 while turning on, instead of settling at 0 or 6.
    EXPECT_EQ(TESTLOADS(), 1);
    EXPECT_EQ(status(light), 1);
    simtest::setClosed(s3, true);
    EXPECT_EQ(TESTLOADS(), 1);
    EXPECT_EQ(status(light), 7);
    EXPECT_EQ(TESTLOADS(), 2);  // still turning on
}

TEST_F(Loads, AShortedLoadIsUnpowered) {
    // With S3 closed the light has supply on both sides, so the 0 results below come from the
    // fault and not from missing power.
    SETLADINDEXDEFECTIVE(light.rung, light.layer, light.col, 7);
    simtest::setClosed(s3, true);
    EXPECT_EQ(TESTLOADS(), 0);
    EXPECT_EQ(status(light), 0);
}

TEST_F(Loads, NoSoundWithTheSwitchOff) {
    // Passing 1 writes the record, where 0 reads it. The horn still reaches 6: load states do not
    // depend on sounds.
    SOUNDEFFECTSINFO info{0, 1};
    ACCESSSOUNDEFFECTSINFO(1, &info);
    simtest::setClosed(s1, true);
    TESTALL();
    TESTALL();
    EXPECT_EQ(status(horn), 6);
    EXPECT_TRUE(sounds.calls().empty());
}

TEST_F(Loads, RunArraysAndLoadStatesAfterTheRun) {
    simtest::setClosed(s1, true);
    TESTALL();
    RESETALLCIRCUITRUNARRAYS();
    RESETLOADSTATUSTOOFF(3, 5);
    // S1 is still closed, so the horn goes off through this reset and not through a loss of power.
    EXPECT_EQ(status(horn), 0);
    EXPECT_EQ(frame(horn), 0);
    EXPECT_EQ(frame(relay), 2);  // relays are left alone
}

// A standard relay plays sound 1 when it pulls in and 2 when it drops.
TEST_F(Loads, RelaySounds) {
    simtest::setClosed(s1, true);
    TEST2WIRESTANDARDRELAYS();
    EXPECT_EQ(sounds.calls().front(), started(3, 1));
    // TEST2WIRESTANDARDRELAYS alone moves no contacts; array 2 holds the standard relays, and this
    // completes the pull-in before the drop is tested.
    simtest::actuate(2);
    simtest::setClosed(s1, false);
    sounds.clear();
    TEST2WIRESTANDARDRELAYS();
    EXPECT_EQ(sounds.calls(), (std::vector<simtest::SoundCall>{started(3, 2)}));
}

// Push-to-test light P: lamp 5-6 fed by hand contact LAMP on rung 1, test
// input 1-6 fed by hand contact TEST on rung 2 through connection point 1.
const Cell lamp{1, 1, 1}, light{1, 1, 3}, test{2, 1, 1};

// Leaves powering on to the caller, so that a test can set a fault on the light first.
void buildPushToTestLight(simtest::Ladder& ladder) {
    ladder.device(lamp, 24);
    ladder.line({1, 1, 2});
    ladder.device(light, 58, 1, "P");
    ladder.line({1, 1, 4});
    ladder.device(test, 24);
    ladder.line({2, 1, 2});
    ladder.line({2, 0, 3}, 1 | 8, 1);
}

TEST(PushToTest, WithTheButtonReleasedTheLampFollowsItsPower) {
    qv::test::ScriptedHost host;
    simtest::Ladder ladder(2, 4);
    buildPushToTestLight(ladder);
    ladder.powerOn();
    EXPECT_EQ(TESTINDICATORSPUSHTOTEST(), 0);
    simtest::setClosed(lamp, true);
    EXPECT_EQ(TESTINDICATORSPUSHTOTEST(), 1);
    EXPECT_EQ(frame(light), 1);
    simtest::setClosed(lamp, false);
    EXPECT_EQ(TESTINDICATORSPUSHTOTEST(), 1);
    EXPECT_EQ(frame(light), 0);
    // The arguments are the run array and the cell: the light at rung 1, layer 1, column 3 is
    // entry 1 of array 11.
    EXPECT_EQ(GETCIRCUITRUNARRAYINDEXBYLADDERPOSITION(11, 1, 1, 3), 1);
    EXPECT_EQ(simtest::engineLogLines().back(), "P, DeEnergized, h0:m0:s0.00 / h0:m0:s0.00");
}

// An open or shorted lamp does not light, not even by its test input.
TEST(PushToTest, AnOpenOrShortedLampStaysDarkWhileTheButtonIsHeld) {
    // Fault 0 is the sound lamp for comparison: held with test power it shows picture 3, lit,
    // while faults 6 and 7 show 2, pressed but dark. LAMP stays open throughout, so releasing the
    // button gives 0 in all three cases.
    for (const int32_t fault : {0, 6, 7}) {
        qv::test::ScriptedHost host;
        simtest::Ladder ladder(2, 4);
        buildPushToTestLight(ladder);
        SETLADINDEXDEFECTIVE(light.rung, light.layer, light.col, fault);
        ladder.powerOn();
        simtest::setClosed(test, true);
        EXPECT_EQ(INDICATORPUSHTOTESTPRESSED(light.rung, light.layer, light.col), 1);
        EXPECT_EQ(frame(light), fault == 0 ? 3 : 2) << fault;
        EXPECT_EQ(INDICATORPUSHTOTESTRELEASED(light.rung, light.layer, light.col), 1);
        EXPECT_EQ(frame(light), 0) << fault;
    }
}

}  // namespace
