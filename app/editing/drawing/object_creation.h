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

// The drawing tool ends without an object, as Escape ends it: its button is
// let up and the options window shows no tool.
void EndDrawingTool(AppContext& app);

// A new object's drag under way ends at once and makes nothing, the panes
// drawn again without its band: its tool ended or another was chosen, or
// the document it is drawn on goes. What the tool does next is the caller's.
void AbandonObjectCreation();

}  // namespace qv::app
