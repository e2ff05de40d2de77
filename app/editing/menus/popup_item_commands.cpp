/*
 * Carries out the item picked in a popup menu. RunPopupItem switches on the command number kept in
 * the action's data and either calls a cell, power or rung-number function with the cell's rung,
 * layer and column, or passes a menu number to the shell through its hooks. The helpers before it
 * change line styles of one cell or of the highlighted block, and print that block. Some cases
 * need more than the number: line items look at the action's object name, split items at its
 * current caption.
 */
#include "app/editing/menus/popup_item_commands.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include "app/core/context/app_context.h"
#include "app/editing/cells/cell_deletion.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/menus/dialog_launchers.h"
#include "app/editing/menus/popup_menus.h"
#include "app/editing/menus/power_commands.h"
#include "app/editing/menus/rung_number_commands.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// Numbers for the shell's EditMenuCommand hook, a separate set from the kItem values that the
// switch tests.
constexpr int32_t kEditCut = 2, kEditCopy = 3, kEditPaste = 4, kEditDelete = 5, kEditInsertTemplate = 14,
                  kEditSaveTemplate = 15, kEditRenumber = 18;
constexpr int32_t kViewSplitVertically = 0, kViewSplitHorizontally = 1, kViewUnsplit = 10;

void edit(AppContext& app, int32_t n) { CallHook(app.shellHooks.EditMenuCommand, n); }
void view(AppContext& app, int32_t n) { CallHook(app.shellHooks.ViewMenuCommand, n); }

// The right or bottom line end is the one of the "Right Line" and "Down
// Line" menus.
int32_t lineEndOf(const QAction& chosen) {
    // The four line menus share their command numbers, so only the object name tells the ends
    // apart; any other name counts as end 0, the left or top one.
    const QString name = chosen.objectName();
    return name.startsWith(QStringLiteral("mnuRightLine")) || name.startsWith(QStringLiteral("mnuDownLine")) ? 1 : 0;
}

// Changes one bit of DashedLines and writes the whole record back, which keeps its other fields.
// With DashedLines 16, dashing end 1 gives 16 | 32 = 48; making end 0 solid after that gives 48 &
// ~16 = 32.
void setLineStyle(AppContext& app, const PopupCellInfo& cell, int32_t lineEnd, bool dashed) {
    LADINDEX record{};
    GETLADINDEX(cell.Rung, cell.Layer, cell.Column, &record);
    const int32_t bit = lineEnd == 0 ? 1 << 4 : 1 << 5;
    const int32_t wanted = dashed ? record.DashedLines | bit : record.DashedLines & ~bit;
    RunEdit(app, kUndoNone, [&] {
        // Choosing the style the line already has must not mark the diagram as modified.
        if (wanted == record.DashedLines) return;
        record.DashedLines = wanted;
        SETLADINDEX(cell.Rung, cell.Layer, cell.Column, &record);
        app.MarkDiagramModified();
    });
    app.Redraw();
}

// Style 0 is solid and 1 dashed, as SetCellHighlightPopupMenu reads them back. Unlike
// setLineStyle, this edit passes an undo kind of its own.
void setBlockLineStyle(AppContext& app, int32_t style) {
    if (app.editing.CurrentHighlightArea.empty()) return;
    RunEdit(app, kUndoLineStyle, [&] {
        if (SETHIGHLIGHTEDCELLSCONNECTINGLINESTYLE(app.editing.CurrentHighlightArea.data(), style) != 0)
            app.MarkDiagramModified();
    });
    app.Redraw();
}

void printBlock(AppContext& app) {
    if (app.editing.CurrentHighlightArea.empty()) return;
    // Only the first highlighted area is printed. The last rung and column are inclusive, hence
    // the minus one: StartRung 5 with Height 3 gives rungs 5 to 7.
    const HIGHLIGHTAREA& area = app.editing.CurrentHighlightArea[0];
    CallHook(app.editingHooks.PrintDiagramRange, 1, area.StartRung, area.StartRung + area.Height - 1, area.StartCol,
             area.StartCol + area.Width - 1);
}

}  // namespace

void RunPopupItem(AppContext& app, PopupMenus& form, const QAction& chosen, const PopupCellInfo& cell) {
    const int32_t r = cell.Rung, l = cell.Layer, c = cell.Column;
    switch (chosen.data().toInt()) {
    // The left/right menus and the up/down menus share this command; the layer decides the
    // direction, 1 being the horizontal one.
    case kItemFillLeftOrAbove:
        if (l == 1)
            FillLeftWithLine(app, lineEndOf(chosen), r, l, c);
        else
            FillAboveWithLine(app, lineEndOf(chosen), r, l, c);
        break;
    case kItemFillRightOrBelow:
        if (l == 1)
            FillRightWithLine(app, lineEndOf(chosen), r, l, c);
        else
            FillBelowWithLine(app, lineEndOf(chosen), r, l, c);
        break;
    case kItemToggleLineSection:
        if (lineEndOf(chosen) == 0)
            ToggleLtLineSection(app, r, l, c);
        else
            ToggleRbLineSection(app, r, l, c);
        break;
    case kItemSolidLine: setLineStyle(app, cell, lineEndOf(chosen), false); break;
    case kItemDashedLine: setLineStyle(app, cell, lineEndOf(chosen), true); break;
    // The last argument is the power type wanted, numbered as in SetPowerPointMenu: 1 two wire, 2
    // three wire, 3 three phase.
    case kItemConvertThreePhase: ConvertPowerPoints(app, r, l, c, 3); break;
    case kItemConvertTwoWire: ConvertPowerPoints(app, r, l, c, 1); break;
    case kItemConvertThreeWire: ConvertPowerPoints(app, r, l, c, 2); break;
    case kItemPowerFlowColor: ChangePowerFlowColor(app, r, l, c); break;
    case kItemRemovePowerPoints: RemovePowerPointSet(app, r, l, c); break;
    case kItemRotateXfmr: RotateTransformer(app, r, l, c); break;
    case kItemXfmrColors: ChangeTransformerColors(app, r, l, c); break;
    case kItemXfmrLabels: ShowXfmrLabelsDialog(app, r, l, c); break;
    case kItemDeleteXfmr: DeleteTransformerAt(app, r, l, c); break;
    case kItemCellCut:
    case kItemMcsCut: edit(app, kEditCut); break;
    case kItemCellCopy:
    case kItemMcsCopy: edit(app, kEditCopy); break;
    case kItemCellDelete: edit(app, kEditDelete); break;
    case kItemUnselect:
        UnselectAll(app);
        app.Redraw();
        break;
    case kItemSolidConnectingLines: setBlockLineStyle(app, 0); break;
    case kItemDashedConnectingLines: setBlockLineStyle(app, 1); break;
    case kItemRenumber: edit(app, kEditRenumber); break;
    case kItemSaveTemplate: edit(app, kEditSaveTemplate); break;
    case kItemCellPrint: printBlock(app); break;
    case kItemPaste: edit(app, kEditPaste); break;
    case kItemInsertTemplate: edit(app, kEditInsertTemplate); break;
    case kItemSplit1:
    case kItemSplit2: {
        QCoreApplication::processEvents();
        const QString caption = chosen.text();
        // SetBackgroundPopupMenu rewrites these captions with the split state, so the text is the
        // command. It must match to the letter, ampersand included; a caption that matches neither
        // text unsplits.
        if (caption == QStringLiteral("Split Screen &Vertically"))
            view(app, kViewSplitVertically);
        else if (caption == QStringLiteral("Split Screen &Horizontally"))
            view(app, kViewSplitHorizontally);
        else
            view(app, kViewUnsplit);
        break;
    }
    case kItemDividerLine1:
        // The captions compared here are those SetDividerMenu writes; a change there has to be
        // made here too.
        view(app, chosen.text() == QStringLiteral("&UnSplit Screen") ? kViewUnsplit : kViewSplitVertically);
        break;
    case kItemDividerLine2:
        view(app, chosen.text() == QStringLiteral("Split &Vertically") ? kViewSplitVertically : kViewSplitHorizontally);
        break;
    case kItemDeleteRungNumber:
    case kItemDeleteContactLocation: DeleteSymbolWithConfirmation(app, r, l, c); break;
    case kItemRungNumberOptions: ShowRungNumberOptions(app, r, l, c); break;
    case kItemFillRungNumbers: FillWithRungNumbers(app, r, l, c); break;
    // Nothing is deleted yet: the command is left in the form for the code that opened the menu.
    case kItemMcsDelete: form.PopupCommand = kDeleteMultiCellSymbolCommand; break;
    default: break;
    }
}

}  // namespace qv::app
