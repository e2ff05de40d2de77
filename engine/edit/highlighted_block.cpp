#include <algorithm>

#include "convert/rungcoreconvert.h"
#include "engine/edit/block_walk.h"
#include "engine/edit/grid.h"
#include "engine/rungcore/edit_grid.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/store_classes.h"
#include "engine/rungcore/store_window.h"

using rungcore::edit::gridCell;
using rungcore::edit::maxCols;
using rungcore::edit::maxRungs;
using rungcore::edit::walkBlock;

namespace {

bool highlighted(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX_PACKED* cell = gridCell(rung, layer, col);
    return cell && cell->Highlight != 0;
}

// Rows are counted by a Highlight of exactly 1.
int32_t highlightedOne(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX_PACKED* cell = gridCell(rung, layer, col);
    return cell && cell->Highlight == 1 ? 1 : 0;
}

int32_t runRight(int32_t rung, int32_t layer, int32_t col) {
    int32_t n = 0;
    while (highlighted(rung, layer, col + n)) ++n;
    return n;
}

}  // namespace

namespace {

// Marks every cell whose symbol box meets the ordered band; the scan stops
// at the first box below the band and leaves a row at the first box past it.
int32_t markBand(const DISPLAY& display, const SYMBOLSIZE& size, int32_t firstRung, int32_t firstCol,
                 const RUNGCORE_RECT& band) {
    int32_t count = 0;
    for (int32_t r = firstRung; r <= maxRungs(); ++r)
        for (int32_t l = 0; l <= 1; ++l)
            for (int32_t c = firstCol; c <= maxCols(); ++c) {
                RUNGCORE_RECT box{};
                GETSYMBOLBOXXY(&display, &size, r, l, c, &box, 0, 0);
                if (band.Bottom < box.Top) return count;
                if (box.Bottom < band.Top || band.Right < box.Left) break;
                LADINDEX_PACKED* cell = gridCell(r, l, c);
                if (cell && box.Left <= band.Right && band.Left <= box.Right) {
                    cell->Highlight = 1;
                    ++count;
                }
            }
    return count;
}

}  // namespace

RUNGCORE_API int32_t SETCELLSINRUBBERBAND(int32_t pane, HIGHLIGHTAREA* area, int32_t x1, int32_t y1, int32_t x2,
                                          int32_t y2) {
    if (!area || pane < 0 || pane > 1) return 0;
    SETBOXXYORDER(&x1, &y1, &x2, &y2, nullptr, nullptr);
    DISPLAY display{};
    SYMBOLSIZE size{};
    GETDLLDISPLAYSTRUCTURE(&display, pane);
    GETDLLSYMBOLSIZESTRUCTURE(&size, pane);
    if (display.CellSizeX <= 0 || display.CellSizeY <= 0) return 0;
    // The divisors are the cell sizes themselves, from the pane's base margin.
    const int32_t margin = GETDISPLAYOVERLAPSIZE(pane);
    const int32_t firstRung = std::max((y1 - margin) / display.CellSizeY, 1);
    const int32_t firstCol = std::max((x1 - margin) / display.CellSizeX, 1);
    const int32_t count = markBand(display, size, firstRung, firstCol, RUNGCORE_RECT{x1, y1, x2, y2});
    if (count > 0) {
        area->Flag = 1;
        area->PaneFlag[0] = area->PaneFlag[1] = 0;
    }
    return count;
}

RUNGCORE_API void GETHIGHLIGHTEDAREAUPPERLEFT(int32_t group, int32_t* rung, int32_t* layer, int32_t* col) {
    for (int32_t r = 1; r <= maxRungs(); ++r)
        for (int32_t l = 0; l <= 1; ++l)
            for (int32_t c = 1; c <= maxCols(); ++c) {
                const LADINDEX_PACKED* cell = gridCell(r, l, c);
                if (!cell || cell->Highlight != 1 || (group != 0 && cell->GroupNumber != group)) continue;
                if (rung) *rung = r;
                if (layer) *layer = l;
                if (col) *col = c;
                return;
            }
}

RUNGCORE_API void GETHIGHLIGHTEDAREASIZE(int32_t group, HIGHLIGHTAREA* area) {
    if (!area) return;
    area->StartRung = area->StartCol = area->StartLayer = area->ColOffset = 0;
    area->Width = area->Height = area->RowCount = 0;
    area->CellsPerRow[0] = area->CellsPerRow[1] = 0;
    int32_t R = 0, L = 0, C = 0;
    GETHIGHLIGHTEDAREAUPPERLEFT(group, &R, &L, &C);
    if (R == 0) return;
    int32_t offset = 0, perRow0 = 0, perRow1 = 0, rows = 0;
    if (L == 0) {
        offset = C > 1 && highlighted(R, 1, C - 1) ? 1 : 0;
        perRow0 = runRight(R, 0, C);
        perRow1 = runRight(R, 1, C - offset);
        for (int32_t r = R; r <= maxRungs(); ++r) {
            const int32_t add = highlightedOne(r, 0, C) + (perRow1 > 0 ? highlightedOne(r, 1, C - offset) : 0);
            if (add == 0) break;
            rows += add;
        }
    } else {
        perRow1 = runRight(R, 1, C);
        if (R < maxRungs() && (highlighted(R + 1, 0, C) || (C < maxCols() && highlighted(R + 1, 0, C + 1)))) {
            offset = highlighted(R + 1, 0, C) ? 0 : 1;
            perRow0 = runRight(R + 1, 0, C + offset);
        }
        for (int32_t r = R; r <= maxRungs(); ++r) {
            const int32_t add = highlightedOne(r, 1, C) + (r < maxRungs() ? highlightedOne(r + 1, 0, C + offset) : 0);
            if (add == 0) break;
            rows += add;
        }
    }
    area->StartRung = R;
    area->StartLayer = L;
    area->StartCol = L == 0 ? C - offset : C;
    area->ColOffset = offset;
    area->CellsPerRow[0] = perRow0;
    area->CellsPerRow[1] = perRow1;
    area->RowCount = rows;
    if (L == 1) {
        area->Height = perRow0 > 0 ? rows / 2 + 1 : rows;
        area->Width = perRow1 + (((offset == 1 && perRow1 == perRow0) || (offset == 0 && perRow1 < perRow0)) ? 1 : 0);
    } else {
        area->Height = perRow1 > 0 ? (rows + 1) / 2 : rows;
        area->Width = offset + perRow0;
    }
}

RUNGCORE_API void RESETALLHIGHLIGHTEDCELLS(int32_t* flag) {
    auto& cells = rungcore::store::diagram().cells;
    for (int32_t r = 0; r <= cells.rungBound(); ++r)
        for (int32_t l = 0; l <= 1; ++l)
            for (int32_t c = 0; c <= cells.colBound(); ++c) {
                LADINDEX_PACKED* cell = cells.at(r, l, c);
                if (!cell) continue;
                cell->Highlight = 0;
                CLEARCONNECTINGLINEBUFFER(&cell->LtLine);
                CLEARCONNECTINGLINEBUFFER(&cell->RbLine);
            }
    if (flag) *flag = 0;
}

RUNGCORE_API int32_t DOESHIGHLIGHTEDCELLBLOCKUSESAMESYMBOLPTR(const HIGHLIGHTAREA* area) {
    if (!area) return -32000;
    int32_t candidate = -32000;
    bool first = true, same = true;
    walkBlock(*area, [&](int32_t r, int32_t l, int32_t c) {
        const LADINDEX_PACKED* cell = gridCell(r, l, c);
        const int32_t symbol = cell ? cell->SymbolPtr : 0;
        if (first) candidate = symbol, first = false;
        else if (symbol != candidate) same = false;
    });
    return same ? candidate : 0;
}

RUNGCORE_API int32_t ISPOWERPOINTSETPARTIALLYHIGHLIGHTED(void) {
    const auto& points = rungcore::store::diagram().powerPoints;
    for (int32_t first = 1; first + 2 <= points.upperBound(); first += 3) {
        const POWERPOINT& head = *points.at(first);
        if (head.XfmrIndex != 0) continue;
        int32_t sum = 0;
        for (int32_t k = 0; k < head.PointsInSet && k < 3; ++k) {
            const POWERPOINT& p = *points.at(first + k);
            if (const LADINDEX_PACKED* cell = gridCell(p.Rung, p.Layer, p.Col)) sum += cell->Highlight;
        }
        if (sum > 0 && sum < head.PointsInSet) return first;
    }
    return 0;
}

RUNGCORE_API int32_t ISENTIREXFMRHIGHLIGHTED(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX_PACKED* cell = gridCell(rung, layer, col);
    if (!cell) return 0;
    int32_t a = 1, b = 2;  // the first cell: the next two
    if (cell->SymbolPtr == -3) a = -1, b = -2;
    else if (cell->SymbolPtr != -2) a = -1, b = 1;
    // Down a column (layer 1) by rungs, along a rung (layer 0) by columns.
    const bool down = layer == 1;
    auto lit = [&](int32_t d) { return highlighted(down ? rung + d : rung, layer, down ? col : col + d); };
    return lit(a) && lit(b) ? 1 : 0;
}

namespace {

// The dashable connections of the block, by the DashedLines bit that styles
// each; transformer cells have none.
template <class Visit>
void forEachDashableConnection(const HIGHLIGHTAREA& area, Visit&& visit) {
    walkBlock(area, [&](int32_t r, int32_t l, int32_t c) {
        LADINDEX_PACKED* cell = gridCell(r, l, c);
        if (!cell || ISCELLPARTOFXFMR(cell->SymbolPtr) != 0) return;
        if (cell->SymbolPtr > 0) {
            SYMBOLLINECODE code{};
            GETSYMBOLLINECODESTRUCTURE(&code, cell->LineStyle);
            for (int k = 0; k < 6; ++k)
                if (code.Point[k] & 2) visit(*cell, k);
        } else if (cell->SymbolPtr == 0 || cell->SymbolPtr == -1) {
            if ((cell->LtLine & 3) == 1) visit(*cell, 4);
            if ((cell->RbLine & 3) == 1) visit(*cell, 5);
        }
    });
}

}  // namespace

RUNGCORE_API int32_t GETHIGHLIGHTEDCELLSCONNECTINGLINESTYLE(const HIGHLIGHTAREA* area) {
    if (!area) return -2;
    int32_t style = -2;
    forEachDashableConnection(*area, [&](const LADINDEX_PACKED& cell, int bitIndex) {
        const int32_t dashed = (cell.DashedLines >> bitIndex) & 1;
        if (style == -2) style = dashed;
        else if (style != dashed) style = -1;
    });
    return style;
}

RUNGCORE_API int32_t SETHIGHLIGHTEDCELLSCONNECTINGLINESTYLE(const HIGHLIGHTAREA* area, int32_t style) {
    if (!area) return 0;
    int32_t changed = 0;
    const uint8_t wanted = style != 0 ? 1 : 0;
    forEachDashableConnection(*area, [&](LADINDEX_PACKED& cell, int bitIndex) {
        if (((cell.DashedLines >> bitIndex) & 1) == wanted) return;
        cell.DashedLines = static_cast<uint8_t>(cell.DashedLines ^ (1u << bitIndex));
        ++changed;
    });
    return changed;
}
