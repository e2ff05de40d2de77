// A multi-position head turned one position during a run. Every contact
// that opens in the new position opens (with a pass after each group)
// before any contact that closes there closes, and a short is looked for
// after each closing group, so a changeover never joins both sides.

#include "engine/rungcore/enums.h"
#include "engine/rungcore/render_pipeline.h"
#include "engine/rungcore/sim_clock_log.h"
#include "engine/rungcore/sim_control_heads.h"
#include "engine/rungcore/sim_display.h"
#include "engine/rungcore/sim_pass.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/contact_groups.h"
#include "engine/sim/flow_map.h"
#include "engine/sim/head_actions.h"
#include "engine/sim/power_switch.h"
#include "engine/sim/sim_pass_state.h"

namespace {

using namespace rungcore::sim;

constexpr int32_t kEventChangedToPosition = 5;
// The one head class whose own contact conducts in position 0 only.
constexpr int32_t kHeadWithOwnContact = CLASS_MP_HEAD_LAST;

void afterOpening(int32_t group) {
    REPAINTMAJORPOWERFLOWAREAS();
    REPAINTAUXILIARYCONTACTPOWERFLOW(group);
    testAllFlag() = 1;
    TESTALL();
}

// false when the closing shorted a supply.
bool afterClosing(int32_t group, int32_t* shorted) {
    REPAINTMAJORPOWERFLOWAREAS();
    if (shortFound(shorted)) return false;
    REPAINTAUXILIARYCONTACTPOWERFLOW(group);
    testAllFlag() = 1;
    TESTALL();
    return true;
}

}  // namespace

RUNGCORE_API int32_t MULTIPOSITIONCONTROLHEADPOSITIONCHANGED(int32_t direction, int32_t rung,
                                                             int32_t layer, int32_t col,
                                                             int32_t* shorted) {
    if (shorted) *shorted = 0;
    LADINDEX_PACKED* cell = cellAt(rung, layer, col);
    if (!cell || (direction != 1 && direction != 2)) return 0;
    const int32_t old = cell->Frame;
    const int32_t stepped = direction == 1 ? SYMBOLPREVIOUSFRAME(rung, layer, col)
                                           : SYMBOLNEXTFRAME(rung, layer, col);
    if (stepped == 0) return 0;

    playCellSound(*cell, 1);
    logCellEvent(*cell, kEventChangedToPosition, cell->Frame + 1);
    UPDATESYMBOLBYLOCATION(rung, layer, col);
    const int32_t position = cell->Frame;
    const int32_t group = cell->AssignmentPtr;

    const bool ownContact = classOf(*cell) == kHeadWithOwnContact && powerSwitch() == POWER_ON;
    const bool opensOwn = ownContact && position == 1 && old == 0;
    const bool closesOwn = ownContact && position == 0;
    if (ownContact && !closesOwn) {
        if (opensOwn) {
            writeCentre(rung, layer, col, kMapOpen);
            REPAINTMAJORPOWERFLOWAREAS();
        }
        REPAINTTESTSPOTSINALLWINDOWS(rung, layer, col, 0, 1);
    }

    // Breaking first.
    if (DEACTIVATEMPNOAUXCONTACTS(rung, layer, col, position) != 0) afterOpening(group);
    if (ACTIVATEMPNCAUXCONTACTS(rung, layer, col, position) != 0 || opensOwn) afterOpening(group);

    // Then making, each followed by the short test.
    if (closesOwn) {
        writeCentre(rung, layer, col, kMapConductor);
        REPAINTMAJORPOWERFLOWAREAS();
        REPAINTTESTSPOTSINALLWINDOWS(rung, layer, col, 0, 1);
    }
    if (DEACTIVATEMPNCAUXCONTACTS(rung, layer, col, position) != 0 || closesOwn) {
        if (!afterClosing(group, shorted)) return 0;
    }
    if (ACTIVATEMPNOAUXCONTACTS(rung, layer, col, position) != 0) {
        if (!afterClosing(group, shorted)) return 0;
    }
    REFRESHALLSCREENS();
    return 0;
}
