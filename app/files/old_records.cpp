#include "app/files/old_records.h"

#include <cstring>

#include "engine/rungcore/store_classes.h"

namespace qv::app {

namespace {

template <class Old>
LADINDEX_PACKED convertCell(const Old& old, int32_t symbolClass) {
    LADINDEX_PACKED cell;
    std::memset(&cell, 0, sizeof cell);
    cell.SymbolPtr = old.SymbolPtr;
    cell.LtLine = old.LtLine;
    cell.RbLine = old.RbLine;
    cell.LineStyle = static_cast<uint8_t>(GETCLASSLINESTYLE(symbolClass));
    cell.LtWirePtr = old.LtWirePtr;
    cell.RbWirePtr = old.RbWirePtr;
    cell.LtTerminalPtr = old.LtTerminalPtr;
    cell.RbTerminalPtr = old.RbTerminalPtr;
    cell.DescriptionPtr = old.DescriptionPtr;
    cell.AssignmentPtr = old.AssignmentPtr;
    cell.Enabled = old.Enabled;
    cell.Rotated = old.Rotated;
    cell.Status = old.Status;  // widened with its sign
    cell.Defective = old.Defective;
    cell.Frame = old.Frame;
    cell.Highlight = old.Highlight;
    cell.MapValue = old.MapValue;
    cell.Property1 = old.Property1;
    cell.Property2 = old.Property2;
    return cell;
}

}  // namespace

XFMR_PACKED ConvertOldXfmrRecord(const OldXfmrRecord& old) {
    XFMR_PACKED current;
    std::memset(&current, 0, sizeof current);
    current.Rung = old.Rung;
    current.Layer = old.Layer;
    current.Col = old.Col;
    current.Style = old.Style;
    current.Rotated = old.Rotated;
    current.Enabled = old.Enabled;
    current.PowerPointIndex = old.PowerPointIndex;
    std::memset(current.Label, ' ', sizeof current.Label);
    return current;
}

LADINDEX_PACKED ConvertCellRecord36(const OldCellRecord& old, int32_t symbolClass) {
    LADINDEX_PACKED cell = convertCell(old, symbolClass);
    if (cell.Rotated == 255) cell.Rotated = 1;
    return cell;
}

LADINDEX_PACKED ConvertCellRecord44(const Cell42Record& old, int32_t symbolClass) {
    return convertCell(old, symbolClass);
}

int32_t OldCellIndex(int32_t rung, int32_t layer, int32_t column, int32_t columns) {
    return ((rung - 1) * columns + column) * 2 + layer - 1;
}

}  // namespace qv::app
