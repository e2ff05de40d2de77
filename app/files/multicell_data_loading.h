#pragma once

// Brings a multi-cell component file (a PLC I/O module, terminal strip,
// variable speed drive or soft starter) into the open diagram and tells the
// user, in their words, why a file was refused.

#include <cstdint>
#include <string>

#include "app/core/context/editing_hooks.h"

namespace qv::app {

class AppContext;

// The component kinds as the engine takes them.
enum MultiCellDataKind : int32_t {
    kMultiCellPlcIo = 1,
    kMultiCellTerminalStrip = 2,
    kMultiCellVariableSpeedDrive = 3,
    kMultiCellSoftStarter = 4,
};

// Places the file's component at (rung, column), or where the engine finds
// room when both are 0. Accepted 1 when the file was of that kind and could
// be read, also when the diagram had no room for it; the placed symbol and
// its first cell when it went in.
MultiCellLoadResult LoadMultiCellDataFile(AppContext& app, const std::string& folder, const std::string& name,
                                          int32_t kind, int32_t rung, int32_t column);

}  // namespace qv::app
