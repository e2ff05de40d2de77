#pragma once

// The pictures of the symbol editor's buttons, drawn here so that the
// program needs no image files.

#include <QIcon>
#include <QPixmap>
#include <cstdint>

namespace qv::app {

// Tool 0 the pointer, 1..10 the object types.
QIcon EditorToolIcon(int32_t tool);
// The tool bar's buttons 0 and 2..8.
QIcon EditorToolBarIcon(int32_t index);
// The mark of a connection point beside the grid.
QPixmap ConnectionPointMark();

}  // namespace qv::app
