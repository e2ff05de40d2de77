#pragma once

// frmPopupMenu: every right-click menu of the diagram, of the split
// divider, of the print preview's pages and of the symbol editor's drawing,
// as QMenus of one hidden form. Each item carries its command number
// (QAction::data); a caller prepares a menu, shows it with Popup and
// carries out the command of the item chosen once Popup has returned.

#include <QPoint>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>

class QAction;
class QMenu;

namespace qv::app {

class AppContext;
struct CurrentCellInfo;

// The command numbers of the items of every menu but "Symbol" (whose slots
// carry the symbol command codes), "SymbolEditorObject" (the symbol
// editor's edit command numbers) and "Print" (its return values 1 to 3).
enum PopupItemCommand : int32_t {
    kItemNone = 0,
    kItemFillLeftOrAbove = 1,
    kItemFillRightOrBelow = 2,
    kItemToggleLineSection = 3,
    kItemSolidLine = 4,
    kItemDashedLine = 5,
    kItemConvertThreePhase = 10,
    kItemConvertTwoWire = 11,
    kItemConvertThreeWire = 12,
    kItemPowerFlowColor = 13,
    kItemRemovePowerPoints = 14,
    kItemRotateXfmr = 20,
    kItemXfmrColors = 21,
    kItemXfmrLabels = 22,
    kItemDeleteXfmr = 23,
    kItemCellCut = 30,
    kItemCellCopy = 31,
    kItemCellDelete = 32,
    kItemUnselect = 33,
    kItemSolidConnectingLines = 34,
    kItemDashedConnectingLines = 35,
    kItemRenumber = 36,
    kItemSaveTemplate = 37,
    kItemCellPrint = 38,
    kItemPaste = 40,
    kItemInsertTemplate = 41,
    kItemSplit1 = 42,
    kItemSplit2 = 43,
    kItemDividerLine1 = 50,
    kItemDividerLine2 = 51,
    kItemDeleteRungNumber = 60,
    kItemRungNumberOptions = 61,
    kItemFillRungNumbers = 62,
    kItemDeleteContactLocation = 70,
    kItemMcsCut = 80,
    kItemMcsCopy = 81,
    kItemMcsDelete = 82,
};

inline constexpr int32_t kSymbolMenuSlots = 20;
// The multi-cell symbol menu's delete, left in PopupCommand.
inline constexpr int32_t kDeleteMultiCellSymbolCommand = 27;
// What a menu item whose window is not built yet says.
inline constexpr char kNotAvailableYet[] = "This command is not available yet.";

class PopupMenus : public QWidget {
    Q_OBJECT
public:
    explicit PopupMenus(AppContext& app, QWidget* parent = nullptr);

    // By the menu's control name ("mnuLeftLine", "mnuSymbol", ...).
    QMenu* menu(const QString& name) const;
    // By the item's control name ("mnuLeftLineFillLeft", "mnuLine(3)", ...).
    QAction* item(const QString& name) const;
    QAction* lineSlot(int32_t i) const;

    // Preparation: captions, check marks and visibility for the next showing.
    void SetCellHighlightPopupMenu();
    void SetDividerMenu();
    void SetBackgroundPopupMenu();
    void SetLeftLinePopupMenu(const CurrentCellInfo& cell);
    void SetRightLinePopupMenu(const CurrentCellInfo& cell);
    void SetUpLinePopupMenu(const CurrentCellInfo& cell);
    void SetDownLinePopupMenu(const CurrentCellInfo& cell);
    void SetRungNumberMenu();
    // The "Power Point" menu leaves out the conversion to the set's own type.
    void SetPowerPointMenu(int32_t powerType);
    // The print preview's page item: selected pages offer to unselect.
    void SetPrintMenu(bool pageSelected);

    // Shows the menu modally at a global point and returns the item chosen,
    // nullptr for none. The "Symbol" menu also leaves the chosen slot's code
    // in PopupCommand and the "Print" menu its number in Return_Value.
    QAction* Popup(QMenu* menu, QPoint globalPos);
    // How a menu is shown; tests put their own choice here.
    std::function<QAction*(QMenu& menu, QPoint globalPos)> chooser;

    int32_t PopupCommand = 0;
    // The code behind each slot mnuLine(1..20); element 0 is not used.
    std::array<int32_t, kSymbolMenuSlots + 1> PopupLineCommands{};
    int32_t Return_Value = 0;

private:
    void buildMenus();
    void prepareLineMenu(const QString& menu, int32_t line, int32_t dashedBit, const CurrentCellInfo& cell);

    AppContext& app_;
};

// The program's one menu form, made on first use as a hidden child of the
// main window.
PopupMenus* PopupMenuForm(AppContext& app);

// A check mark on the item, or none (and no empty box).
void SetCheckMark(QAction* action, bool checked);

// Marks an item that opens a window not built yet: shown disabled, saying so.
void MarkNotAvailable(QAction* action, bool notAvailable);

}  // namespace qv::app
