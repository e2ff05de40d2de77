/*
 * Repaints the test spots of the cells in view with the colours of their present flow values. The
 * scroll position and clip give a range of rungs and columns, which is also stored for the window;
 * each cell in it, on both layers, then has its spots coloured, placed and painted. Nothing
 * happens below zoom 1.
 */
#include "engine/render/cell_drawing.h"
#include "engine/render/cell_geometry.h"
#include "engine/render/flow_colours.h"
#include "engine/render/or_zero.h"
#include "engine/render/simulation_steps.h"
#include "engine/render/primitives.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/render_cells.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_pipeline.h"
#include "engine/store/window_state.h"

namespace rungcore::render {

// Test spots are repainted only at full size.
void updateSymbolTestSpots(DeviceContext& dc, int32_t window, const RUNGCORE_RECT& clip,
                           const DISPLAY& d, const SYMBOLSIZE& s, int32_t xScroll,
                           int32_t yScroll, int32_t clipToBox) {
    const float zoom = zoomOf(window);
    if (zoom < 1.0f) return;
    DISPLAYSTARTSTOP range{};
    GETDISPLAYSTARTEND(window, 0, xScroll, yScroll, &clip, &range, zoom);
    SETDISPLAYSTARTSTOPSTRUCTURE(window, &range);
    for (int32_t rung = range.RungStart; rung <= range.RungEnd; ++rung) {
        for (int32_t col = range.ColStart; col <= range.ColEnd; ++col) {
            for (int32_t layer = 0; layer <= 1; ++layer) {
                const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
                if (!cell || cell->SymbolPtr <= 0) continue;
                // Cleared for each cell: GETSYMBOLTESTSPOTS writes only the spots the cell has, so
                // without this a position from the cell before could remain.
                TESTSPOT spots[6] = {};
                int32_t flags[6];
                cellFlowValues(rung, layer, col, flags);
                setRepaintColours(spots, flags);
                const RUNGCORE_RECT box = symbolBox(d, s, rung, layer, col, xScroll, yScroll);
                // The range is made of whole rungs and columns, so a cell in it can still lie
                // outside the clip.
                if (!meetsClip(box, clip)) continue;
                const LADSYMBOL_PACKED* symbol = symbolOf(*cell);
                // Must follow setRepaintColours, which fills the colours this line copies: a
                // turned common point shows its second spot's colour at its first.
                if (symbol && symbol->Class == CLASS_COMMON_POINT && cell->Rotated != 0)
                    spots[0].ColorIndex = spots[1].ColorIndex;
                // Sets X and Y only, so the colours chosen above survive until the repaint.
                GETSYMBOLTESTSPOTS(window, layer, &box, cell, spots, zoom);
                repaintTestSpots(dc, box, *cell, layer, zoom, spots, clipToBox);
            }
        }
    }
}

}  // namespace rungcore::render

using namespace rungcore::render;

RUNGCORE_API void DISPLAYUPDATESYMBOLTESTSPOTS(int32_t hDC, int32_t window,
                                               const RUNGCORE_RECT* clip, const DISPLAY* display,
                                               const SYMBOLSIZE* size, int32_t xScroll,
                                               int32_t yScroll, int32_t clipToBox) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && clip)
        updateSymbolTestSpots(*dc, window, *clip, orZero(display), orZero(size), xScroll, yScroll,
                              clipToBox);
}
