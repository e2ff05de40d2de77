#pragma once

#include <cstdint>
#include <string>

namespace qv::app {

// The status line's text for a code; code 0 names the kind of document
// being designed (edit mode 1 is a legend). Unknown codes give "".
std::string StatusMessageText(int32_t code, int32_t editMode);

// What the status line says while File > Save Bitmap Clip waits for its
// rectangle (the tool bar is hidden and the menus are greyed meanwhile).
inline constexpr char kBitmapClipStatus[] = "Drag a rectangle; Esc stops.";

}  // namespace qv::app
