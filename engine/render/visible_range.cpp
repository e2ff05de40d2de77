/*
 * Finds the first and last rungs and columns that show in a window, and clears the background
 * behind such a range. The search first bounds the candidates by arithmetic on scroll, margins and
 * cell pitch, then asks the visibility tests cell by cell, inwards from each of the four sides.
 * Clearing takes the symbol boxes of the two corner cells and widens them for what is drawn around
 * them.
 */
#include <algorithm>

#include "engine/render/cell_geometry.h"
#include "engine/render/or_zero.h"
#include "engine/render/primitives.h"
#include "engine/render/rounding.h"
#include "engine/render/visibility.h"
#include "engine/render/window_buffers.h"
#include "engine/rungcore/render_pipeline.h"

using namespace rungcore::render;

// The search ends 3 cells beyond the rectangle counted in cell pitches, so
// that no visible rung or column is left out however small the cells are.
// It starts at the first column (rung) whose parts can still reach the
// window's left (top) edge: the horizontal cell, its lines and text boxes
// reach past the next column line, so the scroll divided by the pitch
// alone would skip a partly visible cell.
RUNGCORE_API void GETDISPLAYSTARTEND(int32_t window, int32_t wholeCells, int32_t xScroll,
                                     int32_t yScroll, const RUNGCORE_RECT* clip,
                                     DISPLAYSTARTSTOP* range, float /*zoom*/) {
    if (!range) return;
    const RUNGCORE_RECT& r = orZero(clip);
    const DISPLAY& d = displayOf(window);
    const SYMBOLSIZE& s = symbolSizeOf(window);
    // The pitch is one less than the cell size, and the result is at least 1 because rungs and
    // columns count from 1.
    const int32_t scrolledCols = std::max(divide(xScroll, d.CellSizeX - 1), 1);
    const int32_t scrolledRungs = std::max(divide(yScroll, d.CellSizeY - 1), 1);
    // With a right edge of 800, a pitch of 100 and 1 scrolled column, the search ends at 8 + 3 + 1
    // = 12, or at the last column of the grid if that comes first.
    const int32_t lastCol = std::min(divide(r.Right, d.CellSizeX - 1) + 3 + scrolledCols, maxCols());
    const int32_t lastRung = std::min(divide(r.Bottom, d.CellSizeY - 1) + 3 + scrolledRungs, maxRungs());
    int32_t reachRight = 0, reachDown = 0;
    // Cell 1, 1 is measured in both layers because either may reach further; taking off the margin
    // leaves the reach from the cell's own origin.
    for (int32_t layer = 0; layer <= 1; ++layer) {
        const RUNGCORE_RECT e = cellExtent(window, d, s, 1, layer, 1);
        reachRight = std::max(reachRight, e.Right - d.LeftMargin);
        reachDown = std::max(reachDown, e.Bottom - d.UpperMargin);
    }
    // With a scroll of 1000, a margin of 20, a reach of 180 and a pitch of 100, the start is 800 /
    // 100 + 1 = 9, one before the 10 scrolled columns. The outer minimum keeps it from ever
    // starting later than those.
    const int32_t firstCol =
        std::min(std::max(divide(xScroll - d.LeftMargin - reachRight, d.CellSizeX - 1) + 1, 1), scrolledCols);
    const int32_t firstRung =
        std::min(std::max(divide(yScroll - d.UpperMargin - reachDown, d.CellSizeY - 1) + 1, 1), scrolledRungs);
    auto shows = [&](int32_t rung, int32_t layer, int32_t col) {
        return wholeCells ? entireCellVisible(window, d, s, rung, layer, col, xScroll, yScroll, r)
                          : cellVisible(window, d, s, rung, layer, col, xScroll, yScroll, r);
    };

    // If no cell shows, the starts stay 0 and the ends -1, which a loop from start to end takes as
    // empty.
    DISPLAYSTARTSTOP out{};
    out.RungEnd = -1;
    out.ColEnd = -1;
    // Each search is a lambda called on the spot, so that return leaves all three loops at the
    // first hit.
    [&] {
        for (int32_t rung = firstRung; rung <= lastRung; ++rung)
            for (int32_t layer = 0; layer <= 1; ++layer)
                for (int32_t col = firstCol; col <= lastCol; ++col)
                    if (shows(rung, layer, col)) {
                        out.RungStart = static_cast<int16_t>(rung);
                        out.RungStartLayer = static_cast<uint8_t>(layer);
                        return;
                    }
    }();
    [&] {
        for (int32_t col = firstCol; col <= lastCol; ++col)
            for (int32_t layer = 0; layer <= 1; ++layer)
                for (int32_t rung = firstRung; rung <= lastRung; ++rung)
                    if (shows(rung, layer, col)) {
                        out.ColStart = static_cast<int16_t>(col);
                        return;
                    }
    }();
    [&] {
        for (int32_t col = lastCol; col >= firstCol; --col)
            for (int32_t layer = 1; layer >= 0; --layer)
                for (int32_t rung = firstRung; rung <= lastRung; ++rung)
                    if (shows(rung, layer, col)) {
                        out.ColEnd = static_cast<int16_t>(col);
                        return;
                    }
    }();
    // Layers run downwards here, so RungEndLayer is the higher layer if both show in the last
    // rung.
    [&] {
        for (int32_t rung = lastRung; rung >= firstRung; --rung)
            for (int32_t layer = 1; layer >= 0; --layer)
                for (int32_t col = firstCol; col <= lastCol; ++col)
                    if (shows(rung, layer, col)) {
                        out.RungEnd = static_cast<int16_t>(rung);
                        out.RungEndLayer = static_cast<uint8_t>(layer);
                        return;
                    }
    }();
    *range = out;
}

RUNGCORE_API void DISPLAYERASEBACKGROUND(int32_t hDC, const DISPLAY* display,
                                         const SYMBOLSIZE* size, const FONTOPTIONS* terminalIds,
                                         const FONTOPTIONS* wireIds, int32_t firstRung,
                                         int32_t lastRung, int32_t firstCol, int32_t lastCol,
                                         int32_t xScroll, int32_t yScroll, float /*zoom*/) {
    DeviceContext* dc = dcOf(hDC);
    if (!dc) return;
    const DISPLAY& d = orZero(display);
    const SYMBOLSIZE& s = orZero(size);
    // Layer 0 of the first cell gives the top left corner, layer 1 of the last cell the bottom
    // right.
    const RUNGCORE_RECT first = symbolBox(d, s, firstRung, 0, firstCol, xScroll, yScroll);
    const RUNGCORE_RECT last = symbolBox(d, s, lastRung, 1, lastCol, xScroll, yScroll);
    // Ids and lines stand outside the symbol boxes, hence the added widths. With last.Right = 500,
    // HorizLine = 20 and a wire id width of 40, the right edge is 570.
    fillBackground(*dc, first.Left - orZero(terminalIds).BoxWidth[1] - 10,
                   first.Top - s.VertLine - 10,
                   s.HorizLine + last.Right + orZero(wireIds).BoxWidth[1] + 10, last.Bottom + 10);
}
