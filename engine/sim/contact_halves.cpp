// The two halves of moving a run array's contacts: every opening step of
// every coil first, then every closing step, so a changeover breaks before
// it makes. A coil's pending steps are bits of its Status word; within one
// key the activate step wins and the other waits for a later pass.

#include "engine/rungcore/sim_display.h"
#include "engine/rungcore/sim_pass.h"
#include "engine/rungcore/sim_power.h"
#include "engine/sim/run_arrays.h"
#include "engine/store/diagram_store.h"

namespace {

using rungcore::sim::CircuitRun;

using ContactStep = int32_t (*)(int32_t, int32_t, int32_t, int32_t);

struct KeySteps {
    int32_t firstBit;
    ContactStep first;
    int32_t secondBit;
    ContactStep second;
};

// Opening: activate NC (bits 1 and 5) before deactivate NO (bits 4 and 8).
constexpr KeySteps kOpening[2] = {
    {1, &ACTIVATENCAUXCONTACTS, 4, &DEACTIVATENOAUXCONTACTS},
    {5, &ACTIVATENCAUXCONTACTS, 8, &DEACTIVATENOAUXCONTACTS},
};
// Closing: activate NO (bits 3 and 7) before deactivate NC (bits 2 and 6).
constexpr KeySteps kClosing[2] = {
    {3, &ACTIVATENOAUXCONTACTS, 2, &DEACTIVATENCAUXCONTACTS},
    {7, &ACTIVATENOAUXCONTACTS, 6, &DEACTIVATENCAUXCONTACTS},
};

bool consume(int32_t& status, int32_t bit) {
    const uint32_t mask = 1u << bit;
    if (!(static_cast<uint32_t>(status) & mask)) return false;
    status = static_cast<int32_t>(static_cast<uint32_t>(status) & ~mask);
    return true;
}

// One half over the array; true when a contact of any coil moved.
bool runHalf(int32_t array, const KeySteps (&steps)[2]) {
    rungcore::sim::RunList* list = rungcore::sim::runArray(array);
    if (!list) return false;
    bool anyChanged = false;
    for (int32_t i = 1; i <= list->upperBound(); ++i) {
        const CircuitRun& coil = *list->at(i);
        LADINDEX_PACKED* cell = rungcore::store::diagram().cells.at(coil.Rung, coil.Layer, coil.Col);
        if (!cell) continue;
        bool changed = false;
        for (int32_t key = 0; key <= 1; ++key) {
            const KeySteps& s = steps[key];
            // The step is taken off the cell before it runs, which may
            // read the cell again.
            int32_t status = cell->Status;
            if (consume(status, s.firstBit)) {
                cell->Status = status;
                changed |= s.first(coil.Rung, coil.Layer, coil.Col, key) != 0;
            } else if (consume(status, s.secondBit)) {
                cell->Status = status;
                changed |= s.second(coil.Rung, coil.Layer, coil.Col, key) != 0;
            }
        }
        if (changed) {
            REPAINTMAJORPOWERFLOWAREAS();
            REPAINTAUXILIARYCONTACTPOWERFLOW(cell->AssignmentPtr);
            anyChanged = true;
        }
    }
    return anyChanged;
}

}  // namespace

RUNGCORE_API int32_t OPENCONTACTS(int32_t runArray) {
    runHalf(runArray, kOpening);
    return 0;
}

RUNGCORE_API int32_t CLOSECONTACTS(int32_t runArray, int32_t* shorted) {
    if (shorted) *shorted = 0;
    if (runHalf(runArray, kClosing) && shorted) *shorted = ISCIRCUITSHORTED();
    return 0;
}
