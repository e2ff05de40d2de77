/*
 * Carries out the command chosen from a cell's "Symbol" menu. RunSymbolMenuCommand sends each code
 * to an engine change, a dialog launcher or the group highlight, and redraws at the end. Direct
 * changes of the cell go through changeCell, while deletion and the dialogs are handed to their
 * own functions. The CurrentCellInfo passed in describes the cell before the command, and several
 * branches rely on that older state.
 */
#include "app/editing/menus/symbol_menu_commands.h"

#include <functional>

#include "app/core/context/app_context.h"
#include "app/editing/cells/assignment_links.h"
#include "app/editing/cells/cell_deletion.h"
#include "app/editing/cells/cell_info.h"
#include "app/editing/cells/cell_placement.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/menus/dialog_launchers.h"
#include "app/editing/menus/symbol_menu.h"
#include "app/symbols/library/symbol_cell_lines.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

constexpr int32_t kPushbuttonGroup = 5;
constexpr int32_t kMultiPositionHeadGroup = 3;
constexpr int32_t kCommonPointClass = 6;
constexpr int32_t kSwitchGroupSet = 1;
// Bit 2 of a cell's option bits: the trigger fires when power is applied.
constexpr int32_t kTriggerOnPowerApplied = 1 << 2;

// A multi-position head's contacts follow its new position.
void setHeadContacts(int32_t rung, int32_t layer, int32_t col, int32_t position) {
    // All four calls take the new position. Contacts are released before others are activated,
    // first the NC and then the NO ones in each pair.
    DEACTIVATEMPNCAUXCONTACTS(rung, layer, col, position);
    DEACTIVATEMPNOAUXCONTACTS(rung, layer, col, position);
    ACTIVATEMPNCAUXCONTACTS(rung, layer, col, position);
    ACTIVATEMPNOAUXCONTACTS(rung, layer, col, position);
}

// Moves the symbol one picture forward or back and brings its auxiliary contacts along. A class in
// the pushbutton group takes the pushbutton branch even if it is also in the multi-position group;
// other classes change only their picture.
void stepFrame(int32_t command, int32_t rung, int32_t layer, int32_t col, const CurrentCellInfo& cell) {
    const bool next = command == kSymbolNextFrame;
    if (next)
        SYMBOLNEXTFRAME(rung, layer, col);
    else
        SYMBOLPREVIOUSFRAME(rung, layer, col);
    if (ISSYMBOLACLASSOF(kPushbuttonGroup, cell.Class) != 0) {
        if (next) {
            ACTIVATENCAUXCONTACTS(rung, layer, col, 0);
            ACTIVATENOAUXCONTACTS(rung, layer, col, 0);
        } else {
            DEACTIVATENCAUXCONTACTS(rung, layer, col, 0);
            DEACTIVATENOAUXCONTACTS(rung, layer, col, 0);
        }
    } else if (ISSYMBOLACLASSOF(kMultiPositionHeadGroup, cell.Class) != 0) {
        // The cell info still holds the frame from before the step, so the new position is worked
        // out here: from frame 1, forward gives 2 and back gives 0.
        setHeadContacts(rung, layer, col, next ? cell.Frame + 1 : cell.Frame - 1);
    }
}

// A change of a cell that no undo step covers: where the file keeps it,
// the diagram is modified and an older undo step no longer describes it.
void changeCell(AppContext& app, const std::function<void()>& change) { RunEdit(app, kUndoNone, change); }

}  // namespace

// Toggles one orientation bit of the symbol and rebuilds its line bits to match. It edits a local
// copy, stores it, and then updates what depends on the stored cell. It opens no edit itself, so
// callers wrap it in RunEdit.
void ChangeSymbolOrientation(AppContext& app, int32_t rung, int32_t layer, int32_t col, int32_t orientationBit) {
    LADINDEX cell{};
    GETLADINDEX(rung, layer, col, &cell);
    // Kept because the dashed bits below must be moved from the old orientation to the new one
    // after Rotated has been overwritten.
    const int32_t old = cell.Rotated;
    // The bits drawn for the old orientation are cleared first, or they would remain beside those
    // mapped for the new one.
    RESETSYMBOLLINESHORTBITSLONG(&cell);
    ClearCellLineBits(cell);
    // XOR makes the command its own opposite: bit 2 turns 0 into 4 and 4 back into 0, before
    // normalising.
    cell.Rotated = NormalizeOrientationBits(cell.Rotated ^ (1 << orientationBit));
    SYMBOLLINECODE code{};
    GETSYMBOLLINECODESTRUCTURE(&code, cell.LineStyle);
    MapSymbolLineCode(cell, code, layer);
    // Each stub's dashed bit follows its stub: the corners' and the two
    // line ends'.
    cell.DashedLines = MoveCornerDashedBits(cell.DashedLines, layer, old, cell.Rotated);
    // The line-end bits are passed through the old orientation and then the new one, with 0
    // skipped. Going from 0 to 4 runs only the second step, and from 4 to 0 only the first.
    if (old != 0) cell.DashedLines = ROTATEEXTRALINESTYLEBITS(layer, old, cell.DashedLines);
    if (cell.Rotated != 0) cell.DashedLines = ROTATEEXTRALINESTYLEBITS(layer, cell.Rotated, cell.DashedLines);
    // The copy has to be stored before the next calls, which receive only the position and so work
    // on the stored cell.
    SETLADINDEX(rung, layer, col, &cell);
    SETSYMBOLLINESHORTBITS(rung, layer, col);
    SETADJOININGSYMBOLLINESHORTBITS(rung, layer, col);
    UpdateRungUsageAfterEdit(app, rung, layer);
    SETALLMULTICELLSYMBOLPICTUREITEMPTRS();
}

void RunSymbolMenuCommand(AppContext& app, int32_t command, int32_t rung, int32_t layer, int32_t col,
                          const CurrentCellInfo& cell) {
    switch (command) {
    case kSymbolDelete: DeleteSymbolWithConfirmation(app, rung, layer, col); break;
    case kSymbolRotate:
        changeCell(app, [&] { ChangeSymbolOrientation(app, rung, layer, col, 0); });
        break;
    case kSymbolFlipVertically:
        changeCell(app, [&] { ChangeSymbolOrientation(app, rung, layer, col, 2); });
        break;
    case kSymbolFlipHorizontally:
        changeCell(app, [&] { ChangeSymbolOrientation(app, rung, layer, col, 3); });
        break;
    case kSymbolNextFrame:
    case kSymbolPreviousFrame:
        changeCell(app, [&] { stepFrame(command, rung, layer, col, cell); });
        break;
    case kSymbolLock:
    case kSymbolUnlock:
    case kSymbolFaultOpen:
    case kSymbolFaultShorted:
    case kSymbolClearFault:
    case kSymbolFaultOverloaded:
    case kSymbolFaultLockedRotor: {
        // Maps each command to the value stored as the cell's fault. Unlocking and clearing both
        // store 0, so a cell holds one fault at a time and setting another replaces it.
        static constexpr struct {
            int32_t command, fault;
        } kFaults[] = {{kSymbolLock, 3},       {kSymbolUnlock, 0},          {kSymbolFaultOpen, 6},
                       {kSymbolFaultShorted, 7}, {kSymbolClearFault, 0},    {kSymbolFaultOverloaded, 5},
                       {kSymbolFaultLockedRotor, 4}};
        changeCell(app, [&] {
            for (const auto& f : kFaults)
                if (f.command == command) SETLADINDEXDEFECTIVE(rung, layer, col, f.fault);
            // A pushbutton locked down springs back when unlocked.
            if (command == kSymbolUnlock && cell.Frame == 1 && ISSYMBOLACLASSOF(kPushbuttonGroup, cell.Class) != 0) {
                // Frame 1 steps back to 0, and the contacts are released just as stepFrame does
                // for a pushbutton going up.
                SYMBOLPREVIOUSFRAME(rung, layer, col);
                DEACTIVATENCAUXCONTACTS(rung, layer, col, 0);
                DEACTIVATENOAUXCONTACTS(rung, layer, col, 0);
            }
        });
        break;
    }
    case kSymbolAssignment: ShowAssignmentDialog(app, rung, layer, col, cell.ClassType, cell.Class, 0); break;
    case kSymbolSwitchGroup:
        // The last argument selects the switch group; the ordinary assignment above passes 0.
        ShowAssignmentDialog(app, rung, layer, col, cell.ClassType, cell.Class, kSwitchGroupSet);
        break;
    case kSymbolHighlightGroup:
        // The pointer's sign is dropped, so -7 and 7 highlight the same group. Highlighting only
        // affects the display, so it does not go through changeCell.
        SETGLBHIGHLIGHTGROUPPTR(0, cell.AssignmentPtr < 0 ? -cell.AssignmentPtr : cell.AssignmentPtr);
        SETGLBHIGHLIGHTGROUPTYPES(0, cell.Class == kCommonPointClass ? 2 : 1);
        break;
    case kSymbolUnhighlightGroup:
        SETGLBHIGHLIGHTGROUPPTR(0, 0);
        SETGLBHIGHLIGHTGROUPTYPES(0, 0);
        break;
    case kSymbolDeleteAssignment:
        changeCell(app, [&] {
            // Common points are removed from their group by the engine directly, other symbols
            // through the assignment links.
            if (cell.Class == kCommonPointClass)
                DELETECOMMONPOINTGROUPMEMBER(rung, layer, col);
            else
                RemoveAssignmentAt(app, rung, layer, col);
        });
        break;
    case kSymbolStandardDelay:
    case kSymbolIntervalDelay:
    case kSymbolRecyclingDelay:
    case kSymbolLatchingDelay:
    // The command code goes along, because it alone tells the five delay kinds apart.
    case kSymbolDryContactDelay: ShowDelaySettingDialog(app, command, rung, layer, col); break;
    case kSymbolContactConfiguration: ShowContactLogicDialog(app, rung, layer, col, cell.Frame); break;
    case kSymbolPresetValue: ShowPresetValueDialog(app, rung, layer, col); break;
    case kSymbolLeaveSwitchGroup:
        changeCell(app, [&] { DELETESWITCHGROUPMEMBER(rung, layer, col); });
        break;
    case kSymbolConnectingLines: ShowConnectingLinesDialog(app, rung, layer, col); break;
    case kSymbolTriggerPowerRemoved:
    case kSymbolTriggerPowerApplied: {
        // The present bits are read first so that the other options survive. From 5, "power
        // removed" writes 1; from 1, "power applied" writes 5.
        const int32_t bits = GETLADINDEXBITPROPERTY(rung, layer, col);
        const int32_t wanted = command == kSymbolTriggerPowerApplied ? bits | kTriggerOnPowerApplied
                                                                     : bits & ~kTriggerOnPowerApplied;
        changeCell(app, [&] { SETLADINDEXBITPROPERTY(rung, layer, col, wanted); });
        break;
    }
    case kSymbolInformation: ShowSymbolInformation(app, cell.Class); break;
    case kSymbolSoundEffect: ShowSoundEffectDialog(app, rung, layer, col, cell.ClassType); break;
    // An unknown code, or 0 from a separator, changes nothing.
    default: break;
    }
    // Reached from all branches, so a highlight change shows at once although it is not an edit.
    app.Redraw();
}

}  // namespace qv::app
