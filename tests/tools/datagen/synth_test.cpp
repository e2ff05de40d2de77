#include "tools/datagen/sounds/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "tools/datagen/sounds/library_builder.h"
#include "tools/datagen/sounds/recipe.h"

namespace {

datagen::SoundRecipe soundOf(const std::string& text) {
    return datagen::parseRecipe("record \"T\" classes \"2\"\n" + text).records[0].sounds[0];
}

double peak(const std::vector<double>& samples, std::size_t from, std::size_t to) {
    double p = 0;
    for (std::size_t i = from; i < to; ++i) p = std::max(p, std::abs(samples[i]));
    return p;
}

TEST(Synth, LengthIsExact) {
    EXPECT_EQ(
        datagen::renderSound(soundOf("sound once rate 22050 length 0.25\ntone hz 440\n"), 1).size(),
        5513u);
    EXPECT_EQ(
        datagen::renderSound(soundOf("sound loop rate 11025 length 0.5\ntone hz 440\n"), 1).size(),
        5513u);
}

TEST(Synth, SameSeedSameSamples) {
    const auto sound = soundOf(
        "sound once rate 22050 length 0.1\nnoise color pink\nimpact modes 900/0.01/1 noise 1\n");
    EXPECT_EQ(datagen::renderSound(sound, 7), datagen::renderSound(sound, 7));
    EXPECT_NE(datagen::renderSound(sound, 7), datagen::renderSound(sound, 8));
}

TEST(Synth, OnceSoundsStartAndEndAtRest) {
    const auto samples =
        datagen::renderSound(soundOf("sound once rate 22050 length 0.2\ntone hz 300 level 1\n"), 1);
    EXPECT_EQ(samples.front(), 0.0);
    EXPECT_EQ(samples.back(), 0.0);
    EXPECT_GT(peak(samples, 1000, 2000), 0.9);
}

double rms(const std::vector<double>& samples, std::size_t from, std::size_t to) {
    double sum = 0;
    for (std::size_t i = from; i < to; ++i) sum += samples[i] * samples[i];
    return std::sqrt(sum / static_cast<double>(to - from));
}

// The loop's ends are blended; a pitch that did not fit the loop a whole
// number of times would cancel itself there. It is moved so it fits, and the
// blend keeps the level.
TEST(Synth, LoopsKeepTheirLevelWhereTheEndsAreBlended) {
    const auto samples =
        datagen::renderSound(soundOf("sound loop rate 11025 length 0.5\ntone hz 441.3\n"), 3);
    const double blended = rms(samples, 0, 882);  // the first 80 ms
    const double plain = rms(samples, 2205, 3087);
    EXPECT_NEAR(blended / plain, 1.0, 0.01);
    // And the last sample runs on into the first like any other step.
    double largestStep = 0;
    for (std::size_t i = 1; i < samples.size(); ++i) {
        largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
    }
    EXPECT_LE(std::abs(samples.front() - samples.back()), largestStep * 1.01);
}

TEST(Synth, ImpactsDieAway) {
    const auto samples =
        datagen::renderSound(soundOf("sound once rate 22050 length 0.3\nimpact at 0.01 modes "
                                     "2000/0.005/1,800/0.01/1 noise 0.5\n"),
                             1);
    EXPECT_GT(peak(samples, 0, 1000), 0.5);
    EXPECT_LT(peak(samples, 4000, samples.size()), 1e-3);
}

TEST(Synth, ToneFollowingSpeedIsSilentAtRest) {
    const auto samples = datagen::renderSound(
        soundOf("sound once rate 11025 length 1.0\nspeed from 0 to 1 curve linear\n"
                "tone hz 200 follow speed power 2\n"),
        1);
    EXPECT_LT(peak(samples, 0, 300), 0.01);
    EXPECT_GT(peak(samples, 9000, 10000), 0.5);
}

TEST(Synth, BadParameterValuesAreNamed) {
    EXPECT_THROW(
        datagen::renderSound(soundOf("sound once rate 22050 length 0.1\ntone hz abc\n"), 1),
        std::runtime_error);
    EXPECT_THROW(
        datagen::renderSound(soundOf("sound once rate 22050 length 0.1\ntone wave ramp\n"), 1),
        std::runtime_error);
    EXPECT_THROW(
        datagen::renderSound(soundOf("sound once rate 22050 length 0.1\nimpact modes 100/2\n"), 1),
        std::runtime_error);
}

// A start that leads into a loop keeps its level to the end and finishes
// where the loop's own last sample is, so the loop's first follows it.
TEST(Synth, SoundLeadingIntoALoopEndsWhereTheLoopBegins) {
    const auto recipe = datagen::parseRecipe(
        "record \"M\" classes \"18\"\nsound once rate 11025 length 0.5 into 2\ntone hz 200\n"
        "sound loop rate 11025 length 1\ntone hz 200\nnoise level 0.2\n");
    auto lead = datagen::renderSound(recipe.records[0].sounds[0], 1);
    const auto loop = datagen::renderSound(recipe.records[0].sounds[1], 2);
    EXPECT_GT(std::abs(lead.back()) + std::abs(lead[lead.size() - 2]), 0.01);  // no fade-out
    datagen::joinLoop(lead, loop, 11025);
    EXPECT_DOUBLE_EQ(lead.back(), loop.back());
    EXPECT_GT(peak(lead, lead.size() - 300, lead.size()), 0.5);
}

TEST(Synth, FadeInTakesItsTime) {
    const auto samples = datagen::renderSound(
        soundOf("sound once rate 10000 length 0.2 fadein 0.01\ntone hz 250 level 1\n"), 1);
    EXPECT_LT(peak(samples, 0, 20), 0.25);
    EXPECT_GT(peak(samples, 100, 200), 0.8);
}

TEST(Synth, NothingIsLeftBelowTwentyHertz) {
    // A full-scale 1 Hz swell is down by more than 34 dB.
    const auto samples = datagen::renderSound(
        soundOf("sound loop rate 8000 length 1\ntone hz 1 harmonics 1 level 1\n"), 1);
    EXPECT_LT(peak(samples, 0, samples.size()), 0.02);
}

TEST(LibraryBuilder, IntoMustNameALoopOfTheSameRate) {
    EXPECT_THROW(datagen::buildLibrary(datagen::parseRecipe(
                     "record \"M\" classes \"18\"\nsound once rate 8000 length 0.5 into 2\n"
                     "tone hz 200\nsound loop rate 11025 length 1\ntone hz 200\n")),
                 std::runtime_error);
    EXPECT_THROW(datagen::buildLibrary(datagen::parseRecipe(
                     "record \"M\" classes \"18\"\nsound once rate 8000 length 0.5 into 2\n"
                     "tone hz 200\n")),
                 std::runtime_error);
}

TEST(LibraryBuilder, RecordPeakSetsTheLoudestSample) {
    const auto recipe = datagen::parseRecipe(
        "record \"T\" classes \"3\" peak 0.5\nsound once rate 8000 length 0.5\ntone hz 200\n"
        "sound once rate 8000 length 0.5\ntone hz 200 level 0.5\n");
    const std::vector<uint8_t> bytes = datagen::buildLibrary(recipe);
    // The first sound's samples follow its 44-byte wave header, which
    // follows the 8 + 404 header bytes, the data tag, the count and the
    // sound's flags and length.
    const std::size_t first = 8 + 404 + 8 + 4 + 8 + 44;
    int loudest = 0;
    for (std::size_t i = first; i < first + 8000; i += 2) {
        const auto s = static_cast<int16_t>(bytes[i] | (bytes[i + 1] << 8));
        loudest = std::max(loudest, std::abs(static_cast<int>(s)));
    }
    EXPECT_NEAR(loudest, 16384, 3);
}

}  // namespace
