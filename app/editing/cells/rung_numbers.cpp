#include "app/editing/cells/rung_numbers.h"

#include <utility>

#include "app/core/context/app_context.h"
#include "app/editing/cells/cell_placement.h"
#include "app/symbols/library/system_library.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// Fills from the cell after `first` up to `last`, stopping at the first
// occupied cell; `at` maps the step to the cell's rung and column.
template <class CellAt>
void fillRun(AppContext& app, int32_t layer, int32_t first, int32_t last, CellAt at) {
    const int32_t symbol = FindLoadedSymbolByClassType(kRungNumberClassType);
    for (int32_t n = first + 1; n <= last; ++n) {
        const auto [rung, col] = at(n);
        if (GETLADINDEXSYMBOLPTR(rung, layer, col) != 0) break;
        PlaceSymbol(app, rung, layer, col, symbol, 0);
    }
    UpdateRungUsageAfterEdit(app, 0, 0);
}

}  // namespace

void FillRungNumbersDown(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    fillRun(app, layer, rung, app.document.DiagramSize.MaxRungs,
            [col](int32_t r) { return std::pair{r, col}; });
}

void FillRungNumbersRight(AppContext& app, int32_t rung, int32_t layer, int32_t col) {
    fillRun(app, layer, col, app.document.DiagramSize.MaxCols,
            [rung](int32_t c) { return std::pair{rung, c}; });
}

}  // namespace qv::app
