#include <initializer_list>

#include "engine/rungcore/edit_cells.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/text_lists.h"
#include "engine/store/diagram_store.h"
#include "engine/store/packed_field.h"

using rungcore::store::diagram;

namespace {

using Pointer = rungcore::store::CellField16;

// A cell covered by a multi-cell symbol uses its pointers for flow
// references, not texts.
bool holdsTextPointers(const LADINDEX_PACKED& cell) { return cell.SymbolPtr != -4; }

// Both cell pointers that index one text array drop together: a cell's left
// and right labels share the array.
void lowerPointersAbove(int32_t deleted, std::initializer_list<Pointer> pointers) {
    auto& cells = diagram().cells;
    for (int32_t r = 0; r <= cells.rungBound(); ++r)
        for (int32_t l = 0; l <= 1; ++l)
            for (int32_t c = 0; c <= cells.colBound(); ++c) {
                LADINDEX_PACKED* cell = cells.at(r, l, c);
                if (!cell || !holdsTextPointers(*cell)) continue;
                for (const Pointer p : pointers)
                    if (p.get(*cell) > deleted) p.set(*cell, static_cast<int16_t>(p.get(*cell) - 1));
            }
}

}  // namespace

RUNGCORE_API void UPDATEWIREIDPTRSAFTERDELETE(int32_t deleted) {
    lowerPointersAbove(deleted, {RUNGCORE_CELL_FIELD16(LtWirePtr), RUNGCORE_CELL_FIELD16(RbWirePtr)});
}

RUNGCORE_API void DELETESYMBOLTEXTINARRAY(int32_t rung, int32_t layer, int32_t col, int32_t kind) {
    LADINDEX_PACKED* cell = diagram().cells.at(rung, layer, col);
    if (!cell || !holdsTextPointers(*cell)) return;
    switch (kind) {
    case PART_DESCRIPTION: {
        const int32_t text = cell->DescriptionPtr;
        cell->DescriptionPtr = 0;
        if (DELETEELEMENTINDESCRIPTIONTEXTARRAY(text) != 0)
            lowerPointersAbove(text, {RUNGCORE_CELL_FIELD16(DescriptionPtr)});
        break;
    }
    case PART_LT_TERMINAL_ID:
    case PART_RB_TERMINAL_ID: {
        const Pointer pointer = kind == PART_LT_TERMINAL_ID ? RUNGCORE_CELL_FIELD16(LtTerminalPtr)
                                                            : RUNGCORE_CELL_FIELD16(RbTerminalPtr);
        const int32_t text = pointer.get(*cell);
        pointer.set(*cell, 0);
        if (DELETEELEMENTINTERMINALIDTEXTARRAY(text) != 0)
            lowerPointersAbove(text, {RUNGCORE_CELL_FIELD16(LtTerminalPtr), RUNGCORE_CELL_FIELD16(RbTerminalPtr)});
        break;
    }
    case PART_LT_WIRE_ID:
    case PART_RB_WIRE_ID: {
        const Pointer pointer = kind == PART_LT_WIRE_ID ? RUNGCORE_CELL_FIELD16(LtWirePtr)
                                                        : RUNGCORE_CELL_FIELD16(RbWirePtr);
        const int32_t text = pointer.get(*cell);
        pointer.set(*cell, 0);
        if (DELETEELEMENTINWIREIDTEXTARRAY(text) != 0) UPDATEWIREIDPTRSAFTERDELETE(text);
        break;
    }
    default: break;
    }
}
