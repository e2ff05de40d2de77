#pragma once

// The object selected alone resized by one of its eight handles, with the
// zoom window armed to supply the moving corner exactly. Only the corners
// change: the object keeps its lock, auto-resize, group, pen, corner size,
// arc ends and text length. A resize that changed the corners marks the
// diagram modified and empties the undo and redo. `pressed` is the pane's
// client point where the button went down, a few pixels off the handle's
// own point perhaps: the pointer is put on the handle's point, yet held
// still or let go there the press changes nothing, also where the window
// system does not let the program move the pointer (a pen, a touch screen).

#include <QPoint>
#include <cstdint>

namespace qv::app {

class AppContext;

void StartObjectResize(AppContext& app, int32_t pane, int32_t object, int32_t handle, bool snap, QPoint pressed);

}  // namespace qv::app
