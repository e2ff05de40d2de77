#pragma once

// The drawing layer's objects as the diagram editing sees them: status
// searches, the object or resize handle under a pane point, and an object's
// box in a pane for growing the highlight frame over it.

#include <QPoint>
#include <QString>
#include <cstdint>
#include <vector>

#include "engine/rungcore/render_types.h"

namespace qv::app {

class AppContext;

// Object statuses of the drawing layer.
enum DrawingObjectStatus : int32_t {
    kObjectSelectedAlone = 1,
    kObjectHighlighted = 2,
    kObjectGroupContainer = 4,
    kObjectBeingDragged = 8,
    kObjectTextInEdit = 16,
};

// The first drawing-layer object whose status has a bit of mask, 0 none.
int32_t FindObjectWithStatus(int32_t mask);
// Objects selected or highlighted (status 1 or 2).
int32_t TotalResizeFlagsSet();
// The selection's objects in order: selected, highlighted, the group's box
// and the object a drag holds.
std::vector<int32_t> SelectedDrawingObjects();
// True while the drawing layer is shown and not locked.
bool DrawingLayerEditable();

// +n on object n's outline, -n inside it, 0 none (pane pixels).
int32_t DrawingObjectAt(AppContext& app, int32_t pane, QPoint pos);
// The selected object's resize handle (1..8), inside it (9) or nothing (0);
// -1 when no object is selected.
int32_t ResizeHandleAt(AppContext& app, int32_t pane, QPoint pos);
QString DrawingObjectTypeName(AppContext& app, int32_t object);

// Deletes the selected drawing-layer objects (the group box first); the
// diagram is marked modified when any went.
void DeleteSelectedDrawingObjects(AppContext& app);

// The object's corners in the pane's diagram pixels, recomputed from its
// grid reference for that pane.
RUNGCORE_RECT DrawingObjectBox(int32_t pane, int32_t object);
// Grows the block's frame in both panes over the object selected alone or
// the group container; nothing when neither exists.
void ExtendHighlightOverSelectedObjects(AppContext& app);
void ExtendHighlightOverSelectedObject(AppContext& app, int32_t pane);

}  // namespace qv::app
