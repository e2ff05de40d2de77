/*
 * Clears cells of the diagram and restores the line bits parked in the high nibble of each line
 * byte. Text has to be deleted before a cell is erased, because erasing zeroes the cell's text
 * pointers.
 */
#include "engine/edit/grid.h"
#include "engine/rungcore/edit_cells.h"
#include "engine/rungcore/edit_grid.h"

namespace {

// The saved nibble comes back as the line.
uint8_t savedLine(uint8_t line) { return static_cast<uint8_t>(line >> 4); }

}  // namespace

RUNGCORE_API void ERASECELLSTRUCTURE(int32_t rung, int32_t layer, int32_t col) {
    LADINDEX_PACKED* cell = rungcore::store::diagram().cells.at(rung, layer, col);
    if (!cell) return;
    LADINDEX_PACKED erased{};
    // A line byte of 0x31 becomes 0x03, so the saved bits are current again and nothing stays
    // saved.
    erased.LtLine = savedLine(cell->LtLine);
    erased.RbLine = savedLine(cell->RbLine);
    *cell = erased;
    MARKDIAGRAMMODIFIED();
}

RUNGCORE_API void VACATECELL(int32_t rung, int32_t layer, int32_t col) {
    ERASECELLSTRUCTURE(rung, layer, col);
    SETSYMBOLLINESHORTBITS(rung, layer, col);
    SETADJOININGSYMBOLLINESHORTBITS(rung, layer, col);
}

RUNGCORE_API void RESETCONNECTINGLINE(uint8_t* line) {
    if (!line) return;
    *line = savedLine(*line);
    MARKDIAGRAMMODIFIED();
}

RUNGCORE_API void DELETEALLCELLTEXT(int32_t rung, int32_t layer, int32_t col) {
    // The loop relies on the kinds' numbers being consecutive.
    for (int32_t kind = PART_DESCRIPTION; kind <= PART_RB_WIRE_ID; ++kind)
        DELETESYMBOLTEXTINARRAY(rung, layer, col, kind);
}
