#pragma once

// Moving and resizing the drawing layer's selection by one step: the arrow
// keys and the drawing tool options window's position and size buttons.

#include <cstdint>

#include "engine/rungcore/render_types.h"

namespace qv::app {

class AppContext;

// The step of a move or resize in the pane's pixels: the cell pitch with
// `cellPitch`, else the snap grid's spacing when `snap`, else one pixel.
RUNGCORE_POINT GetNudgeStep(int32_t pane, bool cellPitch, bool snap);

// Moves the selection one step: 1 up, 2 down, 3 left, 4 right. Nothing
// while cells are highlighted, without a selection, or when a corner would
// leave the diagram's margins. True when it moved.
bool NudgeDrawingObjects(AppContext& app, int32_t direction);

// Grows or shrinks the selection one step (code 1..8, as the size buttons
// number them). True when it changed.
bool ResizeDrawingObjectsWithKeys(AppContext& app, int32_t code);

}  // namespace qv::app
