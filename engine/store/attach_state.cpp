#include "engine/store/attach_state.h"

#include "engine/store/class_tables.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"
#include "engine/render/contact_locations.h"
#include "engine/sim/power_switch.h"

namespace rungcore::store {

void initializeAttachState() {
    resetWindowState();
    resetClassTables();
    sim::resetPowerSwitch();
    render::resetContactLocations();
    DiagramStore& store = diagram();
    store = DiagramStore{};
    // The multi-cell symbol arrays and object set 1 with its texts exist
    // from the start; every other array waits for its first SIZE call.
    store.multiCellSymbols.size(0);
    store.multiCellObjectInfo.size(0);
    store.drawingObjects[1].size(0);
    store.drawingTexts[1].size(0);
}

}  // namespace rungcore::store
