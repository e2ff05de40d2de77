// Moving the contacts assigned to a coil (by key: 0 instantaneous, 1
// delayed) and to a multi-position switch (by position). A locked contact
// (Defective non-zero) never moves, and a frame that cannot step leaves
// its contact alone. Map points change only while the power is on; with the
// power off only frames and pictures do.

#include "engine/rungcore/enums.h"
#include "engine/rungcore/sim_clock_log.h"
#include "engine/rungcore/sim_flow_map.h"
#include "engine/rungcore/sim_pass.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/contact_groups.h"
#include "engine/sim/flow_map.h"
#include "engine/sim/map_geometry.h"
#include "engine/sim/power_switch.h"

namespace rungcore::sim {

// The power check sits here, so the movers can step a frame and redraw a picture with the power
// off and still call this unconditionally; only the map write is dropped.
void writeCentre(int32_t rung, int32_t layer, int32_t col, uint8_t value) {
    if (powerSwitch() != POWER_ON) return;
    const MapPoint centre = centreOf(rung, layer, col);
    flowMaps().map.set(centre.r, centre.c, value);
}

// Nothing is written when the power is off or the cell does not exist. The half tells which side
// of the changeover is written: 0 breaks the old path and 1 makes the new one.
void writeMultiWire(int32_t rung, int32_t layer, int32_t col, int32_t state, int32_t half) {
    if (powerSwitch() != POWER_ON) return;
    if (const LADINDEX_PACKED* cell = cellAt(rung, layer, col))
        SETMULTIWIREDYNAMICMAPVALUES(cell, rung, layer, col, state, half);
}

}  // namespace rungcore::sim

namespace {

using namespace rungcore::sim;

// ActivateNc and DeactivateNo open a contact; ActivateNo and DeactivateNc close one. Callers run
// the opening pair before the closing pair to get break before make.
enum class Step { ActivateNc, ActivateNo, DeactivateNc, DeactivateNo };

bool activates(Step step) { return step == Step::ActivateNc || step == Step::ActivateNo; }

// The contact class a step moves, and the centre value it leaves.
int32_t movedClass(Step step) {
    return step == Step::ActivateNc || step == Step::DeactivateNc ? CLASS_CONTACT_NC
                                                                 : CLASS_CONTACT_NO;
}
// An NC contact that is activated and an NO contact that is deactivated both end open, so two of
// the four steps give kMapOpen and the other two kMapConductor.
uint8_t centreAfter(Step step) {
    return step == Step::ActivateNc || step == Step::DeactivateNo ? kMapOpen : kMapConductor;
}

// Activating steps the symbol forward and deactivating steps it back. False means the frame did
// not move, and the callers then leave picture and map as they were.
bool stepFrame(const LADASSIGNMENT_PACKED& child, bool forward) {
    const int32_t moved = forward ? SYMBOLNEXTFRAME(child.Rung, child.Layer, child.Col)
                                  : SYMBOLPREVIOUSFRAME(child.Rung, child.Layer, child.Col);
    return moved != 0;
}

// A multi-wire child breaks its old path in the opening half and makes its
// new one, with its new picture, in the closing half.
bool moveMultiWireChild(const LADASSIGNMENT_PACKED& child, LADINDEX_PACKED& cell, Step step) {
    // The opening steps write only the map and leave Frame alone, because the closing step that
    // follows reads Frame to tell whether the cell still has to move. They report a move whether
    // or not the power is on.
    switch (step) {
    case Step::ActivateNc: writeMultiWire(child.Rung, child.Layer, child.Col, 1, 0); return true;
    case Step::DeactivateNo: writeMultiWire(child.Rung, child.Layer, child.Col, 0, 0); return true;
    case Step::ActivateNo:
        // Frame 0 is the resting picture and 1 the operated one, so a repeated activation finds
        // Frame 1 and changes nothing. DeactivateNc mirrors this from 1 back to 0.
        if (cell.Frame != 0) return false;
        cell.Frame = 1;
        UPDATESYMBOLBYLOCATION(child.Rung, child.Layer, child.Col);
        writeMultiWire(child.Rung, child.Layer, child.Col, 1, 1);
        return true;
    case Step::DeactivateNc:
        if (cell.Frame != 1) return false;
        cell.Frame = 0;
        UPDATESYMBOLBYLOCATION(child.Rung, child.Layer, child.Col);
        writeMultiWire(child.Rung, child.Layer, child.Col, 0, 1);
        return true;
    }
    return false;
}

// Returns 1 when at least one child moved, which the caller uses to decide on repainting and on
// checking for a short. A coil without an assignment group gives 0.
int32_t moveCoilContacts(int32_t rung, int32_t layer, int32_t col, int32_t key, Step step) {
    const LADINDEX_PACKED* coil = cellAt(rung, layer, col);
    if (!coil || coil->AssignmentPtr == 0) return 0;
    bool changed = false;
    forEachChild(coil->AssignmentPtr, [&](const LADASSIGNMENT_PACKED& child) {
        LADINDEX_PACKED* cell = cellAt(child.Rung, child.Layer, child.Col);
        // The lock and key tests come before the class split, so they hold for multi-wire children
        // too.
        if (!cell || cell->Defective != 0 || child.Mode != key) return;
        // A multi-wire block holds both sides of a changeover, so it takes part in all four steps
        // and must be handled before the class test below, which would drop it.
        if (child.ChildClass == CLASS_MULTI_WIRE_CONTACT_BLOCK) {
            changed |= moveMultiWireChild(child, *cell, step);
            return;
        }
        if (child.ChildClass != movedClass(step)) return;
        // The frame goes first because it can refuse; picture and map then follow only a contact
        // that really moved.
        if (!stepFrame(child, activates(step))) return;
        UPDATESYMBOLBYLOCATION(child.Rung, child.Layer, child.Col);
        writeCentre(child.Rung, child.Layer, child.Col, centreAfter(step));
        changed = true;
    });
    return changed ? 1 : 0;
}

// Unlike the coil version, this one has no key, and multi-wire blocks are passed over because only
// the NC or NO class of the step gets through.
int32_t moveSwitchContacts(int32_t rung, int32_t layer, int32_t col, int32_t position, Step step) {
    const LADINDEX_PACKED* head = cellAt(rung, layer, col);
    if (!head || head->AssignmentPtr == 0) return 0;
    bool changed = false;
    forEachChild(head->AssignmentPtr, [&](const LADASSIGNMENT_PACKED& child) {
        if (child.ChildClass != movedClass(step)) return;
        // Bit n of Positions says the contact is operated at position n. With Positions 5,
        // position 2 gives (5 >> 2) & 1 = 1, operated, and position 1 gives 0, at rest. A position
        // outside 0 to 7 counts as at rest for every child and never reaches the shift.
        const bool operatedHere =
            position >= 0 && position < 8 && ((child.Positions >> position) & 1) != 0;
        // Activating steps take only the contacts operated at this position and deactivating steps
        // only the others, so one call never moves a contact against the switch.
        if (operatedHere != activates(step)) return;
        LADINDEX_PACKED* cell = cellAt(child.Rung, child.Layer, child.Col);
        if (!cell || cell->Defective != 0) return;
        if (!stepFrame(child, activates(step))) return;
        UPDATESYMBOLBYLOCATION(child.Rung, child.Layer, child.Col);
        writeCentre(child.Rung, child.Layer, child.Col, centreAfter(step));
        changed = true;
    });
    return changed ? 1 : 0;
}

}  // namespace

// Opening step of a coil, requested by Status bit 1 for key 0 and bit 5 for key 1.
RUNGCORE_API int32_t ACTIVATENCAUXCONTACTS(int32_t rung, int32_t layer, int32_t col, int32_t key) {
    return moveCoilContacts(rung, layer, col, key, Step::ActivateNc);
}

// Closing step, requested by Status bits 3 and 7.
RUNGCORE_API int32_t ACTIVATENOAUXCONTACTS(int32_t rung, int32_t layer, int32_t col, int32_t key) {
    return moveCoilContacts(rung, layer, col, key, Step::ActivateNo);
}

// Closing step, requested by Status bits 2 and 6; it runs only when the activate step of the same
// key is not pending.
RUNGCORE_API int32_t DEACTIVATENCAUXCONTACTS(int32_t rung, int32_t layer, int32_t col,
                                             int32_t key) {
    return moveCoilContacts(rung, layer, col, key, Step::DeactivateNc);
}

// Opening step, requested by Status bits 4 and 8, which likewise yields to a pending activate.
RUNGCORE_API int32_t DEACTIVATENOAUXCONTACTS(int32_t rung, int32_t layer, int32_t col,
                                             int32_t key) {
    return moveCoilContacts(rung, layer, col, key, Step::DeactivateNo);
}

// Opens the NC contacts that are operated at the given position.
RUNGCORE_API int32_t ACTIVATEMPNCAUXCONTACTS(int32_t rung, int32_t layer, int32_t col,
                                             int32_t position) {
    return moveSwitchContacts(rung, layer, col, position, Step::ActivateNc);
}

RUNGCORE_API int32_t ACTIVATEMPNOAUXCONTACTS(int32_t rung, int32_t layer, int32_t col,
                                             int32_t position) {
    return moveSwitchContacts(rung, layer, col, position, Step::ActivateNo);
}

// Closes the NC contacts that are not operated at the given position.
RUNGCORE_API int32_t DEACTIVATEMPNCAUXCONTACTS(int32_t rung, int32_t layer, int32_t col,
                                               int32_t position) {
    return moveSwitchContacts(rung, layer, col, position, Step::DeactivateNc);
}

RUNGCORE_API int32_t DEACTIVATEMPNOAUXCONTACTS(int32_t rung, int32_t layer, int32_t col,
                                               int32_t position) {
    return moveSwitchContacts(rung, layer, col, position, Step::DeactivateNo);
}
