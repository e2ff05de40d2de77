#include <algorithm>

#include "engine/edit/grid.h"
#include "engine/rungcore/edit_cells.h"
#include "engine/rungcore/store_classes.h"

using rungcore::store::diagram;

namespace {

bool hasItems(const INDEXRANGE& range) { return range.Start > 0 && range.End >= range.Start; }

}  // namespace

RUNGCORE_API void DELETEDATAINLADARRAYS(int32_t index) {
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

    auto& cells = store.cells;
    for (int32_t r = 0; r <= cells.rungBound(); ++r)
        for (int32_t l = 0; l <= 1; ++l)
            for (int32_t c = 0; c <= cells.colBound(); ++c)
                if (LADINDEX_PACKED* cell = cells.at(r, l, c); cell && cell->SymbolPtr > index) --cell->SymbolPtr;
}
