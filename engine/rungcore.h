#pragma once

// The engine library's one public header: record forms, enumerations and
// every exported function, grouped by the part of the engine that owns them.
#include "engine/rungcore/api.h"
#include "engine/rungcore/enums.h"
#include "engine/rungcore/records.h"
#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/store_arrays.h"
#include "engine/rungcore/store_window.h"
#include "engine/rungcore/store_classes.h"
#include "engine/rungcore/store_utilities.h"
#include "engine/rungcore/host.h"
#include "engine/rungcore/edit_grid.h"
#include "engine/rungcore/sim_flow_map.h"
#include "engine/rungcore/sim_power.h"
#include "engine/rungcore/sim_run_arrays.h"
#include "engine/rungcore/sim_clock_log.h"
#include "engine/rungcore/sim_run_state.h"
#include "engine/rungcore/sim_display.h"
#include "engine/rungcore/sim_devices.h"
#include "engine/rungcore/sim_switches.h"
#include "engine/rungcore/sim_pass.h"
