/*
 * Moves a cell's texts between the caller's UTF-8 and the engine's code page 1252 arrays. The cell
 * record holds one index per text, not the text itself, so reading and writing both fetch the
 * record first and let the kind pick the index field and the matching engine calls.
 */
#include "app/editing/cells/cell_texts.h"

#include <cstring>
#include <vector>

#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

std::string EngineText(int32_t n, int32_t (*length)(int32_t), int32_t (*get)(int32_t, char*, int32_t)) {
    if (n <= 0) return {};
    const int32_t size = length(n);
    if (size <= 0) return {};
    // One char beyond the reported length leaves room for the terminator: a text of 5 gets a
    // buffer of 6. The zero fill keeps strnlen right if the engine writes less.
    std::vector<char> buffer(static_cast<size_t>(size) + 1, '\0');
    get(n, buffer.data(), size + 1);
    return cp1252ToUtf8(std::string(buffer.data(), strnlen(buffer.data(), static_cast<size_t>(size))));
}

void SetCellText(int32_t rung, int32_t layer, int32_t col, int32_t kind, const std::string& text) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    const std::string stored = utf8ToCp1252(text);
    switch (kind) {
    case kCellDescription: cell.DescriptionPtr = EDITELEMENTINDESCRIPTIONTEXTARRAY(cell.DescriptionPtr, stored.c_str()); break;
    case kCellLtTerminal: cell.LtTerminalPtr = EDITELEMENTINTERMINALIDTEXTARRAY(cell.LtTerminalPtr, stored.c_str()); break;
    case kCellRbTerminal: cell.RbTerminalPtr = EDITELEMENTINTERMINALIDTEXTARRAY(cell.RbTerminalPtr, stored.c_str()); break;
    case kCellLtWire: cell.LtWirePtr = EDITELEMENTINWIREIDTEXTARRAY(cell.LtWirePtr, stored.c_str()); break;
    case kCellRbWire: cell.RbWirePtr = EDITELEMENTINWIREIDTEXTARRAY(cell.RbWirePtr, stored.c_str()); break;
    default: return;
    }
    // The edit calls return the index to keep, and it reaches the cell only here; an unknown kind
    // has returned before this, leaving the record as it was.
    SETLADINDEX(rung, layer, col, &cell);
}

std::string CellText(int32_t rung, int32_t layer, int32_t col, int32_t kind) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    switch (kind) {
    case kCellDescription: return EngineText(cell.DescriptionPtr, GETDESCRIPTIONTEXTLENGTH, GETDESCRIPTIONTEXT);
    case kCellLtTerminal: return EngineText(cell.LtTerminalPtr, GETTERMINALIDTEXTLENGTH, GETTERMINALIDTEXT);
    case kCellRbTerminal: return EngineText(cell.RbTerminalPtr, GETTERMINALIDTEXTLENGTH, GETTERMINALIDTEXT);
    case kCellLtWire: return EngineText(cell.LtWirePtr, GETWIREIDTEXTLENGTH, GETWIREIDTEXT);
    case kCellRbWire: return EngineText(cell.RbWirePtr, GETWIREIDTEXTLENGTH, GETWIREIDTEXT);
    default: return {};
    }
}

}  // namespace qv::app
