#pragma once

// The "Rung Numbers" menu's fill and options commands, and the renumbering
// of the highlighted block's wire or terminal labels.

#include <cstdint>

namespace qv::app {

class AppContext;

// Below a horizontal cell, to the right of a vertical one; one undo step.
void FillWithRungNumbers(AppContext& app, int32_t rung, int32_t layer, int32_t col);
// frmSetRungNumber for the cell.
void ShowRungNumberOptions(AppContext& app, int32_t rung, int32_t layer, int32_t col);
// Asks for the offset and the kind of boxes, then renumbers; one undo step.
void RenumberSelection(AppContext& app);

}  // namespace qv::app
