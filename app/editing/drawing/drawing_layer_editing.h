#pragma once

// The drawing layer edited with the mouse and the keyboard: presses of the
// drawing tools and on a selected object's handles, stepping from object
// to object, drawing order and groups. InstallDrawingLayerEditing fills
// the shell's editing hooks with these.

#include <QPoint>
#include <cstdint>

namespace qv::app {

class AppContext;

// A press on pane 0 or 1 with a drawing tool (hot spot 0), on a resize
// handle of the selected object (1..8) or inside the selection (9). The
// polling tick calls it on every tick while a tool is chosen: only a new
// press starts something.
void PlaceDrawingObject(AppContext& app, int32_t pane, int32_t hotSpot, QPoint point, int32_t button,
                        int32_t handle);

// Selects the next (or previous) object after the selected one, passing
// over group members but the first, the group container and, as asked,
// objects not visible in the last used pane or other than text boxes.
void SelectNextDrawingObject(AppContext& app, bool previous, bool visibleOnly, bool textBoxesOnly);

// The selected objects go to the front (back) of the drawing order; the
// diagram is marked modified only when one moved.
void BringDrawingObjectsToFront(AppContext& app);
void SendDrawingObjectsToBack(AppContext& app);
// The selection becomes one group, or its one group is dissolved.
void GroupOrUngroup(AppContext& app);

// Fills the editing hooks of the drawing layer and its options window.
void InstallDrawingLayerEditing(AppContext& app);

}  // namespace qv::app
