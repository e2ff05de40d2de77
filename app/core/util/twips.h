#pragma once

// Form measures are given in twips; on screen 15 twips make a pixel.

namespace qv::app {

constexpr int TwipsToPixels(int twips) { return (twips + 7) / 15; }

}  // namespace qv::app
