#include <algorithm>

#include "engine/render/crossover_drawing.h"
#include "engine/render/flow_colours.h"
#include "engine/render/primitives.h"
#include "engine/rungcore/render_crossovers.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/sim_flow_map.h"
#include "engine/sim/power_switch.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"

namespace rungcore::render {
namespace {

constexpr int32_t kLineSlot = 45;
constexpr int32_t kBackgroundSlot = 29;
constexpr int32_t kCrossingPoint = 9;
constexpr int32_t kBoxOutlineColour = 4;

int32_t boxSizeOf(int32_t window) {
    return window == 0 || window == 1 ? store::windows().xover.BoxSize[window] : 0;
}

// The kind a selection index offers; plain for an index beyond the three.
int32_t selectedKind(int32_t index) {
    return index >= 0 && index <= 2 ? store::windows().xover.Selection[index] : 0;
}

// The flow colour at a map position, 0 when the position shows none.
int32_t flowColourAt(int32_t scheme, int32_t r, int32_t c) {
    return flowColour(scheme, GETFLOWMAPTESTVALUE(r, c));
}

int32_t firstColour(int32_t a, int32_t b, int32_t fallback) { return a ? a : b ? b : fallback; }

// The crossing point of vertical cell (rung, 0, col) in the flow map; the
// arithmetic holds for column 0, the left rail, too.
void crossingPoint(int32_t rung, int32_t col, int32_t& r, int32_t& c) {
    r = 0;
    c = 0;
    LADDERTOMAPPOS(kCrossingPoint, rung, 0, col, &r, &c);
}

RUNGCORE_RECT crossoverBox(int32_t window, int32_t rung, int32_t col, int32_t xScroll,
                           int32_t yScroll) {
    const DISPLAY& d = displayOf(window);
    const SYMBOLSIZE& s = symbolSizeOf(window);
    RUNGCORE_RECT symbol{}, box{};
    GETSYMBOLBOXXY(&d, &s, rung, 1, col, &symbol, xScroll, yScroll);
    GETXOVERXYFROMSYMXY(&s, boxSizeOf(window), &symbol, &box);
    return box;
}

}  // namespace

void drawCellCrossovers(DeviceContext& dc, int32_t window, int32_t rung, int32_t col,
                        int32_t xScroll, int32_t yScroll, bool showBoxes,
                        const RUNGCORE_RECT& clip, int32_t scheme) {
    scheme = scheme == 0 ? 0 : 1;
    const int32_t power = sim::powerSwitch();
    const int32_t line = schemeSlot(scheme, kLineSlot);
    const int32_t background = schemeSlot(scheme, kBackgroundSlot);
    const int32_t n = boxSizeOf(window);
    const float zoom = zoomOf(window);
    const bool dotStyle = selectedKind(0) == 1;

    if (col == 1 && dotStyle && CELLINTERSECTLT(rung, 1, 1) == 3) {
        const RUNGCORE_RECT box = crossoverBox(window, rung, 0, xScroll, yScroll);
        if (meetsClip(box, clip)) {
            int32_t colour = line;
            if (power != 0) {
                int32_t r, c;
                crossingPoint(rung, 0, r, c);
                colour = firstColour(flowColourAt(scheme, r, c), 0, line);
            }
            drawCrossoverKind(dc, n, 5, box, colour, colour, background, zoom);
        }
    }

    const int32_t lines = CELLINTERSECTRB(rung, 1, col);
    if (lines != 3 && lines != 4) return;
    if (lines == 3 && !dotStyle) return;
    const RUNGCORE_RECT box = crossoverBox(window, rung, col, xScroll, yScroll);
    if (!meetsClip(box, clip)) return;
    int32_t horizontal = line, vertical = line;
    if (power != 0) {
        int32_t r, c;
        crossingPoint(rung, col, r, c);
        if (lines == 4) {
            horizontal = firstColour(flowColourAt(scheme, r, c - 1), flowColourAt(scheme, r, c + 1), line);
            vertical = firstColour(flowColourAt(scheme, r - 1, c), flowColourAt(scheme, r + 1, c), line);
        } else {
            horizontal = vertical = firstColour(flowColourAt(scheme, r, c), 0, line);
        }
    }
    if (lines == 3) {
        drawCrossoverKind(dc, n, 5, box, horizontal, vertical, background, zoom);
        return;
    }
    if (showBoxes && power == 0) drawCrossoverBoxOutline(dc, n, box, kBoxOutlineColour);
    const int32_t kind = selectedKind(store::diagram().crossovers.get(rung, col));
    if (kind != 0) drawCrossoverKind(dc, n, kind, box, horizontal, vertical, background, zoom);
}

void drawCrossoverRange(DeviceContext& dc, int32_t window, int32_t firstRung, int32_t lastRung,
                        int32_t firstCol, int32_t lastCol, int32_t xScroll, int32_t yScroll,
                        bool showBoxes, const RUNGCORE_RECT& clip, int32_t scheme) {
    const int32_t top = std::max(1, firstRung - 2), bottom = std::min(maxRungs(), lastRung + 2);
    const int32_t left = std::max(1, firstCol - 2), right = std::min(maxCols(), lastCol + 2);
    for (int32_t rung = top; rung <= bottom; ++rung)
        for (int32_t col = left; col <= right; ++col)
            drawCellCrossovers(dc, window, rung, col, xScroll, yScroll, showBoxes, clip, scheme);
}

}  // namespace rungcore::render

using namespace rungcore::render;

RUNGCORE_API void DISPLAYDRAWXOVERS(int32_t hDC, int32_t window, int32_t firstRung,
                                    int32_t lastRung, int32_t firstCol, int32_t lastCol,
                                    int32_t xScroll, int32_t yScroll, int32_t showBoxes,
                                    const RUNGCORE_RECT* clip, int32_t scheme) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && clip)
        drawCrossoverRange(*dc, window, firstRung, lastRung, firstCol, lastCol, xScroll, yScroll,
                           showBoxes != 0, *clip, scheme);
}

RUNGCORE_API void DRAWCELLXOVERS(int32_t hDC, int32_t window, int32_t rung, int32_t col,
                                 int32_t xScroll, int32_t yScroll, int32_t showBoxes,
                                 const RUNGCORE_RECT* clip, int32_t scheme) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && clip)
        drawCellCrossovers(*dc, window, rung, col, xScroll, yScroll, showBoxes != 0, *clip, scheme);
}

RUNGCORE_API void DRAWXOVER(int32_t hDC, int32_t window, int32_t boxSize, int32_t kind,
                            const RUNGCORE_RECT* box, int32_t horizontalColour,
                            int32_t verticalColour, int32_t backgroundColour) {
    DRAWLARGEXOVER(hDC, boxSize, kind, box, horizontalColour, verticalColour, backgroundColour,
                   zoomOf(window));
}

RUNGCORE_API void DRAWLARGEXOVER(int32_t hDC, int32_t boxSize, int32_t kind,
                                 const RUNGCORE_RECT* box, int32_t horizontalColour,
                                 int32_t verticalColour, int32_t backgroundColour, float zoom) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && box)
        drawCrossoverKind(*dc, boxSize, kind, *box, horizontalColour, verticalColour,
                          backgroundColour, zoom);
}

RUNGCORE_API void DRAWLARGEXOVERBOX(int32_t hDC, int32_t boxSize, const RUNGCORE_RECT* box,
                                    int32_t paletteIndex) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && box) drawCrossoverBoxOutline(*dc, boxSize, *box, paletteIndex);
}
