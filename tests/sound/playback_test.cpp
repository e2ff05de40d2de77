/*
 * Plays a small library of test tones on the loopback device and checks positions, statuses,
 * levels and reported events. Sound moves on only as the tests render frames, so a position can be
 * worked out from the number of frames asked for. The fixture starts a session, writes the library
 * and loads it on channel 3 at full volume before each test. Positions and offsets are bytes of
 * the sound's own samples, while render counts are frames of the 44100 Hz stereo output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "sound/rungcorese.h"
#include "tests/sound/sound_session.h"
#include "tests/support/sound_bytes.h"

namespace {

using qv::test::libraryFile;
using qv::test::recordHeader;
using qv::test::sineSamples16;
using qv::test::waveFile;

constexpr int kRate = 22050;
constexpr int32_t kOneSecondBytes = kRate * 2;  // sound 1: 16-bit mono, 1 s
constexpr int32_t kLoopBytes = kRate;           // sound 2: 16-bit mono, 0.5 s, loops
constexpr int32_t kShortBytes = 11025 / 5 * 2;  // sound 3: 8-bit stereo, 0.2 s
constexpr int kAmplitude = 16000;

// Sound 1 is the plain tone, sound 2 the loop, sound 3 the short stereo one. At 22050 Hz the 882
// Hz tone takes 25 frames a wave, so its 11025 frames hold 441 whole waves and the loop joins
// without a jump.
std::string playbackLibrary() {
    std::string stereo8;
    // Each turn adds one frame of two bytes, left then right, on opposite sides of the 8-bit
    // midpoint 0x80.
    for (int i = 0; i < 11025 / 5; ++i) stereo8 += std::string(i % 2 ? "\xC0\x40" : "\x40\xC0", 2);
    return libraryFile(
        {{recordHeader("Test Tones", "3,18"),
          {{0, waveFile(1, 1, kRate, 16, sineSamples16(kRate, kRate, 441, kAmplitude))},
           {1, waveFile(1, 1, kRate, 16, sineSamples16(kRate / 2, kRate, 882, kAmplitude))},
           {0, waveFile(1, 2, 11025, 8, stereo8)}}}});
}

std::vector<int16_t> render(int frames) {
    std::vector<int16_t> out(static_cast<std::size_t>(frames) * 2);
    // EXPECT is used because the ASSERT macros return without a value and do not compile in a
    // function that returns one.
    EXPECT_EQ(RENDERSOUNDFRAMES(frames, out.data()), frames);
    return out;
}

// Takes both sides of the interleaved output together. An empty vector gives 0 instead of dividing
// by zero.
double rms(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (int16_t s : samples) sum += double(s) * s;
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

class Playback : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.started());
        session.addLibrary("Tones.sel", playbackLibrary());
        ASSERT_EQ(loadOn(3), "");
    }
    std::string loadOn(int32_t channel, int32_t volume = 100) {
        return qv::test::assignAndLoad(channel, qv::test::channelRecord("Tones.sel", 1, volume),
                                       session.libraryFolder().string());
    }
    qv::test::SoundSession session;
};

// The other tests depend on this, since they move time forward and measure levels through
// RENDERSOUNDFRAMES.
TEST_F(Playback, RunsOnTheLoopbackDevice) { EXPECT_EQ(GETSOUNDOUTPUTKIND(), 2); }

TEST_F(Playback, BufferBytesAreTheSampleBytes) {
    EXPECT_EQ(GETCHANNELBUFFERBYTES(3, 1), kOneSecondBytes);
    EXPECT_EQ(GETCHANNELBUFFERBYTES(3, 2), kLoopBytes);
    EXPECT_EQ(GETCHANNELBUFFERBYTES(3, 3), kShortBytes);
    // The record has three sounds, so a fourth has no bytes.
    EXPECT_EQ(GETCHANNELBUFFERBYTES(3, 4), 0);
}

TEST_F(Playback, StartsAtAByteOffsetAndMovesOnAsAudioIsRendered) {
    ASSERT_EQ(STARTSOUND(3, 1, 4000), 1);
    EXPECT_GE(GETSOUNDPOSITION(3, 1), 4000);
    EXPECT_EQ(GETSOUNDSTATUS(3, 1), 1);
    render(4410);  // 0.1 s: 2205 frames of the sound, 4410 bytes
    const int32_t after = GETSOUNDPOSITION(3, 1);
    // The tolerance of 64 bytes is 32 frames of this sound, about 1.5 ms.
    EXPECT_NEAR(after, 4000 + 4410, 64);
    render(4410);
    EXPECT_GT(GETSOUNDPOSITION(3, 1), after);
}

TEST_F(Playback, OffsetsAreRoundedToWholeFramesAndClamped) {
    // A frame of this sound is 2 bytes, so 4001 falls back to 4000. Rounding keeps a start from
    // splitting a sample.
    ASSERT_EQ(STARTSOUND(3, 1, 4001), 1);
    EXPECT_EQ(GETSOUNDPOSITION(3, 1), 4000);
    ASSERT_EQ(STARTSOUND(3, 1, -50), 1);
    EXPECT_EQ(GETSOUNDPOSITION(3, 1), 0);
    // A start at the very end of a sound that does not loop is refused, and the sound that was
    // playing from the start before it is no longer running.
    EXPECT_EQ(STARTSOUND(3, 1, kOneSecondBytes), 0);
    EXPECT_EQ(GETSOUNDSTATUS(3, 1), 0);
    // A loop wraps instead: 22050 + 100 lands on byte 100 of the next round.
    ASSERT_EQ(STARTSOUND(3, 2, kLoopBytes + 100), 1);
    EXPECT_EQ(GETSOUNDPOSITION(3, 2), 100);
}

TEST_F(Playback, ASoundThatDoesNotLoopEnds) {
    ASSERT_EQ(STARTSOUND(3, 3, 0), 1);
    // A quarter of a second, just past the 0.2 s the sound lasts.
    render(44100 / 4);
    EXPECT_EQ(GETSOUNDSTATUS(3, 3), 0);
    EXPECT_EQ(GETSOUNDPOSITION(3, 3), 0);
}

TEST_F(Playback, ALoopingSoundPlaysOnPastItsLength) {
    ASSERT_EQ(STARTSOUND(3, 2, 0), 1);
    render(44100 * 3 / 4);  // one and a half times its length
    // Status 5 is what a running loop reports; a running sound without a loop reports 1.
    EXPECT_EQ(GETSOUNDSTATUS(3, 2), 5);
    // 0.75 s is one round of 0.5 s and half of the next, so the position is near 11025 and not
    // 33075.
    EXPECT_NEAR(GETSOUNDPOSITION(3, 2), kLoopBytes / 2, 64);
}

TEST_F(Playback, SoundsOfOneChannelOverlap) {
    ASSERT_EQ(STARTSOUND(3, 1, 0), 1);
    ASSERT_EQ(STARTSOUND(3, 2, 0), 1);
    ASSERT_EQ(STARTSOUND(3, 3, 0), 1);
    render(2205);
    EXPECT_EQ(GETSOUNDSTATUS(3, 1), 1);
    EXPECT_EQ(GETSOUNDSTATUS(3, 2), 5);
    EXPECT_EQ(GETSOUNDSTATUS(3, 3), 1);
    // Motor style: stop one sound and start another from where it stood.
    const int32_t position = GETSOUNDPOSITION(3, 1);
    ASSERT_EQ(STOPSOUND(3, 1), 1);
    // Sound 2 is still running here, and starting it again moves it to the new offset. After 2205
    // output frames sound 1 stands near byte 2205, so sound 2 goes to about 22050 - 2205 = 19845.
    ASSERT_EQ(STARTSOUND(3, 2, GETCHANNELBUFFERBYTES(3, 2) - position), 1);
    EXPECT_EQ(GETSOUNDSTATUS(3, 1), 0);
    EXPECT_EQ(GETSOUNDSTATUS(3, 3), 1);
    // One frame of tolerance, for an offset rounded down to a whole frame.
    EXPECT_NEAR(GETSOUNDPOSITION(3, 2), kLoopBytes - position, 2);
}

TEST_F(Playback, StopSoundSilencesOnlyThatSound) {
    STARTSOUND(3, 1, 0);
    STARTSOUND(3, 2, 0);
    render(1000);
    EXPECT_EQ(STOPSOUND(3, 1), 1);
    // No frames are rendered in between: status and position drop to 0 with the call itself.
    EXPECT_EQ(GETSOUNDSTATUS(3, 1), 0);
    EXPECT_EQ(GETSOUNDPOSITION(3, 1), 0);
    EXPECT_EQ(GETSOUNDSTATUS(3, 2), 5);
}

TEST_F(Playback, StopAllSoundsLeavesEveryStatusZero) {
    ASSERT_EQ(loadOn(4), "");
    ASSERT_EQ(loadOn(20), "");
    for (int32_t channel : {3, 4, 20}) {
        for (int32_t sound = 1; sound <= 3; ++sound) STARTSOUND(channel, sound, 0);
    }
    render(500);
    EXPECT_EQ(STOPALLSOUNDS(2), 1);
    // The loops go past what was loaded, so channels without sounds and sound numbers that do not
    // exist must answer 0 as well.
    for (int32_t channel = 1; channel <= 20; ++channel) {
        for (int32_t sound = 1; sound <= 7; ++sound) {
            EXPECT_EQ(GETSOUNDSTATUS(channel, sound), 0) << channel << "/" << sound;
        }
    }
    // The sounds fade out over 5 ms rather than being cut; then all is still.
    EXPECT_GT(rms(render(220)), 0.0);
    // 220 frames are just under 5 ms at 44100 Hz. These extra frames take up the tail of the fade,
    // so that the next check can ask for exact silence.
    render(64);
    EXPECT_EQ(rms(render(4410)), 0.0);
}

TEST_F(Playback, ChannelZeroAndUnloadedChannelsDoNothing) {
    // Channel 5 is in range but has nothing loaded; the others are out of range.
    for (int32_t channel : {0, 5, 21, -3}) {
        EXPECT_EQ(STARTSOUND(channel, 1, 0), 0) << channel;
        EXPECT_EQ(GETSOUNDSTATUS(channel, 1), 0) << channel;
        EXPECT_EQ(GETSOUNDPOSITION(channel, 1), 0) << channel;
        EXPECT_EQ(GETCHANNELBUFFERBYTES(channel, 1), 0) << channel;
        EXPECT_EQ(STOPSOUND(channel, 1), 0) << channel;
    }
    EXPECT_EQ(STARTSOUND(3, 0, 0), 0);
    // Sound 4 is one past the three this record has, while 0 and 8 lie outside the sound numbers.
    EXPECT_EQ(STARTSOUND(3, 4, 0), 0);
    EXPECT_EQ(STARTSOUND(3, 8, 0), 0);
    EXPECT_EQ(rms(render(4410)), 0.0);
}

TEST_F(Playback, VolumeZeroIsSilentAndFullIsNot) {
    // SETCHANNELVOLUME takes hundredths of a decibel, from 0 down to -10000, and not a percentage,
    // hence the conversion.
    SETCHANNELVOLUME(3, GETBUFFERVOLUMEVALUEFROMINDEX(0));
    STARTSOUND(3, 2, 0);
    render(4096);  // gain changes ramp in over the first mix
    EXPECT_EQ(rms(render(4410)), 0.0);

    // The loop is still running, so this also shows that a new volume reaches a sound already
    // playing.
    SETCHANNELVOLUME(3, GETBUFFERVOLUMEVALUEFROMINDEX(100));
    render(4096);
    // The mixer's panning of a centred mono source sets the exact level;
    // full volume is well above a third of the sine's own RMS.
    EXPECT_GT(rms(render(4410)), kAmplitude / std::sqrt(2.0) / 3);
}

TEST_F(Playback, MiddleVolumeScalesTheOutputByItsGain) {
    STARTSOUND(3, 2, 0);
    render(4096);
    const double full = rms(render(11025));
    SETCHANNELVOLUME(3, GETBUFFERVOLUMEVALUEFROMINDEX(50));  // -1204: gain 0.25
    render(4096);
    // Dividing by the level at full volume cancels the mixer's panning, which leaves only the
    // gain: 10 to the power -0.602 is 0.25.
    EXPECT_NEAR(rms(render(11025)) / full, std::pow(10.0, -1204 / 2000.0), 0.01);
}

TEST_F(Playback, RecordVolumeSetsTheLevelWhenLoading) {
    // Volume 0 comes from the record alone, with no call to SETCHANNELVOLUME.
    ASSERT_EQ(loadOn(6, 0), "");
    STARTSOUND(6, 2, 0);
    render(4096);
    EXPECT_EQ(rms(render(4410)), 0.0);
}

TEST_F(Playback, StoringTheSameRecordKeepsTheSounds) {
    SOUNDEFFECTCHANNEL record{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(3, &record);
    ASSERT_EQ(record.Loaded, 1);
    record.Volume = 40;
    // Loaded is still 1 and the library and sound are the same, so only the volume changes and the
    // samples stay in memory.
    SETSOUNDEFFECTCHANNELSTRUCTURE(3, &record);
    EXPECT_EQ(GETCHANNELBUFFERBYTES(3, 1), kOneSecondBytes);
    GETSOUNDEFFECTCHANNELSTRUCTURE(3, &record);
    EXPECT_EQ(record.Loaded, 1);
    EXPECT_EQ(record.Volume, 40);

    record.Loaded = 0;  // what the set-up does when it changes a channel
    SETSOUNDEFFECTCHANNELSTRUCTURE(3, &record);
    EXPECT_EQ(GETCHANNELBUFFERBYTES(3, 1), 0);
    EXPECT_EQ(STARTSOUND(3, 1, 0), 0);
    // The record still names its library and sound, so the channel counts as used even with its
    // samples gone.
    EXPECT_EQ(GETTOTALCHANNELSUSED(0), 1);
}

TEST_F(Playback, FreeingKeepsTheRecordsButNotTheSounds) {
    STARTSOUND(3, 2, 0);
    FREESOUNDEFFECTS();
    EXPECT_EQ(GETSOUNDOUTPUTKIND(), 0);
    EXPECT_EQ(STARTSOUND(3, 1, 0), 0);
    // With no output running the call returns 0, even for a null buffer.
    EXPECT_EQ(RENDERSOUNDFRAMES(100, nullptr), 0);
    SOUNDEFFECTCHANNEL record{};
    GETSOUNDEFFECTCHANNELSTRUCTURE(3, &record);
    EXPECT_EQ(record.Loaded, 0);
    EXPECT_EQ(record.SoundIndex, 1);
    EXPECT_EQ(GETTOTALCHANNELSUSED(0), 1);
    // Starting again does not bring the sounds back; the channel has to be loaded once more.
    ASSERT_EQ(INITSOUNDEFFECTS(0), 0);
    EXPECT_EQ(loadOn(3), "");
}

TEST_F(Playback, PreviewPlaysOnceAndLeavesTheChannelsAlone) {
    const std::string path = (session.libraryFolder() / "Tones.sel").string();
    STARTSOUND(3, 2, 0);
    // This previews the same looping sound that channel 3 is playing, and the channel's status
    // must stay as it was.
    EXPECT_EQ(PLAYSOUNDPREVIEW(path.c_str(), 1, 1, 2), 1);
    EXPECT_EQ(GETSOUNDSTATUS(3, 2), 5);
    EXPECT_EQ(PLAYSOUNDPREVIEW(path.c_str(), 1, 1, 9), 0);
    EXPECT_EQ(PLAYSOUNDPREVIEW(path.c_str(), 1, 2, 1), 0);
}

struct Event {
    int32_t event, channel, sound, startByte;
    // Compares all four fields, which lets EXPECT_EQ check the whole list, order included.
    bool operator==(const Event&) const = default;
};

// The hook is a plain function pointer, so the vector to fill comes in through the context pointer
// given when the hook was set.
void recordEvent(void* context, int32_t event, int32_t channel, int32_t sound, int32_t startByte) {
    static_cast<std::vector<Event>*>(context)->push_back({event, channel, sound, startByte});
}

TEST_F(Playback, EveryStartAndStopIsReportedToTheHook) {
    std::vector<Event> events;
    SETSOUNDEVENTHOOK(&recordEvent, &events);
    STARTSOUND(1, 1, 0);  // not loaded: still reported
    // This sound does not exist, yet the start is reported with its offset of 12 unchanged.
    STARTSOUND(3, 4, 12);
    STOPSOUND(3, 1);
    STOPALLSOUNDS(2);
    // The hook holds a pointer to the local vector, so it is removed before the vector goes out of
    // scope. The start that follows must not be added.
    SETSOUNDEVENTHOOK(nullptr, nullptr);
    STARTSOUND(3, 1, 0);
    const std::vector<Event> expected = {{SOUND_EVENT_START, 1, 1, 0},
                                         {SOUND_EVENT_START, 3, 4, 12},
                                         {SOUND_EVENT_STOP, 3, 1, 0},
                                         {SOUND_EVENT_STOP_ALL, 0, 0, 0}};
    EXPECT_EQ(events, expected);
}

struct VolumeCase {
    int32_t percent;
    int32_t bufferVolume;
};

void PrintTo(const VolumeCase& c, std::ostream* os) { *os << c.percent << "%"; }

class VolumeMapping : public ::testing::TestWithParam<VolumeCase> {};

// Results are rounded, not cut off: 75 percent gives -499.8 and is expected as -500. Zero has no
// logarithm and gets the floor of -10000, well below the -8000 of 1 percent. Values under 0 or
// over 100 are treated as 0 and 100.
TEST_P(VolumeMapping, PercentToBufferVolume) {
    EXPECT_EQ(GETBUFFERVOLUMEVALUEFROMINDEX(GetParam().percent), GetParam().bufferVolume);
}

// 4000 x log10(percent / 100), worked out by hand.
INSTANTIATE_TEST_SUITE_P(Table, VolumeMapping,
                         ::testing::Values(VolumeCase{100, 0}, VolumeCase{85, -282},
                                           VolumeCase{75, -500}, VolumeCase{50, -1204},
                                           VolumeCase{10, -4000}, VolumeCase{1, -8000},
                                           VolumeCase{0, -10000}, VolumeCase{-5, -10000},
                                           VolumeCase{150, 0}));

// This test uses no fixture and loads nothing itself: a channel in range accepts a volume all the
// same.
TEST(ChannelVolume, OnlyChannelsOneToTwenty) {
    EXPECT_EQ(SETCHANNELVOLUME(0, 0), 0);
    EXPECT_EQ(SETCHANNELVOLUME(21, 0), 0);
    EXPECT_EQ(SETCHANNELVOLUME(20, -500), 1);
}

}  // namespace
