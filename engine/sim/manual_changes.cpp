// A switch or contact flipped by hand, or a fault set or removed by the
// user, during a run: the program has already stepped the Frame or the
// Defective byte; this moves the map to match, re-floods and runs passes.

#include "convert/rungcoreconvert.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/render_pipeline.h"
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

constexpr int32_t kEventClosed = 3, kEventOpened = 4, kEventToggled = 11;

enum class Kind { NormallyClosed, NormallyOpen, Toggle, TwoTerminalLoad, MultiTerminalLoad, None };

Kind kindOf(int32_t symbolClass) {
    switch (symbolClass) {
    case CLASS_SWITCH_NC:
    case CLASS_CONTACT_NC: return Kind::NormallyClosed;
    case CLASS_SWITCH_NO:
    case CLASS_CONTACT_NO: return Kind::NormallyOpen;
    case CLASS_MULTI_WIRE_CONTACT_BLOCK: return Kind::Toggle;
    case CLASS_HORN:
    case CLASS_INDICATOR_LIGHT:
    case CLASS_RELAY_STANDARD:
    case CLASS_RELAY_INTERVAL:
    case CLASS_RELAY_RECYCLING:
    case CLASS_RELAY_LATCHING:
    case CLASS_MOTOR_A: return Kind::TwoTerminalLoad;
    case CLASS_MOTOR_B:
    case CLASS_RELAY_LATCHING_3WIRE:
    case CLASS_COUNTER_STANDARD:
    case CLASS_COUNTER_UPDOWN:
    case CLASS_RELAY_ALTERNATING:
    case CLASS_RELAY_STANDARD_4WIRE: return Kind::MultiTerminalLoad;
    default: return ISASWITCHCLASS(symbolClass) != 0 ? Kind::Toggle : Kind::None;
    }
}

// Opens or closes the body centre; a closing is followed by the short
// test. -1 when it shorted a supply.
int32_t moveCentre(int32_t rung, int32_t layer, int32_t col, const LADINDEX_PACKED& cell,
                   bool close, int32_t logEvent, int32_t sound) {
    writeCentre(rung, layer, col, close ? kMapConductor : kMapOpen);
    testAllFlag() = 1;
    repaintCellPower(rung, layer, col);
    if (logEvent != 0) logCellEvent(cell, logEvent, 0);
    if (close && shortFound(nullptr)) return -1;
    if (sound != 0) playCellSound(cell, sound);
    return 0;
}

// A multi-contact switch or multi-wire contact: its old path breaks and the
// power is re-flooded before the pass, so devices see the break, then its
// new path makes.
int32_t toggle(int32_t rung, int32_t layer, int32_t col, const LADINDEX_PACKED& cell,
               int32_t symbolClass) {
    const int32_t state = cell.Frame;
    testAllFlag() = 1;
    logCellEvent(cell, kEventToggled, 0);
    writeMultiWire(rung, layer, col, state, 0);
    REPAINTMAJORPOWERFLOWAREAS();
    TESTALL();
    writeMultiWire(rung, layer, col, state, 1);
    repaintCellPower(rung, layer, col);
    if (shortFound(nullptr)) return -1;
    if (symbolClass != CLASS_MULTI_WIRE_CONTACT_BLOCK) playCellSound(cell, state != 0 ? 2 : 1);
    return 0;
}

// A fault set (shorted joins the terminals) or removed (they part again).
int32_t multiTerminalFault(int32_t rung, int32_t layer, int32_t col, const LADINDEX_PACKED& cell) {
    const bool shortedFault = cell.Defective == DEFECT_SHORTED;
    writeMultiWire(rung, layer, col, shortedFault ? 1 : 0, 0);
    REPAINTMAJORPOWERFLOWAREAS();
    if (shortedFault && shortFound(nullptr)) return -1;
    testAllFlag() = 1;
    REPAINTTESTSPOTSINALLWINDOWS(rung, layer, col, 0, 1);
    return 0;
}

}  // namespace

namespace {

int32_t applyChange(int32_t rung, int32_t layer, int32_t col, const LADINDEX_PACKED& cell) {
    const int32_t symbolClass = classOf(cell);
    const bool operated = cell.Frame != 0;
    const bool isSwitch = symbolClass == CLASS_SWITCH_NC || symbolClass == CLASS_SWITCH_NO;
    switch (kindOf(symbolClass)) {
    case Kind::NormallyClosed:
        return operated ? moveCentre(rung, layer, col, cell, false, kEventOpened, isSwitch ? 2 : 0)
                        : moveCentre(rung, layer, col, cell, true, kEventClosed, isSwitch ? 1 : 0);
    case Kind::NormallyOpen:
        return operated ? moveCentre(rung, layer, col, cell, true, kEventClosed, isSwitch ? 2 : 0)
                        : moveCentre(rung, layer, col, cell, false, kEventOpened, isSwitch ? 1 : 0);
    case Kind::Toggle: return toggle(rung, layer, col, cell, symbolClass);
    case Kind::TwoTerminalLoad:
        return moveCentre(rung, layer, col, cell, cell.Defective == DEFECT_SHORTED, 0, 0);
    case Kind::MultiTerminalLoad: return multiTerminalFault(rung, layer, col, cell);
    case Kind::None: break;
    }
    return 0;
}

}  // namespace

RUNGCORE_API int32_t CONTACTSTATECHANGED(int32_t rung, int32_t layer, int32_t col) {
    const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
    if (!cell) return 0;
    if (applyChange(rung, layer, col, *cell) == -1) return -1;
    // The repaints went to the back buffers; a change that moves no device
    // makes no pass refresh the screens, so it is shown here.
    REFRESHALLSCREENS();
    return 0;
}
