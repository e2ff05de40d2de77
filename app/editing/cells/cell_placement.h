#pragma once

// Putting things into single cells: symbols, plain line cells, line fills,
// line-section toggles and the crossover cycle.

#include <cstdint>

#include "engine/rungcore/records.h"

namespace qv::app {

class Application;
struct LibraryPick;

// Folds orientation combinations so at most one of bits 0, 2, 3 is set.
int32_t NormalizeOrientationBits(int32_t rotated);

// The cell's stubs (LineShortBits) and line ends from the line code, by the
// cell's layer and orientation.
void MapSymbolLineCode(LADINDEX& cell, const SYMBOLLINECODE& code, int32_t layer);

// Text pointers of boxes the class does not use become -1 (absent).
void ApplyTextBoxUsage(LADINDEX& cell, int32_t textBoxUsage);

void ClearCellLineBits(LADINDEX& cell);

// The first symbol of the diagram's table with the class type, 0 none.
int32_t FindLoadedSymbolByClassType(int32_t classType);

// Writes a new symbol cell: symbol `index` of the diagram's table, or with
// index 0 the library pick (loaded into the table when it is not there).
// The symbol index placed, 0 when nothing was placed.
int32_t PlaceSymbol(Application& app, int32_t rung, int32_t layer, int32_t col, int32_t index, int32_t shortBits,
                    const LibraryPick* pick = nullptr);

void PlaceLineCell(Application& app, int32_t rung, int32_t layer, int32_t col, int32_t shortBits);

// The fill commands of the line menus; lineEnd 0 when opened on the
// left/top line end, 1 on the right/bottom one.
void FillRightWithLine(Application& app, int32_t lineEnd, int32_t rung, int32_t layer, int32_t col);
void FillLeftWithLine(Application& app, int32_t lineEnd, int32_t rung, int32_t layer, int32_t col);
void FillBelowWithLine(Application& app, int32_t lineEnd, int32_t rung, int32_t layer, int32_t col);
void FillAboveWithLine(Application& app, int32_t lineEnd, int32_t rung, int32_t layer, int32_t col);

void ToggleLtLineSection(Application& app, int32_t rung, int32_t layer, int32_t col);
void ToggleRbLineSection(Application& app, int32_t rung, int32_t layer, int32_t col);

void CycleCrossover(Application& app, int32_t rung, int32_t col);

// The rung usage after an edit (rung 0: all), as the shell records it.
void UpdateRungUsageAfterEdit(Application& app, int32_t rung, int32_t layer);

}  // namespace qv::app
