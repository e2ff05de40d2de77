#pragma once

// The bitmaps from which the engine lays the snap grid over the panes:
// the grid's dots and their mask, as large as each pane.

namespace qv::app {

class AppContext;

// Rebuilds both panes' grid and mask bitmaps (after the panes were sized).
void RebuildSnapGridBitmaps(AppContext& app);

}  // namespace qv::app
