#pragma once

// The "Symbol" menu of a cell: its items come from the class's menu bits
// and the cell's state (frame, fault, assignments, options), each with the
// command code that RunSymbolMenuCommand carries out.

#include <cstdint>
#include <string>
#include <vector>

namespace qv::app {

class AppContext;
class PopupMenus;
struct CurrentCellInfo;

// The symbol menu's command codes.
enum SymbolCommand : int32_t {
    kSymbolNoCommand = 0,
    kSymbolDelete = 1,
    kSymbolRotate = 2,
    kSymbolNextFrame = 3,
    kSymbolPreviousFrame = 4,
    kSymbolLock = 5,
    kSymbolUnlock = 6,
    kSymbolFaultOpen = 7,
    kSymbolFaultShorted = 8,
    kSymbolClearFault = 9,
    kSymbolAssignment = 10,
    kSymbolHighlightGroup = 11,
    kSymbolUnhighlightGroup = 12,
    kSymbolDeleteAssignment = 15,
    kSymbolFaultOverloaded = 16,
    kSymbolFaultLockedRotor = 17,
    kSymbolStandardDelay = 18,
    kSymbolIntervalDelay = 19,
    kSymbolRecyclingDelay = 20,
    kSymbolLatchingDelay = 21,
    kSymbolContactConfiguration = 22,
    kSymbolFlipVertically = 23,
    kSymbolFlipHorizontally = 24,
    kSymbolPresetValue = 26,
    kSymbolSwitchGroup = 28,
    kSymbolLeaveSwitchGroup = 29,
    kSymbolConnectingLines = 30,
    kSymbolTriggerPowerRemoved = 31,
    kSymbolTriggerPowerApplied = 32,
    kSymbolInformation = 33,
    kSymbolDryContactDelay = 34,
    kSymbolSoundEffect = 35,
};

struct SymbolMenuItem {
    std::string Caption;  // "-" for a separator
    int32_t Code = 0;
    bool Checked = false;
    bool separator() const { return Caption == "-"; }
};

// What the menu needs to know beyond the cell.
struct SymbolMenuState {
    int32_t MenuBits = 0;   // the class's menu bits (bit n = entry n)
    int32_t MaxFrames = 1;  // the class's pictures
    bool GroupHighlighted = false;
    // A switch outside any assignment whose switch group has an assigned member.
    bool SwitchGroupAssigned = false;
    std::string ClassTypeName;
};

SymbolMenuState ReadSymbolMenuState(AppContext& app, const CurrentCellInfo& cell);

// The items in menu order, every one the bits and the cell's state call for
// (any number; the menu has room for twenty).
std::vector<SymbolMenuItem> SymbolMenuItems(const CurrentCellInfo& cell, const SymbolMenuState& state);

// At most `room` items: when there are more, separators go first (from the
// end), then the last items; no separator is left first or last.
std::vector<SymbolMenuItem> FitSymbolMenu(std::vector<SymbolMenuItem> items, size_t room);

// Fills the twenty slots of the form's "Symbol" menu for the cell; items
// whose window is not built yet are shown disabled. The number of slots
// used (0: nothing to offer).
int32_t BuildSymbolMenu(AppContext& app, PopupMenus& form, const CurrentCellInfo& cell);

// False for a code whose window another part fills in and has not yet.
bool SymbolCommandAvailable(AppContext& app, int32_t code);

}  // namespace qv::app
