#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/core/context/app_context.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/clipboard/copy_commands.h"
#include "app/shell/window/application.h"
#include "engine/rungcore.h"
#include "tests/benchmarks/bench_diagrams.h"
#include "tests/benchmarks/bench_edit_menu.h"
#include "tests/benchmarks/bench_workplace.h"
#include "tests/engine/sim/diagram_builder.h"

// Deletes on diagrams of 100 and 1000 rungs of 82 columns, 30 standard
// symbols a rung (each with its own description and its own wire id on both
// sides), each started from the Edit menu as the user starts it, its undo
// step and the redraw included: Select All then Delete, and the Delete of
// one cell. The selection is made and the edit undone
// untimed between iterations. The diagrams are made once, before the
// program starts; each benchmark opens its own as the File menu does.
namespace {

constexpr int16_t kCols = 82;
constexpr int32_t kSymbolsPerRung = 30;

// Symbols in the horizontal cells of the odd columns: at 1000 rungs 30000
// cells, within the 32767 a file stores.
void writeDiagram(const std::string& path, int16_t rungs) {
    simtest::Diagram diagram(rungs, kCols, &qv::bench::loadShippedClasses);
    const int32_t symbols[3] = {qv::bench::standardSymbol("Motor Starter"),
                                qv::bench::standardSymbol("Red Pilot Light"), qv::bench::standardSymbol("Fuse")};
    const int32_t texts = rungs * kSymbolsPerRung;
    SIZEDESCRIPTIONTEXTARRAY(texts);
    SIZEWIREIDTEXTARRAY(texts);
    int32_t n = 0;
    for (int32_t r = 1; r <= rungs; ++r)
        for (int32_t k = 0; k < kSymbolsPerRung; ++k) {
            ++n;
            LADINDEX cell{};
            cell.Enabled = 1;
            cell.LtLine = cell.RbLine = 1;
            cell.SymbolPtr = symbols[n % 3];
            cell.DescriptionPtr = n;
            cell.LtWirePtr = cell.RbWirePtr = n;
            cell.LtTerminalPtr = cell.RbTerminalPtr = -1;
            SETLADINDEX(r, 1, 2 * k + 1, &cell);
            SETDESCRIPTIONTEXT(n, ("Motor starter " + std::to_string(n)).c_str());
            SETWIREIDTEXT(n, ("W" + std::to_string(n)).c_str());
        }
    int32_t error = 0;
    SAVEDIAGRAM(&error, path.c_str(), "Rungs", "", "");
    if (error != 0) std::abort();
}

qv::bench::DiagramWorkplace& workplace() {
    static qv::bench::DiagramWorkplace place("qvcelledits", "rungs", writeDiagram);
    return place;
}

enum class Selection { All, OneCell };

void BM_EditMenuDelete(benchmark::State& state, Selection selection) {
    qv::bench::DiagramWorkplace& w = workplace();
    qv::app::Application& app = w.program();
    const int64_t rungs = state.range(0);
    if (app.files.openDiagramFile(app, w.diagramFile(rungs)) != 0)
        state.SkipWithError("the diagram did not open");
    for (auto _ : state) {
        state.PauseTiming();
        const bool selected = selection == Selection::All
                                  ? qv::bench::pickEditItem(app, "mnuEditSelectUnselect")
                                  : qv::app::HighlightCellBlock(app, static_cast<int32_t>(rungs / 2), 5,
                                                                static_cast<int32_t>(rungs / 2), 5, false);
        if (!selected) {
            state.SkipWithError("nothing selected");
            break;
        }
        state.ResumeTiming();
        if (!qv::bench::pickEditItem(app, "mnuEditDelete")) {
            state.SkipWithError("nothing to delete");
            break;
        }
        app.Redraw();
        state.PauseTiming();
        if (!qv::bench::pickEditItem(app, "mnuEditUndo")) {
            state.SkipWithError("no undo");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_EditMenuDelete, select_all, Selection::All)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditMenuDelete, one_cell, Selection::OneCell)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

// Insert Template of rungs 1 and 2 saved as a template, started from the
// Edit menu as the user starts it (the file dialog answered), its undo step
// and the redraw included. Before each iteration, untimed, the diagram is
// opened afresh and its last two rungs deleted; the template goes there (the
// first free place from the top), and the view follows it down from the top.
void BM_EditMenuInsertTemplate(benchmark::State& state) {
    qv::bench::DiagramWorkplace& w = workplace();
    qv::app::Application& app = w.program();
    const int64_t rungs = state.range(0);
    const std::string diagramFile = w.diagramFile(rungs);
    const std::filesystem::path templateFile = std::filesystem::path(diagramFile).replace_extension("tpl");
    if (!qv::bench::saveTwoRungTemplate(app, diagramFile, kCols, templateFile)) {
        state.SkipWithError("the template was not saved");
        return;
    }
    const int32_t emptied = static_cast<int32_t>(rungs) - 1;
    qv::bench::timeInsertTemplate(
        state, app, diagramFile, templateFile,
        [&]() -> const char* {
            qv::app::HighlightCellBlock(app, emptied, 1, emptied + 1, kCols, false);
            return qv::bench::pickEditItem(app, "mnuEditDelete") ? nullptr : "nothing to delete";
        },
        [&]() -> const char* {
            const bool placed = GETLADINDEXSYMBOLPTR(emptied, 1, 1) > 0 && GETLADINDEXSYMBOLPTR(emptied + 1, 1, 1) > 0;
            return placed ? nullptr : "the template is not where it should be";
        });
}
BENCHMARK(BM_EditMenuInsertTemplate)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

}  // namespace
