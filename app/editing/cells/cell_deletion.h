#pragma once

// Removing symbols, line cells and highlighted blocks from the grid.

#include <cstdint>
#include <string>

#include "engine/rungcore/records.h"

namespace qv::app {

class AppContext;

// Deletes the cell's symbol with its links (assignments, common points,
// switch groups, panel buttons), its texts and, when unused, the symbol.
void DeleteSymbolAt(AppContext& app, int32_t rung, int32_t layer, int32_t col);

// The question a parent with assigned contacts or switches asks first;
// empty when none is asked.
std::string AssignedDeleteQuestion(int32_t rung, int32_t layer, int32_t col);

// The same after asking when contacts or switches are assigned to it.
void DeleteSymbolWithConfirmation(AppContext& app, int32_t rung, int32_t layer, int32_t col);

// Deletes the five texts, erases the cell and recomputes its short bits.
void EraseCellWithTexts(AppContext& app, int32_t rung, int32_t layer, int32_t col);
// The same for a line cell pressed with the right button, as an edit.
void EraseLineCell(AppContext& app, int32_t rung, int32_t layer, int32_t col);

// 0 done, -1 cancelled by the user (nothing changed).
int32_t DeleteHighlightedCells(AppContext& app, HIGHLIGHTAREA& area, bool showProgress);

// The Edit command Delete: the block and its multi-cell symbols.
void DeleteHighlightedArea(AppContext& app);
// The same without the undo snapshot, for a caller that took it already.
void DeleteHighlightedBlock(AppContext& app);

// Asks, then deletes the multi-cell symbol's highlighted cells.
void ConfirmDeleteMultiCellSymbol(AppContext& app, int32_t id);

}  // namespace qv::app
