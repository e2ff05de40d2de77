/*
 * Relates symbol boxes to rectangles: one function counts the boxes that a band meets, the other
 * finds the rectangle around up to four cells. Both compute boxes with no scroll offset, so the
 * band corners must be diagram coordinates; the second always uses the metrics of window 0.
 */
#include <algorithm>

#include "convert/rungcoreconvert.h"
#include "engine/render/cell_geometry.h"
#include "engine/render/primitives.h"
#include "engine/render/rounding.h"
#include "engine/rungcore/render_editing_aids.h"

using namespace rungcore::render;

RUNGCORE_API int32_t GETTOTALCELLSINRUBBERBAND(int32_t window, const RUNGCORE_POINT* corner1,
                                               const RUNGCORE_POINT* corner2) {
    if (!corner1 || !corner2) return 0;
    RUNGCORE_RECT band{corner1->X, corner1->Y, corner2->X, corner2->Y};
    SETBOXXYORDER(&band.Left, &band.Top, &band.Right, &band.Bottom, nullptr, nullptr);
    const DISPLAY& d = displayOf(window);
    const SYMBOLSIZE& s = symbolSizeOf(window);
    const int32_t m = baseMarginOf(window);
    // Dividing by the full cell size, not the pitch one pixel smaller, can only start the search
    // earlier. With margin 10 and size 101, a left edge of 420 gives 410 / 101 = 4; extra cells
    // are rejected by the box test.
    const int32_t firstCol = std::max(divide(band.Left - m, d.CellSizeX), 1);
    const int32_t firstRung = std::max(divide(band.Top - m, d.CellSizeY), 1);
    int32_t count = 0;
    for (int32_t rung = firstRung; rung <= maxRungs(); ++rung) {
        for (int32_t layer = 0; layer <= 1; ++layer) {
            for (int32_t col = firstCol; col <= maxCols(); ++col) {
                const RUNGCORE_RECT box = symbolBox(d, s, rung, layer, col, 0, 0);
                // A box that starts below the band ends the whole count, one that starts to its
                // right ends only this row. This relies on tops and left edges not decreasing as
                // the loops advance.
                if (band.Bottom < box.Top) return count;
                if (band.Right < box.Left) break;
                if (meetsClip(box, band)) ++count;
            }
        }
    }
    return count;
}

RUNGCORE_API void GETCELLSBOUNDINGRECT(const RUNGCORE_CELL* cell1, const RUNGCORE_CELL* cell2,
                                       const RUNGCORE_CELL* cell3, const RUNGCORE_CELL* cell4,
                                       RUNGCORE_POINT* topLeft, RUNGCORE_POINT* bottomRight) {
    const DISPLAY& d = displayOf(0);
    const SYMBOLSIZE& s = symbolSizeOf(0);
    RUNGCORE_RECT bounds{};
    bool first = true;
    for (const RUNGCORE_CELL* cell : {cell1, cell2, cell3, cell4}) {
        if (!cell) continue;
        const RUNGCORE_RECT box = symbolBox(d, s, cell->Rung, cell->Layer, cell->Col, 0, 0);
        // The first box replaces the zeroed bounds; merging with them would stretch the result to
        // 0,0. With no cells both points are 0,0.
        bounds = first ? box
                       : RUNGCORE_RECT{std::min(bounds.Left, box.Left), std::min(bounds.Top, box.Top),
                                       std::max(bounds.Right, box.Right),
                                       std::max(bounds.Bottom, box.Bottom)};
        first = false;
    }
    if (topLeft) *topLeft = {bounds.Left, bounds.Top};
    if (bottomRight) *bottomRight = {bounds.Right, bounds.Bottom};
}
