#pragma once

// The drawing tool's text attributes and the pen a new object gets.

#include <cstdint>

namespace qv::app {

class AppContext;

// Font, text colour, size, style bits and line height of the drawing tool
// back to their defaults (a new diagram, the start of legend design).
void ResetDrawingToolDefaults(AppContext& app);

// The pen style and width a new object gets for the tool's line-style
// option 0..4.
struct ToolPen {
    int32_t Style = 0, Width = 1;
};
ToolPen ToolPenOf(const AppContext& app, int32_t lineStyle);

}  // namespace qv::app
