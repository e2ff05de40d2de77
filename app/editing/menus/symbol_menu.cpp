/*
 * Turns a cell's class and state into the ready "Symbol" menu. ReadSymbolMenuState gathers what
 * the cell itself does not hold, Builder walks the class's menu bits and adds captions with
 * command codes, and FitSymbolMenu cuts the list to the available room. BuildSymbolMenu then
 * writes the result into the form's reusable slots and disables items whose dialog hook is not
 * set. Since the slots are reused, each showing must overwrite everything the previous one left in
 * them.
 */
#include "app/editing/menus/symbol_menu.h"

#include <QAction>
#include <QMenu>

#include "app/core/context/app_context.h"
#include "app/editing/cells/cell_info.h"
#include "app/editing/menus/popup_menus.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// These are values of the cell's ClassType, whereas the constants ending in Class are compared
// with its Class. The two numberings are separate and must not be mixed.
constexpr int32_t kInactiveType = 1, kSwitchType = 2, kHornType = 3, kLightType = 4, kCommonPointType = 5;
constexpr int32_t kPushbuttonHeadType = 14, kMotorType = 18;
constexpr int32_t kMultiWireContactClass = 60, kMultiContactSwitchClass = 27;
// Classes whose open and close words are exchanged (closed at rest).
constexpr int32_t kClosedAtRestGroup = 12;
// Values of the cell's Defective field. They must agree with the fault table in
// RunSymbolMenuCommand, or a fault set from the menu would not come back with its check mark.
constexpr int32_t kLockedFault = 3, kLockedRotorFault = 4, kOverloadFault = 5, kOpenFault = 6, kShortFault = 7;

// The bits in the order their items stand in the menu.
constexpr int32_t kBitOrder[] = {3, 4, 17, 18, 8, 9, 14, 15, 6, 1, 2, 5, 16, 7, 10, 24, 11, 12, 13, 19, 20, 22, 21, 25, 23};

// Collects the items for one cell. It holds references to the cell and the state, so both must
// outlive it, and build() moves the list out, so a builder serves for one call.
class Builder {
public:
    Builder(const CurrentCellInfo& cell, const SymbolMenuState& state) : c_(cell), s_(state) {}

    std::vector<SymbolMenuItem> build() {
        // The array, not the bit number, sets the order: with bits 6 and 8 both set, the contact
        // item of bit 8 comes before the lock item of bit 6. Several cases count on this order for
        // their separators.
        for (int32_t bit : kBitOrder)
            if ((s_.MenuBits >> bit & 1) != 0) addBit(bit);
        return std::move(items_);
    }

private:
    void add(std::string caption, int32_t code, bool checked = false) {
        items_.push_back({std::move(caption), code, checked});
    }
    // The caption "-" is what SymbolMenuItem::separator() tests for, and code 0 is no command.
    void separator() { items_.push_back({"-", 0, false}); }

    void addBit(int32_t bit) {
        switch (bit) {
        // The inactive type has a fixed caption; the others use the trimmed name from the class
        // type table.
        case 3:
            add(c_.ClassType == kInactiveType ? std::string("Delete Inactive Symbol") : "Delete " + s_.ClassTypeName,
                kSymbolDelete);
            break;
        case 4: add("Rotate 180 Degrees", kSymbolRotate); break;
        case 17: add("Flip Vertically", kSymbolFlipVertically); break;
        case 18: add("Flip Horizontally", kSymbolFlipHorizontally); break;
        case 8: contactState(); break;
        case 9:
            // Without a non-zero Value2 the up and down item appears only while the symbol is
            // locked. The frame picks the direction: 0 offers down, anything else up.
            if (c_.SymbolProperties.Value2 != 0 || c_.Defective == kLockedFault) {
                separator();
                if (c_.Frame != 0)
                    add("Pushbutton Up", kSymbolPreviousFrame);
                else
                    add("Pushbutton Down", kSymbolNextFrame);
            }
            break;
        case 14:
            // Frames count from 0 but captions from 1. With three frames, frame 0 offers position
            // 2, and frame 2 offers no next position.
            if (c_.Frame < s_.MaxFrames - 1) {
                separator();
                add("Next Positon [" + std::to_string(c_.Frame + 2) + "]", kSymbolNextFrame);
            }
            break;
        case 15:
            if (c_.Frame >= 1) {
                // Below the last frame the "next" item has already brought a separator. At the
                // last frame that item is missing, so this one brings its own: with three frames,
                // at frame 2.
                if (c_.Frame + 1 == s_.MaxFrames) separator();
                add("Previous Position [" + std::to_string(c_.Frame) + "]", kSymbolPreviousFrame);
            }
            break;
        case 6:
            // Locking is offered for a symbol with an assignment, a pushbutton head whose Value2
            // is 0, or a switch that belongs to a switch group.
            if (c_.AssignmentPtr != 0 || (c_.ClassType == kPushbuttonHeadType && c_.SymbolProperties.Value2 == 0) ||
                (c_.ClassType == kSwitchType && c_.Assignment2Ptr > 0)) {
                if (c_.Defective == kLockedFault) {
                    // The caption stays "Lock" while locked. The check mark shows the state, and
                    // the code behind the item becomes the unlock command.
                    add("Lock", kSymbolUnlock, true);
                } else {
                    separator();
                    add("Lock", kSymbolLock);
                }
            }
            break;
        case 1:
            separator();
            // A fault item works as a toggle: the checked one carries kSymbolClearFault, the other
            // its own fault. With Defective at 6, "Open" clears the fault while "Shorted" replaces
            // it directly.
            add("Defective, Open", c_.Defective == kOpenFault ? kSymbolClearFault : kSymbolFaultOpen,
                c_.Defective == kOpenFault);
            add("Defective, Shorted", c_.Defective == kShortFault ? kSymbolClearFault : kSymbolFaultShorted,
                c_.Defective == kShortFault);
            break;
        case 2:
            // No separator is added, so these two continue the group that bit 1 starts just before
            // them in the bit order.
            add("Defective, Overloaded", c_.Defective == kOverloadFault ? kSymbolClearFault : kSymbolFaultOverloaded,
                c_.Defective == kOverloadFault);
            add("Defective, Locked Rotor",
                c_.Defective == kLockedRotorFault ? kSymbolClearFault : kSymbolFaultLockedRotor,
                c_.Defective == kLockedRotorFault);
            break;
        case 5:
            if (c_.AssignmentPtr != 0) {
                separator();
                // The kind of class changes only the wording; the command code depends on whether
                // the group is already highlighted.
                const bool reaction = c_.ClassType == kSwitchType || c_.ClassType == kHornType ||
                                      c_.ClassType == kLightType || c_.ClassType == kMotorType;
                add(reaction ? "Highlight Associated Reaction Group" : "Highlight Assignment Group",
                    s_.GroupHighlighted ? kSymbolUnhighlightGroup : kSymbolHighlightGroup, s_.GroupHighlighted);
            }
            break;
        case 16:
            // Unlike the highlight item, which accepts any non-zero pointer, this one needs a
            // positive assignment pointer.
            if (c_.AssignmentPtr >= 1) {
                separator();
                add("Contact Configuration...", kSymbolContactConfiguration);
            }
            break;
        case 7: assignment(); break;
        case 10: separatedItem("Delay Settings...", kSymbolStandardDelay); break;
        case 24: separatedItem("Delay Settings...", kSymbolDryContactDelay); break;
        case 11: separatedItem("Interval Settings...", kSymbolIntervalDelay); break;
        case 12: separatedItem("Interval Settings...", kSymbolRecyclingDelay); break;
        case 13: separatedItem("Delay Settings...", kSymbolLatchingDelay); break;
        case 19: separatedItem("Preset Value...", kSymbolPresetValue); break;
        case 20:
            separator();
            // Assignment2Ptr is the switch group. Changing and first assigning share one code, and
            // leaving is offered only to a member.
            if (c_.Assignment2Ptr != 0) {
                add("Change Switch Group", kSymbolSwitchGroup);
                add("Remove From Switch Group", kSymbolLeaveSwitchGroup);
            } else {
                add("Assign To A Switch Group...", kSymbolSwitchGroup);
            }
            break;
        case 22: {
            // Bit 2 of the options picks which of the two items is checked. A BitProperty of 5
            // (binary 101) has it set, so "Power Applied" gets the mark.
            const bool applied = (c_.BitProperty >> 2 & 1) != 0;
            add("Triggers On Power Removed", kSymbolTriggerPowerRemoved, !applied);
            add("Triggers On Power Applied", kSymbolTriggerPowerApplied, applied);
            break;
        }
        case 21: separatedItem("Set Connecting Line Styles...", kSymbolConnectingLines); break;
        case 25: separatedItem("Set Sound Effect...", kSymbolSoundEffect); break;
        case 23: separatedItem("Symbol Information...", kSymbolInformation); break;
        default: break;
        }
    }

    void separatedItem(const char* caption, int32_t code) {
        separator();
        add(caption, code);
    }

    // Adds the single item that moves a two-state symbol to its other picture. Frame 0 steps
    // forward and any other frame steps back, while the words depend on the class: at frame 0 an
    // ordinary contact offers "Close Contact" and one of the closed-at-rest group "Open Contact".
    void contactState() {
        separator();
        std::string open = "Open Contact", close = "Close Contact";
        if (c_.ClassType == kSwitchType) open = "Open Switch", close = "Close Switch";
        // These two classes get one neutral caption for both directions, so the exchange of words
        // below has no effect on them.
        if (c_.Class == kMultiWireContactClass && c_.ClassType != kSwitchType) open = close = "Toggle Contact";
        if (c_.Class == kMultiContactSwitchClass && c_.ClassType == kSwitchType) open = close = "Toggle Switch";
        const bool exchanged = ISSYMBOLACLASSOF(kClosedAtRestGroup, c_.Class) != 0;
        if (c_.Frame != 0)
            add(exchanged ? close : open, kSymbolPreviousFrame);
        else
            add(exchanged ? open : close, kSymbolNextFrame);
    }

    void assignment() {
        // A switch with no reaction of its own gets no assignment item while another member of its
        // switch group has one.
        if (c_.ClassType == kSwitchType && c_.AssignmentPtr == 0 && c_.Assignment2Ptr > 0 && s_.SwitchGroupAssigned)
            return;
        // The first item of each pair carries the same code as the "assign" item further down, so
        // a single command both creates and changes an assignment.
        if (c_.AssignmentPtr != 0) {
            if (c_.ClassType == kCommonPointType) {
                add("Change Group", kSymbolAssignment);
                add("Delete From Group", kSymbolDeleteAssignment);
            } else if (c_.ClassType == kSwitchType) {
                add("Modify Current Associated Reaction...", kSymbolAssignment);
                add("Delete Current Associated Reaction...", kSymbolDeleteAssignment);
            } else {
                add("Modify Current Assignment...", kSymbolAssignment);
                add("Delete Current Assignment", kSymbolDeleteAssignment);
            }
            return;
        }
        separator();
        // A class outside the three kinds that take an assignment still
        // gets an item that says what it opens.
        add(c_.ClassType == kSwitchType         ? "Associated Reaction..."
            : c_.ClassType == kCommonPointType ? "Assign To Group..."
                                               : "Assignment...",
            kSymbolAssignment);
    }

    const CurrentCellInfo& c_;
    const SymbolMenuState& s_;
    std::vector<SymbolMenuItem> items_;
};

}  // namespace

// Makes the class and group queries up front, so that Builder works from plain values apart from
// its closed-at-rest test.
SymbolMenuState ReadSymbolMenuState(AppContext& app, const CurrentCellInfo& cell) {
    SymbolMenuState state;
    state.MenuBits = GETCLASSMENUINFO(cell.Class);
    state.MaxFrames = GETCLASSMAXFRAMES(cell.Class);
    // The zero test comes first, so a cell without an assignment never counts as highlighted, even
    // when the stored highlight pointer is 0 as well.
    state.GroupHighlighted = cell.AssignmentPtr != 0 &&
                             ISCELLHIGHLIGHTED(GETGLBHIGHLIGHTGROUPPTR(0), GETGLBHIGHLIGHTGROUPTYPES(0),
                                               cell.AssignmentPtr, cell.ClassType) != 0;
    state.SwitchGroupAssigned = cell.Assignment2Ptr > 0 && ISANYMEMBEROFSWITCHGROUPASSIGNED(cell.Assignment2Ptr) != 0;
    const auto& types = app.shell.Global.ClassTypeTable;
    // Type 0 and types beyond the table leave the name empty instead of reading outside it.
    if (cell.ClassType >= 1 && cell.ClassType < static_cast<int32_t>(types.size())) {
        std::string name = types[static_cast<size_t>(cell.ClassType)].Name;
        // Blanks are cut at both ends: "  Relay " has its first letter at 2 and its last at 6,
        // giving 5 characters. A name of blanks alone becomes empty, since substr must not be
        // given npos.
        const size_t first = name.find_first_not_of(' ');
        name = first == std::string::npos ? std::string() : name.substr(first, name.find_last_not_of(' ') - first + 1);
        state.ClassTypeName = name;
    }
    return state;
}

std::vector<SymbolMenuItem> SymbolMenuItems(const CurrentCellInfo& cell, const SymbolMenuState& state) {
    return Builder(cell, state).build();
}

// Works on its own copy of the list. Going backwards keeps the remaining indexes valid while
// erasing. From A, -, B, -, C, a room of 4 leaves A, -, B, C, and a room of 2 leaves A, B.
std::vector<SymbolMenuItem> FitSymbolMenu(std::vector<SymbolMenuItem> items, size_t room) {
    const auto trimSeparators = [&] {
        while (!items.empty() && items.front().separator()) items.erase(items.begin());
        while (!items.empty() && items.back().separator()) items.pop_back();
    };
    trimSeparators();
    // Separators give way first, the last first.
    for (size_t i = items.size(); i > 0 && items.size() > room; --i)
        if (items[i - 1].separator()) items.erase(items.begin() + static_cast<std::ptrdiff_t>(i - 1));
    // Reached with too many items only after all separators are gone, so from here on real
    // commands are lost from the end.
    if (items.size() > room) items.resize(room);
    trimSeparators();
    return items;
}

// Codes not listed here depend on no hook and are always offered. The two assignment codes share
// one dialog, as do the five delay codes.
bool SymbolCommandAvailable(AppContext& app, int32_t code) {
    const EditingHooks& hooks = app.editingHooks;
    switch (code) {
    case kSymbolAssignment:
    case kSymbolSwitchGroup: return static_cast<bool>(hooks.RunAssignmentDialog);
    case kSymbolStandardDelay:
    case kSymbolIntervalDelay:
    case kSymbolRecyclingDelay:
    case kSymbolLatchingDelay:
    case kSymbolDryContactDelay: return static_cast<bool>(hooks.RunDelaySettingDialog);
    case kSymbolContactConfiguration: return static_cast<bool>(hooks.RunContactLogicDialog);
    case kSymbolSoundEffect: return static_cast<bool>(hooks.RunSoundEffectSelect);
    case kSymbolInformation: return static_cast<bool>(hooks.RunSymbolInformation);
    default: return true;
    }
}

int32_t BuildSymbolMenu(AppContext& app, PopupMenus& form, const CurrentCellInfo& cell) {
    const std::vector<SymbolMenuItem> items =
        FitSymbolMenu(SymbolMenuItems(cell, ReadSymbolMenuState(app, cell)), kSymbolMenuSlots);
    // Slots count from 1 and items from 0, so slot i shows items[i - 1]. All slots are visited,
    // including those this cell does not need.
    for (int32_t i = 1; i <= kSymbolMenuSlots; ++i) {
        QAction* slot = form.lineSlot(i);
        const auto n = static_cast<size_t>(i - 1);
        SetCheckMark(slot, false);
        if (n >= items.size()) {
            slot->setVisible(false);
            // A hidden slot gets code 0, so the command of an earlier cell does not linger behind
            // it.
            form.PopupLineCommands[static_cast<size_t>(i)] = 0;
            continue;
        }
        const SymbolMenuItem& entry = items[n];
        slot->setVisible(true);
        // Set in both directions, because the slot may have been a separator at the last showing
        // and a command now.
        slot->setSeparator(entry.separator());
        // A separator shows no text of its own.
        slot->setText(entry.separator() ? QString() : QString::fromStdString(entry.Caption));
        slot->setData(entry.Code);
        SetCheckMark(slot, entry.Checked);
        // Called for available items too, which clears a mark left by an earlier cell.
        MarkNotAvailable(slot, !entry.separator() && !SymbolCommandAvailable(app, entry.Code));
        form.PopupLineCommands[static_cast<size_t>(i)] = entry.Code;
    }
    // Separators are included in the count.
    return static_cast<int32_t>(items.size());
}

}  // namespace qv::app
