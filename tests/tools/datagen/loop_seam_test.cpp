// The noise of a looping sound keeps its level where the loop's ends are
// blended: at the seam a listener would otherwise hear it thin out once
// every time round.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "tests/support/sound_measures.h"
#include "tools/datagen/sounds/recipe.h"
#include "tools/datagen/sounds/synth.h"
#include "tests/support/build_paths.h"

namespace {

datagen::LibraryRecipe shippedRecipe() {
    std::ifstream in(qv::test::sourceFolder() / "data/sounds/standard_library.txt");
    std::ostringstream text;
    text << in.rdbuf();
    return datagen::parseRecipe(text.str());
}

// The noise of a loop on its own: tones and strikes repeat exactly anyway.
datagen::SoundRecipe noiseOnly(datagen::SoundRecipe sound) {
    std::erase_if(sound.elements,
                  [](const datagen::Element& e) { return e.kind != "noise" && e.kind != "speed"; });
    return sound;
}

// The seam window against the loop's other windows, in dB: below 0 when the
// seam is quieter than every other window.
double seamMargin(const std::vector<double>& loop, int rate) {
    const double seconds = static_cast<double>(loop.size()) / rate;
    const auto window = static_cast<std::size_t>(std::lround(std::min(0.08, seconds / 4) * rate));
    const std::vector<double> levels = qv::test::windowLevelsDb(loop, window);
    return levels[0] - *std::min_element(levels.begin() + 1, levels.end());
}

TEST(LoopSeam, NoiseOfEveryShippedLoopKeepsItsLevelAtTheSeam) {
    int loops = 0;
    for (const datagen::RecordRecipe& record : shippedRecipe().records) {
        for (std::size_t i = 0; i < record.sounds.size(); ++i) {
            const datagen::SoundRecipe sound = noiseOnly(record.sounds[i]);
            const bool noisy = std::any_of(sound.elements.begin(), sound.elements.end(),
                                           [](const auto& e) { return e.kind == "noise"; });
            if (!sound.loops || !noisy) continue;
            ++loops;
            const auto samples = datagen::renderSound(sound, 16 * (i + 1) + 3);
            const double margin = seamMargin(samples, sound.rate);
            EXPECT_GT(margin, -0.25) << record.name << " #" << i + 1;
        }
    }
    EXPECT_GE(loops, 9);
}

// White noise alone has nothing else to hide a dip behind: its seam window
// must be as loud as the rest, whatever the seed.
TEST(LoopSeam, PlainNoiseLoopHasNoDip) {
    const auto recipe =
        datagen::parseRecipe("record \"N\" classes \"3\"\nsound loop rate 11025 length 1.0\nnoise\n");
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        const auto samples = datagen::renderSound(recipe.records[0].sounds[0], seed);
        EXPECT_GT(seamMargin(samples, 11025), -0.25) << seed;
        // And it still runs on from its last sample into its first.
        EXPECT_LE(std::abs(samples.front() - samples.back()), qv::test::largestStep(samples));
    }
}

}  // namespace
