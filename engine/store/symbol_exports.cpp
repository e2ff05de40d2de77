/*
 * Gives callers indexed access to three arrays of the diagram store: symbols, drawing steps and
 * the Start and End records in drawPtrs. Macros generate the sizing, upper bound, record and field
 * functions, while the property pair is written out by hand. Symbols and drawing steps are given a
 * pair of conversion functions; the drawPtrs records are given none.
 */
#include <cstring>

#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/store/array_family.h"
#include "engine/store/diagram_store.h"

using rungcore::store::diagram;

// Symbols of the diagram and the drawing steps behind them.

RUNGCORE_SIZE_FAMILY(LADSYMBOL, diagram().symbols)
RUNGCORE_UPPER_BOUND(GETUBLADSYMBOL, diagram().symbols)
RUNGCORE_CONVERTED_RECORD(GETLADSYMBOLSTRUCTURE, SETLADSYMBOLSTRUCTURE, diagram().symbols,
                          LADSYMBOL, SHORTTOLONGLADSYMBOL, LONGTOSHORTLADSYMBOL)
RUNGCORE_FIELD_GETTER(GETLADSYMBOLCLASSTYPE, diagram().symbols, ClassType)
RUNGCORE_FIELD_SETTER(SETLADSYMBOLCLASSTYPE, diagram().symbols, ClassType)
RUNGCORE_FIELD_GETTER(GETLADSYMBOLCLASS, diagram().symbols, Class)
RUNGCORE_FIELD_SETTER(SETLADSYMBOLCLASS, diagram().symbols, Class)
RUNGCORE_FIELD_GETTER(GETLADSYMBOLDRAWPTR, diagram().symbols, DrawPtr)
RUNGCORE_FIELD_SETTER(SETLADSYMBOLDRAWPTR, diagram().symbols, DrawPtr)
RUNGCORE_FIELD_GETTER(GETLADSYMBOLMAPVALUE, diagram().symbols, MapValue)
RUNGCORE_FIELD_SETTER(SETLADSYMBOLMAPVALUE, diagram().symbols, MapValue)

RUNGCORE_API void GETLADSYMBOLPROPERTY(int32_t n, SYMBOLPROPERTIES_PACKED* properties) {
    if (!properties) return;
    const LADSYMBOL_PACKED* symbol = diagram().symbols.at(n);
    if (symbol) {
        // The size comes from the caller's type, so the symbol's Properties field must have the
        // same layout.
        std::memcpy(properties, &symbol->Properties, sizeof *properties);
    } else {
        // An index with no symbol reads as all zero, so a caller cannot tell it from a symbol
        // whose properties are all zero.
        std::memset(properties, 0, sizeof *properties);
    }
}

// Writes only where the symbol already exists; a missing one or a null pointer leaves the store as
// it was.
RUNGCORE_API void SETLADSYMBOLPROPERTY(int32_t n, const SYMBOLPROPERTIES_PACKED* properties) {
    if (LADSYMBOL_PACKED* symbol = diagram().symbols.at(n); symbol && properties)
        std::memcpy(&symbol->Properties, properties, sizeof *properties);
}

RUNGCORE_SIZE_FAMILY(LADDRAW, diagram().drawSteps)
RUNGCORE_UPPER_BOUND(GETUBLADDRAW, diagram().drawSteps)
RUNGCORE_CONVERTED_RECORD(GETLADDRAWSTRUCTURE, SETLADDRAWSTRUCTURE, diagram().drawSteps,
                          SYMBOLDRAW, SHORTTOLONGSYMBOLDRAW, LONGTOSHORTSYMBOLDRAW)

RUNGCORE_SIZE_FAMILY(LADDRAWPTRS, diagram().drawPtrs)
RUNGCORE_UPPER_BOUND(GETUBLADDRAWPTRS, diagram().drawPtrs)
RUNGCORE_BYTE_RECORD(GETLADDRAWPTRSSTRUCTURE, SETLADDRAWPTRSSTRUCTURE, diagram().drawPtrs,
                     LADDRAWPTRS)
RUNGCORE_FIELD_GETTER(GETLADDRAWPTRSSTART, diagram().drawPtrs, Start)
RUNGCORE_FIELD_SETTER(SETLADDRAWPTRSSTART, diagram().drawPtrs, Start)
RUNGCORE_FIELD_GETTER(GETLADDRAWPTRSEND, diagram().drawPtrs, End)
RUNGCORE_FIELD_SETTER(SETLADDRAWPTRSEND, diagram().drawPtrs, End)
