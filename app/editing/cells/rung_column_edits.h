#pragma once

// Opening and closing whole rungs and columns by moving the rest of the
// diagram as a highlighted block.

#include <cstdint>

namespace qv::app {

class AppContext;

// 1 moved, 0 nothing to move.
int32_t ShiftCellBlock(AppContext& app, int32_t firstRung, int32_t firstLayer, int32_t firstCol,
                       int32_t lastRung, int32_t lastLayer, int32_t lastCol, int32_t rows, int32_t cols);

// True when inserting or deleting may go ahead; otherwise the refusal has
// been shown. Checked before the undo snapshot is taken.
bool CanInsertRung(AppContext& app, int32_t n);
bool CanInsertColumn(AppContext& app, int32_t n);
// mode 1 rung, 2 column.
bool CanDeleteRungOrColumn(AppContext& app, int32_t mode, int32_t n);

void InsertRung(AppContext& app, int32_t n);
void InsertColumn(AppContext& app, int32_t n);
void DeleteRungOrColumn(AppContext& app, int32_t mode, int32_t n);
// 1 done, 0 cancelled.
int32_t DeleteRungOrColumnCells(AppContext& app, int32_t mode, int32_t first, int32_t last);

// The insert/delete window's action: checks, snapshot, edit, redraw.
// insert true inserts; column true works on a column.
void RunInsertDelete(AppContext& app, bool insert, bool column, int32_t n);

}  // namespace qv::app
