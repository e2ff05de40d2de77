#pragma once

// Carrying out the item chosen in one of the form's menus other than
// "Symbol": the line, power point, transformer, cell block, background,
// divider, rung-number, contact-location and multi-cell symbol menus.

#include <cstdint>

class QAction;

namespace qv::app {

class AppContext;
class PopupMenus;
struct PopupCellInfo;

// The item's command for the cell the menu was opened on (its line menus
// tell the line end by their own name).
void RunPopupItem(AppContext& app, PopupMenus& form, const QAction& chosen, const PopupCellInfo& cell);

}  // namespace qv::app
