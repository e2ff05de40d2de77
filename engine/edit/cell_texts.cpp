#include <initializer_list>

#include "engine/rungcore/edit_cells.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/text_lists.h"
#include "engine/store/diagram_store.h"

using rungcore::store::diagram;

namespace {

using Pointer = int16_t LADINDEX_PACKED::*;

// Both cell pointers that index one text array drop together: a cell's left
// and right labels share the array.
void lowerPointersAbove(int32_t deleted, std::initializer_list<Pointer> pointers) {
    auto& cells = diagram().cells;
    for (int32_t r = 0; r <= cells.rungBound(); ++r)
        for (int32_t l = 0; l <= 1; ++l)
            for (int32_t c = 0; c <= cells.colBound(); ++c) {
                LADINDEX_PACKED* cell = cells.at(r, l, c);
                for (const Pointer p : pointers)
                    if (cell->*p > deleted) --(cell->*p);
            }
}

}  // namespace

RUNGCORE_API void UPDATEWIREIDPTRSAFTERDELETE(int32_t deleted) {
    lowerPointersAbove(deleted, {&LADINDEX_PACKED::LtWirePtr, &LADINDEX_PACKED::RbWirePtr});
}

RUNGCORE_API void DELETESYMBOLTEXTINARRAY(int32_t rung, int32_t layer, int32_t col, int32_t kind) {
    LADINDEX_PACKED* cell = diagram().cells.at(rung, layer, col);
    if (!cell) return;
    switch (kind) {
    case PART_DESCRIPTION: {
        const int32_t text = cell->DescriptionPtr;
        cell->DescriptionPtr = 0;
        if (DELETEELEMENTINDESCRIPTIONTEXTARRAY(text) != 0)
            lowerPointersAbove(text, {&LADINDEX_PACKED::DescriptionPtr});
        break;
    }
    case PART_LT_TERMINAL_ID:
    case PART_RB_TERMINAL_ID: {
        int16_t& pointer = kind == PART_LT_TERMINAL_ID ? cell->LtTerminalPtr : cell->RbTerminalPtr;
        const int32_t text = pointer;
        pointer = 0;
        if (DELETEELEMENTINTERMINALIDTEXTARRAY(text) != 0)
            lowerPointersAbove(text, {&LADINDEX_PACKED::LtTerminalPtr, &LADINDEX_PACKED::RbTerminalPtr});
        break;
    }
    case PART_LT_WIRE_ID:
    case PART_RB_WIRE_ID: {
        int16_t& pointer = kind == PART_LT_WIRE_ID ? cell->LtWirePtr : cell->RbWirePtr;
        const int32_t text = pointer;
        pointer = 0;
        if (DELETEELEMENTINWIREIDTEXTARRAY(text) != 0) UPDATEWIREIDPTRSAFTERDELETE(text);
        break;
    }
    default: break;
    }
}
