// The timed switches of loads and motors, moved by the simulation pass
// after the load and motor tests: the opening half first, then the closing
// half, with a short test after the closing half.

#include "convert/rungcoreconvert.h"
#include "engine/rungcore/sim_clock_log.h"
#include "engine/rungcore/sim_display.h"
#include "engine/rungcore/sim_power.h"
#include "engine/rungcore/sim_switches.h"
#include "engine/sim/run_arrays.h"
#include "engine/sim/sim_clock.h"
#include "engine/sim/switch_moves.h"
#include "engine/store/diagram_store.h"

namespace {

using namespace rungcore::sim;

// Moves the delayed switches of loads and motors in two halves, opening before closing, so that
// contacts break before others make. A load's Status carries its progress: 7 becomes 11 when the
// opening step has settled and 6 when the closing step has, while switching off runs 1, 5, 0. A
// motor keeps pending-step bits in Status instead, each cleared as its step settles. Every half
// returns 1 if some switch moved, and the closing halves also report a short, read from the power
// map that the repaint has just flooded again.
constexpr int32_t kOff = 0, kTurningOff = 1, kTurningOffNoSettled = 5, kOn = 6,
                  kTurningOn = 7, kTurningOnNcSettled = 11;

// The callers read the step results as two facts: 1 and 3 mean a delay is still running, and above
// 1 means a switch moved. So 3 is both, 2 is a move with nothing left to wait for, and 0 is
// neither.
bool stillTiming(int32_t a) { return a == 1 || a == 3; }

// The first call floods the power map again before drawing, which the short test after a closing
// half depends on.
void repaintOwner(const LADINDEX_PACKED& owner) {
    REPAINTMAJORPOWERFLOWAREAS();
    REPAINTAUXILIARYCONTACTPOWERFLOW(owner.AssignmentPtr);
}

// Entries count from 1. A missing list or an empty cell is passed over, and the callback gets the
// stored cell itself, so its Status changes last.
template <class F>
void forEachOwner(int32_t array, F&& f) {
    RunList* list = runArray(array);
    if (!list) return;
    for (int32_t i = 1; i <= list->upperBound(); ++i) {
        const CircuitRun& owner = *list->at(i);
        LADINDEX_PACKED* cell = rungcore::store::diagram().cells.at(owner.Rung, owner.Layer, owner.Col);
        if (cell) f(owner, *cell);
    }
}

using SwitchStep = int32_t (*)(int32_t, int32_t, int32_t, int32_t, float);

// The first step has priority: the second runs only when the first one's bit is clear.
struct MotorStep {
    int32_t firstBit;
    SwitchStep first;
    int32_t secondBit;
    SwitchStep second;
};

// A motor's pending switch steps of one half; a step's bit is cleared only
// when none of its switches is still timing. Both halves take the same time:
// read afresh, a delay running out between them would close a normally-open
// switch while its normally-closed partner is still closed.
int32_t motorHalf(const MotorStep (&steps)[2], float nowValue, int32_t* shorted) {
    bool anyMoved = false;
    forEachOwner(kMotorRunArray, [&](const CircuitRun& motor, LADINDEX_PACKED& cell) {
        // Steps are chosen from this copy, while finished bits are cleared in the live Status.
        const int32_t status = cell.Status;
        bool moved = false;
        // Key 0 works on status bits 1 to 4 and key 1 on bits 5 to 8, so the two keys advance
        // independently.
        for (int32_t key = 0; key <= 1; ++key) {
            const MotorStep& s = steps[key];
            int32_t bit = -1;
            int32_t a = 0;
            if ((status >> s.firstBit) & 1) {
                bit = s.firstBit;
                a = s.first(motor.Rung, motor.Layer, motor.Col, key, nowValue);
            } else if ((status >> s.secondBit) & 1) {
                bit = s.secondBit;
                a = s.second(motor.Rung, motor.Layer, motor.Col, key, nowValue);
            }
            // The check on bit keeps the shift from running with -1 when nothing is pending for
            // this key.
            if (bit >= 0 && !stillTiming(a)) cell.Status &= ~(1 << bit);
            if (a > 1) moved = true;
        }
        if (moved) {
            repaintOwner(cell);
            anyMoved = true;
        }
    });
    // Testing once after the loop takes in the moves of all motors. Without a move the answer is
    // 0, even if a short already existed.
    if (shorted) *shorted = anyMoved ? ISCIRCUITSHORTED() : 0;
    return anyMoved ? 1 : 0;
}

// Status 18 has bits 1 and 4 set: key 0 runs ACTIVATENCSWITCH, and DEACTIVATENOSWITCH waits until
// bit 1 is cleared.
constexpr MotorStep kMotorOpening[2] = {
    {1, &ACTIVATENCSWITCH, 4, &DEACTIVATENOSWITCH},
    {5, &ACTIVATENCSWITCH, 8, &DEACTIVATENOSWITCH},
};
constexpr MotorStep kMotorClosing[2] = {
    {3, &ACTIVATENOSWITCH, 2, &DEACTIVATENCSWITCH},
    {7, &ACTIVATENOSWITCH, 6, &DEACTIVATENCSWITCH},
};

}  // namespace

namespace rungcore::sim {

int32_t openMotorSwitches(float nowValue) { return motorHalf(kMotorOpening, nowValue, nullptr); }
int32_t closeMotorSwitches(float nowValue, int32_t* shorted) {
    return motorHalf(kMotorClosing, nowValue, shorted);
}

}  // namespace rungcore::sim

RUNGCORE_API int32_t OPENSWITCHES(float now) {
    int32_t result = 0;
    forEachOwner(kLoadRunArray, [&](const CircuitRun& load, LADINDEX_PACKED& cell) {
        int32_t a = 0;
        if (cell.Status == kTurningOn) {
            a = ACTIVATENCSWITCH(load.Rung, load.Layer, load.Col, 0, now);
            // Status 11 lets the closing half finish the change; while the delay runs, the load
            // stays at 7 and this step is tried again on the next call.
            if (!stillTiming(a)) cell.Status = kTurningOnNcSettled;
        } else if (cell.Status == kTurningOff) {
            a = DEACTIVATENOSWITCH(load.Rung, load.Layer, load.Col, 0, now);
            if (!stillTiming(a)) cell.Status = kTurningOffNoSettled;
        }
        if (a > 1) {
            repaintOwner(cell);
            result = 1;
        }
    });
    return result;
}

RUNGCORE_API int32_t CLOSESWITCHES(float now, int32_t* shorted) {
    int32_t result = 0;
    forEachOwner(kLoadRunArray, [&](const CircuitRun& load, LADINDEX_PACKED& cell) {
        int32_t a = 0;
        switch (cell.Status) {
        // After an opening half, 7 here means the normally-closed side is still timing. The
        // closing step runs, but Status stays, so the load cannot reach kOn yet.
        case kTurningOn: a = ACTIVATENOSWITCH(load.Rung, load.Layer, load.Col, 0, now); break;
        case kTurningOff: a = DEACTIVATENCSWITCH(load.Rung, load.Layer, load.Col, 0, now); break;
        case kTurningOnNcSettled:
            a = ACTIVATENOSWITCH(load.Rung, load.Layer, load.Col, 0, now);
            // Going back to 7 sends the load through the opening half again next time; only a
            // settled closing step ends at 6.
            cell.Status = stillTiming(a) ? kTurningOn : kOn;
            break;
        case kTurningOffNoSettled:
            a = DEACTIVATENCSWITCH(load.Rung, load.Layer, load.Col, 0, now);
            cell.Status = stillTiming(a) ? kTurningOff : kOff;
            break;
        default: break;
        }
        if (a > 1) {
            repaintOwner(cell);
            result = 1;
        }
    });
    if (shorted) *shorted = result != 0 ? ISCIRCUITSHORTED() : 0;
    return result;
}

// Reads the clock for itself; to give both halves one time, use the forms that take nowValue.
RUNGCORE_API int32_t CLOSEMOTORSWITCHES(int32_t* shorted) {
    return rungcore::sim::closeMotorSwitches(now(), shorted);
}

RUNGCORE_API int32_t OPENMOTORSWITCHES(void) { return rungcore::sim::openMotorSwitches(now()); }

RUNGCORE_API void SETMOTORSTATUSBITSPROCEDURE(int32_t rung, int32_t layer, int32_t col,
                                              int32_t code) {
    LADINDEX_PACKED* cell = rungcore::store::diagram().cells.at(rung, layer, col);
    if (!cell) return;
    int32_t status = cell->Status;
    // The bits are changed in a local int32_t and then stored in the Status that motorHalf reads.
    SETMOTORSTATUSBITS(&status, code);
    cell->Status = status;
}
