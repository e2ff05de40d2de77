#pragma once

// Tools > Print Diagram Technical Information: a landscape report on the
// open diagram as a file (title, format, size, occupied area, drawing
// objects, fonts) and a table of every symbol it holds.

#include <cstdint>
#include <string>

namespace qv::app {

class AppContext;
class ReportWriter;

// What the report tells of the diagram apart from the engine's lists.
struct TechnicalReportFacts {
    std::string Title;  // as the title panel shows it
    float FileVersion = 0;
    int32_t Rungs = 0, Columns = 0;
};

TechnicalReportFacts GatherTechnicalReportFacts(AppContext& app);

// Writes the report's lines.
void WriteTechnicalReport(AppContext& app, const TechnicalReportFacts& facts, ReportWriter& writer);

// Prints it: 1 printed, 0 after a failure or without a PDF file chosen.
int32_t PrintDiagramSummaryReport(AppContext& app);

// The title as the main window's title panel shows it, blanks and all.
std::string ShownDiagramTitle(AppContext& app);

}  // namespace qv::app
