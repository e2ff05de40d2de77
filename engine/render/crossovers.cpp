#include <algorithm>

#include "engine/render/crossover_drawing.h"
#include "engine/render/crossover_stamps.h"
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

namespace {

// The marks of one grid point where `lines` lines meet.
void drawGridPoint(DeviceContext& dc, int32_t window, int32_t rung, int32_t col, int32_t lines,
                   int32_t xScroll, int32_t yScroll, bool showBoxes, const RUNGCORE_RECT& clip,
                   int32_t scheme, int32_t power, CrossoverStamps* stamps) {
    const bool dotStyle = selectedKind(0) == 1;
    int32_t kind = 5;
    if (lines == 4) {
        kind = selectedKind(store::diagram().crossovers.get(rung, col));
        // Nothing to draw: most crossings of most diagrams.
        if (kind == 0 && !(showBoxes && power == 0)) return;
    } else if (lines != 3 || !dotStyle) {
        return;
    }
    const RUNGCORE_RECT box = crossoverBox(window, rung, col, xScroll, yScroll);
    if (!meetsClip(box, clip)) return;
    const int32_t line = schemeSlot(scheme, kLineSlot);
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
    if (lines == 4 && showBoxes && power == 0) drawCrossoverBoxOutline(dc, boxSizeOf(window), box, kBoxOutlineColour);
    if (kind == 0) return;
    const int32_t background = schemeSlot(scheme, kBackgroundSlot);
    if (stamps) {
        stamps->draw(dc, boxSizeOf(window), kind, box, horizontal, vertical, background, zoomOf(window));
    } else {
        drawCrossoverKind(dc, boxSizeOf(window), kind, box, horizontal, vertical, background,
                          zoomOf(window));
    }
}

// The junction at the left rail of a rung, where column 1's left line
// starts.
void drawRailJunction(DeviceContext& dc, int32_t window, int32_t rung, int32_t xScroll,
                      int32_t yScroll, const RUNGCORE_RECT& clip, int32_t scheme, int32_t power) {
    if (selectedKind(0) != 1 || CELLINTERSECTLT(rung, 1, 1) != 3) return;
    const RUNGCORE_RECT box = crossoverBox(window, rung, 0, xScroll, yScroll);
    if (!meetsClip(box, clip)) return;
    int32_t colour = schemeSlot(scheme, kLineSlot);
    if (power != 0) {
        int32_t r, c;
        crossingPoint(rung, 0, r, c);
        colour = firstColour(flowColourAt(scheme, r, c), 0, colour);
    }
    drawCrossoverKind(dc, boxSizeOf(window), 5, box, colour, colour, schemeSlot(scheme, kBackgroundSlot),
                      zoomOf(window));
}

// A line byte counts when its line is present and not shortened away.
int32_t counts(const LADINDEX_PACKED* row, int32_t col, bool rightBottom) {
    if (!row) return 0;
    const uint8_t line = rightBottom ? row[col].RbLine : row[col].LtLine;
    return (line & 0x09) == 0x01 ? 1 : 0;
}

}  // namespace

void drawCellCrossovers(DeviceContext& dc, int32_t window, int32_t rung, int32_t col,
                        int32_t xScroll, int32_t yScroll, bool showBoxes,
                        const RUNGCORE_RECT& clip, int32_t scheme) {
    scheme = scheme == 0 ? 0 : 1;
    const int32_t power = sim::powerSwitch();
    if (col == 1) drawRailJunction(dc, window, rung, xScroll, yScroll, clip, scheme, power);
    drawGridPoint(dc, window, rung, col, CELLINTERSECTRB(rung, 1, col), xScroll, yScroll,
                  showBoxes, clip, scheme, power, nullptr);
}

void drawCrossoverRange(DeviceContext& dc, int32_t window, int32_t firstRung, int32_t lastRung,
                        int32_t firstCol, int32_t lastCol, int32_t xScroll, int32_t yScroll,
                        bool showBoxes, const RUNGCORE_RECT& clip, int32_t scheme) {
    scheme = scheme == 0 ? 0 : 1;
    const int32_t power = sim::powerSwitch();
    const int32_t rungs = maxRungs(), cols = maxCols();
    const int32_t top = std::max(1, firstRung - 2), bottom = std::min(rungs, lastRung + 2);
    const int32_t left = std::max(1, firstCol - 2), right = std::min(cols, lastCol + 2);
    CrossoverStamps stamps;
    for (int32_t rung = top; rung <= bottom; ++rung) {
        // The rows CELLINTERSECTRB reads, each once for the rung.
        const LADINDEX_PACKED* horizontal = cellAt(rung, 1, 0);
        const LADINDEX_PACKED* vertical = cellAt(rung, 0, 0);
        const LADINDEX_PACKED* below = rung < rungs ? cellAt(rung + 1, 0, 0) : nullptr;
        if (!horizontal || !vertical) continue;
        for (int32_t col = left; col <= right; ++col) {
            if (col == 1) drawRailJunction(dc, window, rung, xScroll, yScroll, clip, scheme, power);
            int32_t lines = counts(horizontal, col, true);
            if (col < cols)
                lines += counts(vertical, col + 1, true) + counts(horizontal, col + 1, false) +
                         counts(below, col + 1, false);
            if (lines >= 3)
                drawGridPoint(dc, window, rung, col, lines, xScroll, yScroll, showBoxes, clip, scheme,
                              power, &stamps);
        }
    }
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
