#pragma once

// The record of the clicked cell that the cell menus and run-mode clicks
// work on.

#include <cstdint>
#include <string>

#include "app/core/util/fixed_text.h"
#include "engine/rungcore/records.h"

namespace qv::app {

struct CurrentCellInfo {
    std::string LibraryName;  // 56 characters as stored
    std::string SymbolName;   // 32 characters as stored
    int32_t SymbolPtr = 0, DrawPtr = 0;
    int32_t LtLine = 0, RbLine = 0, DashedLines = 0;
    int32_t LtWirePtr = 0, RbWirePtr = 0, LtTerminalPtr = 0, RbTerminalPtr = 0, DescriptionPtr = 0;
    int32_t AssignmentPtr = 0, Assignment2Ptr = 0;
    int32_t Enabled = 0, Rotated = 0, Status = 0, Defective = 0, Frame = 0;
    int32_t CellMapValue = 0, SymbolMapValue = 0;
    int32_t Class = 0, ClassType = 0;
    int16_t BitProperty = 0;
    float Property1 = 0, Property2 = 0;
    SYMBOLPROPERTIES SymbolProperties{};
};

// Clears the record and fills it from the cell and, for a symbol cell,
// from its symbol.
CurrentCellInfo ReadCellSymbol(int32_t rung, int32_t layer, int32_t col);

}  // namespace qv::app
