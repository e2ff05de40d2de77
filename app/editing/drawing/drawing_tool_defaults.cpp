/*
 * Resets the text attributes of the drawing tool kept in the application's shared state, and looks
 * up the pen for a line-style option without changing anything.
 */
#include "app/editing/drawing/drawing_tool_defaults.h"

#include "app/core/context/app_context.h"
#include "app/core/context/fonts.h"

namespace qv::app {

namespace {
constexpr int32_t kDefaultFontSize = 10;
constexpr int32_t kPaletteWord = 13;  // scheme word of standard colour 0
}  // namespace

void ResetDrawingToolDefaults(AppContext& app) {
    DrawingToolState& tool = app.editing.CurrentDrawingTool;
    tool.FontName = app.shell.DefaultFontName;
    tool.TextColor = app.settings.ColorSchemes[1].Slot[kPaletteWord];
    tool.FontSize = kDefaultFontSize;
    tool.FontFlags = 0;
    // Needs the font name assigned above, so it comes after it.
    tool.LineHeight = SetMainFont(tool.FontName, kDefaultFontSize, 0);
}

ToolPen ToolPenOf(const AppContext& app, int32_t lineStyle) {
    const auto& table = app.shell.Global.DrawingObjectStyleDefaults;
    // An option outside the table, such as -1, gets the default pen: style 0, width 1.
    if (lineStyle < 0 || lineStyle >= static_cast<int32_t>(table.size())) return {};
    const auto& pair = table[static_cast<size_t>(lineStyle)];
    return {pair[0], pair[1]};
}

}  // namespace qv::app
