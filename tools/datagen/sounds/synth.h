#pragma once

#include <cstdint>
#include <vector>

#include "tools/datagen/sounds/recipe.h"

namespace datagen {

// Renders one sound: round(length x rate) samples, full scale 1.0 (not yet
// normalised). A looping sound's last sample runs on into its first.
std::vector<double> renderSound(const SoundRecipe& sound, uint64_t seed);

// Blends the end of a sound into the end of the loop that follows it, so its
// last sample runs on into the loop's first as the loop's own last one does.
void joinLoop(std::vector<double>& lead, const std::vector<double>& loop, int rate);

}  // namespace datagen
