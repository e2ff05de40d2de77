#pragma once

#include <cstdint>
#include <vector>

namespace rungcore::sim {

// The diagram windows a running circuit draws into: window 0 and, when the
// screen is split, window 1, each only once the program has registered its
// back buffer. Without one (a headless run) nothing is drawn.
std::vector<int32_t> activeWindows();

// Fills the cell's symbol box with the background and draws its symbol
// again, into the window's back buffer.
void redrawSymbolInWindow(int32_t window, int32_t rung, int32_t layer, int32_t col);

}  // namespace rungcore::sim
