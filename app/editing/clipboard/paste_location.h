#pragma once

// Where a pasted cell block goes, and the layers switched on so that what
// is pasted can be seen.

#include <cstdint>

#include "engine/rungcore/records.h"

namespace qv::app {

class AppContext;

// 1 found (rung and col set); 0 no free area for the cells; -1 .. -4 free
// cells found but the drawing objects carried by the block would stick out
// of the work area (-4 below, -3 above, -2 right, -1 left). A start below
// 1 is raised to 1.
int32_t FindPasteLocation(const AppContext& app, int32_t window, const HIGHLIGHTAREA& block, int32_t startRung,
                          int32_t startCol, int32_t& rung, int32_t& col);

// 1 when the grid or drawing layer had to be switched on (and the user was
// told so), else 0.
int32_t ReactivateLayersForPaste(AppContext& app, int32_t hasCells, int32_t hasObjects);

}  // namespace qv::app
