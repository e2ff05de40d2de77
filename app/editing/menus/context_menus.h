#pragma once

// Where the context menus meet the rest of the program: the editor's
// requests for a cell's menu are answered here (the menu shown at the
// pointer, its command carried out on the cell), and the shell, the print
// preview and the symbol editor open their menus through these calls.

#include <QPoint>
#include <QString>
#include <cstdint>

namespace qv::app {

class AppContext;
class DiagramEditor;

// Connects the editor's menu requests and fills the editing hooks of the
// commands that live here (Renumber, adding a power-point set).
void InstallContextMenus(AppContext& app, DiagramEditor& editor);

// A cell's menu by its name ("Symbol", "Left Line", "Power Point", "Xfmr",
// "Rung Numbers", "CellHighlight", "Background", ...), for the cell the
// editor's last press recorded.
void ShowCellMenu(AppContext& app, DiagramEditor& editor, const QString& menu, int32_t rung, int32_t layer,
                  int32_t col);
// Highlights the multi-cell symbol's cells and shows "MCS"; its delete asks
// first.
void ShowMultiCellSymbolMenu(AppContext& app, int32_t symbol);
// The split divider's menu.
void ShowDividerMenu(AppContext& app, QPoint globalPos);
// The print preview's page menu: 0 nothing, 1 toggle the page, 2 select all
// pages, 3 clear all pages.
int32_t ShowPrintPageMenu(AppContext& app, bool pageSelected, QPoint globalPos);
// The symbol editor's object menu (the editor prepares the items of
// "mnuEditorObject" of PopupMenuForm first): the edit command chosen, -1
// none.
int32_t ShowSymbolEditorObjectMenu(AppContext& app, QPoint globalPos);

}  // namespace qv::app
