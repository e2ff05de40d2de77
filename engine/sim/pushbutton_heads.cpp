// Pushbuttons pressed and released during a run. A press opens the
// normally-closed side, runs a pass, then closes the normally-open side; a
// release opens the normally-open side first: break before make both ways.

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
#include "engine/sim/sim_pass_state.h"

namespace {

using namespace rungcore::sim;

// Steps the button's symbol one frame, then moves its contacts in two halves, each writing the
// head's own map centre and switching the auxiliary contacts of one side. CLASS_PUSHBUTTON_HEAD_A
// acts as the normally-closed head and CLASS_PUSHBUTTON_HEAD_B as the normally-open one; for
// another class the centre is left alone. testAllFlag is set anew for each half, and a short found
// on the way skips the steps that remain.
constexpr int32_t kEventPressed = 6, kEventReleased = 7;

// The button's picture stepped: its sound, its log line, the pass armed
// and the button drawn again.
void announce(int32_t rung, int32_t layer, int32_t col, const LADINDEX_PACKED& cell,
              int32_t sound, int32_t event) {
    playCellSound(cell, sound);
    logCellEvent(cell, event, 0);
    testAllFlag() = 1;
    UPDATESYMBOLBYLOCATION(rung, layer, col);
}

// The last repaints of both operations.
void finishRepaints(int32_t rung, int32_t layer, int32_t col, int32_t group) {
    REPAINTTESTSPOTSINALLWINDOWS(rung, layer, col, 0, 1);
    REPAINTAUXILIARYCONTACTPOWERFLOW(group);
}

}  // namespace

RUNGCORE_API int32_t PUSHBUTTONCONTROLHEADPRESSED(int32_t rung, int32_t layer, int32_t col,
                                                  int32_t* shorted) {
    if (shorted) *shorted = 0;
    LADINDEX_PACKED* cell = cellAt(rung, layer, col);
    if (!cell || !symbolOf(*cell)) return 0;
    // A maintained button (Value2), or a locked one, stays pressed.
    int32_t hold = patternValuesOf(*cell).value2;
    // Value2 counts first, Defective only when Value2 is 0. With Value2 0 and Defective 3, a press
    // from frame 0 returns 1, and a second press finds frame 1 and returns 2 before anything
    // moves.
    if (hold == 0) hold = cell->Defective;
    int32_t result = 0;
    if (hold != 0) {
        if (cell->Frame == 1) return 2;
        result = 1;
    }
    // Without a frame step there is no sound, log line or contact change, yet a held button still
    // returns 1 here.
    if (SYMBOLNEXTFRAME(rung, layer, col) == 0) return result;

    const int32_t symbolClass = classOf(*cell);
    const int32_t group = cell->AssignmentPtr;
    announce(rung, layer, col, *cell, 1, kEventPressed);

    if (symbolClass == CLASS_PUSHBUTTON_HEAD_A) writeCentre(rung, layer, col, kMapOpen);
    ACTIVATENCAUXCONTACTS(rung, layer, col, 0);
    REPAINTMAJORPOWERFLOWAREAS();
    REPAINTAUXILIARYCONTACTPOWERFLOW(group);
    TESTALL();

    // announce set the flag for the pass just run; it is set again for the contacts that close
    // now, and no TESTALL follows in this function.
    testAllFlag() = 1;
    if (symbolClass == CLASS_PUSHBUTTON_HEAD_B) writeCentre(rung, layer, col, kMapConductor);
    ACTIVATENOAUXCONTACTS(rung, layer, col, 0);
    // A short is looked for after the contacts close and again after the flow is repainted; the
    // return value stays the press result either way.
    if (shortFound(shorted)) return result;
    REPAINTMAJORPOWERFLOWAREAS();
    if (shortFound(shorted)) return result;
    finishRepaints(rung, layer, col, group);
    REFRESHALLSCREENS();
    return result;
}

RUNGCORE_API int32_t PUSHBUTTONCONTROLHEADRELEASED(int32_t rung, int32_t layer, int32_t col,
                                                   int32_t* shorted) {
    if (shorted) *shorted = 0;
    LADINDEX_PACKED* cell = cellAt(rung, layer, col);
    // The null test stands first so that no frame is stepped back for a missing cell; a button
    // that does not step back leaves its contacts as they are.
    if (!cell || SYMBOLPREVIOUSFRAME(rung, layer, col) == 0) return 0;

    const int32_t symbolClass = classOf(*cell);
    const int32_t group = cell->AssignmentPtr;
    announce(rung, layer, col, *cell, 2, kEventReleased);

    if (symbolClass == CLASS_PUSHBUTTON_HEAD_B) writeCentre(rung, layer, col, kMapOpen);
    DEACTIVATENOAUXCONTACTS(rung, layer, col, 0);
    REPAINTMAJORPOWERFLOWAREAS();
    if (shortFound(shorted)) return 0;
    finishRepaints(rung, layer, col, group);
    TESTALL();

    testAllFlag() = 1;
    if (symbolClass == CLASS_PUSHBUTTON_HEAD_A) writeCentre(rung, layer, col, kMapConductor);
    DEACTIVATENCAUXCONTACTS(rung, layer, col, 0);
    REPAINTMAJORPOWERFLOWAREAS();
    if (shortFound(shorted)) return 0;
    finishRepaints(rung, layer, col, group);
    REFRESHALLSCREENS();
    return 0;
}
