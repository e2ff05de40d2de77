#include <cctype>
#include <string>

#include "engine/edit/grid.h"
#include "engine/rungcore/edit_cells.h"

using rungcore::edit::gridCell;
using rungcore::store::diagram;

namespace {

// Longer digit runs than this are not numbers the labels use; they stay.
constexpr size_t kMaxDigits = 18;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The first run of digits becomes its value plus the offset; prefix and
// suffix stay. False when the label has no digit.
bool renumbered(std::string& label, int32_t offset) {
    size_t first = 0;
    while (first < label.size() && !isDigit(label[first])) ++first;
    if (first == label.size()) return false;
    size_t end = first;
    while (end < label.size() && isDigit(label[end])) ++end;
    if (end - first > kMaxDigits) return false;
    const long long value = std::stoll(label.substr(first, end - first)) + offset;
    const std::string updated = label.substr(0, first) + std::to_string(value) + label.substr(end);
    if (updated == label) return false;
    label = updated;
    return true;
}

}  // namespace

RUNGCORE_API void RENUMBERLABELS(int32_t offset, int32_t terminals, const HIGHLIGHTAREA* area) {
    if (offset == 0 || !area) return;
    auto& texts = terminals ? diagram().terminalIdTexts : diagram().wireIdTexts;
    bool changed = false;
    rungcore::edit::walkBlock(*area, [&](int32_t r, int32_t l, int32_t c) {
        const LADINDEX_PACKED* cell = gridCell(r, l, c);
        // A cell under a multi-cell symbol holds flow references, not labels.
        if (!cell || cell->SymbolPtr == -4) return;
        const int32_t pointers[2] = {terminals ? cell->LtTerminalPtr : cell->LtWirePtr,
                                     terminals ? cell->RbTerminalPtr : cell->RbWirePtr};
        for (const int32_t p : pointers)
            if (std::string* label = p > 0 ? texts.at(p) : nullptr) changed |= renumbered(*label, offset);
    });
    if (changed) MARKDIAGRAMMODIFIED();
}
