#pragma once

// The parts of a multi-cell symbol data file, read into memory before any
// of it touches the diagram.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/rungcore/records.h"

namespace rungcore::edit {

struct MultiCellObject {
    SYMBOLDRAWEDIT_PACKED object{};
    MULTICELLSYMBOLOBJECTINFO info{};
    std::string text;      // text boxes
    std::string fontName;  // text boxes
};

struct MultiCellItem {
    int32_t item = 0;
    std::vector<MultiCellObject> objects;
};

// One per-cell record: tag, the symbol-relative cell, up to four values.
struct MultiCellCellRecord {
    int32_t tag = 0;
    int32_t rungOffset = 0, layer = 0, colOffset = 0;
    int32_t values[4] = {};
};

struct MultiCellFile {
    int32_t width = 1, height = 0, tag29 = 0, symbolId = 0;
    char name[48] = {};
    std::vector<MultiCellObject> base;
    std::vector<MultiCellItem> items;
    std::vector<MultiCellCellRecord> cells;
};

// The loader's result codes.
enum MultiCellLoad : int32_t {
    kMultiCellLoaded = 0,
    kMultiCellEmpty = -1,
    kMultiCellWrongKind = -2,
    kMultiCellNewerVersion = -3,
    kMultiCellTagOrder = -4,
    kMultiCellUnreadable = -5,
    kMultiCellNoRoom = -6,
};

// Reads the header and the fixed tags (up to and with the skipped values);
// `next` is where the base picture starts. 0 or a result code.
int32_t readMultiCellHead(std::span<const uint8_t> bytes, int32_t symbolId, MultiCellFile& file, size_t& next);
// Reads the base picture, picture items and cell records from `from` up
// to the end tag. Cell records must name cells the symbol covers. 0 or a
// result code.
int32_t readMultiCellBody(std::span<const uint8_t> bytes, size_t from, MultiCellFile& file);

}  // namespace rungcore::edit
