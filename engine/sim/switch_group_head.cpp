// A switch group toggled by a click on one of its members: its
// normally-closed members open before its normally-open ones close, and
// back the other way.

#include "engine/rungcore/render_pipeline.h"
#include "engine/rungcore/sim_control_heads.h"
#include "engine/rungcore/sim_display.h"
#include "engine/rungcore/sim_pass.h"
#include "engine/rungcore/sim_switches.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/head_actions.h"
#include "engine/sim/sim_pass_state.h"

namespace {

using namespace rungcore::sim;

constexpr int32_t kEventGroupActivated = 27, kEventGroupDeactivated = 28;

using GroupMove = int32_t (*)(int32_t, int32_t*);

void runPass() {
    testAllFlag() = 1;
    TESTALL();
}

// The opening move, then the closing one with its short test; false when
// the closing shorted a supply.
bool toggleGroup(int32_t group, GroupMove opening, GroupMove closing, int32_t& flags,
                 int32_t* shorted) {
    if (opening(group, &flags) != 0) {
        REPAINTMAJORPOWERFLOWAREAS();
        REPAINTSWITCHGROUPPOWERFLOW(group);
        runPass();
    }
    if (closing(group, &flags) != 0) {
        REPAINTMAJORPOWERFLOWAREAS();
        if (shortFound(shorted)) return false;
        REPAINTSWITCHGROUPPOWERFLOW(group);
        runPass();
    }
    return true;
}

}  // namespace

RUNGCORE_API int32_t SWITCHGROUPPRESSED(int32_t rung, int32_t layer, int32_t col,
                                        int32_t* shorted) {
    if (shorted) *shorted = 0;
    const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
    // A cell outside every switch group has no group to move.
    if (!cell || cell->Assignment2Ptr < 1) return 0;
    const int32_t group = cell->Assignment2Ptr;
    int32_t flags = 0;
    int32_t event = 0;
    if (cell->Frame == 0) {
        logCellEvent(*cell, kEventGroupActivated, 0);
        if (!toggleGroup(group, &ACTIVATEALLNCSWITCHESINSWITCHGROUP,
                         &ACTIVATEALLNOSWITCHESINSWITCHGROUP, flags, shorted))
            return 0;
        event = 2;
    } else {
        logCellEvent(*cell, kEventGroupDeactivated, 0);
        if (!toggleGroup(group, &DEACTIVATEALLNOSWITCHESINSWITCHGROUP,
                         &DEACTIVATEALLNCSWITCHESINSWITCHGROUP, flags, shorted))
            return 0;
        event = 1;
    }
    playCellSound(*cell, event);
    if (flags != 0) REFRESHALLSCREENS();
    return flags;
}
