#pragma once

// A new drawing object made with the drawing tool: the user drags its
// rectangle on a pane (the zoom window may supply either corner), the
// object is anchored to its cells in the 100 % reference and the tool
// ends. A text box opens for typing at once.

#include <QPoint>
#include <cstdint>

namespace qv::app {

class AppContext;

// Starts the drag at the pressed client point; nothing while the zoom
// window is busy.
void StartObjectCreation(AppContext& app, int32_t pane, QPoint client);

}  // namespace qv::app
