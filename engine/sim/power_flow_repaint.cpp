// Repainting the power flow of a run: after every re-flood only the lines
// and test spots whose power changed since the last repaint are drawn
// again, in the colour of the power point that now reaches them; then the
// transformer lines and the crossover marks at both ends of every redrawn
// line go over them again, in the order of the full redraw, so the picture
// is the one a full redraw would give.

#include <vector>

#include "convert/rungcoreconvert.h"
#include "engine/rungcore/edit_multicell.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/render_cells.h"
#include "engine/rungcore/render_crossovers.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_pipeline.h"
#include "engine/rungcore/render_transformers.h"
#include "engine/rungcore/sim_display.h"
#include "engine/rungcore/sim_flow_map.h"
#include "engine/rungcore/sim_power.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/flow_map.h"
#include "engine/sim/map_geometry.h"
#include "engine/sim/power_switch.h"
#include "engine/sim/test_spot_fill.h"
#include "engine/sim/window_views.h"

namespace {

using namespace rungcore::sim;

// Whether the power at a named point of a cell changed since the last
// repaint.
bool changedAt(const MapPoint& point) {
    const FlowMaps& maps = flowMaps();
    return maps.test.get(point.r, point.c) != maps.modified.get(point.r, point.c);
}

// A line's map point: its outer end, or its inner end when the outer end
// is a crossing.
MapPoint lineEndPoint(int32_t outerCode, int32_t innerCode, int32_t rung, int32_t layer,
                      int32_t col) {
    MapPoint point;
    namedMapPoint(outerCode, rung, layer, col, point);
    if (flowMaps().map.get(point.r, point.c) == kMapCrossing)
        namedMapPoint(innerCode, rung, layer, col, point);
    return point;
}

// Grid points (rung, column: the right end of horizontal cell (rung,
// column)) whose crossover marks a redrawn line went over.
class Junctions {
public:
    void add(int32_t rung, int32_t col) {
        if (col < 1) col = 1;  // the left rail's marks go with column 1's
        if (!points_.empty() && points_.back().r == rung && points_.back().c == col) return;
        points_.push_back({rung, col});
    }
    // Both ends of a cell's left/top or right/bottom line.
    void addLineEnd(int32_t rung, int32_t layer, int32_t col, bool rightBottom) {
        if (layer == 1) add(rung, rightBottom ? col : col - 1);
        else add(rightBottom ? rung : rung - 1, col - 1);
    }
    const std::vector<MapPoint>& points() const { return points_; }

private:
    std::vector<MapPoint> points_;
};

void repaintCell(const WindowView& view, int32_t rung, int32_t layer, int32_t col,
                 const LADINDEX_PACKED& cell, Junctions& junctions) {
    const RUNGCORE_RECT clip = view.clip();
    RUNGCORE_RECT box{};
    if (ISSYMBOLAREAVISIBLE(&view.display, &view.size, rung, layer, col, view.xScroll,
                            view.yScroll, &clip, &box) == 0)
        return;
    int32_t flags[6];
    GETPOWERFLOWFLAGS(rung, layer, col, flags);
    TESTSPOT spots[6] = {};
    SETREPAINTARRAYCOLORINDEXS(spots, flags);
    bool changed = false;
    if ((cell.LtLine & 1) && changedAt(lineEndPoint(kCodeLtOuter, kCodeLtInner, rung, layer, col))) {
        DRAWLTCONNECTINGLINE(view.hDC, &view.size, layer, &box, connectingLineColour(spots[4].ColorIndex),
                             (cell.LtLine & 8) ? 1 : 0, 0);
        changed = true;
        junctions.addLineEnd(rung, layer, col, false);
    }
    if ((cell.RbLine & 1) && changedAt(lineEndPoint(kCodeRbOuter, kCodeRbInner, rung, layer, col))) {
        DRAWRBCONNECTINGLINE(view.hDC, &view.size, layer, &box, connectingLineColour(spots[5].ColorIndex),
                             (cell.RbLine & 8) ? 1 : 0, 0);
        changed = true;
        junctions.addLineEnd(rung, layer, col, true);
    }
    if (changed || changedAt(centreOf(rung, layer, col))) {
        if ((view.zoom == 1.0f && cell.SymbolPtr > 0) || cell.SymbolPtr == CELL_LINE) {
            if (classOf(cell) == CLASS_COMMON_POINT && cell.Rotated != 0)
                spots[0].ColorIndex = spots[1].ColorIndex;
            GETSYMBOLTESTSPOTS(view.window, layer, &box, &cell, spots, view.zoom);
            fillTestSpots(*view.dc, box, cell, layer, view.zoom, spots, true);
            SETCLIPAREATOFULL(view.window);
        }
    }
    DRAWEXTRALINES(view.hDC, &view.size, powerSwitch(), cell.LineShortBits, rung, layer, col, &box, 0,
                   1, 0);
}

void repaintWindow(const WindowView& view) {
    const RUNGCORE_RECT clip = view.clip();
    DISPLAYSTARTSTOP range{};
    GETDISPLAYSTARTEND(view.window, 0, view.xScroll, view.yScroll, &clip, &range, 1.0f);
    SETCLIPAREATOFULL(view.window);
    Junctions junctions;
    bool transformerInView = false;
    for (int32_t rung = range.RungStart; rung <= range.RungEnd; ++rung) {
        for (int32_t col = range.ColStart; col <= range.ColEnd; ++col) {
            for (int32_t layer = 0; layer <= 1; ++layer) {
                const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
                if (!cell || cell->SymbolPtr == 0) continue;
                if (ISCELLPARTOFXFMR(cell->SymbolPtr) != 0) transformerInView = true;
                repaintCell(view, rung, layer, col, *cell, junctions);
            }
        }
    }
    // Drawn once, after the lines, as the full redraw lays them.
    if (transformerInView)
        DISPLAYDRAWXFMRCONNECTINGLINES(view.hDC, view.window, &clip, 0, 0, 0, 0, view.xScroll,
                                       view.yScroll);
    for (const MapPoint& point : junctions.points())
        DRAWCELLXOVERS(view.hDC, view.window, point.r, point.c, view.xScroll, view.yScroll, 0, &clip,
                       0);
    // Multi-cell symbols take the colour of the power that reaches them.
    DISPLAYDRAWMULTICELLSYMBOLOBJECTS(view.hDC, view.window, &clip, view.xScroll, view.yScroll, 0, 0);
    SETCLIPAREATOFULL(view.window);
}

}  // namespace

RUNGCORE_API void REPAINTMAJORPOWERFLOWAREAS(void) {
    FLOWMAPALLPOWERPOINTS();
    REPAINTCHANGEDPOWERFLOWAREAS();
}

RUNGCORE_API void REPAINTCHANGEDPOWERFLOWAREAS(void) {
    for (const WindowView& view : activeWindows()) repaintWindow(view);
    SYNCHRONIZEFLOWMAPTESTS();
}
