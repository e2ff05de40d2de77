#pragma once

#include <cstdint>
#include <vector>

#include "engine/rungcore/records.h"
#include "platform/gfx/device_context.h"

namespace rungcore::sim {

// What a running circuit needs of one diagram window it draws into: the
// back buffer, the cell geometry, the zoom, the scroll offsets and the
// client size.
struct WindowView {
    int32_t window = 0;
    int32_t hDC = 0;
    qv::gfx::DeviceContext* dc = nullptr;
    DISPLAY display{};
    SYMBOLSIZE size{};
    float zoom = 0.0f;
    int32_t xScroll = 0, yScroll = 0;
    int32_t width = 0, height = 0;

    // The whole client area as a clip rectangle (right and bottom
    // exclusive).
    RUNGCORE_RECT clip() const { return {0, 0, width, height}; }
    RUNGCORE_RECT symbolBox(int32_t rung, int32_t layer, int32_t col) const;
};

// Window 0 and, when the screen is split, window 1, each only once the
// program has registered its back buffer. Without one (a headless run)
// nothing is drawn.
std::vector<WindowView> activeWindows();

// Colours of the screen scheme: palette colour k (slot 13 + k) and the
// background (slot 29).
int32_t paletteColour(int32_t k);
int32_t backgroundColour();
// The colour a connecting line shows with palette colour k: a black one
// (no power) is drawn in the connecting-line colour (slot 45), as the full
// redraw draws it.
int32_t connectingLineColour(int32_t k);

// The palette index a flow value shows: the ColorIndex of the power point
// of its highest bit, element 0 of the power points when it carries none.
int32_t flowColourIndex(int32_t flow);

// Fills an inclusive box with the background colour.
void fillBackground(qv::gfx::DeviceContext& dc, const RUNGCORE_RECT& box);

// Erasing a symbol's box also takes the corners that the boxes of symbols
// on the other layer share with it (the power point above a column-1
// symbol, a vertical contact beside a horizontal one), and what they draw
// a pixel past their boxes (dots centred on a box's edge): those parts are
// laid again as a full redraw has them.
void restoreSharedCorners(const WindowView& window, int32_t rung, int32_t layer, int32_t col,
                          const RUNGCORE_RECT& box);

}  // namespace rungcore::sim
