/*
 * Builds the program's popup menus once from a static table and keeps them as children of a hidden
 * form widget. Before a menu is shown, the matching Set method adapts its captions, visibility and
 * check marks to the cell, the split state or the clipboard. Popup then shows it, drops a choice
 * that is not allowed, and returns the action, whose data holds the command number. The Symbol and
 * Print menus also leave their result in PopupCommand and Return_Value. Menus and items are found
 * by object name, so the names in the table tie all these steps together.
 */
#include "app/editing/menus/popup_menus.h"

#include <QAction>
#include <QMenu>
#include <vector>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/editing/cells/cell_info.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// One item of a menu's table; a null caption is a separator (named or not).
struct ItemDef {
    // Becomes the action's object name, by which item() finds it; null where nothing needs to look
    // the entry up.
    const char* name;
    const char* caption;
    // Stored as the action's data: a kItem value for RunPopupItem, or a plain number in the symbol
    // editor and print menus, where it is the result itself.
    int32_t command;
};

// One menu: name is the object name that menu() looks for, caption the title of the QMenu.
struct MenuDef {
    const char* name;
    const char* caption;
    std::vector<ItemDef> items;
};

// A name is given only to a separator that must be shown or hidden later, such as the one above
// Renumber.
constexpr ItemDef separator(const char* name = nullptr) { return {name, nullptr, 0}; }

// The menus with their designer captions, in the form's order.
const std::vector<MenuDef>& menuTable() {
    // Built on the first call and shared after that. Symbol has no items here because buildMenus
    // adds its numbered slots. Several captions are only starting texts, which the Set methods
    // replace before the menu opens.
    static const std::vector<MenuDef> table = {
        {"mnuLeftLine",
         "Left Line",
         {{"mnuLeftLineFillLeft", "Fill &Left With Line", kItemFillLeftOrAbove},
          {"mnuLeftLineFillRight", "Fill &Right With Line", kItemFillRightOrBelow},
          {"mnuLeftLineDrawDelete", "&Delete This Line Section", kItemToggleLineSection},
          {"mnuLeftLineSolid", "Solid Line", kItemSolidLine},
          {"mnuLeftLineDotted", "Dashed Line", kItemDashedLine}}},
        {"mnuRightLine",
         "Right Line",
         {{"mnuRightLineFillLeft", "Fill &Left With Line", kItemFillLeftOrAbove},
          {"mnuRightLineFillRight", "Fill &Right With Line", kItemFillRightOrBelow},
          {"mnuRightLineDrawDelete", "&Delete This Line Section", kItemToggleLineSection},
          {"mnuRightLineSolid", "Solid Line", kItemSolidLine},
          {"mnuRightLineDotted", "Dashed Line", kItemDashedLine}}},
        {"mnuUpLine",
         "Up Line",
         {{"mnuUpLineFillAbove", "Fill &Above With Line ", kItemFillLeftOrAbove},
          {"mnuUpLineFillBelow", "Fill &Below With Line", kItemFillRightOrBelow},
          {"mnuUpLineDrawDelete", "&Delete This Line Section", kItemToggleLineSection},
          {"mnuUpLineSolid", "Solid Line", kItemSolidLine},
          {"mnuUpLineDotted", "Dashed Line", kItemDashedLine}}},
        {"mnuDownLine",
         "Down Line",
         {{"mnuDownLineFillAbove", "Fill &Above With Line", kItemFillLeftOrAbove},
          {"mnuDownLineFillBelow", "Fill &Below With Line", kItemFillRightOrBelow},
          {"mnuDownLineDrawDelete", "&Delete This Line Section", kItemToggleLineSection},
          {"mnuDownLineSolid", "Solid Line", kItemSolidLine},
          {"mnuDownLineDotted", "Dashed Line", kItemDashedLine}}},
        {"mnuSymbol", "Symbol", {}},
        {"mnuPowerPoint",
         "Power Point",
         {{"mnuPowerChange1", "Convert To Three Phase", kItemConvertThreePhase},
          {"mnuPowerChange2", "Convert To Single Phase, 2 Wire", kItemConvertTwoWire},
          {"mnuPowerChange3", "Convert To Single Phase, 3 Wire", kItemConvertThreeWire},
          {"mnuPowerColor", "&Change Power Flow Color", kItemPowerFlowColor},
          {"mnuPowerRemove", "&Delete Power Point Set", kItemRemovePowerPoints}}},
        {"mnuEditorObject",
         "SymbolEditorObject",
         {{"mnuEditorCut", "Cu&t", 0},
          {"mnuEditorCopy", "&Copy", 1},
          {"mnuEditorPaste", "&Paste", 2},
          {"mnuEditorDelete", "&Delete", 3},
          separator(),
          {"mnuEditorMoveForward", "Move &Forward", 4},
          {"mnuEditorMoveBackward", "Move &Backward", 5},
          separator(),
          {"mnuEditorRotatePlus", "Rotate &+90 Degrees", 6},
          {"mnuEditorRotateMinus", "Rotate &-90 Degrees", 7},
          separator(),
          {"mnuEditorDisplayProperties", "Display P&roperties", 12}}},
        {"mnuDivider",
         "Divider",
         {{"mnuDividerLine1", "Split &Vertically", kItemDividerLine1},
          {"mnuDividerLine2", "Split &Horizontally", kItemDividerLine2}}},
        {"mnuXfmr",
         "Xfmr",
         {{"mnuXfmrRotate", "&Rotate Transformer 180 Degrees", kItemRotateXfmr},
          {"mnuXfmrColors", "&Change Power Flow Colors", kItemXfmrColors},
          {"mnuXfmrLabels", "Connection &Labels", kItemXfmrLabels},
          {"mnuXfmrDelete", "&Delete Transformer", kItemDeleteXfmr}}},
        {"mnuCellHighlight",
         "CellHighlight",
         {{"mnuCellCut", "Cu&t", kItemCellCut},
          {"mnuCellCopy", "&Copy", kItemCellCopy},
          {"mnuDelete", "&Delete", kItemCellDelete},
          {"mnuUnselectCells", "&Unselect", kItemUnselect},
          separator(),
          {"mnuCellConnectingLinesSolid", "Solid Connecting Lines", kItemSolidConnectingLines},
          {"mnuCellConnectingLinesDotted", "Dashed Connecting Lines", kItemDashedConnectingLines},
          separator("mnuCellHighlightDivider4"),
          {"mnuRenumber", "Renumber...", kItemRenumber},
          separator(),
          {"mnuSaveTemplate", "Save As Te&mplate...", kItemSaveTemplate},
          separator(),
          {"mnuCellPrint", "&Print...", kItemCellPrint}}},
        {"mnuBackground",
         "Background",
         {{"mnuBackgroundPaste", "&Paste ", kItemPaste},
          separator(),
          {"mnuLoadTemplate", "Insert Temp&late...", kItemInsertTemplate},
          separator("mnuBackgroundDivider2"),
          {"mnuSplit1", "Split Screen &Vertically", kItemSplit1},
          {"mnuSplit2", "Split Screen &Horizontally", kItemSplit2}}},
        {"mnuRungNumber",
         "Rung Numbers",
         {{"mnuRungNumberDelete", "&Delete Rung Number", kItemDeleteRungNumber},
          {"mnuRungNumberSet", "&Rung Number Options...", kItemRungNumberOptions},
          {"mnuRungNumberFillBelow", "&Fill ", kItemFillRungNumbers}}},
        {"mnuContactLocation",
         "Contact Location",
         {{"mnuContactLocationDelete", "&Delete Contact Location", kItemDeleteContactLocation}}},
        {"mnuPrint",
         "Print",
         {{"mnuPrintLine1", "select", 1},
          {"mnuPrintSelectAll", "&Select All Pages For Printing", 2},
          {"mnuPrintClearAll", "&Clear All Pages", 3}}},
        {"mnuMultiCellSymbol",
         "MCS",
         {{"mnuMCSCut", "Cu&t", kItemMcsCut},
          {"mnuMCSCopy", "&Copy", kItemMcsCopy},
          {"mnuMCSDelete", "&Delete", kItemMcsDelete}}},
    };
    return table;
}

}  // namespace

// The parent owns the form, and the form owns its menus. The object name set here is what
// PopupMenuForm searches for; without it each call there would build another form. The explicit
// hide keeps the widget from appearing when its parent is shown.
PopupMenus::PopupMenus(AppContext& app, QWidget* parent) : QWidget(parent), app_(app) {
    setObjectName(QStringLiteral("frmPopupMenu"));
    setWindowTitle(QStringLiteral("PopUpMenus"));
    hide();
    buildMenus();
}

// Runs once, from the constructor. Turns each table entry into a QMenu that is a direct child of
// the form, as menu() and item() search only that level, then adds the Symbol slots and the
// handlers that clear old results.
void PopupMenus::buildMenus() {
    for (const MenuDef& def : menuTable()) {
        auto* m = new QMenu(QString::fromLatin1(def.caption), this);
        m->setObjectName(QString::fromLatin1(def.name));
        // Items that wait for a window not built yet say so.
        m->setToolTipsVisible(true);
        for (const ItemDef& itemDef : def.items) {
            QAction* action = itemDef.caption ? m->addAction(QString::fromLatin1(itemDef.caption)) : m->addSeparator();
            if (itemDef.name) action->setObjectName(QString::fromLatin1(itemDef.name));
            // Separators get 0 as well, though Popup never returns one.
            action->setData(itemDef.command);
        }
    }
    QMenu* symbol = menu(QStringLiteral("mnuSymbol"));
    // Slots count from 1, in their names as in PopupLineCommands, while the menu's action list
    // counts from 0. Their data stays 0 because the command of a slot comes from
    // PopupLineCommands.
    for (int32_t i = 1; i <= kSymbolMenuSlots; ++i) {
        QAction* slot = symbol->addAction(QStringLiteral("Line %1").arg(i));
        slot->setObjectName(QStringLiteral("mnuLine(%1)").arg(i));
        slot->setData(0);
    }
    // Opening a menu forgets the command of the one before.
    connect(symbol, &QMenu::aboutToShow, this, [this] { PopupCommand = 0; });
    // A print menu closed without a choice must not return the number chosen the time before.
    connect(menu(QStringLiteral("mnuPrint")), &QMenu::aboutToShow, this, [this] { Return_Value = 0; });
}

QMenu* PopupMenus::menu(const QString& name) const { return findChild<QMenu*>(name, Qt::FindDirectChildrenOnly); }

// Searches the menus in turn and returns the first action of that name, or null. The Set methods
// use the result directly, so a name they ask for has to exist in the table.
QAction* PopupMenus::item(const QString& name) const {
    for (QMenu* m : findChildren<QMenu*>(QString(), Qt::FindDirectChildrenOnly))
        for (QAction* action : m->actions())
            if (action->objectName() == name) return action;
    return nullptr;
}

// Slot 1 is the action at index 0. A number outside 1 to kSymbolMenuSlots gives null.
QAction* PopupMenus::lineSlot(int32_t i) const {
    if (i < 1 || i > kSymbolMenuSlots) return nullptr;
    return menu(QStringLiteral("mnuSymbol"))->actions().value(i - 1);
}

// Shared by the four line menus, whose item names differ only in the prefix passed as name. The
// first item offers to delete a line that is there or to draw one that is not; the style items
// show only for a line that is there.
void PopupMenus::prepareLineMenu(const QString& name, int32_t line, int32_t dashedBit, const CurrentCellInfo& cell) {
    QAction* section = item(name + QStringLiteral("DrawDelete"));
    QAction* solid = item(name + QStringLiteral("Solid"));
    QAction* dashed = item(name + QStringLiteral("Dotted"));
    // Bit 0 of the line value tells whether the section is drawn; its other bits play no part
    // here.
    const bool present = (line & 1) != 0;
    section->setText(present ? QStringLiteral("&Delete this line section") : QStringLiteral("&Draw this line section"));
    solid->setVisible(present);
    dashed->setVisible(present);
    // The shift binds tighter than the &, so this picks one bit. With DashedLines 32, bit 5 gives
    // 32 >> 5 = 1, dashed, while bit 4 gives 2 & 1 = 0, solid. These are the bits that
    // setLineStyle writes.
    const bool isDashed = present && (cell.DashedLines >> dashedBit & 1) != 0;
    SetCheckMark(dashed, isDashed);
    SetCheckMark(solid, present && !isDashed);
}

// Left and up both read LtLine and bit 4, right and down both RbLine and bit 5: a cell has two
// line ends, and the menu's name only says which way they lie.
void PopupMenus::SetLeftLinePopupMenu(const CurrentCellInfo& cell) {
    prepareLineMenu(QStringLiteral("mnuLeftLine"), cell.LtLine, 4, cell);
}
void PopupMenus::SetRightLinePopupMenu(const CurrentCellInfo& cell) {
    prepareLineMenu(QStringLiteral("mnuRightLine"), cell.RbLine, 5, cell);
}
void PopupMenus::SetUpLinePopupMenu(const CurrentCellInfo& cell) {
    prepareLineMenu(QStringLiteral("mnuUpLine"), cell.LtLine, 4, cell);
}
void PopupMenus::SetDownLinePopupMenu(const CurrentCellInfo& cell) {
    prepareLineMenu(QStringLiteral("mnuDownLine"), cell.RbLine, 5, cell);
}

// The engine's style for the highlighted cells sets the marks: 0 checks solid, 1 checks dashed,
// and -2 hides both items with their separator. Any other value shows them with neither checked.
void PopupMenus::SetCellHighlightPopupMenu() {
    const int32_t style = GETHIGHLIGHTEDCELLSCONNECTINGLINESTYLE(app_.editing.CurrentHighlightArea.data());
    QAction* solid = item(QStringLiteral("mnuCellConnectingLinesSolid"));
    QAction* dashed = item(QStringLiteral("mnuCellConnectingLinesDotted"));
    QAction* divider = item(QStringLiteral("mnuCellHighlightDivider4"));
    const bool lines = style != -2;
    for (QAction* a : {solid, dashed, divider}) a->setVisible(lines);
    SetCheckMark(solid, lines && style == 0);
    SetCheckMark(dashed, lines && style == 1);
    // Print stays in the menu but disabled, with a tip, as long as no part has filled the
    // PrintDiagramRange hook.
    MarkNotAvailable(item(QStringLiteral("mnuCellPrint")), !app_.editingHooks.PrintDiagramRange);
}

// The second line offers the direction not in use: with a horizontal split the menu reads UnSplit
// Screen and Split Vertically. RunPopupItem compares these very texts to choose the view command.
void PopupMenus::SetDividerMenu() {
    QAction* line1 = item(QStringLiteral("mnuDividerLine1"));
    QAction* line2 = item(QStringLiteral("mnuDividerLine2"));
    switch (app_.settings.SplitState) {
    case kSplitVertical:
        line1->setText(QStringLiteral("&UnSplit Screen"));
        line2->setText(QStringLiteral("Split &Horizontally"));
        break;
    case kSplitHorizontal:
        line1->setText(QStringLiteral("&UnSplit Screen"));
        line2->setText(QStringLiteral("Split &Vertically"));
        break;
    default:
        line1->setText(QStringLiteral("Split &Vertically"));
        line2->setText(QStringLiteral("Split &Horizontally"));
        break;
    }
}

void PopupMenus::SetBackgroundPopupMenu() {
    for (const char* name : {"mnuSplit1", "mnuSplit2", "mnuBackgroundDivider2"})
        item(QString::fromLatin1(name))->setVisible(true);
    // The split items follow the split state as the View menu's do.
    const int32_t split = app_.settings.SplitState;
    // Unsplit, the two items offer vertical and horizontal; split vertically, unsplit and
    // horizontal; split horizontally, unsplit and vertical. RunPopupItem reads the choice back
    // from the caption.
    item(QStringLiteral("mnuSplit1"))
        ->setText(split == kSplitNone ? QStringLiteral("Split Screen &Vertically") : QStringLiteral("&UnSplit Screen"));
    item(QStringLiteral("mnuSplit2"))
        ->setText(split == kSplitHorizontal ? QStringLiteral("Split Screen &Vertically")
                                            : QStringLiteral("Split Screen &Horizontally"));
    // In edit mode 1 diagram cells cannot be pasted, which decides cases 2 and 3 below.
    const bool legend = app_.document.File.EditMode == 1;
    QString caption = QStringLiteral("&Paste");
    bool enabled = false;
    // Content 1 is drawing objects, pasted in either mode; 2 is diagram cells, refused in edit
    // mode 1; 3 can be pasted in both, with the caption naming drawing objects only in edit mode
    // 1. Anything else leaves a plain, disabled Paste.
    switch (app_.interaction.ClipboardContent) {
    case 1:
        caption = QStringLiteral("&Paste Drawing Objects");
        enabled = true;
        break;
    case 2:
        if (!legend) caption = QStringLiteral("&Paste Diagram Cells");
        enabled = !legend;
        break;
    case 3:
        if (legend) caption = QStringLiteral("&Paste Drawing Objects");
        enabled = true;
        break;
    default:
        break;
    }
    QAction* paste = item(QStringLiteral("mnuBackgroundPaste"));
    paste->setText(caption);
    paste->setEnabled(enabled);
}

// Takes the layer from the recorded PopupCell, so the cell has to be recorded before this is
// called.
void PopupMenus::SetRungNumberMenu() {
    item(QStringLiteral("mnuRungNumberFillBelow"))
        ->setText(app_.interaction.PopupCell.Layer == 1 ? QStringLiteral("&Fill Below With Rung Numbers")
                                                        : QStringLiteral("&Fill To The Right With Rung Numbers"));
}

void PopupMenus::SetPowerPointMenu(int32_t powerType) {
    // Index 0 is left empty so that the index equals the digit in the item's name. These digits
    // are not the power types: type 1 hides item 2, type 2 item 3 and type 3 item 1.
    QAction* change[4] = {nullptr, item(QStringLiteral("mnuPowerChange1")), item(QStringLiteral("mnuPowerChange2")),
                          item(QStringLiteral("mnuPowerChange3"))};
    // Type 1 (two wire) hides its own conversion, 2 (three wire) and 3
    // (three phase) likewise; other types leave the items as they were.
    const int hidden = powerType == 1 ? 2 : powerType == 2 ? 3 : powerType == 3 ? 1 : 0;
    if (hidden == 0) return;
    // Sets all three, so an item hidden for an earlier power point comes back.
    for (int i = 1; i <= 3; ++i) change[i]->setVisible(i != hidden);
}

// Only the caption changes; the item returns 1 either way and the caller toggles the page.
void PopupMenus::SetPrintMenu(bool pageSelected) {
    item(QStringLiteral("mnuPrintLine1"))
        ->setText(pageSelected ? QStringLiteral("Unse&lect Page") : QStringLiteral("Se&lect Page For Printing"));
}

// Shows the menu and waits for the choice. Returns null for a null menu, for one closed without a
// choice and for a choice that is disabled, hidden or a separator.
QAction* PopupMenus::Popup(QMenu* m, QPoint globalPos) {
    if (!m) return nullptr;
    // A chooser, when set, picks the action in place of the menu on screen. It need not open the
    // menu, so aboutToShow may not fire, and the results are therefore set again below.
    QAction* chosen = chooser ? chooser(*m, globalPos) : m->exec(globalPos);
    // A disabled or hidden item cannot be chosen.
    if (chosen && (!chosen->isEnabled() || !chosen->isVisible() || chosen->isSeparator())) chosen = nullptr;
    if (m == menu(QStringLiteral("mnuSymbol"))) {
        PopupCommand = 0;
        // indexOf gives -1 for a null choice, so the slot becomes 0 and PopupCommand stays 0. The
        // third action has index 2, which makes slot 3 and takes PopupLineCommands[3].
        const int32_t slot = m->actions().indexOf(chosen) + 1;
        if (slot >= 1 && slot <= kSymbolMenuSlots) PopupCommand = PopupLineCommands[static_cast<size_t>(slot)];
    } else if (m == menu(QStringLiteral("mnuPrint"))) {
        Return_Value = chosen ? chosen->data().toInt() : 0;
    }
    return chosen;
}

// One form serves the whole shell window: the first call creates it as the window's child, later
// ones find it by name. Without a window there is no form and the result is null, which callers
// must expect.
PopupMenus* PopupMenuForm(AppContext& app) {
    QWidget* owner = app.window();
    if (!owner) return nullptr;
    if (auto* form = owner->findChild<PopupMenus*>(QStringLiteral("frmPopupMenu"))) return form;
    return new PopupMenus(app, owner);
}

// Checkable comes first, as only a checkable action shows a mark. Unchecking takes that away
// again, so the item looks like a plain one.
void SetCheckMark(QAction* action, bool checked) {
    // Only a checked item shows a mark, as an unchecked one shows none.
    action->setCheckable(checked);
    action->setChecked(checked);
}

// Sets the enabled state both ways, so an item comes back once its hook is filled. A null action
// is ignored.
void MarkNotAvailable(QAction* action, bool notAvailable) {
    if (!action) return;
    action->setEnabled(!notAvailable);
    const QString tip = notAvailable ? QString::fromLatin1(kNotAvailableYet) : QString();
    action->setStatusTip(tip);
    // An available item gets its own text as tooltip, which replaces the notice of an earlier
    // call.
    action->setToolTip(notAvailable ? tip : action->text());
}

}  // namespace qv::app
