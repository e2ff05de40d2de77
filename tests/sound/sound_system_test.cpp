#include <gtest/gtest.h>

#include <string>

#include "sound/rungcorese.h"
#include "tests/support/scoped_env.h"

namespace {

// Whatever the machine has (a sound card, a sound server, or nothing), the
// sound system starts, says which output it took, and prints nothing.
TEST(SoundSystem, StartsQuietlyOnADeviceOrInMemory) {
    qv::test::ScopedEnv any("QUELLORVANE_SOUND_OUTPUT", std::nullopt);
    FREESOUNDEFFECTS();
    ::testing::internal::CaptureStderr();
    ::testing::internal::CaptureStdout();
    const int32_t started = INITSOUNDEFFECTS(0);
    const int32_t kind = GETSOUNDOUTPUTKIND();
    FREESOUNDEFFECTS();
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(started, 0);
    EXPECT_TRUE(kind == 1 || kind == 2) << kind;
    EXPECT_EQ(err, "");
    EXPECT_EQ(out, "");
}

TEST(SoundSystem, StartingTwiceKeepsTheOutput) {
    qv::test::ScopedEnv memory("QUELLORVANE_SOUND_OUTPUT", std::string("memory"));
    FREESOUNDEFFECTS();
    ASSERT_EQ(INITSOUNDEFFECTS(0), 0);
    EXPECT_EQ(INITSOUNDEFFECTS(0), 0);
    EXPECT_EQ(GETSOUNDOUTPUTKIND(), 2);
    FREESOUNDEFFECTS();
    EXPECT_EQ(GETSOUNDOUTPUTKIND(), 0);
    FREESOUNDEFFECTS();  // twice is harmless
}

TEST(SoundSystem, NothingPlaysBeforeItStarts) {
    FREESOUNDEFFECTS();
    EXPECT_EQ(STARTSOUND(1, 1, 0), 0);
    EXPECT_EQ(GETSOUNDSTATUS(1, 1), 0);
    EXPECT_EQ(RENDERSOUNDFRAMES(100, nullptr), 0);
    EXPECT_EQ(STOPALLSOUNDS(2), 1);
}

}  // namespace
