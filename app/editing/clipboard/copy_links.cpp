/*
 * Finds symbols by name and sorts the cells of a copied block by the group pointers they carry.
 * BlockLinks reads the diagram once, in its constructor, and cells() then answers from the stored
 * lists alone, so pointers changed after construction are not seen.
 */
#include "app/editing/clipboard/copy_links.h"

#include "app/core/util/fixed_text.h"
#include "app/editing/cells/cell_selection.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int32_t kCommonPointClass = 6;
constexpr int32_t kSwitchClassType = 2;

std::string nameKey(std::string_view name) { return UpperAscii(TrimRightBlanks(name)); }

// A group's key among the assignment pointers: its value, and whether the
// cell is a common point, whose pointer names a group of another list.
int64_t assignmentKey(int32_t value, bool commonPoint) { return static_cast<int64_t>(value) * 2 + (commonPoint ? 1 : 0); }

}  // namespace

int32_t FindCopySymbol(const std::vector<LADSYMBOL_PACKED>& symbols, const std::string& libraryName,
                       const std::string& symbolName) {
    const std::string library = nameKey(libraryName);
    const std::string symbol = nameKey(symbolName);
    // Element 0 is skipped, which leaves 0 free as the answer for no match.
    for (size_t i = 1; i < symbols.size(); ++i) {
        const LADSYMBOL_PACKED& s = symbols[i];
        if (nameKey(FixedText(s.LibraryName, sizeof s.LibraryName)) == library &&
            nameKey(FixedText(s.SymbolName, sizeof s.SymbolName)) == symbol)
            return static_cast<int32_t>(i);
    }
    return 0;
}

BlockLinks::BlockLinks(const HIGHLIGHTAREA& block) {
    WalkBlock(block, block.StartRung, block.StartCol, [&](int32_t, int32_t rung, int32_t layer, int32_t col) {
        LADINDEX cell{};
        GETLADINDEX(rung, layer, col, &cell);
        const RUNGCORE_CELL at{rung, layer, col};
        // The class bit keeps pointer 5 of a common point (key 11) apart from pointer 5 of another
        // cell (key 10). Negative pointers get keys of their own, -5 giving -10.
        if (cell.AssignmentPtr != 0)
            assignments_[assignmentKey(cell.AssignmentPtr, GETLADSYMBOLCLASS(cell.SymbolPtr) == kCommonPointClass)]
                .push_back(at);
        if (cell.Assignment2Ptr != 0 && GETLADSYMBOLCLASSTYPE(cell.SymbolPtr) == kSwitchClassType)
            switches_[cell.Assignment2Ptr].push_back(at);
        return true;
    });
}

const std::vector<RUNGCORE_CELL>& BlockLinks::cells(int32_t value, int32_t filter, int32_t useSwitchPointer) const {
    const auto& lists = useSwitchPointer == 1 ? switches_ : assignments_;
    if (useSwitchPointer == 1 && filter != kSwitchClassType) return none_;
    const auto found = lists.find(useSwitchPointer == 1 ? value : assignmentKey(value, filter == kCommonPointClass));
    // A group with no cells gives the shared empty list. Either reference lasts only as long as
    // this object.
    return found == lists.end() ? none_ : found->second;
}

}  // namespace qv::app
