#pragma once

// A cell's texts (description, terminal ids, wire ids) as the engine's text
// arrays keep them.

#include <cstdint>
#include <string>

namespace qv::app {

// Text kinds of a cell, as the hot areas number them.
enum CellTextKind : int32_t {
    kCellDescription = 2,
    kCellLtTerminal = 3,
    kCellRbTerminal = 4,
    kCellLtWire = 5,
    kCellRbWire = 6,
};

// Stores a cell's text of a kind (2..6) in the engine's text array of that
// kind, new or replacing the cell's text, and keeps the index in the cell.
void SetCellText(int32_t rung, int32_t layer, int32_t col, int32_t kind, const std::string& text);

// The cell's text of a kind (UTF-8), empty when it has none.
std::string CellText(int32_t rung, int32_t layer, int32_t col, int32_t kind);

// Text `n` (from 1) of an engine text array by its getters, as UTF-8;
// empty for 0 or less.
std::string EngineText(int32_t n, int32_t (*length)(int32_t), int32_t (*get)(int32_t, char*, int32_t));

}  // namespace qv::app
