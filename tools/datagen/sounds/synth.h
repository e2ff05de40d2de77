#pragma once

#include <cstdint>
#include <vector>

#include "tools/datagen/sounds/recipe.h"

namespace datagen {

// Renders one sound: round(length x rate) samples, full scale 1.0 (not yet
// normalised). A looping sound's last sample runs on into its first.
std::vector<double> renderSound(const SoundRecipe& sound, uint64_t seed);

}  // namespace datagen
