#pragma once

// The device lists of the general information report: relay coils, loads,
// pushbuttons, multi-position selector heads and counters, one heading per
// class in use, each device on a line of its own with the table of the
// contacts or switches assigned to it.

#include <cstdint>
#include <string>
#include <vector>

namespace qv::app {

class AppContext;
class ReportWriter;

// A (class type, class) pair of list 1..5.
struct DeviceListPair {
    int32_t List;
    int32_t ClassType;
    int32_t Class;
};

// The 22 pairs in the order the report takes them.
const std::vector<DeviceListPair>& DeviceListPairs();

// A device: a cell holding a symbol of one of the lists' classes.
struct DeviceCell {
    int32_t Rung, Layer, Col;
};

// The devices of the diagram by class, in scan order: rung by rung, column
// by column, the vertical cell before the horizontal one.
std::vector<std::vector<DeviceCell>> ScanDevicesByClass();

// The device's line as list `list` writes it.
std::string DeviceLineText(int32_t list, const DeviceCell& device);

// Writes the lists, advancing the progress window per pair.
void WriteDeviceLists(AppContext& app, ReportWriter& writer);

}  // namespace qv::app
