/*
 * Takes texts away from a cell and passes their numbers to the store, which does the removal and
 * can hold and release removals as a batch. A cell refers to its texts through one pointer field
 * per kind, and 0 in such a field means no text.
 */
#include "engine/rungcore/edit_cells.h"
#include "engine/rungcore/enums.h"
#include "engine/store/cell_text_removals.h"
#include "engine/store/diagram_store.h"
#include "engine/store/packed_field.h"

namespace store = rungcore::store;

RUNGCORE_API void UPDATEWIREIDPTRSAFTERDELETE(int32_t deleted) {
    store::lowerCellTextPointersAbove(store::CellTexts::WireId, deleted);
}

RUNGCORE_API void DELETESYMBOLTEXTINARRAY(int32_t rung, int32_t layer, int32_t col, int32_t kind) {
    LADINDEX_PACKED* cell = store::diagram().cells.at(rung, layer, col);
    if (!cell || !store::holdsTextPointers(*cell)) return;
    store::CellTexts texts = store::CellTexts::Description;
    store::CellField16 pointer = RUNGCORE_CELL_FIELD16(DescriptionPtr);
    switch (kind) {
    case PART_DESCRIPTION: break;
    case PART_LT_TERMINAL_ID:
    case PART_RB_TERMINAL_ID:
        texts = store::CellTexts::TerminalId;
        pointer = kind == PART_LT_TERMINAL_ID ? RUNGCORE_CELL_FIELD16(LtTerminalPtr)
                                              : RUNGCORE_CELL_FIELD16(RbTerminalPtr);
        break;
    case PART_LT_WIRE_ID:
    case PART_RB_WIRE_ID:
        texts = store::CellTexts::WireId;
        pointer = kind == PART_LT_WIRE_ID ? RUNGCORE_CELL_FIELD16(LtWirePtr) : RUNGCORE_CELL_FIELD16(RbWirePtr);
        break;
    // An unknown kind leaves both the cell and the texts as they were.
    default: return;
    }
    // The number is read before the field is cleared, and the field is cleared before the removal,
    // so this cell no longer refers to the text by then.
    const int32_t text = pointer.get(*cell);
    pointer.set(*cell, 0);
    store::removeCellText(texts, text);
}

RUNGCORE_API void HOLDCELLTEXTRENUMBERING(void) { store::holdCellTextRemovals(); }

RUNGCORE_API void RELEASECELLTEXTRENUMBERING(void) { store::releaseCellTextRemovals(); }
