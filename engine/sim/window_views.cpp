/*
 * Collects what drawing into each registered diagram window needs, and supplies the colours and
 * box repairs that go with it. activeWindows copies the window state into views, so a later scroll
 * or zoom does not reach a view already taken. flowColourIndex turns a flow value into the index
 * that paletteColour looks up in the first scheme. After a box is erased and its symbol drawn,
 * restoreSharedCorners lays the other layer's parts again.
 */
#include "engine/sim/window_views.h"

#include <algorithm>

#include "engine/render/screen_area.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/sim/cell_info.h"
#include "engine/rungcore/sim_flow_map.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"
#include "platform/gfx/gfx_handles.h"

namespace rungcore::sim {

RUNGCORE_RECT WindowView::symbolBox(int32_t rung, int32_t layer, int32_t col) const {
    RUNGCORE_RECT box{};
    GETSYMBOLBOXXY(&display, &size, rung, layer, col, &box, xScroll, yScroll);
    return box;
}

std::vector<WindowView> activeWindows() {
    const store::WindowState& state = store::windows();
    std::vector<WindowView> views;
    for (int32_t w = 0; w <= 1; ++w) {
        if (w == 1 && state.splitScreenType == 0) continue;
        const size_t i = static_cast<size_t>(w);
        const int32_t hDC = state.backBuffers[i].hDC;
        qv::gfx::DeviceContext* dc = hDC != 0 ? qv::gfx::deviceContext(hDC) : nullptr;
        if (!dc) continue;
        WindowView view;
        view.window = w;
        view.hDC = hDC;
        view.dc = dc;
        view.display = state.display[i];
        view.size = state.symbolSize[i];
        view.zoom = state.zoom[i];
        view.xScroll = state.hScroll[i];
        view.yScroll = state.vScroll[i];
        view.width = state.windows[i].width;
        view.height = state.windows[i].height;
        views.push_back(view);
    }
    return views;
}

int32_t paletteColour(int32_t k) {
    // Indexes 0 to 15 cover slots 13 to 28, just short of the background slot. Others give 0,
    // which connectingLineColour replaces.
    return k >= 0 && k <= 15 ? store::windows().schemes[0].Slot[13 + k] : 0;
}

int32_t connectingLineColour(int32_t k) {
    const int32_t colour = paletteColour(k);
    return colour != 0 ? colour : store::windows().schemes[0].Slot[45];
}

int32_t backgroundColour() { return store::windows().schemes[0].Slot[29]; }

int32_t flowColourIndex(int32_t flow) {
    // A flow of 12 has bit 3 as its highest, so element 3 gives the colour.
    const POWERPOINT* point = store::diagram().powerPoints.at(GETLASTFLOWBIT(flow));
    return point ? point->ColorIndex : 0;
}

void fillBackground(qv::gfx::DeviceContext& dc, const RUNGCORE_RECT& box) {
    // The box includes its right and bottom edges and fillRect excludes them, hence the + 1.
    dc.fillRect({box.Left, box.Top, box.Right + 1, box.Bottom + 1},
                {qv::gfx::BrushStyle::Solid, backgroundColour()});
}

namespace {

bool meet(const RUNGCORE_RECT& a, const RUNGCORE_RECT& b, RUNGCORE_RECT& common) {
    common = {std::max(a.Left, b.Left), std::max(a.Top, b.Top), std::min(a.Right, b.Right),
              std::min(a.Bottom, b.Bottom)};
    // Edges are inclusive, so boxes that share a single column or row of pixels still meet.
    return common.Left <= common.Right && common.Top <= common.Bottom;
}

}  // namespace

void restoreSharedCorners(const WindowView& window, int32_t rung, int32_t layer,
                          int32_t col, const RUNGCORE_RECT& box) {
    for (int32_t r = rung - 1; r <= rung + 1; ++r) {
        for (int32_t c = col - 1; c <= col + 1; ++c) {
            // Only the other layer is searched, in the nine cells around this one; empty and plain
            // line cells are passed over.
            const LADINDEX_PACKED* other = cellAt(r, 1 - layer, c);
            if (!other || other->SymbolPtr == 0 || other->SymbolPtr == CELL_LINE) continue;
            RUNGCORE_RECT reach = window.symbolBox(r, 1 - layer, c);
            reach = {reach.Left - 1, reach.Top - 1, reach.Right + 1, reach.Bottom + 1};
            RUNGCORE_RECT common{};
            if (!meet(box, reach, common)) continue;
            rungcore::render::redrawScreenArea(
                window.window, {common.Left, common.Top, common.Right + 1, common.Bottom + 1});
        }
    }
}

}  // namespace rungcore::sim
