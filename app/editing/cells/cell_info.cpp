/*
 * Takes a snapshot of one grid cell for later use: the engine's cell record is copied field by
 * field, and a second lookup through its symbol index adds the names, class and properties. The
 * result is returned by value, so later edits to the grid do not show in it.
 */
#include "app/editing/cells/cell_info.h"

#include <cstring>

#include "app/core/util/fixed_text.h"
#include "engine/rungcore.h"

namespace qv::app {

CurrentCellInfo ReadCellSymbol(int32_t rung, int32_t layer, int32_t col) {
    CurrentCellInfo info;
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    info.SymbolPtr = cell.SymbolPtr;
    info.LtLine = cell.LtLine;
    info.RbLine = cell.RbLine;
    info.DashedLines = cell.DashedLines;
    info.LtWirePtr = cell.LtWirePtr;
    info.RbWirePtr = cell.RbWirePtr;
    info.LtTerminalPtr = cell.LtTerminalPtr;
    info.RbTerminalPtr = cell.RbTerminalPtr;
    info.DescriptionPtr = cell.DescriptionPtr;
    info.AssignmentPtr = cell.AssignmentPtr;
    info.Assignment2Ptr = cell.Assignment2Ptr;
    info.Enabled = cell.Enabled;
    info.Rotated = cell.Rotated;
    info.Status = cell.Status;
    info.Defective = cell.Defective;
    info.Frame = cell.Frame;
    info.CellMapValue = cell.MapValue;
    info.BitProperty = static_cast<int16_t>(cell.BitProperty);
    info.Property1 = cell.Property1;
    info.Property2 = cell.Property2;
    // Only positive values index the symbol table. Empty cells hold 0 and line cells -1, so for
    // them the names stay empty and the class fields 0.
    if (cell.SymbolPtr > 0) {
        LADSYMBOL symbol{};
        GETLADSYMBOLSTRUCTURE(cell.SymbolPtr, &symbol);
        // The length is bounded by the field size because a name that fills its field may have no
        // terminator.
        info.LibraryName.assign(symbol.LibraryName, strnlen(symbol.LibraryName, sizeof symbol.LibraryName));
        info.SymbolName.assign(symbol.SymbolName, strnlen(symbol.SymbolName, sizeof symbol.SymbolName));
        info.DrawPtr = symbol.DrawPtr;
        info.Class = symbol.Class;
        info.ClassType = symbol.ClassType;
        info.SymbolMapValue = symbol.MapValue;
        info.SymbolProperties = symbol.Properties;
    }
    return info;
}

}  // namespace qv::app
