/*
 * Answers questions about multi-cell symbols: which one lies under a point or on a cell, whether
 * one is wholly highlighted, and where a new one fits. Point tests compare scrolled outlines or
 * text boxes, while highlight and area tests walk the covered cells through everyCoveredCell.
 * Symbols and objects count from 1, so 0 means none. The highlight and area tests answer -1 for
 * yes, but GETSTARTINGPOSITIONFORMULTICELLSYMBOL answers 1.
 */
#include <algorithm>

#include "engine/edit/grid.h"
#include "engine/rungcore/edit_multicell.h"
#include "engine/rungcore/render_types.h"

using namespace rungcore::edit;
using rungcore::store::diagram;

namespace {

const MULTICELLSYMBOL* symbolAt(int32_t s) { return s >= 1 ? diagram().multiCellSymbols.at(s) : nullptr; }

// The edges count as inside, so a point on a border shared by two outlines lies in both, and the
// search returns the lower symbol number.
bool holds(const RUNGCORE_RECT& r, int32_t x, int32_t y) {
    return x >= r.Left && x <= r.Right && y >= r.Top && y <= r.Bottom;
}

// Every cell a symbol of that corner and size covers: the horizontal cells
// of rungs rung..rung+height in columns col..col+width-1, the vertical ones
// of rungs rung+1..rung+height in columns col..col+width.
template <class Fn>
bool everyCoveredCell(int64_t rung, int64_t col, int64_t width, int64_t height, Fn fn) {
    // Stops at the first cell that fn refuses. With height 0 just one row of horizontal cells is
    // visited.
    for (int64_t r = rung; r <= rung + height; ++r) {
        if (r > rung)
            for (int64_t c = col; c <= col + width; ++c)
                if (!fn(static_cast<int32_t>(r), 0, static_cast<int32_t>(c))) return false;
        for (int64_t c = col; c <= col + width - 1; ++c)
            if (!fn(static_cast<int32_t>(r), 1, static_cast<int32_t>(c))) return false;
    }
    return true;
}

}  // namespace

RUNGCORE_API int32_t GETMULTICELLSYMBOLIDFROMXY(int32_t window, int32_t x, int32_t y, int32_t xScroll,
                                                int32_t yScroll) {
    for (int32_t s = 1; s <= diagram().multiCellSymbols.upperBound(); ++s) {
        RUNGCORE_RECT r{};
        GETMULTICELLSYMBOLOUTLINERECT(window, s, &r);
        // The scroll is taken off before comparing: an outline with Left 120 and xScroll 100 is
        // shown at 20.
        const RUNGCORE_RECT shown{r.Left - xScroll, r.Top - yScroll, r.Right - xScroll, r.Bottom - yScroll};
        if (holds(shown, x, y)) return s;
    }
    return 0;
}

RUNGCORE_API int32_t GETMULTICELLSYMBOLTEXTBOXID(int32_t window, int32_t symbol, int32_t x, int32_t y,
                                                 int32_t xScroll, int32_t yScroll) {
    const MULTICELLSYMBOL* owner = symbolAt(symbol);
    if (!owner) return 0;
    auto& objects = diagram().drawingObjects[1];
    for (int32_t item = 0; item <= 25; ++item) {
        const MULTICELLITEM range = owner->Items[item];
        const int32_t last = std::min(range.Last, objects.upperBound());
        for (int32_t i = std::max(range.First, 1); i <= last; ++i) {
            // Lays the object out for this window before testing it. This overwrites the
            // coordinates in set 1, so the objects visited keep this window's values after the
            // call.
            SETMULTICELLSYMBOLOBJECTVALUES(window, symbol, i, item == 0 ? 0 : 1);
            const SYMBOLDRAWEDIT_PACKED& o = *objects.at(i);
            if (o.Type != 10 || o.LineWidth == 0) continue;
            const RUNGCORE_RECT box{o.X1 - xScroll, o.Y1 - yScroll, o.X2 - xScroll, o.Y2 - yScroll};
            if (holds(box, x, y)) return i;
        }
    }
    return 0;
}

RUNGCORE_API int32_t ISCELLPARTOFMULTICELLSYMBOL(int32_t rung, int32_t layer, int32_t col, int32_t* symbol) {
    const LADINDEX_PACKED* cell = gridCell(rung, layer, col);
    // The loader puts -4 on covered cells; without that mark *symbol is left unchanged.
    if (!cell || cell->SymbolPtr != -4) return 0;
    const int32_t s = GETMULTICELLSYMBOLIDFROMPOSITION(rung, layer, col);
    if (symbol) *symbol = s;
    const MULTICELLSYMBOL* owner = symbolAt(s);
    if (!owner) return 0;
    int32_t bits = 0;
    // One column bit joins one rung bit, so a cell with a known owner gives a nonzero result. The
    // first match wins: ColStart 5 and Width 3 give 1, 2 and 4 for columns 5, 6 and 7, while Width
    // 1 gives 1 for column 5.
    if (col == owner->ColStart) bits |= 1;
    else if (int64_t{col} + 1 == int64_t{owner->ColStart} + owner->Width) bits |= 4;
    else bits |= 2;
    if (rung == owner->RungStart) bits |= 8;
    else if (int64_t{rung} + 1 == int64_t{owner->RungStart} + owner->Height) bits |= 32;
    else bits |= 16;
    return bits;
}

RUNGCORE_API int32_t DOESRUNGINTERSECTMULTICELLSYMBOL(int32_t rung, int32_t layer, int32_t* symbol) {
    // Walks from column 1, so the leftmost cell that gives bits decides both the result and the
    // symbol reported.
    for (int32_t c = 1; c <= maxCols(); ++c)
        if (const int32_t bits = ISCELLPARTOFMULTICELLSYMBOL(rung, layer, c, symbol)) return bits;
    return 0;
}

RUNGCORE_API int32_t DOESCOLUMNINTERSECTMULTICELLSYMBOL(int32_t col, int32_t layer, int32_t* symbol) {
    for (int32_t r = 1; r <= maxRungs(); ++r)
        if (const int32_t bits = ISCELLPARTOFMULTICELLSYMBOL(r, layer, col, symbol)) return bits;
    return 0;
}

RUNGCORE_API int32_t ISENTIREMULTICELLSYMBOLHIGHLIGHTED(int32_t symbol) {
    const MULTICELLSYMBOL* s = symbolAt(symbol);
    if (!s) return 0;
    const bool all = everyCoveredCell(s->RungStart, s->ColStart, s->Width, s->Height,
                                      [](int32_t r, int32_t l, int32_t c) {
                                          const LADINDEX_PACKED* cell = gridCell(r, l, c);
                                          return cell && cell->Highlight != 0;
                                      });
    return all ? -1 : 0;
}

RUNGCORE_API int32_t ISAREANEEDEDFORMULTICELLSYMBOLEMPTY(int32_t rung, int32_t col, int32_t width, int32_t height) {
    rung = std::max(rung, 1);
    col = std::max(col, 1);
    const int64_t cols = maxCols(), rungs = maxRungs();
    if (width < 0 || height < 0) return 0;
    if (cols < int64_t{width} + 1 || rungs < int64_t{height} + 1) return 0;
    // The vertical cells need width + 1 columns. In a grid of 10 columns, width 2 fits at column
    // 8, since 8 + 2 = 10, but not at column 9.
    if (cols < int64_t{col} + width || rungs < int64_t{rung} + height) return 0;
    const bool empty = everyCoveredCell(rung, col, width, height, [](int32_t r, int32_t l, int32_t c) {
        const LADINDEX_PACKED* cell = gridCell(r, l, c);
        // A cell with a line on either side is taken as occupied, even when it holds no symbol.
        return cell && cell->SymbolPtr == 0 && cell->LtLine == 0 && cell->RbLine == 0;
    });
    return empty ? -1 : 0;
}

RUNGCORE_API int32_t GETSTARTINGPOSITIONFORMULTICELLSYMBOL(int32_t rung, int32_t col, int32_t width,
                                                           int32_t height, int32_t* outRung, int32_t* outCol) {
    const int32_t r0 = std::max(rung, 1), c0 = std::max(col, 1);
    auto found = [&](int32_t r, int32_t c) {
        if (ISAREANEEDEDFORMULTICELLSYMBOLEMPTY(r, c, width, height) != -1) return false;
        if (outRung) *outRung = r;
        if (outCol) *outCol = c;
        return true;
    };
    // A negative size fits nowhere; the walk never passes the grid.
    if (width < 0 || height < 0) return 0;
    const int64_t lastRung = std::min<int64_t>(int64_t{maxRungs()} - height, maxRungs());
    const int64_t lastCol = std::min<int64_t>(int64_t{maxCols()} - width, maxCols());
    // Tries the start, then columns to its right, then lower rungs, again from column c0 on. A
    // size too large for the grid puts the last rung or column below 1, and nothing is tried.
    for (int64_t r = r0; r <= lastRung; ++r)
        for (int64_t c = c0; c <= lastCol; ++c)
            if (found(static_cast<int32_t>(r), static_cast<int32_t>(c))) return 1;
    // Then leftward and upward: from rung 5, column 5 this tries (5,5), (5,4) and on to (5,1),
    // then (4,5).
    for (int32_t r = r0; r >= 1; --r)
        for (int32_t c = c0; c >= 1; --c)
            if (found(r, c)) return 1;
    return 0;
}
