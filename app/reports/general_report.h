#pragma once

// Tools > Print Diagram General Information: a portrait report on the
// circuit: power points and transformers, the symbols used by class type
// and the modules, the devices of the fixed classes with their contacts, and
// the placed PLC I/O, drive and soft starter modules.

#include <cstdint>
#include <string>

namespace qv::app {

class AppContext;
class ReportWriter;

// Writes the report's lines under the title `title`.
void WriteGeneralReport(AppContext& app, const std::string& title, ReportWriter& writer);

// Prints it: 1 printed, 0 after a failure or without a PDF file chosen.
int32_t PrintCircuitDeviceReport(AppContext& app);

}  // namespace qv::app
