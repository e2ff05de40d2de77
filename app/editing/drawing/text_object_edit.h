#pragma once

// Typing a drawing object's text in place: the pane's in-place text box is
// laid inside the object's frame in the object's font at the pane's zoom.
// The shell's text box stores what was typed when it loses the focus.

#include <cstdint>
#include <string>

namespace qv::app {

class AppContext;

// Opens the pane's text box over text box `object` of set 0 (the drawing
// layer) or 1 (multi-cell symbols), which has status 16; the font is
// scaled by `zoom`.
void BeginTextObjectEdit(AppContext& app, int32_t pane, int32_t set, int32_t object, float zoom);
// Both in-place text boxes hidden (the power goes on).
void HideTextEditors(AppContext& app);

// Text n of a set's text array, UTF-8; empty for 0 or less.
std::string DrawingObjectText(int32_t set, int32_t n);

// The text the highlighted text boxes of the drawing layer hold, UTF-8;
// empty when they hold different texts or none.
std::string HighlightedTextBoxesText();

}  // namespace qv::app
