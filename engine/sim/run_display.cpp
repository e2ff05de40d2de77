// The simulation's drawing entry points: each runs over the active windows
// and leaves the drawing itself to the window painters.

#include "engine/rungcore/enums.h"
#include "engine/rungcore/sim_display.h"
#include "engine/rungcore/sim_flow_map.h"
#include "engine/rungcore/sim_power.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/remaining_text.h"
#include "engine/sim/sim_display.h"

RUNGCORE_API void REPAINTMAJORPOWERFLOWAREAS(void) {
    // The flow map has to be brought up to date first, because the repaint works from what changed
    // in it.
    FLOWMAPALLPOWERPOINTS();
    REPAINTCHANGEDPOWERFLOWAREAS();
}

RUNGCORE_API void REPAINTCHANGEDPOWERFLOWAREAS(void) {
    for (int32_t window : rungcore::sim::activeWindows())
        rungcore::sim::repaintChangedPowerFlow(window);
    // Comes after the loop on purpose: the painters go by the changes since the last
    // synchronisation, so doing this between two windows would leave the second with no changes to
    // paint.
    SYNCHRONIZEFLOWMAPTESTS();
}

RUNGCORE_API void REPAINTTESTSPOTSINALLWINDOWS(int32_t rung, int32_t layer, int32_t col,
                                               int32_t redraw, int32_t clip) {
    const std::vector<int32_t> windows = rungcore::sim::activeWindows();
    // With no active window the flags are not even fetched; otherwise they are read once and
    // shared, so both windows show the same state.
    if (windows.empty()) return;
    int32_t flags[6];
    GETPOWERFLOWFLAGS(rung, layer, col, flags);
    for (int32_t window : windows)
        rungcore::sim::repaintTestSpots(window, rung, layer, col, flags, redraw != 0, clip != 0);
}

// Group numbers start at 1. The range is inclusive at both ends, and members the store does not
// have are skipped.
RUNGCORE_API void REPAINTSWITCHGROUPPOWERFLOW(int32_t group) {
    if (group < 1) return;
    const auto& store = rungcore::store::diagram();
    const INDEXRANGE* range = store.switchGroupPtrs.at(group);
    if (!range) return;
    for (int32_t m = range->Start; m <= range->End; ++m) {
        if (const LADSWITCHGROUP* member = store.switchGroups.at(m))
            REPAINTTESTSPOTSINALLWINDOWS(member->Rung, member->Layer, member->Col, 0, 1);
    }
}

// Repaints every contact assigned to the group, given as an index into assignmentPtrs; 0 means no
// assignment.
RUNGCORE_API void REPAINTAUXILIARYCONTACTPOWERFLOW(int32_t group) {
    if (group == 0) return;
    const auto& store = rungcore::store::diagram();
    const INDEXRANGE* range = store.assignmentPtrs.at(group);
    if (!range) return;
    for (int32_t m = range->Start; m <= range->End; ++m) {
        const LADASSIGNMENT_PACKED* child = store.assignments.at(m);
        if (!child) continue;
        REPAINTTESTSPOTSINALLWINDOWS(child->Rung, child->Layer, child->Col, 0, 1);
        const LADINDEX_PACKED* cell = rungcore::sim::cellAt(child->Rung, child->Layer, child->Col);
        // A contact that is a switch may belong to a switch group as well, so the other members
        // are repainted with it. A cell outside any group, with a pointer below 1, is turned away
        // by the callee.
        if (cell && rungcore::sim::classTypeOf(*cell) == CLASSTYPE_SWITCH)
            REPAINTSWITCHGROUPPOWERFLOW(cell->Assignment2Ptr);
    }
}

RUNGCORE_API int32_t SHOWREMAININGDELAY(int32_t rung, int32_t layer, int32_t col, float remaining,
                                        float shown, int32_t colour) {
    // Texts are compared instead of floats, so the box is redrawn only when its reading changes:
    // 12.6 after 13.4 gives "13" both times and returns 0. Both calls use the new value as
    // chooser, so they share one format; at 0.5 after 1.0 the texts are ".5" and "1.0", and the
    // box is drawn.
    const std::string text = rungcore::sim::remainingDelayText(remaining, remaining);
    if (text == rungcore::sim::remainingDelayText(shown, remaining)) return 0;
    int32_t drawn = 0;
    for (int32_t window : rungcore::sim::activeWindows())
        if (rungcore::sim::showStatusText(window, rung, layer, col, text, colour)) drawn = 1;
    return drawn;
}

RUNGCORE_API int32_t SHOWCOUNTERCOUNTVALUE(int32_t rung, int32_t layer, int32_t col, int32_t value,
                                           int32_t colour) {
    const LADINDEX_PACKED* cell = rungcore::sim::cellAt(rung, layer, col);
    // A defective counter gets no count drawn. Unlike the delays, the value is not compared with
    // an earlier one, so each call draws. The result is 1 as soon as one window showed the text.
    if (!cell || cell->Defective != 0) return 0;
    int32_t drawn = 0;
    for (int32_t window : rungcore::sim::activeWindows())
        if (rungcore::sim::showStatusText(window, rung, layer, col, std::to_string(value), colour))
            drawn = 1;
    return drawn;
}

RUNGCORE_API void ERASERUNNINGSTATUSBOX(int32_t rung, int32_t layer, int32_t col) {
    for (int32_t window : rungcore::sim::activeWindows())
        rungcore::sim::eraseStatusBox(window, rung, layer, col);
}

RUNGCORE_API void UPDATEALLACTIVESYMBOLSTATUS(void) {
    for (int32_t window : rungcore::sim::activeWindows())
        rungcore::sim::redrawSymbolStatus(window);
}
