/*
 * Builds the technical report in two stages: it gathers title, version and size from the
 * application, then writes them with lists read straight from the engine. The symbol table is read
 * before the first line is written, because its texts decide the column widths. Printing wraps the
 * writing step in a callback for the report job, so the same writing code works with any
 * ReportWriter. The engine's symbols and fonts are numbered from 1, while the vectors here start
 * at 0.
 */
#include "app/reports/technical_report.h"

#include <QLabel>

#include "app/core/context/app_context.h"
#include "app/core/context/shell_window.h"
#include "app/core/context/usage_log.h"
#include "app/core/util/fixed_text.h"
#include "app/editing/cells/cell_texts.h"
#include "app/reports/column_fit.h"
#include "app/reports/report_job.h"
#include "app/reports/report_texts.h"
#include "app/reports/report_writer.h"
#include "engine/rungcore.h"
#include "platform/text/cp1252.h"

namespace qv::app {

namespace {

constexpr int32_t kUsageTechnicalReport = 46;
constexpr int32_t kLeft = 30, kIndent = 80;

const ReportFont kTableFont{9, false, false, false};
const ReportFont kTitleFont{11, false, false, false};
const ReportFont kHeaderFont{10, true, false, true};

// The size counts the bytes of the engine's fixed array, so trimming comes before the conversion
// to UTF-8, which can change the length.
std::string field(const char* text, size_t size) { return cp1252ToUtf8(TrimmedField(text, size)); }

// The symbol table's rows: library, position, name, class type, class.
std::vector<std::vector<std::string>> symbolRows(AppContext& app) {
    const auto& types = app.shell.Global.ClassTypeTable;
    std::vector<std::vector<std::string>> rows;
    const int32_t n = GETUBLADSYMBOL();
    for (int32_t i = 1; i <= n; ++i) {
        LADSYMBOL symbol{};
        GETLADSYMBOLSTRUCTURE(i, &symbol);
        SYMBOLCLASSINFO info{};
        GETCLASSSTRUCTURE(symbol.Class, &info);
        // A class type outside the table leaves its column blank instead of reading past the end.
        const std::string typeName = symbol.ClassType >= 0 && static_cast<size_t>(symbol.ClassType) < types.size()
                                         ? types[static_cast<size_t>(symbol.ClassType)].Name
                                         : std::string();
        // The order of the cells must match the header texts and the widths in
        // WriteTechnicalReport.
        rows.push_back({field(symbol.LibraryName, sizeof symbol.LibraryName), std::to_string(i),
                        field(symbol.SymbolName, sizeof symbol.SymbolName), TrimBlanks(typeName),
                        field(info.Name, sizeof info.Name)});
    }
    return rows;
}

}  // namespace

std::string ShownDiagramTitle(AppContext& app) {
    // Blanks at the ends of a file's name are the name's: printed as shown.
    if (ShellWindow* window = app.window())
        if (auto* panel = qobject_cast<QLabel*>(window->control(QStringLiteral("pnlToolBar(3)"))))
            return panel->text().toStdString();
    // Reached when there is no main window or it has no such label.
    return app.document.Title.empty() ? std::string("<No Title>") : app.document.Title;
}

TechnicalReportFacts GatherTechnicalReportFacts(AppContext& app) {
    TechnicalReportFacts facts;
    facts.Title = ShownDiagramTitle(app);
    facts.FileVersion = app.document.File.LoadedFileVersion;
    facts.Rungs = app.document.DiagramSize.MaxRungs;
    facts.Columns = app.document.DiagramSize.MaxCols;
    return facts;
}

void WriteTechnicalReport(AppContext& app, const TechnicalReportFacts& facts, ReportWriter& writer) {
    writer.SetColour(0);
    // The columns of the layout, widened where a text needs more.
    const TableTexts table{kHeaderFont, {"Library Name", "Position", "Symbol Name", "Class Type", "Class"},
                           kTableFont, symbolRows(app)};
    // The minimum widths belong to the five header texts, in the same order. The fitting needs the
    // header and table fonts, so the title font is set after it and holds for the lines below.
    const std::vector<int32_t> edges = FitColumnEdges(writer, kIndent, {50, 12, 40, 40, 20}, table);
    writer.SetFont(kTitleFont);
    const int32_t n = static_cast<int32_t>(table.Rows.size());

    int32_t layer = 0, col = 0, rung = 0;
    // Both engine calls also fill in the other coordinates of the cell they find; the report uses
    // just the returned rung and column.
    const int32_t lastRung = GETLASTUSEDRUNG(&layer, &col);
    const int32_t lastCol = GETLASTUSEDCOL(&rung, &layer);
    writer.Line(kLeft, "File Name: " + facts.Title);
    writer.Line(kLeft, "File Format Type: " + FileFormatText(facts.FileVersion));
    writer.Line(kLeft, "Diagram Size: " + std::to_string(facts.Rungs) + " Rungs X " + std::to_string(facts.Columns) +
                           " Columns");
    writer.Line(kLeft, "Occupied Area: " + std::to_string(lastRung) + " Rungs X " + std::to_string(lastCol) +
                           " Columns");
    writer.Line(kLeft, "Number Of Drawing Objects In Diagram: " + std::to_string(GETUBDRAWINGOBJECTS(0)));
    writer.Skip(1);
    // The font table is read by numbers 1 to its upper bound, so that bound is also the count.
    const int32_t fonts = GETUBFONTTABLE();
    writer.Line(kLeft, "Total Fonts Used In Diagram: " + std::to_string(fonts));
    for (int32_t i = 1; i <= fonts; ++i)
        writer.Line(kIndent, "Font #" + std::to_string(i) + ": " + EngineText(i, GETFONTNAMELENGTH, GETFONTNAME));
    writer.Skip(1);
    writer.Line(kLeft, "Total Symbols Used In Diagram: " + std::to_string(n));

    writer.Skip(1);
    writer.SetFont(kHeaderFont);
    writer.Row(edges, table.Header);
    writer.SetFont(kTableFont);
    // With 4 rows the progress runs 25, 50, 75, 100. The 64-bit product cannot overflow for a
    // large n, and without symbols the loop is not entered, so there is no division by zero. Row i
    // is element i - 1.
    for (int32_t i = 1; i <= n; ++i) {
        // From 1 % before the first row to 100 % after the last.
        writer.Progress(static_cast<int32_t>(1 + int64_t{99} * i / n));
        writer.Row(edges, table.Rows[static_cast<size_t>(i - 1)]);
    }
}

int32_t PrintDiagramSummaryReport(AppContext& app) {
    RecordUsage(app.shell.UsageStatistics, kUsageTechnicalReport);
    // Taken before the job starts, so title, version and size are fixed by then. The callback
    // refers to this local, so it has to run before PrintReport returns.
    const TechnicalReportFacts facts = GatherTechnicalReportFacts(app);
    ReportJob job;
    job.Orientation = kReportLandscape;
    job.PdfSuffix = " Technical Information";
    // The same percentage from which the progress of the table rows counts up.
    job.StartPercent = 1;
    return PrintReport(app, job, [&](ReportWriter& writer) { WriteTechnicalReport(app, facts, writer); });
}

}  // namespace qv::app
