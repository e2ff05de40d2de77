#pragma once

#include <algorithm>
#include <cstdint>

// Form measures are given in twips; on screen 15 twips make a pixel.

namespace qv::app {

constexpr int kTwipsPerPixel = 15;

constexpr int TwipsToPixels(int twips) { return static_cast<int>((int64_t{twips} + 7) / kTwipsPerPixel); }

// A window placed far off by a damaged settings file must still store a
// number that fits: the product is held to the range of the stored field.
constexpr int32_t PixelsToTwips(int pixels) {
    const int64_t twips = int64_t{pixels} * kTwipsPerPixel;
    return static_cast<int32_t>(std::clamp<int64_t>(twips, INT32_MIN, INT32_MAX));
}

}  // namespace qv::app
