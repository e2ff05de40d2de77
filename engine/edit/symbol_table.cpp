#include <algorithm>
#include <vector>

#include "engine/edit/grid.h"
#include "engine/rungcore/edit_cells.h"
#include "engine/rungcore/store_classes.h"

using rungcore::store::diagram;

namespace {

bool hasItems(const INDEXRANGE& range) { return range.Start > 0 && range.End >= range.Start; }

// Removes the symbol with its draw ranges and draw items, the later ones
// closing the gap; the cells are the caller's to renumber.
void removeSymbolData(int32_t index) {
    auto& store = diagram();
    const LADSYMBOL_PACKED* symbol = store.symbols.at(index);
    if (index < 1 || !symbol) return;
    const int32_t d = symbol->DrawPtr;
    const int32_t entries = 2 * std::max(GETCLASSMAXFRAMES(symbol->Class), 0);
    auto& ranges = store.drawPtrs;

    // The symbol's items: how many, and where the first lies.
    int32_t n = 0, firstItem = 0;
    if (d >= 1)
        for (int32_t e = d; e < d + entries; ++e)
            if (const INDEXRANGE* range = ranges.at(e); range && hasItems(*range)) {
                n += range->End - range->Start + 1;
                if (firstItem == 0 || range->Start < firstItem) firstItem = range->Start;
            }
    auto& steps = store.drawSteps.items();
    if (n > 0 && firstItem + n <= static_cast<int32_t>(steps.size()))
        steps.erase(steps.begin() + firstItem, steps.begin() + firstItem + n);

    // Later entries close the gap, their items lowered by n.
    if (d >= 1 && d <= ranges.upperBound()) {
        auto& all = ranges.items();
        const size_t from = static_cast<size_t>(d);
        const size_t removed = std::min(static_cast<size_t>(entries), all.size() - from);
        all.erase(all.begin() + static_cast<std::ptrdiff_t>(from),
                  all.begin() + static_cast<std::ptrdiff_t>(from + removed));
        for (size_t e = from; e < all.size(); ++e) {
            all[e].Start = static_cast<int16_t>(all[e].Start - n);
            all[e].End = static_cast<int16_t>(all[e].End - n);
        }
    }

    auto& symbols = store.symbols.items();
    symbols.erase(symbols.begin() + index);
    for (size_t i = 1; i < symbols.size(); ++i)
        if (symbols[i].DrawPtr > d) symbols[i].DrawPtr = static_cast<int16_t>(symbols[i].DrawPtr - entries);
}

// Every cell's symbol above a removed one drops by as many as were removed
// below it: below[p] for p up to the old last symbol + 1.
void renumberCellSymbols(const std::vector<int32_t>& below) {
    for (LADINDEX_PACKED& cell : diagram().cells.all())
        if (cell.SymbolPtr > 0)
            cell.SymbolPtr = static_cast<int16_t>(
                cell.SymbolPtr - below[std::min(static_cast<size_t>(cell.SymbolPtr), below.size() - 1)]);
}

}  // namespace

RUNGCORE_API void DELETEDATAINLADARRAYS(int32_t index) {
    const int32_t last = diagram().symbols.upperBound();
    if (index < 1 || index > last) return;
    removeSymbolData(index);
    std::vector<int32_t> below(static_cast<size_t>(last) + 2, 0);
    std::fill(below.begin() + index + 1, below.end(), 1);
    renumberCellSymbols(below);
}

RUNGCORE_API void DELETEUNUSEDSYMBOLSINLADARRAYS(const int32_t* symbols, int32_t count) {
    auto& store = diagram();
    const int32_t last = store.symbols.upperBound();
    const auto listed = [&](int32_t s) { return s >= 1 && s <= last; };
    if (!symbols || count < 1 || std::none_of(symbols, symbols + count, listed)) return;
    std::vector<int32_t> users(static_cast<size_t>(last) + 1, 0);
    for (const LADINDEX_PACKED& cell : store.cells.all())
        if (cell.SymbolPtr >= 1 && cell.SymbolPtr <= last) ++users[static_cast<size_t>(cell.SymbolPtr)];
    // The unused ones, each once, in the order of their last listing.
    std::vector<int32_t> unused;
    for (int32_t i = count; i-- > 0;) {
        const int32_t s = symbols[i];
        if (!listed(s) || users[static_cast<size_t>(s)] != 0) continue;
        users[static_cast<size_t>(s)] = -1;
        unused.push_back(s);
    }
    if (unused.empty()) return;
    std::reverse(unused.begin(), unused.end());
    // Each goes by the number it has once the ones before it have gone.
    std::vector<int32_t> below(static_cast<size_t>(last) + 2, 0);
    for (auto s = unused.begin(); s != unused.end(); ++s) {
        const auto before = std::count_if(unused.begin(), s, [&](int32_t gone) { return gone < *s; });
        removeSymbolData(*s - static_cast<int32_t>(before));
        ++below[static_cast<size_t>(*s) + 1];
    }
    for (size_t p = 1; p < below.size(); ++p) below[p] += below[p - 1];
    renumberCellSymbols(below);
}
