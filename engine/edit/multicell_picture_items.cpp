#include <algorithm>
#include <cstdint>

#include "engine/rungcore/edit_multicell.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"

using rungcore::store::diagram;

namespace {

// TestPointPtr(1..5) of a covered cell: the item shown now, then the base,
// first-side, second-side and both-sides items.
enum ItemSlot { kShown = 0, kBase = 1, kFirst = 2, kSecond = 3, kBoth = 4 };

// A line byte of a neighbour reaches the symbol when bit 0 is set and bit 3
// (a short) is clear.
bool reaches(const LADINDEX_PACKED* neighbour, bool rightOrBottom) {
    if (!neighbour) return false;
    const uint8_t line = rightOrBottom ? neighbour->RbLine : neighbour->LtLine;
    return (line & 0x01) != 0 && (line & 0x08) == 0;
}

// Positions are worked out in 64 bits: a damaged symbol may name any anchor
// and size, and a position off the grid is simply no cell.
LADINDEX_PACKED* cell(int64_t rung, int32_t layer, int64_t col) {
    constexpr int64_t kLimit = INT16_MAX;
    if (rung < 0 || col < 0 || rung > kLimit || col > kLimit) return nullptr;
    return diagram().cells.at(static_cast<int32_t>(rung), layer, static_cast<int32_t>(col));
}

// Rule for cells that may be reached on either side.
void chooseEitherSide(LADINDEX_PACKED* target, bool first, bool second) {
    if (!target) return;
    uint8_t* items = target->TestPointPtr;
    const uint8_t base = items[kBase], f = items[kFirst], s = items[kSecond], both = items[kBoth];
    if (f && s) {
        items[kShown] = first && second ? both : first ? f : second ? s : base;
    } else if (f) {
        items[kShown] = first ? f : base;
    } else if (s) {
        items[kShown] = second ? s : base;
    } else if (base) {
        items[kShown] = base;
    }
}

// Rule for cells that can only be reached on their second side.
void chooseSecondSide(LADINDEX_PACKED* target, bool second) {
    if (!target) return;
    uint8_t* items = target->TestPointPtr;
    if (items[kSecond]) {
        items[kShown] = second ? items[kSecond] : items[kBase];
    } else if (items[kBase]) {
        items[kShown] = items[kBase];
    }
}

void chooseItems(const MULTICELLSYMBOL& symbol) {
    const DIAGRAMSIZE size = rungcore::store::windows().diagramSize;
    const int64_t c0 = symbol.ColStart, r0 = symbol.RungStart, w = symbol.Width, h = symbol.Height;
    // Only cells inside the grid are visited, however large the symbol says it is.
    const int64_t lastRow = std::min<int64_t>(r0 + h, size.MaxRungs);
    const int64_t lastCol = std::min<int64_t>(c0 + w, size.MaxCols);
    for (int64_t r = std::max<int64_t>(r0, 1); r <= lastRow; ++r) {
        const bool first = c0 > 1 && reaches(cell(r, 1, c0 - 1), true);
        const bool second = w == 1 && reaches(cell(r, 1, c0 + 1), false);
        chooseEitherSide(cell(r, 1, c0), first, second);
        if (w > 1) chooseSecondSide(cell(r, 1, c0 + w - 1), reaches(cell(r, 1, c0 + w), false));
    }
    // A symbol of one row of horizontal cells covers no vertical cell.
    if (h < 1) return;
    for (int64_t c = std::max<int64_t>(c0, 1); c <= lastCol; ++c) {
        const bool first = reaches(cell(r0, 0, c), true);
        const bool second = h == 1 && r0 + 1 < size.MaxRungs && reaches(cell(r0 + 2, 0, c), false);
        chooseEitherSide(cell(r0 + 1, 0, c), first, second);
        if (h > 1 && r0 + h < size.MaxRungs)
            chooseSecondSide(cell(r0 + h, 0, c), reaches(cell(r0 + h + 1, 0, c), false));
    }
}

}  // namespace

RUNGCORE_API int32_t SETALLMULTICELLSYMBOLPICTUREITEMPTRS(void) {
    const auto& symbols = diagram().multiCellSymbols;
    for (int32_t i = 1; i <= symbols.upperBound(); ++i) chooseItems(*symbols.at(i));
    return 0;
}
