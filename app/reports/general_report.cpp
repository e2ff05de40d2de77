/*
 * Writes the general report in three parts: a summary of power and symbol counts, the device
 * lists, and the names of the placed modules. The figures are read from the engine while the lines
 * are written. The writer keeps its font and colour until they are changed, so the parts set their
 * own before their first line. For printing, the body is handed to PrintReport as a callback,
 * which supplies the writer and deals with failures.
 */
#include "app/reports/general_report.h"

#include "app/core/context/app_context.h"
#include "app/core/context/usage_log.h"
#include "app/core/util/fixed_text.h"
#include "app/reports/device_lists.h"
#include "app/reports/report_job.h"
#include "app/reports/report_texts.h"
#include "app/reports/report_writer.h"
#include "app/reports/technical_report.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr int32_t kUsageGeneralReport = 45;
constexpr int32_t kLeft = 30;
constexpr int32_t kBlack = 0, kDarkRed = 4;

const ReportFont kTitleFont{11, true, false, false};
const ReportFont kBoldFont{9, true, false, false};
const ReportFont kRegularFont{9, false, false, false};
const ReportFont kHeadingFont{9, true, false, true};

// Multi-cell symbol kinds.
constexpr int32_t kPlcModule = 1, kTerminalStrip = 2, kDriveModule = 3, kSoftStarter = 4;

// The engine's table is read from 1 up to and including its upper bound. Nothing is cached, so
// each call reads the whole table again.
int32_t countModules(int32_t kind) {
    int32_t n = 0;
    for (int32_t i = 1; i <= GETUBMULTICELLSYMBOLS(); ++i) {
        MULTICELLSYMBOL symbol{};
        GETMULTICELLSYMBOLSTRUCTURE(i, &symbol);
        if (symbol.SymbolId == kind) ++n;
    }
    return n;
}

void writeSummary(AppContext& app, const std::string& title, ReportWriter& writer) {
    writer.SetFont(kTitleFont);
    writer.SetColour(kBlack);
    writer.Line(kLeft, "File Name: " + title);
    writer.Skip(1);
    writer.SetFont(kBoldFont);
    writer.Line(kLeft, "Power:");
    writer.SetFont(kRegularFont);
    const int32_t transformers = GETUBXFMR();
    // Three power points are taken off for each transformer, and three of the rest make a set: 12
    // points and 2 transformers give (12 - 6) / 3 = 2. The division is done in double, so an
    // incomplete set shows as a fraction.
    const double sets = (static_cast<double>(GETUBPOWERPOINT()) - 3.0 * transformers) / 3.0;
    writer.Line(kLeft, "Power Point Sets: " + LocaleDecimal(sets));
    writer.Line(kLeft, "Transformers: " + std::to_string(transformers));
    writer.Skip(1);
    writer.SetFont(kBoldFont);
    writer.Line(kLeft, "Symbols Used:");
    writer.SetFont(kRegularFont);
    // The counts read the used area of every rung.
    SETRUNGUSAGEARRAY(0, 0);
    const auto& types = app.shell.Global.ClassTypeTable;
    // Entry 0 is left out. The index is itself the class type number given to the engine, so
    // unnamed entries are skipped without renumbering those after them.
    for (size_t j = 1; j < types.size(); ++j) {
        if (TrimBlanks(types[j].Name).empty()) continue;
        // -1: no class of its own to count as well (0 would add the power
        // points' and transformers' cells).
        writer.Line(kLeft,
                    types[j].Name + ": " + std::to_string(GETTOTALOFCLASSTYPE(static_cast<int32_t>(j), -1)));
    }
    writer.Line(kLeft, "PLC I/O Modules Used: " + std::to_string(countModules(kPlcModule)));
    writer.Line(kLeft, "Terminal Strips Used: " + std::to_string(countModules(kTerminalStrip)));
    writer.Line(kLeft, "Variable Speed Drive Modules Used: " + std::to_string(countModules(kDriveModule)));
    writer.Line(kLeft, "Soft Starter Modules Used: " + std::to_string(countModules(kSoftStarter)));
}

// Terminal strips are counted in the summary but get no section here.
void writeModules(ReportWriter& writer) {
    const struct {
        int32_t Kind;
        const char* Heading;
    } sections[] = {{kPlcModule, "PLC I/O Modules"},
                    {kDriveModule, "Variable Speed Drive Modules"},
                    {kSoftStarter, "Soft Starter Modules"}};
    for (const auto& section : sections) {
        // Counted first, so that a kind without modules leaves neither a heading nor a blank line.
        if (countModules(section.Kind) == 0) continue;
        writer.Skip(1);
        writer.SetFont(kHeadingFont);
        writer.SetColour(kBlack);
        writer.Line(kLeft, section.Heading);
        writer.SetFont(kRegularFont);
        writer.SetColour(kDarkRed);
        for (int32_t i = 1; i <= GETUBMULTICELLSYMBOLS(); ++i) {
            MULTICELLSYMBOL symbol{};
            GETMULTICELLSYMBOLSTRUCTURE(i, &symbol);
            if (symbol.SymbolId != section.Kind) continue;
            writer.Line(kLeft, "  - Description: " + cp1252ToUtf8(TrimmedField(symbol.Name, sizeof symbol.Name)));
        }
    }
}

}  // namespace

void WriteGeneralReport(AppContext& app, const std::string& title, ReportWriter& writer) {
    writeSummary(app, title, writer);
    WriteDeviceLists(app, writer);
    writeModules(writer);
}

int32_t PrintCircuitDeviceReport(AppContext& app) {
    // Recorded before the job starts, so a report that fails or is cancelled counts as well.
    RecordUsage(app.shell.UsageStatistics, kUsageGeneralReport);
    const std::string title = ShownDiagramTitle(app);
    ReportJob job;
    job.Orientation = kReportPortrait;
    job.PdfSuffix = " General Information";
    // The lambda may capture the title by reference, because PrintReport runs it before returning.
    return PrintReport(app, job, [&](ReportWriter& writer) { WriteGeneralReport(app, title, writer); });
}

}  // namespace qv::app
