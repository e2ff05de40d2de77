/*
 * Works out, ahead of a drawing pass, where its cells lie and which of them the clip touches. The
 * constructor first cuts the requested range down to the cells that exist, then fills one table by
 * column and one by rung for both layers. The lookups in the class join one entry of each table,
 * so a cell's test is the horizontal answer and the vertical answer together.
 */
#include "engine/render/pass_grid.h"

#include <algorithm>

#include "engine/render/cell_geometry.h"
#include "engine/render/primitives.h"
#include "engine/store/diagram_store.h"

namespace rungcore::render {
namespace {

// A box's horizontal (vertical) side, the other side a single shared row
// (column): tests on it decide the horizontal (vertical) half of a test.
RUNGCORE_RECT xSide(const RUNGCORE_RECT& r) { return {r.Left, 0, r.Right, 1}; }
// The dummy side from 0 to 1 overlaps itself under both meetsClip() and boxesShareAPixel(), so
// only the real side can make a test fail.
RUNGCORE_RECT ySide(const RUNGCORE_RECT& r) { return {0, r.Top, 1, r.Bottom}; }

}  // namespace

PassGrid::PassGrid(const DISPLAY& d, const SYMBOLSIZE& s, const RUNGCORE_RECT& clip,
                   int32_t firstRung, int32_t lastRung, int32_t firstCol, int32_t lastCol,
                   int32_t xScroll, int32_t yScroll) {
    // Cells outside the grid are not drawn: the range keeps to it.
    const store::CellGrid& cells = store::diagram().cells;
    // An undimensioned grid has no bounds to ask for; a last index of -1 then leads to the empty
    // range below.
    const bool any = cells.dimensioned();
    firstRung_ = std::max(firstRung, 0);
    lastRung_ = any ? std::min(lastRung, cells.rungBound()) : -1;
    firstCol_ = std::max(firstCol, 0);
    lastCol_ = any ? std::min(lastCol, cells.colBound()) : -1;
    if (lastRung_ < firstRung_ || lastCol_ < firstCol_) {
        // Last one below first makes forEachCell() visit nothing. The tables stay empty too, so
        // box() and the clip lookups must not be called for such a pass.
        lastRung_ = firstRung_ - 1;
        lastCol_ = firstCol_ - 1;
        return;
    }
    const RUNGCORE_RECT clipX = xSide(clip);
    const RUNGCORE_RECT clipY = ySide(clip);
    for (int32_t layer = 0; layer <= 1; ++layer) {
        std::vector<Span>& cols = cols_[layer];
        cols.resize(static_cast<size_t>(lastCol_ - firstCol_) + 1);
        for (int32_t col = firstCol_; col <= lastCol_; ++col) {
            // Any rung would do here, as the horizontal side does not depend on it; the rung loop
            // borrows firstCol_ in the same way.
            const RUNGCORE_RECT box = xSide(symbolBox(d, s, firstRung_, layer, col, xScroll, yScroll));
            Span& span = cols[static_cast<size_t>(col - firstCol_)];
            span.low = box.Left;
            span.high = box.Right;
            span.meets = meetsClip(box, clipX);
            for (const bool rightBottom : {false, true})
                span.lineMeets[rightBottom] =
                    boxesShareAPixel(xSide(lineBox(s, layer, rightBottom, box, 0)), clipX);
            // Layer 1 is widened sideways and layer 0 up and down. A layer 1 box from 100 to 140
            // with a HorizLine of 10 is tested as 90 to 150.
            const int32_t reach = layer != 0 ? s.HorizLine : 0;
            span.stubsMeet = boxesShareAPixel({box.Left - reach, 0, box.Right + reach, 1}, clipX);
        }
        std::vector<Span>& rungs = rungs_[layer];
        rungs.resize(static_cast<size_t>(lastRung_ - firstRung_) + 1);
        for (int32_t rung = firstRung_; rung <= lastRung_; ++rung) {
            const RUNGCORE_RECT box = ySide(symbolBox(d, s, rung, layer, firstCol_, xScroll, yScroll));
            Span& span = rungs[static_cast<size_t>(rung - firstRung_)];
            span.low = box.Top;
            span.high = box.Bottom;
            span.meets = meetsClip(box, clipY);
            for (const bool rightBottom : {false, true})
                span.lineMeets[rightBottom] =
                    boxesShareAPixel(ySide(lineBox(s, layer, rightBottom, box, 0)), clipY);
            const int32_t reach = layer != 0 ? 0 : s.VertLine;
            span.stubsMeet = boxesShareAPixel({0, box.Top - reach, 1, box.Bottom + reach}, clipY);
        }
    }
}

}  // namespace rungcore::render
