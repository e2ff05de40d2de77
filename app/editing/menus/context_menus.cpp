/*
 * Shows the popup menus of the diagram and of other windows, and carries out what the user picks.
 * InstallContextMenus ties the editor's menu requests to ShowCellMenu and ShowMultiCellSymbolMenu.
 * These prepare the shared PopupMenus form, show one of its menus and pass the chosen item on to
 * RunPopupItem, or read a command number from the form's PopupCommand. Since that form is shared,
 * its command is cleared before a menu that uses it is shown.
 */
#include "app/editing/menus/context_menus.h"

#include <QAction>
#include <QCursor>
#include <QMenu>

#include "app/core/context/app_context.h"
#include "app/editing/cells/cell_deletion.h"
#include "app/editing/cells/cell_info.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/editor/diagram_editor.h"
#include "app/editing/menus/popup_item_commands.h"
#include "app/editing/menus/popup_menus.h"
#include "app/editing/menus/power_commands.h"
#include "app/editing/menus/rung_number_commands.h"
#include "app/editing/menus/symbol_menu.h"
#include "app/editing/menus/symbol_menu_commands.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// Shows one of the form's menus at the pointer and carries out its item.
void popupAndRun(AppContext& app, PopupMenus& form, const char* menu, const PopupCellInfo& cell) {
    // Popup gives null when the menu is closed without a choice, and then nothing is run.
    if (QAction* chosen = form.Popup(form.menu(QString::fromLatin1(menu)), QCursor::pos()))
        RunPopupItem(app, form, *chosen, cell);
}

// The index is used only when the engine reports a set for the cell; a cell without one gives 0.
int32_t powerTypeAt(int32_t rung, int32_t layer, int32_t col) {
    int32_t index = 0, set = 0, inSet = 0;
    GETPOWERPOINTNUMBER(rung, layer, col, &index, &set, &inSet);
    return set > 0 ? GETPOWERPOINTPOWERTYPE(index) : 0;
}

}  // namespace

void InstallContextMenus(AppContext& app, DiagramEditor& editor) {
    PopupMenuForm(app);
    AppContext* a = &app;
    DiagramEditor* e = &editor;
    // The editor is also the context object, so the connection ends with it and the captured
    // editor pointer is not used after its end. The application context must outlive the editor.
    QObject::connect(&editor, &DiagramEditor::cellMenuRequested, &editor,
                     [a, e](const QString& menu, int, int rung, int layer, int col) {
                         ShowCellMenu(*a, *e, menu, rung, layer, col);
                     });
    QObject::connect(&editor, &DiagramEditor::multiCellSymbolMenuRequested, &editor,
                     [a](int, int symbol) { ShowMultiCellSymbolMenu(*a, symbol); });
    // These hooks are stored in the same context they point to, so they need no editor.
    app.editingHooks.RenumberSelection = [a] { RenumberSelection(*a); };
    app.editingHooks.AddPowerPointSet = [a](int32_t powerType, int32_t rung, int32_t col) {
        AddPowerPointSetAt(*a, powerType, rung, col);
    };
}

void ShowCellMenu(AppContext& app, DiagramEditor& editor, const QString& menu, int32_t rung, int32_t layer,
                  int32_t col) {
    PopupMenus* form = PopupMenuForm(app);
    if (!form) return;
    // The commands act on the cell of the press, wherever the pointer goes.
    const PopupCellInfo cell{rung, col, layer, app.interaction.PopupCell.HotArea, app.interaction.PopupCell.Window};
    // This describes the editor's current cell and is not worked out from the rung, layer and
    // column passed in. Note too that PopupCellInfo takes the column before the layer, unlike the
    // parameters here.
    const CurrentCellInfo info = editor.currentCell();
    // Without this, a menu closed without a choice could leave the command of an earlier one to be
    // carried out.
    form->PopupCommand = 0;
    if (menu == QStringLiteral("Symbol")) {
        if (BuildSymbolMenu(app, *form, info) > 0) form->Popup(form->menu(QStringLiteral("mnuSymbol")), QCursor::pos());
        // Called even when the menu had no items or was closed; PopupCommand is then still the 0
        // set above, unless the form has changed it.
        RunSymbolMenuCommand(app, form->PopupCommand, rung, layer, col, info);
    } else if (menu == QStringLiteral("Rung Numbers") || menu == QStringLiteral("Contact Location")) {
        const bool rungNumbers = menu == QStringLiteral("Rung Numbers");
        if (rungNumbers) form->SetRungNumberMenu();
        popupAndRun(app, *form, rungNumbers ? "mnuRungNumber" : "mnuContactLocation", cell);
        // The chosen item has already been run by popupAndRun, so the symbol step is told that
        // there is no command.
        RunSymbolMenuCommand(app, kSymbolNoCommand, rung, layer, col, info);
    } else if (menu == QStringLiteral("Left Line")) {
        form->SetLeftLinePopupMenu(info);
        popupAndRun(app, *form, "mnuLeftLine", cell);
    } else if (menu == QStringLiteral("Right Line")) {
        form->SetRightLinePopupMenu(info);
        popupAndRun(app, *form, "mnuRightLine", cell);
    } else if (menu == QStringLiteral("Up Line")) {
        form->SetUpLinePopupMenu(info);
        popupAndRun(app, *form, "mnuUpLine", cell);
    } else if (menu == QStringLiteral("Down Line")) {
        form->SetDownLinePopupMenu(info);
        popupAndRun(app, *form, "mnuDownLine", cell);
    } else if (menu == QStringLiteral("Power Point")) {
        // The menu is prepared for the cell's power type, or for 0 when the cell belongs to no
        // set.
        form->SetPowerPointMenu(powerTypeAt(rung, layer, col));
        popupAndRun(app, *form, "mnuPowerPoint", cell);
    } else if (menu == QStringLiteral("Xfmr")) {
        popupAndRun(app, *form, "mnuXfmr", cell);
    } else if (menu == QStringLiteral("CellHighlight")) {
        form->SetCellHighlightPopupMenu();
        popupAndRun(app, *form, "mnuCellHighlight", cell);
    } else if (menu == QStringLiteral("Background")) {
        form->SetBackgroundPopupMenu();
        popupAndRun(app, *form, "mnuBackground", cell);
    }
}

void ShowMultiCellSymbolMenu(AppContext& app, int32_t symbol) {
    PopupMenus* form = PopupMenuForm(app);
    // Tested before the selection is cleared, so a request without a symbol leaves the user's
    // selection as it was.
    if (!form || symbol <= 0) return;
    ClearAllSelections(app);
    SelectMultiCellSymbol(app, symbol);
    // Redrawn before the menu opens, so the user sees which symbol it is about while choosing.
    app.Redraw();
    form->PopupCommand = 0;
    popupAndRun(app, *form, "mnuMultiCellSymbol", app.interaction.PopupCell);
    if (form->PopupCommand == kDeleteMultiCellSymbolCommand) ConfirmDeleteMultiCellSymbol(app, symbol);
    // The form is used again by the other menus, so the delete command must not stay behind in it.
    form->PopupCommand = 0;
}

void ShowDividerMenu(AppContext& app, QPoint globalPos) {
    PopupMenus* form = PopupMenuForm(app);
    if (!form) return;
    form->SetDividerMenu();
    // The position comes from the caller, which is why popupAndRun, bound to the mouse pointer, is
    // not used.
    if (QAction* chosen = form->Popup(form->menu(QStringLiteral("mnuDivider")), globalPos))
        RunPopupItem(app, *form, *chosen, app.interaction.PopupCell);
}

int32_t ShowPrintPageMenu(AppContext& app, bool pageSelected, QPoint globalPos) {
    PopupMenus* form = PopupMenuForm(app);
    if (!form) return 0;
    form->SetPrintMenu(pageSelected);
    form->Popup(form->menu(QStringLiteral("mnuPrint")), globalPos);
    // The answer is what the form holds in Return_Value, not the action Popup returns; 0 is also
    // the answer when there is no form.
    return form->Return_Value;
}

int32_t ShowSymbolEditorObjectMenu(AppContext& app, QPoint globalPos) {
    PopupMenus* form = PopupMenuForm(app);
    if (!form) return -1;
    const QAction* chosen = form->Popup(form->menu(QStringLiteral("mnuEditorObject")), globalPos);
    // Gives the number stored with the chosen item. No form and no choice both give -1, so an item
    // numbered 0 can still be told apart from them.
    return chosen ? chosen->data().toInt() : -1;
}

}  // namespace qv::app
