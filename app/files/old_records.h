#pragma once

// Cell and transformer records of older files (version-1.01 diagrams, early
// copy data and templates) and their conversion to the current records.

#include <cstdint>

#include "engine/rungcore/records.h"

namespace qv::app {

#pragma pack(push, 1)
// The 33-byte cell of version-1.01 diagrams and version-1.0 copy data.
struct OldCellRecord {
    int16_t SymbolPtr;
    uint8_t LtLine;
    uint8_t RbLine;
    uint8_t Unused;
    int16_t LtWirePtr;
    int16_t RbWirePtr;
    int16_t LtTerminalPtr;
    int16_t RbTerminalPtr;
    int16_t DescriptionPtr;
    int16_t AssignmentPtr;
    uint8_t Enabled;
    uint8_t Rotated;
    int16_t Status;
    uint8_t Defective;
    uint8_t Frame;
    uint8_t Highlight;
    uint8_t MapValue;
    float Property1;
    float Property2;
};

// The 42-byte cell of copy data and templates above 1.0 and below 1.4.
struct Cell42Record {
    int16_t SymbolPtr;
    uint8_t LtLine;
    uint8_t RbLine;
    uint8_t Unused1[8];
    int16_t LtWirePtr;
    int16_t RbWirePtr;
    int16_t LtTerminalPtr;
    int16_t RbTerminalPtr;
    int16_t DescriptionPtr;
    int16_t AssignmentPtr;
    uint8_t Enabled;
    uint8_t Rotated;
    int16_t Status;
    uint8_t Defective;
    uint8_t Frame;
    uint8_t Highlight;
    uint8_t Unused2[2];
    uint8_t MapValue;
    float Property1;
    float Property2;
};

// The 9-byte transformer of version-1.01 diagrams and version-1.0 copy data.
struct OldXfmrRecord {
    int16_t Rung;
    uint8_t Layer;
    int16_t Col;
    uint8_t Style;
    uint8_t Rotated;
    uint8_t Enabled;
    uint8_t PowerPointIndex;
};
#pragma pack(pop)

static_assert(sizeof(OldCellRecord) == 33);
static_assert(sizeof(Cell42Record) == 42);
static_assert(sizeof(OldXfmrRecord) == 9);

XFMR_PACKED ConvertOldXfmrRecord(const OldXfmrRecord& old);
// Rotated 255 (the old "turned" mark) becomes 1.
LADINDEX_PACKED ConvertCellRecord36(const OldCellRecord& old, int32_t symbolClass);
// Rotated is copied as it is.
LADINDEX_PACKED ConvertCellRecord44(const Cell42Record& old, int32_t symbolClass);

// The 1-based place of a cell in an old cell block: rung by rung, column
// by column, the vertical cell (layer 0) before the horizontal one.
int32_t OldCellIndex(int32_t rung, int32_t layer, int32_t column, int32_t columns);

}  // namespace qv::app
