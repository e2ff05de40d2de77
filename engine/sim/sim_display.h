#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rungcore::sim {

// The diagram windows a running circuit draws into: window 0 and, when the
// screen is split, window 1, each only once the program has registered its
// back buffer. Without one (a headless run) nothing is drawn.
std::vector<int32_t> activeWindows();

// Fills the cell's symbol box with the background and draws its symbol
// again, into the window's back buffer.
void redrawSymbolInWindow(int32_t window, int32_t rung, int32_t layer, int32_t col);

// Repaints the lines and test spots whose power changed since the last
// synchronisation.
void repaintChangedPowerFlow(int32_t window);

// Refills one cell's test spots in the colours of the flags (its six
// test-point flags); with redraw the symbol is drawn again first.
void repaintTestSpots(int32_t window, int32_t rung, int32_t layer, int32_t col,
                      const int32_t (&flags)[6], bool redraw, bool clip);

// Draws the status box of a cell with a text in palette colour `colour`
// and copies it to the screen; false when the cell is not in view.
bool showStatusText(int32_t window, int32_t rung, int32_t layer, int32_t col,
                    const std::string& text, int32_t colour);
void eraseStatusBox(int32_t window, int32_t rung, int32_t layer, int32_t col);

// The fault and lock boxes of every visible symbol, copied to the screen.
void redrawSymbolStatus(int32_t window);

// Copies the back buffers of the active windows to the screen.
void refreshAllScreens();

}  // namespace rungcore::sim
