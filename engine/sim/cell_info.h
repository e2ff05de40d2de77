#pragma once

#include <cstdint>

#include "engine/rungcore/records.h"
#include "engine/store/diagram_store.h"

namespace rungcore::sim {

inline LADINDEX_PACKED* cellAt(int32_t rung, int32_t layer, int32_t col) {
    return store::diagram().cells.at(rung, layer, col);
}

// The symbol record of a cell that holds a symbol (SymbolPtr above 0), or
// null for any other cell and for a pointer outside the symbol list.
inline const LADSYMBOL_PACKED* symbolOf(const LADINDEX_PACKED& cell) {
    return cell.SymbolPtr > 0 ? store::diagram().symbols.at(cell.SymbolPtr) : nullptr;
}

inline int32_t classTypeOf(const LADINDEX_PACKED& cell) {
    const LADSYMBOL_PACKED* symbol = symbolOf(cell);
    return symbol ? symbol->ClassType : 0;
}

inline int32_t classOf(const LADINDEX_PACKED& cell) {
    const LADSYMBOL_PACKED* symbol = symbolOf(cell);
    return symbol ? symbol->Class : 0;
}

// Value1..Value3 of the symbol's properties; 0 for a cell without a symbol.
struct PatternValues {
    int32_t value1 = 0, value2 = 0, value3 = 0;
};
inline PatternValues patternValuesOf(const LADINDEX_PACKED& cell) {
    const LADSYMBOL_PACKED* symbol = symbolOf(cell);
    if (!symbol) return {};
    return {symbol->Properties.Value1, symbol->Properties.Value2, symbol->Properties.Value3};
}

inline bool bitSet(int32_t value, int32_t bit) { return ((value >> bit) & 1) != 0; }

}  // namespace rungcore::sim
