#pragma once

// Carrying out the command chosen in a cell's "Symbol" menu (also run,
// with no command, after the "Rung Numbers" and "Contact Location" menus).

#include <cstdint>

namespace qv::app {

class AppContext;
struct CurrentCellInfo;

// `cell` is the cell as read when the menu opened. Every change of the
// cell marks the diagram modified and leaves nothing to undo; the panes
// are redrawn afterwards in every case.
void RunSymbolMenuCommand(AppContext& app, int32_t command, int32_t rung, int32_t layer, int32_t col,
                          const CurrentCellInfo& cell);

// Toggles bit 0 (half turn), 2 (vertical flip) or 3 (horizontal flip) of
// the cell's orientation and rebuilds its lines and stubs for it.
void ChangeSymbolOrientation(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t orientationBit);

}  // namespace qv::app
