#pragma once

#include <cstdint>
#include <vector>

#include "tools/datagen/sounds/recipe.h"

namespace datagen {

// The bytes of a .sel library: every sound rendered, each record scaled so
// its loudest sample reaches the record's peak, dithered to 16-bit mono PCM.
std::vector<uint8_t> buildLibrary(const LibraryRecipe& recipe);

}  // namespace datagen
