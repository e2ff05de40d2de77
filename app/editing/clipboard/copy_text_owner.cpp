/*
 * Tells the user which item of a copy a text belongs to, given the text's index in one of the
 * file's lists. The cell and multi-cell lookups search backwards, from the pointers in cells and
 * drawing objects to the index asked for, and the first match wins. Where nothing points at the
 * text, they return a general phrase.
 */
#include "app/editing/clipboard/copy_text_owner.h"

#include <cstdint>

namespace qv::app {

namespace {

constexpr int32_t kTextBox = 10;
// A cell covered by a multi-cell symbol keeps the diagram's own text
// pointers, which name nothing in the file's list.
constexpr int16_t kCoveredCell = -4;

std::string cellAt(int32_t layer, int64_t rung, int64_t col) {
    return std::string(layer == 0 ? "the vertical cell" : "the cell") + " at rung " + std::to_string(rung) +
           ", column " + std::to_string(col);
}

}  // namespace

std::string CellTextOwner(const CopyDataFile& file, size_t index) {
    const HIGHLIGHTAREA& block = file.Block;
    // At least 1, so the divisions below hold even for a negative Width.
    const size_t columns = block.Width >= 0 ? static_cast<size_t>(block.Width) + 1 : 1;
    for (size_t k = 0; k < file.Cells.size(); ++k) {
        const LADINDEX_PACKED& cell = file.Cells[k];
        if (cell.SymbolPtr == kCoveredCell) continue;
        const int32_t layer = static_cast<int32_t>((k / columns) % 2);
        const struct {
            int16_t pointer;
            const char* name;
        } fields[] = {
            {cell.DescriptionPtr, "the description"},
            {cell.LtWirePtr, layer == 0 ? "the top wire ID" : "the left wire ID"},
            {cell.RbWirePtr, layer == 0 ? "the bottom wire ID" : "the right wire ID"},
            {cell.LtTerminalPtr, layer == 0 ? "the top terminal ID" : "the left terminal ID"},
            {cell.RbTerminalPtr, layer == 0 ? "the bottom terminal ID" : "the right terminal ID"},
        };
        for (const auto& field : fields) {
            // The sign is tested first, as a negative pointer converted to size_t would turn into
            // a huge number.
            if (field.pointer <= 0 || static_cast<size_t>(field.pointer) != index) continue;
            // Element (column, layer, row) of the cells is the block's cell
            // (StartRung + row - 1, layer, StartCol + column - 1).
            const int64_t column = static_cast<int64_t>(k % columns);
            // With Width 4 there are 5 columns, so k = 17 is column 2, layer 1, row 1: the cell at
            // StartRung, StartCol + 1.
            const int64_t row = static_cast<int64_t>(k / (2 * columns));
            return std::string(field.name) + " of " +
                   cellAt(layer, block.StartRung + row - 1, block.StartCol + column - 1);
        }
    }
    return "a text of the highlighted cells";
}

std::string ObjectTextOwner(const CopyDataFile&, size_t) { return "the text of a text box"; }

std::string MultiCellTextOwner(const CopyDataFile& file, size_t index) {
    // Goes from text to object, then from object to symbol. An item covers the objects First to
    // Last, so object 7 belongs to the symbol with an item of First 5 and Last 9. An object no
    // item covers is passed over and the search goes on.
    for (size_t k = 1; k < file.MultiCellObjects.size(); ++k) {
        const SYMBOLDRAWEDIT_PACKED& object = file.MultiCellObjects[k];
        if (object.Type != kTextBox || object.TextIndex <= 0 || static_cast<size_t>(object.TextIndex) != index)
            continue;
        for (const MULTICELLSYMBOL& symbol : file.MultiCellSymbols)
            for (const MULTICELLITEM& item : symbol.Items)
                if (item.First > 0 && static_cast<size_t>(item.First) <= k && k <= static_cast<size_t>(item.Last))
                    // Its anchor is kept relative to the block, from 1.
                    return "a text of the multi-cell symbol at rung " +
                           std::to_string(int64_t{file.Block.StartRung} + symbol.RungStart - 1) + ", column " +
                           std::to_string(int64_t{file.Block.StartCol} + symbol.ColStart - 1);
    }
    return "a text of a multi-cell symbol";
}

std::string FontNameOwner(const CopyDataFile&, size_t index) { return "the name of font " + std::to_string(index); }

}  // namespace qv::app
