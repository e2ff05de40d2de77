#include <algorithm>
#include <cstring>
#include <vector>

#include "convert/rungcoreconvert.h"
#include "engine/edit/grid.h"
#include "engine/edit/power_sets.h"
#include "engine/rungcore/edit_cell_queries.h"
#include "engine/rungcore/edit_cells.h"
#include "engine/rungcore/edit_grid.h"
#include "engine/rungcore/edit_multicell.h"
#include "engine/rungcore/group_lists.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/rungcore/store_utilities.h"

using rungcore::edit::gridCell;
using rungcore::store::diagram;

namespace {

// Line-short bits of a cell and of its diagonal neighbours, from scratch.
void recomputeShorts(int32_t rung, int32_t layer, int32_t col) {
    if (LADINDEX_PACKED* cell = gridCell(rung, layer, col)) RESETSYMBOLLINESHORTBITS(cell);
    SETSYMBOLLINESHORTBITS(rung, layer, col);
    SETADJOININGSYMBOLLINESHORTBITS(rung, layer, col);
}

// A cell's record crossing between layers: its vertical and horizontal
// flips exchange (bits 2 and 3 of Rotated).
uint8_t flipsExchanged(uint8_t rotated) {
    if (rotated & 0x04) return static_cast<uint8_t>((rotated & ~0x04) | 0x08);
    if (rotated & 0x08) return static_cast<uint8_t>((rotated & ~0x08) | 0x04);
    return rotated;
}

int32_t symbolClass(const LADINDEX_PACKED& cell) {
    if (cell.SymbolPtr <= 0) return 0;
    const LADSYMBOL_PACKED* symbol = diagram().symbols.at(cell.SymbolPtr);
    return symbol ? symbol->Class : 0;
}

constexpr int32_t kCommonPointClass = 6;

// What a moved transformer needs to come back as it was.
struct LiftedTransformer {
    XFMR record;
    int32_t colours[3];
    int16_t firstWires[2], lastWires[2];
};

struct Position {
    int32_t rung, layer, col;
    bool operator==(const Position&) const = default;
};

// Phase 1: each transformer whose middle cell lies in the block leaves the
// grid, remembered with its destination; its cells are not moved as cells.
std::vector<LiftedTransformer> liftTransformers(const HIGHLIGHTAREA& area, std::vector<Position>& skip) {
    std::vector<LiftedTransformer> lifted;
    rungcore::edit::walkBlock(area, [&](int32_t r, int32_t l, int32_t c) {
        const LADINDEX_PACKED* middle = gridCell(r, l, c);
        if (!middle || ISCELLPARTOFXFMR(middle->SymbolPtr) != 2) return;
        const int32_t index = GETXFMRINDEXFROMLOCATION(r, l, c);
        const XFMR_PACKED* x = diagram().transformers.at(index);
        if (index == 0 || !x) return;
        LiftedTransformer t{};
        for (int k = 0; k < 3; ++k) t.colours[k] = GETPOWERPOINTCOLORINDEX(x->PowerPointIndex + k);
        const rungcore::edit::XfmrCells cells = rungcore::edit::xfmrCells(r, l, c);
        const LADINDEX_PACKED first = diagram().cells.get(cells.rung[0], l, cells.col[0]);
        const LADINDEX_PACKED last = diagram().cells.get(cells.rung[2], l, cells.col[2]);
        t.firstWires[0] = first.LtWirePtr, t.firstWires[1] = first.RbWirePtr;
        t.lastWires[0] = last.LtWirePtr, t.lastWires[1] = last.RbWirePtr;
        rungcore::edit::removeTransformer(index, &t.record, true);
        for (int k = 0; k < 3; ++k) skip.push_back({cells.rung[k], l, cells.col[k]});
        // From here on the record names its first cell.
        t.record.Rung += area.MoveRows - (l == 1 ? 1 : 0);
        t.record.Col += area.MoveCols - (l == 0 ? 1 : 0);
        lifted.push_back(t);
    });
    return lifted;
}

// Phase 2: the anchors of the multi-cell symbols with cells in the block.
void moveMultiCellAnchors(const HIGHLIGHTAREA& area) {
    auto& symbols = diagram().multiCellSymbols;
    if (symbols.upperBound() < 1) return;
    std::vector<int32_t> ids;
    rungcore::edit::walkBlock(area, [&](int32_t r, int32_t l, int32_t c) {
        const int32_t id = GETMULTICELLSYMBOLIDFROMPOSITION(r, l, c);
        if (id != 0 && std::find(ids.begin(), ids.end(), id) == ids.end()) ids.push_back(id);
    });
    for (const int32_t id : ids) {
        MULTICELLSYMBOL& s = *symbols.at(id);
        s.RungStart += area.MoveRows;
        s.ColStart += area.MoveCols;
    }
}

// Phase 3 for one cell: the record and every reference that names it.
void moveCell(const Position& from, const Position& to) {
    const LADINDEX_PACKED* source = gridCell(from.rung, from.layer, from.col);
    // A destination off the grid breaks the caller's promise: the cell stays.
    if (!source || !gridCell(to.rung, to.layer, to.col)) return;
    const LADINDEX_PACKED cell = *source;
    auto& crossovers = diagram().crossovers;
    if (from.layer == 1 && to.rung >= 1 && to.col >= 1)
        crossovers.set(to.rung, to.col, crossovers.get(from.rung, from.col));
    MOVESYMBOL(from.rung, from.layer, from.col, to.rung, to.layer, to.col);
    if (cell.SymbolPtr == 1) {
        int32_t index = 0, set = 0, place = 0;
        GETPOWERPOINTNUMBER(from.rung, from.layer, from.col, &index, &set, &place);
        if (POWERPOINT* p = set != 0 ? diagram().powerPoints.at(index) : nullptr) {
            p->Rung = to.rung, p->Layer = to.layer, p->Col = to.col;
            MARKDIAGRAMMODIFIED();
        }
    } else if (cell.AssignmentPtr < 0) {
        UPDATECHILDASSIGNMENTPOSITION(from.rung, from.layer, from.col, to.rung, to.layer, to.col);
    } else if (symbolClass(cell) == kCommonPointClass) {
        UPDATECOMMONPOINTPOSITION(from.rung, from.layer, from.col, to.rung, to.layer, to.col);
    }
    if (cell.Assignment2Ptr > 0)
        UPDATESWITCHGROUPPOSITION(from.rung, from.layer, from.col, to.rung, to.layer, to.col);
    // Whatever its class: an assignment left behind would name an empty cell.
    if (ISASSIGNEDTOPANELBUTTON(from.rung, from.layer, from.col) > 0)
        UPDATEPANELBUTTONASSIGNMENTS(from.rung, from.layer, from.col, to.rung, to.layer, to.col);
}

// Phase 4: each lifted transformer at its destination, as it was.
void setDownTransformer(const LiftedTransformer& t) {
    const XFMR& x = t.record;
    int32_t firstRung = 0, firstCol = 0;
    if (SETXFMR(x.Style, x.PrimaryWindingType, x.Rung, x.Layer == 0 ? 1 : 0, x.Col, 1, 1, &firstRung, &firstCol) != 0)
        return;
    const int32_t index = diagram().transformers.upperBound();
    XFMR_PACKED& placed = *diagram().transformers.at(index);
    if (x.Rotated) ROTATEXFMR(placed.Rung, placed.Layer, placed.Col);
    const rungcore::edit::XfmrCells cells = rungcore::edit::xfmrCells(placed.Rung, placed.Layer, placed.Col);
    for (int k = 0; k < 3; ++k)
        if (LADINDEX_PACKED* cell = gridCell(cells.rung[k], cells.layer, cells.col[k])) cell->Highlight = 1;
    if (LADINDEX_PACKED* first = gridCell(cells.rung[0], cells.layer, cells.col[0]))
        first->LtWirePtr = t.firstWires[0], first->RbWirePtr = t.firstWires[1];
    if (LADINDEX_PACKED* last = gridCell(cells.rung[2], cells.layer, cells.col[2]))
        last->LtWirePtr = t.lastWires[0], last->RbWirePtr = t.lastWires[1];
    for (int k = 0; k < 7; ++k) std::memcpy(placed.Label[k], x.Label[k], sizeof placed.Label[k]);
    for (int k = 0; k < 3; ++k) SETPOWERPOINTCOLORINDEX(placed.PowerPointIndex + k, t.colours[k]);
}

}  // namespace

RUNGCORE_API void MOVESYMBOL(int32_t fromRung, int32_t fromLayer, int32_t fromCol, int32_t toRung, int32_t toLayer,
                             int32_t toCol) {
    const LADINDEX_PACKED* source = gridCell(fromRung, fromLayer, fromCol);
    LADINDEX_PACKED* target = gridCell(toRung, toLayer, toCol);
    // A cell moved onto itself would lose its saved lines to the erase.
    if (!source || !target || source == target) return;
    const LADINDEX_PACKED moved = *source;
    VACATECELL(fromRung, fromLayer, fromCol);

    // The saved nibbles belong to the grid positions: the target keeps its
    // own and takes the moved record's present line ends.
    const uint8_t savedLt = target->LtLine, savedRb = target->RbLine;
    *target = moved;
    if (fromLayer != toLayer) target->Rotated = flipsExchanged(moved.Rotated);
    target->LtLine = static_cast<uint8_t>((savedLt & 0xF0) | (moved.LtLine & 0x0F));
    target->RbLine = static_cast<uint8_t>((savedRb & 0xF0) | (moved.RbLine & 0x0F));
    recomputeShorts(toRung, toLayer, toCol);
}

RUNGCORE_API void MOVEHIGHLIGHTEDCELLS(const HIGHLIGHTAREA* area) {
    // A block that stays where it is keeps everything, transformer indexes too.
    if (!area || (area->MoveRows == 0 && area->MoveCols == 0)) return;
    std::vector<Position> skip;
    const std::vector<LiftedTransformer> lifted = liftTransformers(*area, skip);
    moveMultiCellAnchors(*area);

    // Cells go in an order that vacates each destination inside the block
    // before anything moves into it.
    rungcore::edit::walkBlock(*area, area->MoveRows >= 1, area->MoveCols >= 1, [&](int32_t r, int32_t l, int32_t c) {
        const Position from{r, l, c};
        if (std::find(skip.begin(), skip.end(), from) != skip.end()) return;
        moveCell(from, {r + area->MoveRows, l, c + area->MoveCols});
    });

    for (const LiftedTransformer& t : lifted) setDownTransformer(t);
    // The transformers' old cells hold no lines any more: their neighbours'
    // shorts are recomputed.
    for (const Position& p : skip)
        if (const LADINDEX_PACKED* cell = gridCell(p.rung, p.layer, p.col); cell && cell->SymbolPtr == 0)
            recomputeShorts(p.rung, p.layer, p.col);

    // Crossovers are checked over the old used area (where marks were left
    // behind) and again over the new one.
    RESETINVALIDXOVERS();
    SETRUNGUSAGEARRAY(0, 0);
    RESETINVALIDXOVERS();
    SETALLMULTICELLSYMBOLOBJECTVALUES();
    SETALLMULTICELLSYMBOLOUTLINERECTS();
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
}
