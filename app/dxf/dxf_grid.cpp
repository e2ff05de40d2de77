/*
 * Copies the window-2 geometry, crossover settings and used range out of the engine once, then
 * answers cell-box and crossover questions by combining that copy with further engine calls.
 */
#include "app/dxf/dxf_grid.h"

#include "engine/rungcore.h"

namespace qv::app {

DxfGrid DxfGrid::Read(int32_t maxRungs, int32_t maxCols) {
    DxfGrid g;
    GETDLLDISPLAYSTRUCTURE(&g.display, kDxfWindow);
    GETDLLSYMBOLSIZESTRUCTURE(&g.size, kDxfWindow);
    GETDLLXOVERSTRUCTURE(&g.xover);
    g.maxRungs = maxRungs;
    g.maxCols = maxCols;
    int32_t layer = 0, other = 0;
    g.lastRung = GETLASTUSEDRUNG(&layer, &other);
    g.lastCol = GETLASTUSEDCOL(&other, &layer);
    return g;
}

RUNGCORE_RECT DxfGrid::symbolBox(int32_t rung, int32_t layer, int32_t col) const {
    RUNGCORE_RECT box{};
    GETSYMBOLBOXXY(&display, &size, rung, layer, col, &box, 0, 0);
    return box;
}

int32_t DxfGrid::crossoverKind(int32_t rung, int32_t col) const {
    // Codes 0 and 1 index Selection directly; a result of 0 makes the crossing loop draw nothing.
    const int32_t code = GETLADXOVER(rung, col);
    if (code == 0 || code == 1) return xover.Selection[code];
    // The third choice, offered only with the two hops, is the vertical hop.
    return code == 2 && xover.MaxSelections >= 2 ? 3 : 0;
}

}  // namespace qv::app
