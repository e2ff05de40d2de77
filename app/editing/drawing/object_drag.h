#pragma once

// The drawing layer's selection dragged by one of its objects (the object
// selected alone or the group container), on the snap grid or the cell
// pitch when asked. The drop moves the whole selection through its cell
// anchors, saves a "Move" undo snapshot first and marks the diagram
// modified; a drag that ends where it began changes nothing.

#include <QPoint>
#include <cstdint>

namespace qv::app {

class AppContext;

void StartObjectDrag(AppContext& app, int32_t pane, int32_t object, QPoint client, bool snap);

}  // namespace qv::app
