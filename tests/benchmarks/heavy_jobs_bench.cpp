#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>

#include <QAction>
#include <QApplication>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "app/core/context/app_context.h"
#include "app/dxf/dxf_export.h"
#include "app/printing/page_layout.h"
#include "app/printing/print_loop.h"
#include "app/printing/print_preview_window.h"
#include "app/reports/general_report.h"
#include "app/shell/window/application.h"
#include "app/shell/window/display_presets.h"
#include "engine/rungcore.h"
#include "tests/benchmarks/bench_diagrams.h"
#include "tests/benchmarks/bench_folder.h"
#include "tests/benchmarks/bench_program.h"
#include "tests/engine/sim/diagram_builder.h"
#include "tests/support/full_diagram.h"

// The heavy jobs of a large diagram: printing every page into a PDF file,
// the DXF export and the general report, each on a full diagram (200 rungs
// of 82 columns, every cell a standard symbol with a description and wire
// ids) and on its half and quarter (the argument is the rung count). The
// diagrams are made once, before the program starts; each run opens its
// own as the File menu does.
namespace {

namespace fs = std::filesystem;

constexpr std::array<int16_t, 3> kSizes{50, 100, qv::test::full::kFullRungs};

struct Workplace {
    qv::bench::BenchFolder folder{"qvheavy"};
    std::unique_ptr<qv::app::Application> program;
};

std::string diagramFile(const fs::path& folder, int64_t rungs) {
    return (folder / ("full-" + std::to_string(rungs) + ".lad")).string();
}

// Every size through the engine: the shipped classes, the standard library's
// motor starter in every cell.
void writeDiagrams(const fs::path& folder) {
    for (const int16_t rungs : kSizes) {
        simtest::Diagram diagram(rungs, qv::test::full::kCols, &qv::bench::loadShippedClasses);
        qv::test::full::fillCells(rungs, qv::bench::standardSymbol("Motor Starter"));
        int32_t error = 0;
        SAVEDIAGRAM(&error, diagramFile(folder, rungs).c_str(), "Full", "", "");
        if (error != 0) std::abort();
    }
}

Workplace& workplace() {
    static Workplace place = [] {
        qv::bench::ensureProgramEnvironment();
        Workplace w;
        writeDiagrams(w.folder);
        w.program = std::make_unique<qv::app::Application>();
        if (!w.program->Start({}, qv::bench::quietStart())) std::abort();
        qv::app::AppContext& app = *w.program;
        app.print.FilesOnly = true;
        app.print.FirstPagePause = 0;
        app.print.NextPagePause = 0;
        return w;
    }();
    return place;
}

// The program with the diagram of `rungs` open, shown as its first preset.
qv::app::Application& openDiagram(benchmark::State& state) {
    Workplace& w = workplace();
    qv::app::Application& app = *w.program;
    if (app.files.openDiagramFile(app, diagramFile(w.folder, state.range(0))) != 0)
        state.SkipWithError("the diagram did not open");
    qv::app::ApplyDisplaySetting(app, 1, 1, 1);
    app.Redraw();
    QApplication::processEvents();
    return app;
}

int64_t cellCount(benchmark::State& state) {
    return std::min<int64_t>(qv::test::full::kMaxCells, state.range(0) * qv::test::full::kCols * 2);
}

// The pages of a PDF file: its page objects.
int64_t pdfPages(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int64_t pages = 0;
    for (size_t at = text.find("/Type /Page"); at != std::string::npos; at = text.find("/Type /Page", at + 1))
        if (text.compare(at, 12, "/Type /Pages") != 0) ++pages;
    return pages;
}

void perUnit(benchmark::State& state, const char* name, int64_t count) {
    state.counters[name] = benchmark::Counter(static_cast<double>(count),
                                              benchmark::Counter::kIsIterationInvariantRate |
                                                  benchmark::Counter::kInvert);
}

// Every page of the preview into a PDF file, as Print does without a printer.
void BM_PrintAllPagesToPdf(benchmark::State& state) {
    qv::app::Application& app = openDiagram(state);
    const fs::path pdf = workplace().folder / "print.pdf";
    app.print.ChoosePdfFile = [pdf](QWidget*, const std::string&) { return pdf.string(); };
    qv::app::PrintPreviewWindow preview(app, nullptr);
    if (!preview.Load()) state.SkipWithError("the preview did not load");
    preview.findChild<QAction*>(QStringLiteral("mnuPagesSelectAll"))->trigger();
    const int32_t pages = qv::app::CountSelectedPages(app, preview.layout());
    for (auto _ : state)
        if (preview.PrintSelected() != 0) state.SkipWithError("printing failed");
    perUnit(state, "s/page", pages);
    state.counters["pages"] = pages;
    state.counters["bytes"] = static_cast<double>(fs::file_size(pdf));
}
BENCHMARK(BM_PrintAllPagesToPdf)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond)->Iterations(3);

// A field of /proc/self/status in bytes (its value is in kB); 0 when absent.
double statusBytes(const std::string& field) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.compare(0, field.size() + 1, field + ":") == 0) return std::stod(line.substr(field.size() + 1)) * 1024;
    return 0;
}

// File > Export to DXF: the whole file written, and how far memory rose
// above the open diagram's while it was (the peak of the resident set,
// started afresh at the present one before the first run, when the heap
// has given back what it held free: else the export reuses that unseen).
void BM_ExportDxf(benchmark::State& state) {
    qv::app::Application& app = openDiagram(state);
    const std::string dxf = (workplace().folder / "export.dxf").string();
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    const double open = statusBytes("VmRSS");
    for (auto _ : state)
        if (qv::app::ExportDxf(app, dxf) != 0) state.SkipWithError("the export failed");
    perUnit(state, "s/cell", cellCount(state));
    state.counters["bytes"] = static_cast<double>(fs::file_size(dxf));
    state.counters["peak_above_open"] = statusBytes("VmHWM") - open;
}
BENCHMARK(BM_ExportDxf)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

// Tools > Print Diagram General Information into a PDF file.
void BM_GeneralReport(benchmark::State& state) {
    qv::app::Application& app = openDiagram(state);
    const fs::path pdf = workplace().folder / "report.pdf";
    app.print.ChoosePdfFile = [pdf](QWidget*, const std::string&) { return pdf.string(); };
    for (auto _ : state)
        if (qv::app::PrintCircuitDeviceReport(app) != 1) state.SkipWithError("the report failed");
    const int64_t pages = pdfPages(pdf);
    perUnit(state, "s/page", pages);
    state.counters["pages"] = static_cast<double>(pages);
    state.counters["bytes"] = static_cast<double>(fs::file_size(pdf));
}
BENCHMARK(BM_GeneralReport)->Arg(50)->Arg(100)->Arg(200)->Unit(benchmark::kMillisecond);

}  // namespace
