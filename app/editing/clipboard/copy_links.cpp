#include "app/editing/clipboard/copy_links.h"

#include "app/core/util/fixed_text.h"
#include "app/editing/cells/cell_selection.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int32_t kCommonPointClass = 6;
constexpr int32_t kSwitchClassType = 2;

std::string nameKey(std::string_view name) { return UpperAscii(TrimRightBlanks(name)); }

bool linked(int32_t rung, int32_t layer, int32_t col, int32_t value, int32_t filter, int32_t useSwitchPointer) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    if (useSwitchPointer == 1)
        return cell.Assignment2Ptr == value && filter == kSwitchClassType &&
               GETLADSYMBOLCLASSTYPE(cell.SymbolPtr) == kSwitchClassType;
    return cell.AssignmentPtr == value &&
           (filter == kCommonPointClass) == (GETLADSYMBOLCLASS(cell.SymbolPtr) == kCommonPointClass);
}

}  // namespace

int32_t FindCopySymbol(const std::vector<LADSYMBOL_PACKED>& symbols, const std::string& libraryName,
                       const std::string& symbolName) {
    const std::string library = nameKey(libraryName);
    const std::string symbol = nameKey(symbolName);
    for (size_t i = 1; i < symbols.size(); ++i) {
        const LADSYMBOL_PACKED& s = symbols[i];
        if (nameKey(FixedText(s.LibraryName, sizeof s.LibraryName)) == library &&
            nameKey(FixedText(s.SymbolName, sizeof s.SymbolName)) == symbol)
            return static_cast<int32_t>(i);
    }
    return 0;
}

int32_t ListLinkedCells(const HIGHLIGHTAREA& block, int32_t value, int32_t filter, int32_t useSwitchPointer,
                        std::vector<RUNGCORE_CELL>& cells) {
    cells.clear();
    WalkBlock(block, block.StartRung, block.StartCol, [&](int32_t, int32_t rung, int32_t layer, int32_t col) {
        if (linked(rung, layer, col, value, filter, useSwitchPointer)) cells.push_back({rung, layer, col});
        return true;
    });
    return static_cast<int32_t>(cells.size());
}

int32_t CountLinkedCells(const HIGHLIGHTAREA& block, int32_t value, int32_t filter, int32_t useSwitchPointer) {
    std::vector<RUNGCORE_CELL> cells;
    return ListLinkedCells(block, value, filter, useSwitchPointer, cells);
}

}  // namespace qv::app
