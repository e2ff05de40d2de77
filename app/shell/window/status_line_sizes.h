#pragma once

// The status line's design sizes in pixels: its height, the width its left
// panel and status text have when the text is short.

namespace qv::app {

constexpr int kStatusHeight = 21;
constexpr int kStatusLeftWidth = 220;
constexpr int kStatusTextWidth = 166;

}  // namespace qv::app
