/*
 * Exposes the diagram's cell map and crossover marks as flat functions. Whole cells are converted
 * between the packed stored layout and the wider LADINDEX, while single fields go through getters
 * and setters generated by macros. No state is kept here: the calls reach the shared diagram and
 * rely on its grids' bounds checks, so writes take effect only after the matching SIZE call.
 */
#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/store/diagram_store.h"

using rungcore::store::diagram;

// A successful call replaces all cells with empty ones, even at unchanged bounds. A negative bound
// or a failed allocation leaves the map as it was.
RUNGCORE_API void SIZELADINDEXARRAY(int32_t rungs, int32_t cols) { diagram().cells.size(rungs, cols); }

RUNGCORE_API void GETLADINDEX(int32_t rung, int32_t layer, int32_t col, LADINDEX* cell) {
    if (!cell) return;
    // A position outside the map yields an empty cell, which is converted like any other.
    const LADINDEX_PACKED packed = diagram().cells.get(rung, layer, col);
    SHORTTOLONGLADINDEX(&packed, cell);
}

RUNGCORE_API void SETLADINDEX(int32_t rung, int32_t layer, int32_t col, const LADINDEX* cell) {
    if (LADINDEX_PACKED* packed = diagram().cells.at(rung, layer, col); packed && cell)
        LONGTOSHORTLADINDEX(cell, packed);
}

// Dimensions count from 1: rung, layer, column. The layer bound is 1 once the map is sized, since
// layers are 0 and 1; before that, and for an unknown dimension, the answer is 0.
RUNGCORE_API int32_t GETUBLADINDEX(int32_t dimension) {
    const auto& cells = diagram().cells;
    switch (dimension) {
    case 1: return cells.rungBound();
    case 2: return cells.dimensioned() ? 1 : 0;
    case 3: return cells.colBound();
    default: return 0;
    }
}

RUNGCORE_API int32_t GETUBLADXOVER(int32_t dimension) {
    const auto& marks = diagram().crossovers;
    // The marks have no layer, so dimension 2 is the column here, not 3 as in the cell map.
    return dimension == 1 ? marks.rungBound() : dimension == 2 ? marks.colBound() : 0;
}

// Single fields: reads widen (bytes 0..255, int16 sign-extended), writes keep
// the low bits; a cell outside the map reads 0 and ignores writes.
#define CELL_GETTER(NAME, FIELD)                                                       \
    RUNGCORE_API int32_t GETLADINDEX##NAME(int32_t rung, int32_t layer, int32_t col) { \
        const LADINDEX_PACKED* cell = diagram().cells.at(rung, layer, col);            \
        return cell ? static_cast<int32_t>(cell->FIELD) : 0;                           \
    }
// The cast follows the field's own type: 70000 written to an int16 field is kept as 4464.
#define CELL_SETTER(NAME, FIELD)                                                       \
    RUNGCORE_API void SETLADINDEX##NAME(int32_t rung, int32_t layer, int32_t col,      \
                                        int32_t value) {                               \
        if (LADINDEX_PACKED* cell = diagram().cells.at(rung, layer, col))              \
            cell->FIELD = static_cast<decltype(cell->FIELD)>(value);                                          \
    }
// One entry makes a pair: CELL_FIELD(HIGHLIGHT, Highlight) defines GETLADINDEXHIGHLIGHT and
// SETLADINDEXHIGHLIGHT. The names are exported, so renaming an entry changes the interface.
#define CELL_FIELD(NAME, FIELD) CELL_GETTER(NAME, FIELD) CELL_SETTER(NAME, FIELD)

// Frame, at the end of the list, gets a getter only.
CELL_FIELD(SYMBOLPTR, SymbolPtr)
CELL_FIELD(LTLINE, LtLine)
CELL_FIELD(RBLINE, RbLine)
CELL_FIELD(ASSIGNMENTPTR, AssignmentPtr)
CELL_FIELD(ASSIGNMENT2PTR, Assignment2Ptr)
CELL_FIELD(HIGHLIGHT, Highlight)
CELL_FIELD(DESCRIPTIONPTR, DescriptionPtr)
CELL_FIELD(LTTERMINALPTR, LtTerminalPtr)
CELL_FIELD(RBTERMINALPTR, RbTerminalPtr)
CELL_FIELD(LTWIREPTR, LtWirePtr)
CELL_FIELD(RBWIREPTR, RbWirePtr)
CELL_FIELD(DEFECTIVE, Defective)
CELL_FIELD(ENABLED, Enabled)
CELL_FIELD(ROTATED, Rotated)
CELL_FIELD(BITPROPERTY, BitProperty)
CELL_FIELD(SOUNDEFFECTINDEX, SoundEffectIndex)
CELL_GETTER(FRAME, Frame)

#define CELL_SINGLE(NAME, FIELD)                                                          \
    RUNGCORE_API void GETLADINDEX##NAME(int32_t rung, int32_t layer, int32_t col,         \
                                        float* value) {                                   \
        if (!value) return;                                                               \
        const LADINDEX_PACKED* cell = diagram().cells.at(rung, layer, col);               \
        *value = cell ? cell->FIELD : 0.0f;                                               \
    }                                                                                     \
    RUNGCORE_API void SETLADINDEX##NAME(int32_t rung, int32_t layer, int32_t col,         \
                                        float value) {                                    \
        if (LADINDEX_PACKED* cell = diagram().cells.at(rung, layer, col)) cell->FIELD = value; \
    }

CELL_SINGLE(PROPERTY1, Property1)
CELL_SINGLE(PROPERTY2, Property2)

RUNGCORE_API void SIZELADXOVERARRAY(int32_t rungs, int32_t cols) {
    // Sizing anew sets all marks back to 0.
    diagram().crossovers.size(rungs, cols);
}

// Gives 0 for an unmarked point and for one outside the grid alike.
RUNGCORE_API int32_t GETLADXOVER(int32_t rung, int32_t col) {
    return diagram().crossovers.get(rung, col);
}

// Only the low eight bits are kept, so a code of 256 is stored as 0. Rungs and columns start at 1,
// and points outside are ignored.
RUNGCORE_API void SETLADXOVER(int32_t rung, int32_t col, int32_t code) {
    diagram().crossovers.set(rung, col, static_cast<uint8_t>(code));
}
