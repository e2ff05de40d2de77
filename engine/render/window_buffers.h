#pragma once

#include <cstdint>

#include "engine/render/render_access.h"

namespace rungcore::render {

// A window's registered size; zero for a window that is not registered.
struct WindowSize {
    int32_t width = 0;
    int32_t height = 0;
};
WindowSize windowSize(int32_t window);
// The window's whole client area as a clip rectangle.
RUNGCORE_RECT wholeWindow(int32_t window);
// Fills a rectangle (exclusive corners) with the screen background.
void fillBackground(DeviceContext& dc, int32_t left, int32_t top, int32_t right, int32_t bottom);
// The window's stored visible range; a scratch record for a window without one.
DISPLAYSTARTSTOP& visibleRangeOf(int32_t window);

}  // namespace rungcore::render
