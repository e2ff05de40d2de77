#pragma once

// Putting things into single cells: symbols, plain line cells, line fills,
// line-section toggles and the crossover cycle.

#include <cstdint>

#include "app/symbols/library/symbol_cell_lines.h"
#include "engine/rungcore/records.h"

namespace qv::app {

class AppContext;
struct LibraryPick;

// The first symbol of the diagram's table with the class type, 0 none.
int32_t FindLoadedSymbolByClassType(int32_t classType);

// Writes a new symbol cell: symbol `index` of the diagram's table, or with
// index 0 the library pick (loaded into the table when it is not there).
// The symbol index placed, 0 when nothing was placed.
int32_t PlaceSymbol(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t index, int32_t shortBits,
                    const LibraryPick* pick = nullptr);

void PlaceLineCell(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t shortBits);

// The fill commands of the line menus; lineEnd 0 when opened on the
// left/top line end, 1 on the right/bottom one.
void FillRightWithLine(AppContext& app, int32_t lineEnd, int32_t rung, int32_t layer, int32_t col);
void FillLeftWithLine(AppContext& app, int32_t lineEnd, int32_t rung, int32_t layer, int32_t col);
void FillBelowWithLine(AppContext& app, int32_t lineEnd, int32_t rung, int32_t layer, int32_t col);
void FillAboveWithLine(AppContext& app, int32_t lineEnd, int32_t rung, int32_t layer, int32_t col);

void ToggleLtLineSection(AppContext& app, int32_t rung, int32_t layer, int32_t col);
void ToggleRbLineSection(AppContext& app, int32_t rung, int32_t layer, int32_t col);

void CycleCrossover(AppContext& app, int32_t rung, int32_t col);

// The rung usage after an edit (rung 0: all), as the shell records it.
void UpdateRungUsageAfterEdit(AppContext& app, int32_t rung, int32_t layer);

}  // namespace qv::app
