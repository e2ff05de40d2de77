// Hand-overs heard at the output: a motor's start into its run loop, its run
// into its stop, several loud channels at once. Rendered on the loopback
// device with the shipped library.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "sound/rungcorese.h"
#include "tests/sound/shipped_library.h"
#include "tests/support/scoped_env.h"
#include "tests/support/temp_folder.h"
#include "tests/support/build_paths.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kMotorRecord = 18;
constexpr int32_t kTenMilliseconds = SOUND_LOOPBACK_RATE / 100;
constexpr int32_t kFiveMilliseconds = SOUND_LOOPBACK_RATE / 200;

class HandOver : public ::testing::Test {
protected:
    void SetUp() override {
        FREESOUNDEFFECTS();
        CLEARALLSOUNDEFFECTCHANNELS(2);
        ASSERT_EQ(INITSOUNDEFFECTS(0), 0);
        ASSERT_EQ(GETSOUNDOUTPUTKIND(), 2);
    }
    void TearDown() override {
        CLEARALLSOUNDEFFECTCHANNELS(2);
        FREESOUNDEFFECTS();
    }
    std::string load(int32_t channel, int32_t record) {
        return qv::test::loadStandardRecord(channel, record);
    }
    // The motor's sounds on channel 3, freshly loaded, and an empty take. A
    // reload cuts whatever played: that cut goes through the limiter's
    // look-ahead before the take starts.
    void freshMotor() {
        ASSERT_EQ(load(3, kMotorRecord), "");
        render(kTenMilliseconds);
        take.clear();
    }
    // The largest step of the motor's sounds, each played on its own (a
    // loop one and a half times round), past its first 5 ms: a sound started
    // from silence may begin with a step of its own first sample.
    int ownLargestStep(std::initializer_list<int32_t> sounds) {
        int own = 0;
        for (int32_t sound : sounds) {
            freshMotor();
            STARTSOUND(3, sound, 0);
            render(SOUND_LOOPBACK_RATE * 3 / 2);
            take.erase(take.begin(), take.begin() + kFiveMilliseconds);
            own = std::max(own, largestStep(take));
        }
        return own;
    }
    // Renders `frames` more frames onto the take (left channel only: every
    // sound plays in the middle, so both sides are the same).
    void render(int32_t frames) {
        std::vector<int16_t> stereo(static_cast<std::size_t>(frames) * 2);
        ASSERT_EQ(RENDERSOUNDFRAMES(frames, stereo.data()), frames);
        for (int32_t i = 0; i < frames; ++i) take.push_back(stereo[static_cast<std::size_t>(2 * i)]);
    }
    // Renders in steps of 10 ms, as a simulation pass would look in, until
    // the sound has ended.
    void renderUntilEnded(int32_t channel, int32_t sound) {
        for (int i = 0; i < 500 && GETSOUNDSTATUS(channel, sound) != 0; ++i) render(kTenMilliseconds);
    }
    static int largestStep(const std::vector<int16_t>& samples) {
        int step = 0;
        for (std::size_t i = 1; i < samples.size(); ++i)
            step = std::max(step, std::abs(samples[i] - samples[i - 1]));
        return step;
    }
    qv::test::TempFolder home_;
    qv::test::ScopedEnv data_{"QUELLORVANE_DATA", qv::test::builtDataFolder().string()};
    qv::test::ScopedEnv work_{"QUELLORVANE_HOME", home_.path().string()};
    qv::test::ScopedEnv output_{"QUELLORVANE_SOUND_OUTPUT", std::string("memory")};
    std::vector<int16_t> take;
};

// The longest stretch of near silence, in frames.
std::size_t longestSilence(const std::vector<int16_t>& samples, std::size_t from, std::size_t to) {
    std::size_t longest = 0, run = 0;
    for (std::size_t i = from; i < to; ++i) {
        run = std::abs(samples[i]) <= 8 ? run + 1 : 0;
        longest = std::max(longest, run);
    }
    return longest;
}

// Start, run on, stop as the engine does it: the run loop is started once a
// pass sees the start has ended, and a stop ends the run and starts the stop
// sound. The run plays on without a gap, and nothing in the output jumps
// further than the sounds themselves do, wherever in its loop the run stops.
TEST_F(HandOver, MotorStartRunAndStopHaveNoClickAndNoGap) {
    const int own = ownLargestStep({1, 2, 3});
    int handOver = 0;
    std::size_t gap = 0;
    for (int32_t stopPoint = 0; stopPoint < 16; ++stopPoint) {
        freshMotor();
        ASSERT_EQ(STARTSOUND(3, 1, 0), 1);
        render(kTenMilliseconds);
        renderUntilEnded(3, 1);
        ASSERT_EQ(STARTSOUND(3, 2, 0), 1);
        EXPECT_EQ(GETSOUNDSTATUS(3, 2), 5);
        render(SOUND_LOOPBACK_RATE / 2 + stopPoint * SOUND_LOOPBACK_RATE / 16);
        gap = std::max(gap, longestSilence(take, kTenMilliseconds, take.size()));
        EXPECT_EQ(STOPSOUND(3, 2), 1);
        EXPECT_EQ(GETSOUNDSTATUS(3, 2), 0);  // stopped at once for the caller
        ASSERT_EQ(STARTSOUND(3, 3, 0), 1);
        renderUntilEnded(3, 3);
        render(kTenMilliseconds);
        handOver = std::max(handOver, largestStep(take));
    }
    EXPECT_LE(handOver, own);
    EXPECT_LT(gap, static_cast<std::size_t>(SOUND_LOOPBACK_RATE / 1000));
}

// A stop in the middle of a loud wave fades it out within a few
// milliseconds instead of cutting it, wherever in the wave it comes.
TEST_F(HandOver, StoppingRampsDownWithinFiveMilliseconds) {
    const int own = ownLargestStep({7});
    int stopStep = 0;
    for (int32_t stopPoint = 0; stopPoint < 32; ++stopPoint) {
        freshMotor();
        ASSERT_EQ(STARTSOUND(3, 7, 0), 1);
        render(SOUND_LOOPBACK_RATE / 4 + stopPoint * 7);
        const std::size_t stoppedAt = take.size();
        STOPSOUND(3, 7);
        EXPECT_EQ(GETSOUNDSTATUS(3, 7), 0);
        EXPECT_EQ(GETSOUNDPOSITION(3, 7), 0);
        render(SOUND_LOOPBACK_RATE / 50);
        // Silent once the ramp (and the resampler's last frame) is through.
        const auto silentFrom = static_cast<std::ptrdiff_t>(stoppedAt + kFiveMilliseconds + 64);
        EXPECT_TRUE(std::all_of(take.begin() + silentFrom, take.end(), [](int16_t s) { return s == 0; }));
        take.erase(take.begin(), take.begin() + kFiveMilliseconds);  // the start from silence
        stopStep = std::max(stopStep, largestStep(take));
    }
    EXPECT_LE(stopStep, own);
}

// Stopped during its start, a motor hands over to its stop sound from as far
// before the stop's end as the start had played, both mid-wave; a loop
// started from silence (a locked rotor) begins at a loud sample. Both fade in
// rather than jump.
TEST_F(HandOver, StartsPartWayAndLoopsFadeIn) {
    const int own = ownLargestStep({1, 3, 7});
    int handOver = 0;
    for (int32_t stopPoint = 0; stopPoint < 16; ++stopPoint) {
        freshMotor();
        ASSERT_EQ(STARTSOUND(3, 1, 0), 1);
        render(SOUND_LOOPBACK_RATE / 4 + stopPoint * SOUND_LOOPBACK_RATE / 32);
        const int32_t played = GETSOUNDPOSITION(3, 1);
        ASSERT_GT(played, 0);
        STOPSOUND(3, 1);
        ASSERT_EQ(STARTSOUND(3, 3, GETCHANNELBUFFERBYTES(3, 3) - played), 1);
        render(SOUND_LOOPBACK_RATE / 10);
        handOver = std::max(handOver, largestStep(take));
    }
    EXPECT_LE(handOver, own);

    freshMotor();
    ASSERT_EQ(STARTSOUND(3, 7, 0), 1);
    render(SOUND_LOOPBACK_RATE / 10);
    EXPECT_LE(largestStep(take), own);
}

// The five loudest sounds at full volume together (siren, bell, horn and
// both locked rotors) would add up past full scale; the output limiter keeps
// the mix inside it.
TEST_F(HandOver, LoudestSoundsTogetherStayWithinFullScale) {
    const std::vector<std::pair<int32_t, int32_t>> loudest = {
        {11, 1}, {9, 1}, {8, 1}, {18, 7}, {19, 7}};
    int32_t channel = 3;
    for (auto [record, sound] : loudest) {
        ASSERT_EQ(load(channel, record), "");
        ASSERT_EQ(STARTSOUND(channel, sound, 0), 1);
        ++channel;
    }
    render(SOUND_LOOPBACK_RATE * 2);
    int peak = 0;
    for (int16_t s : take) peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_EQ(GETSOUNDSAMPLESBEYONDFULLSCALE(), 0);
    EXPECT_GT(peak, 32767 / 2);  // still loud: limited, not turned down
}

}  // namespace
