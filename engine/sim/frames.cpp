// Stepping the display frame of a running symbol.

#include <algorithm>

#include "engine/rungcore/sim_clock_log.h"
#include "engine/render/screen_area.h"
#include "engine/sim/cell_info.h"
#include "engine/rungcore/render_pipeline.h"
#include "engine/rungcore/render_symbols.h"
#include "engine/rungcore/enums.h"
#include "engine/sim/power_switch.h"
#include "engine/sim/window_views.h"
#include "engine/store/class_tables.h"

namespace {

int32_t maxFramesOf(const LADINDEX_PACKED& cell) {
    const SYMBOLCLASSINFO_PACKED* info = rungcore::store::classInfo(rungcore::sim::classOf(cell));
    return info ? info->MaxFrames : 0;
}

bool meet(const RUNGCORE_RECT& a, const RUNGCORE_RECT& b, RUNGCORE_RECT& common) {
    common = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom)};
    return common.Left <= common.Right && common.Top <= common.Bottom;
}

// Erasing a symbol's box also takes the corners that the boxes of symbols
// on the other layer share with it (the power point above a column-1
// symbol, a vertical contact beside a horizontal one): those corners are
// laid again as a full redraw has them.
void restoreSharedCorners(const rungcore::sim::WindowView& window, int32_t rung, int32_t layer,
                          int32_t col, const RUNGCORE_RECT& box) {
    for (int32_t r = rung - 1; r <= rung + 1; ++r) {
        for (int32_t c = col - 1; c <= col + 1; ++c) {
            const LADINDEX_PACKED* other = rungcore::sim::cellAt(r, 1 - layer, c);
            if (!other || other->SymbolPtr == 0 || other->SymbolPtr == CELL_LINE) continue;
            RUNGCORE_RECT common{};
            if (!meet(box, window.symbolBox(r, 1 - layer, c), common)) continue;
            rungcore::render::redrawScreenArea(
                window.window, {common.Left, common.Top, common.Right + 1, common.Bottom + 1});
        }
    }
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

RUNGCORE_API int32_t SYMBOLPREVIOUSFRAME(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX_PACKED* cell = rungcore::sim::cellAt(rung, layer, col);
    if (!cell || !rungcore::sim::symbolOf(*cell) || cell->Frame == 0) return 0;
    --cell->Frame;
    return -1;
}

RUNGCORE_API void UPDATESYMBOLBYLOCATION(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX_PACKED* cell = rungcore::sim::cellAt(rung, layer, col);
    if (!cell || !rungcore::sim::symbolOf(*cell)) return;
    const int32_t view = rungcore::sim::powerSwitch() == 0 ? 0 : 1;
    for (const rungcore::sim::WindowView& window : rungcore::sim::activeWindows()) {
        SETCLIPAREATOFULL(window.window);
        const RUNGCORE_RECT box = window.symbolBox(rung, layer, col);
        rungcore::sim::fillBackground(*window.dc, box);
        DRAWSYMBOL(window.hDC, rung, layer, col, &box, view, 0, window.zoom);
        restoreSharedCorners(window, rung, layer, col, box);
    }
}
