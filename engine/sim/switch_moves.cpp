// Moving switches: single timed switches of an owner (a load or a motor),
// and whole switch groups.

#include "engine/sim/switch_moves.h"

#include "convert/rungcoreconvert.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/sim_clock_log.h"
#include "engine/rungcore/sim_display.h"
#include "engine/rungcore/sim_switches.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/contact_groups.h"
#include "engine/sim/relay_codes.h"
#include "engine/sim/sim_clock.h"

namespace rungcore::sim {

// Each NC move leaves out the NO class and each NO move the NC class, so a switch class that is
// neither of the two is moved by both. The frame follows the direction alone, 1 to activate and 0
// to deactivate, while the centre also depends on the kind: 0 for an activated NC or a deactivated
// NO switch, 1 in the other two cases.
SwitchMoveRule ruleOf(SwitchMove move) {
    switch (move) {
    case SwitchMove::ActivateNc: return {CLASS_SWITCH_NO, 1, 0, 1, 0, true};
    case SwitchMove::ActivateNo: return {CLASS_SWITCH_NC, 1, 1, 1, 1, true};
    case SwitchMove::DeactivateNc: return {CLASS_SWITCH_NO, 0, 1, 0, 1, false};
    case SwitchMove::DeactivateNo: return {CLASS_SWITCH_NC, 0, 0, 0, 0, false};
    }
    return {};
}

bool movesClass(SwitchMove move, int32_t symbolClass) {
    return ISASWITCHCLASS(symbolClass) != 0 && symbolClass != ruleOf(move).excludedClass;
}

// Tests neither the class nor the Defective field, so callers check both first. The class passed
// in only chooses between the multi-wire pattern and the single centre.
void moveSwitch(SwitchMove move, int32_t rung, int32_t layer, int32_t col, int32_t symbolClass) {
    LADINDEX_PACKED* cell = cellAt(rung, layer, col);
    if (!cell) return;
    const SwitchMoveRule rule = ruleOf(move);
    // The redraw below is given only a location, so the new frame must already be in the cell.
    cell->Frame = rule.frame;
    UPDATESYMBOLBYLOCATION(rung, layer, col);
    // Every pole of a two- or three-pole switch moves with it: a multi-pole
    // switch moves through its pattern, never by its body centre alone.
    if (ISAMULTIPLECONTACTSWITCHCLASS(symbolClass) != 0)
        writeMultiWire(rung, layer, col, rule.state, rule.half);
    else writeCentre(rung, layer, col, rule.centre);
}

// Members are judged one by one, so a faulted or excluded member does not stop the rest. Bit 2 is
// ORed into flags, which keeps the bits the caller has gathered so far; flags may be null.
int32_t moveSwitchGroup(SwitchMove move, int32_t group, int32_t* flags) {
    auto& store = store::diagram();
    const INDEXRANGE* range = store.switchGroupPtrs.at(group);
    if (!range) return 0;
    bool moved = false;
    for (int32_t m = range->Start; m <= range->End; ++m) {
        const LADSWITCHGROUP* member = store.switchGroups.at(m);
        if (!member) continue;
        const LADINDEX_PACKED* cell = cellAt(member->Rung, member->Layer, member->Col);
        if (!cell || cell->Defective != 0) continue;
        const int32_t symbolClass = classOf(*cell);
        if (!movesClass(move, symbolClass)) continue;
        moveSwitch(move, member->Rung, member->Layer, member->Col, symbolClass);
        if (flags) *flags |= 2;
        moved = true;
    }
    return moved ? -1 : 0;
}

// The result is a set of bits: 2 when a switch moved, 1 when a child is still waiting for its
// delay, 3 when both happened among the children, 0 for no owner, no children or nothing to do.
int32_t moveOwnerSwitches(SwitchMove move, int32_t rung, int32_t layer, int32_t col, int32_t key,
                          float nowValue) {
    const LADINDEX_PACKED* owner = cellAt(rung, layer, col);
    if (!owner || owner->AssignmentPtr == 0) return 0;
    const SwitchMoveRule rule = ruleOf(move);
    // The owner keeps one start time for key 0 and another for the other keys, and only children
    // whose Mode equals the key are timed from it.
    const float start = key == 0 ? owner->Property1 : owner->Property2;
    int32_t result = 0;
    forEachChild(owner->AssignmentPtr, [&](LADASSIGNMENT_PACKED& child) {
        if (child.Mode != key) return;
        const LADINDEX_PACKED* cell = cellAt(child.Rung, child.Layer, child.Col);
        if (!cell) return;
        // An owner start of -1 holds back activation for each child, while a deactivation is
        // skipped per child, when that child's own Property2 is negative.
        if (rule.activates ? start == -1.0f : cell->Property2 < 0.0f) return;
        const float delay = rule.activates ? cell->Property1 : cell->Property2;
        const bool locked = cell->Defective != 0;
        const bool movable = movesClass(move, child.ChildClass);
        float remaining = 0.0f;
        if (delayRunOut(nowValue, start, delay, remaining)) {
            // Without a group the child must itself be movable and unlocked to move.
            if (cell->Assignment2Ptr <= 0) {
                if (!movable || locked) return;
                moveSwitch(move, child.Rung, child.Layer, child.Col, child.ChildClass);
                result |= 2;
                ERASERUNNINGSTATUSBOX(child.Rung, child.Layer, child.Col);
            } else {
                // With a group the child only serves as the timer: its class and lock do not hold
                // back the members, which moveSwitchGroup tests itself. Passing result lets a
                // moved member set bit 2.
                moveSwitchGroup(move, cell->Assignment2Ptr, &result);
                if (!locked) ERASERUNNINGSTATUSBOX(child.Rung, child.Layer, child.Col);
            }
            return;
        }
        if (!movable) return;
        // The frame a switch has before the move: 0 ahead of an activation, 1 ahead of a
        // deactivation. A switch already in its target frame shows no countdown.
        const uint8_t waitingFrame = rule.activates ? 0 : 1;
        if (cell->Frame == waitingFrame && !locked) {
            const int32_t colour = rule.activates ? kColourOnDelay : kColourOffDelay;
            // RemainingShown is stored only when the call reports nonzero, and goes back in at the
            // next pass as the value to compare with.
            if (SHOWREMAININGDELAY(child.Rung, child.Layer, child.Col, remaining,
                                   child.RemainingShown, colour) != 0)
                child.RemainingShown = remaining;
            if (rule.activates) {
                if (LADINDEX_PACKED* writable = cellAt(child.Rung, child.Layer, child.Col))
                    writable->Status = 1;
            }
        }
        // Reached also by a locked switch or one already in its target frame, so bit 1 means that
        // a delay is running, not that a countdown is shown.
        result |= 1;
    });
    return result;
}

}  // namespace rungcore::sim

using rungcore::sim::SwitchMove;

// The four owner exports differ only in the move they bind; the result keeps the bits of
// moveOwnerSwitches, 1 for waiting and 2 for moved.
RUNGCORE_API int32_t ACTIVATENCSWITCH(int32_t rung, int32_t layer, int32_t col, int32_t key,
                                      float now) {
    return rungcore::sim::moveOwnerSwitches(SwitchMove::ActivateNc, rung, layer, col, key, now);
}

RUNGCORE_API int32_t ACTIVATENOSWITCH(int32_t rung, int32_t layer, int32_t col, int32_t key,
                                      float now) {
    return rungcore::sim::moveOwnerSwitches(SwitchMove::ActivateNo, rung, layer, col, key, now);
}

RUNGCORE_API int32_t DEACTIVATENCSWITCH(int32_t rung, int32_t layer, int32_t col, int32_t key,
                                        float now) {
    return rungcore::sim::moveOwnerSwitches(SwitchMove::DeactivateNc, rung, layer, col, key, now);
}

RUNGCORE_API int32_t DEACTIVATENOSWITCH(int32_t rung, int32_t layer, int32_t col, int32_t key,
                                        float now) {
    return rungcore::sim::moveOwnerSwitches(SwitchMove::DeactivateNo, rung, layer, col, key, now);
}

// Unlike the owner exports, the group exports return -1 or 0 and report bit 2 only through flags.
RUNGCORE_API int32_t ACTIVATEALLNCSWITCHESINSWITCHGROUP(int32_t group, int32_t* flags) {
    return rungcore::sim::moveSwitchGroup(SwitchMove::ActivateNc, group, flags);
}

RUNGCORE_API int32_t ACTIVATEALLNOSWITCHESINSWITCHGROUP(int32_t group, int32_t* flags) {
    return rungcore::sim::moveSwitchGroup(SwitchMove::ActivateNo, group, flags);
}

RUNGCORE_API int32_t DEACTIVATEALLNCSWITCHESINSWITCHGROUP(int32_t group, int32_t* flags) {
    return rungcore::sim::moveSwitchGroup(SwitchMove::DeactivateNc, group, flags);
}

RUNGCORE_API int32_t DEACTIVATEALLNOSWITCHESINSWITCHGROUP(int32_t group, int32_t* flags) {
    return rungcore::sim::moveSwitchGroup(SwitchMove::DeactivateNo, group, flags);
}
