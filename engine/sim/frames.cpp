// Stepping the display frame of a running symbol.

#include "engine/rungcore/sim_clock_log.h"
#include "engine/sim/cell_info.h"
#include "engine/rungcore/render_pipeline.h"
#include "engine/rungcore/render_symbols.h"
#include "engine/sim/power_switch.h"
#include "engine/sim/window_views.h"
#include "engine/store/class_tables.h"

namespace {

// A class without an entry in the table counts as 0 frames, so SYMBOLNEXTFRAME refuses to step
// such a cell.
int32_t maxFramesOf(const LADINDEX_PACKED& cell) {
    const SYMBOLCLASSINFO_PACKED* info = rungcore::store::classInfo(rungcore::sim::classOf(cell));
    return info ? info->MaxFrames : 0;
}

}  // namespace

RUNGCORE_API int32_t SYMBOLNEXTFRAME(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX_PACKED* cell = rungcore::sim::cellAt(rung, layer, col);
    if (!cell || !rungcore::sim::symbolOf(*cell)) return 0;
    // The last frame is MaxFrames - 1; a frame at or past it never steps on.
    if (cell->Frame + 1 >= maxFramesOf(*cell)) return 0;
    ++cell->Frame;
    return -1;
}

// Frame 0 is the floor, tested before the decrement so that the frame never goes below it. Like
// SYMBOLNEXTFRAME, this changes the record only and returns -1 for a step made; the caller
// repaints.
RUNGCORE_API int32_t SYMBOLPREVIOUSFRAME(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX_PACKED* cell = rungcore::sim::cellAt(rung, layer, col);
    if (!cell || !rungcore::sim::symbolOf(*cell) || cell->Frame == 0) return 0;
    --cell->Frame;
    return -1;
}

RUNGCORE_API void UPDATESYMBOLBYLOCATION(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX_PACKED* cell = rungcore::sim::cellAt(rung, layer, col);
    if (!cell || !rungcore::sim::symbolOf(*cell)) return;
    // Every switch state other than 0 is drawn as view 1.
    const int32_t view = rungcore::sim::powerSwitch() == 0 ? 0 : 1;
    for (const rungcore::sim::WindowView& window : rungcore::sim::activeWindows()) {
        SETCLIPAREATOFULL(window.window);
        const RUNGCORE_RECT box = window.symbolBox(rung, layer, col);
        // The fill comes first to clear the old frame from the box, and the corners are restored
        // last because the fill and the symbol would cover them.
        rungcore::sim::fillBackground(*window.dc, box);
        DRAWSYMBOL(window.hDC, rung, layer, col, &box, view, 0, window.zoom);
        rungcore::sim::restoreSharedCorners(window, rung, layer, col, box);
    }
}
