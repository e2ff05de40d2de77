/*
 * Handles clicks on diagram cells during a run: finds the cell under the pointer, reads its record
 * and symbol, and operates, locks or faults the device according to its class, the mouse button
 * and Shift. Engine calls report a short circuit or similar trip condition as -1, which checkTrip
 * turns into a tripped breaker, and handling stops there. Pushbuttons and push-to-test indicators
 * run simulation passes between press and release. The caller's runPressState carries the progress
 * of one press across repeated calls.
 */
#include <QScrollBar>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/widgets/diagram_window.h"
#include "app/simulation/motor_faults.h"
#include "app/simulation/run_interface.h"
#include "convert/rungcoreconvert.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// The lock and both faults share the cell's Defective field, so a cell holds only one of them at a
// time and setting one replaces another.
constexpr int32_t kContactLocked = 3;
constexpr int32_t kOpenFault = 6;
constexpr int32_t kShortedFault = 7;
constexpr int32_t kClassTypeSwitch = 2;
// Compared with ClassType, while kClassAlternating, also 14, is compared with Class. The two
// fields are numbered separately and must not be mixed.
constexpr int32_t kClassTypePushbuttonHead = 14;
constexpr int32_t kClassTypeMotor = 18;
constexpr int32_t kClassPushToTest = 58;
constexpr int32_t kClassTwoWireLatching = 13;
constexpr int32_t kClassAlternating = 14;
constexpr int32_t kStatusEnergised = 1 << 0;
constexpr int32_t kStatusResetRequest = 1 << 10;

struct CellSymbol {
    LADINDEX cell{};
    LADSYMBOL symbol{};
};

// Returns copies taken before any action. A cell without a symbol leaves the symbol zeroed, so
// callers test SymbolPtr first.
CellSymbol readCellSymbol(int32_t rung, int32_t layer, int32_t col) {
    CellSymbol read;
    GETLADINDEX(rung, layer, col, &read.cell);
    if (read.cell.SymbolPtr > 0) GETLADSYMBOLSTRUCTURE(read.cell.SymbolPtr, &read.symbol);
    return read;
}

}  // namespace

// True tells the caller that the breaker has been tripped and that it must stop.
bool RunInterface::checkTrip(int32_t result) {
    if (result != -1) return false;
    TripMainBreaker();
    return true;
}

// Toggles by trying the next frame and, only if that returns 0, the previous one. When neither
// moves, nothing is redrawn or evaluated.
void RunInterface::contactStep(int32_t rung, int32_t layer, int32_t col) {
    if (SYMBOLNEXTFRAME(rung, layer, col) == 0 && SYMBOLPREVIOUSFRAME(rung, layer, col) == 0) return;
    UPDATESYMBOLBYLOCATION(rung, layer, col);
    checkTrip(CONTACTSTATECHANGED(rung, layer, col));
}

// runPressState is 0 for a new press and 2 once it has been handled, when further calls are
// ignored. A latching reset sets it to 1, so later calls still get through. Returns before the
// end, such as after a trip or off any symbol, leave it as it was.
void RunInterface::RunModeCellClick(int32_t w, int32_t button, int32_t shift, int32_t& runPressState) {
    if (w < 0 || w > 1 || runPressState == 2) return;
    DiagramWindow* pane = window().diagramWindow(w);
    int32_t rung = 0, layer = 0, col = 0, part = 0;
    RUNGCORE_RECT rect{};
    GETHOTAREA(pane->windowHandle32(), w, 1, &rung, &layer, &col, &part, &rect, window().hScroll(w)->value(),
               window().vScroll(w)->value());
    if (part == 0) return;
    const CellSymbol read = readCellSymbol(rung, layer, col);
    if (read.cell.SymbolPtr < 1) return;
    // A press in the pass that tripped the breaker reaches no device.
    if (GETGLBPOWERSWITCH() != 1) return;

    if (part == PART_SYMBOL_BODY) {
        const int32_t cls = read.symbol.Class;
        const int32_t type = read.symbol.ClassType;
        const bool left = button == 1, right = button == 2;
        if (ISSYMBOLACLASSOF(3, cls)) {
            int32_t result = 0;
            // The mouse button serves as the direction, with the same numbers as the panel
            // actions: left (1) is the previous position, right (2) the next.
            MULTIPOSITIONCONTROLHEADPOSITIONCHANGED(button, rung, layer, col, &result);
            if (checkTrip(result)) return;
        } else if (ISANYTYPEOFCONTACTCLASSTYPE(type, cls)) {
            const bool grouped = type == kClassTypeSwitch && read.cell.Assignment2Ptr >= 1;
            if (left && !shift) {
                if (ISSYMBOLACLASSOF(5, cls)) {
                    int32_t result = 0;
                    OperatePushbutton(rung, layer, col, result);
                    // OperatePushbutton has already tripped the breaker on -1, so the result is
                    // only tested here and not passed to checkTrip again.
                    if (result == -1 || GETGLBPOWERSWITCH() == 2) return;
                } else if (grouped && read.cell.Defective != kContactLocked) {
                    // A locked switch does not press its group; it falls to contactStep, which
                    // addresses this cell alone.
                    int32_t result = 0;
                    SWITCHGROUPPRESSED(rung, layer, col, &result);
                    if (checkTrip(result)) return;
                } else {
                    contactStep(rung, layer, col);
                    if (GETGLBPOWERSWITCH() == 2) return;
                }
            } else if (right && !shift) {
                // Three kinds can be locked: a lockable contact with an assignment, a pushbutton
                // head whose Value2 is 0, and a grouped switch. A right click on any other contact
                // does nothing.
                const bool lockable = (ISALOCKABLECONTACT(type) && read.cell.AssignmentPtr != 0) ||
                                      (type == kClassTypePushbuttonHead && read.symbol.Properties.Value2 == 0) ||
                                      grouped;
                if (lockable) {
                    // Any nonzero value is cleared, not just the lock.
                    if (read.cell.Defective != 0) {
                        SETLADINDEXDEFECTIVE(rung, layer, col, 0);
                        // A head that stood at frame 1 while locked is operated after the lock is
                        // cleared. Frame comes from the copy read at the start of the click.
                        if (type == kClassTypePushbuttonHead && read.cell.Frame == 1) {
                            int32_t result = 0;
                            OperatePushbutton(rung, layer, col, result);
                            if (result == -1 || GETGLBPOWERSWITCH() == 2) return;
                        }
                        ERASERUNNINGSTATUSBOX(rung, layer, col);
                    } else {
                        SETLADINDEXDEFECTIVE(rung, layer, col, kContactLocked);
                        UPDATEALLACTIVESYMBOLSTATUS();
                    }
                }
            }
        } else if (ISSYMBOLACLASSOF(2, type)) {
            // Stays true only if one of the branches below took the click, so an unused click does
            // not yield.
            bool acted = true;
            if (cls == kClassPushToTest && left && !shift) {
                OperatePushToTest(rung, layer, col);
                if (GETGLBPOWERSWITCH() == 2) return;
                if (checkTrip(CONTACTSTATECHANGED(rung, layer, col))) return;
            } else if (cls != kClassPushToTest && (left || right) && !shift) {
                const int32_t fault = left ? kOpenFault : kShortedFault;
                // Repeating a click removes its own fault, while the other button replaces it:
                // left takes 0 to 6, left again back to 0, but right takes 6 to 7.
                if (read.cell.Defective == fault) {
                    SETLADINDEXDEFECTIVE(rung, layer, col, 0);
                    ERASERUNNINGSTATUSBOX(rung, layer, col);
                } else {
                    SETLADINDEXDEFECTIVE(rung, layer, col, fault);
                }
                UPDATEALLACTIVESYMBOLSTATUS();
                if (checkTrip(CONTACTSTATECHANGED(rung, layer, col))) return;
            } else if (type == kClassTypeMotor && shift && (left || right)) {
                // Acts only on a new press, so holding the buttons cannot flip the fault back and
                // forth.
                if (runPressState == 0) {
                    const bool energised = (read.cell.Status & kStatusEnergised) != 0;
                    const MotorFaultChange change = MotorFault(button, energised, read.cell.Defective);
                    LADINDEX cell = read.cell;
                    cell.Defective = change.Defective;
                    float now = 0;
                    TIMERDLL(&now);
                    if (change.StoreProperty1) cell.Property1 = now;
                    if (change.StoreProperty2) cell.Property2 = now;
                    SETLADINDEX(rung, layer, col, &cell);
                    // Comes after SETLADINDEX because that call writes back a copy with the old
                    // Status, which would overwrite bits set earlier.
                    if (change.StatusCode != 0) SETMOTORSTATUSBITSPROCEDURE(rung, layer, col, change.StatusCode);
                    if (change.Erase)
                        ERASERUNNINGSTATUSBOX(rung, layer, col);
                    else
                        UPDATEALLACTIVESYMBOLSTATUS();
                }
            } else if (cls == kClassTwoWireLatching && (shift || button == 3)) {
                LADINDEX cell = read.cell;
                // Each further call during the same press raises the request again, since state 1
                // is not blocked at the top.
                cell.Status |= kStatusResetRequest;
                SETLADINDEX(rung, layer, col, &cell);
                if (runPressState == 0) runPressState = 1;
            } else if (cls == kClassAlternating && shift && (left || right)) {
                LADINDEX cell = read.cell;
                const int32_t flip = left ? 1 : 2, clear = left ? 2 : 1;
                const int32_t pending = left ? (1 << 16) : (1 << 15);
                // The two bits exclude each other. With BitProperty 2, a left click clears 2 and
                // flips 1, giving 1; a second left click gives 0 and erases the status box.
                cell.BitProperty &= ~clear;
                cell.BitProperty ^= flip;
                SETLADINDEX(rung, layer, col, &cell);
                if (cell.BitProperty & flip) {
                    if (cell.Status & kStatusEnergised) {
                        // An energised device also gets the status bit that goes with the button,
                        // 16 for left and 15 for right, which takes a second write of the cell.
                        cell.Status |= pending;
                        SETLADINDEX(rung, layer, col, &cell);
                    }
                    UPDATEALLACTIVESYMBOLSTATUS();
                } else {
                    ERASERUNNINGSTATUSBOX(rung, layer, col);
                }
            } else {
                acted = false;
            }
            if (acted) Yield();
        }
    }
    // State 1 is kept, so a held latching reset goes on. A press on a symbol that offered no
    // action is also marked as handled.
    if (runPressState == 0) runPressState = 2;
}

// Presses the head and, depending on the answer, releases it: 1 needs no release, 0 runs passes
// while the button is held and then releases, and any other answer releases at once. A trip is
// handled here, and result still tells the caller.
void RunInterface::OperatePushbutton(int32_t rung, int32_t layer, int32_t col, int32_t& result) {
    result = 0;
    const int32_t answer = PUSHBUTTONCONTROLHEADPRESSED(rung, layer, col, &result);
    if (result != 0) {
        checkTrip(result);
        return;
    }
    if (answer == 1) return;
    if (answer == 0) {
        // Tripped, or switched off by the program's closing: not released.
        if (!RunPassesWhileHeld() || GETGLBPOWERSWITCH() != 1) return;
    }
    // The release can change the circuit too, so its result is checked like that of the press.
    PUSHBUTTONCONTROLHEADRELEASED(rung, layer, col, &result);
    checkTrip(result);
}

// A return of 0 from the press means there is nothing to hold or release. After the hold, the
// release is sent only if power is still on; the caller tests for a trip.
void RunInterface::OperatePushToTest(int32_t rung, int32_t layer, int32_t col) {
    if (INDICATORPUSHTOTESTPRESSED(rung, layer, col) == 0) return;
    RunPassesWhileHeld();
    if (GETGLBPOWERSWITCH() == 1) INDICATORPUSHTOTESTRELEASED(rung, layer, col);
}

}  // namespace qv::app
