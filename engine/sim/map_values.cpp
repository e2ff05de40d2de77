// The map value of every used cell at power-on: how its body enters the
// flow map.

#include "convert/rungcoreconvert.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/sim_flow_map.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/used_area.h"
#include "engine/store/class_tables.h"

namespace {

using rungcore::sim::classOf;
using rungcore::sim::classTypeOf;

// Whether a symbol whose class gives no pattern conducts at rest.
bool conductsAtRest(int32_t rung, int32_t layer, int32_t col, const LADINDEX_PACKED& cell) {
    const int32_t type = classTypeOf(cell);
    const int32_t symbolClass = classOf(cell);
    // Loads are settled first: at rest they conduct only when their fault is a short.
    if (ISALOADCLASS(type)) return cell.Defective == DEFECT_SHORTED;
    if (ISANYTYPEOFCONTACTCLASSTYPE(type, symbolClass))
        return ISCONTACTCLOSED(cell.Frame, symbolClass, rung, layer, col) != 0;
    return type == CLASSTYPE_COMMON_POINT;
}

void setInitialMapValue(int32_t rung, int32_t layer, int32_t col, LADINDEX_PACKED& cell) {
    if (cell.SymbolPtr == CELL_POWER_POINT || cell.SymbolPtr == CELL_LINE) {
        cell.MapValue = MAP_CONDUCTING;
        return;
    }
    if (cell.SymbolPtr == CELL_MULTICELL_COVERED) {
        // A covered cell carries its map value in the low byte of Status.
        cell.MapValue = static_cast<uint8_t>(cell.Status & 0xFF);
        return;
    }
    // The cells handled above must be tested before this line, which leaves the MapValue of the
    // remaining low codes as it was.
    if (cell.SymbolPtr <= CELL_XFMR_TWO_WIRE_DUAL) return;  // transformers, other negatives
    const SYMBOLCLASSINFO_PACKED* info = rungcore::store::classInfo(classOf(cell));
    const int32_t classMapValue = info ? info->MapValue : 0;
    if (classMapValue == MAP_SPECIAL_A || classMapValue == MAP_SPECIAL_B) return;
    // A class value above 1 is a pattern and is copied as it is. Values 0 and 1, and a class
    // without an entry, which counts as 0, fall through to conductsAtRest.
    if (classMapValue > 1) {
        cell.MapValue = static_cast<uint8_t>(classMapValue);
        return;
    }
    cell.MapValue = conductsAtRest(rung, layer, col, cell) ? MAP_CONDUCTING : MAP_OPEN;
}

}  // namespace

// Contacts are judged by their present Frame and loads by their Defective byte, so both must be
// set before this runs. Empty cells are skipped, and only MapValue is written.
RUNGCORE_API void SETALLINITIALMAPVALUES(void) {
    rungcore::sim::forEachUsedCell([](int32_t rung, int32_t layer, int32_t col, LADINDEX_PACKED& cell) {
        if (cell.SymbolPtr != CELL_EMPTY) setInitialMapValue(rung, layer, col, cell);
    });
}
