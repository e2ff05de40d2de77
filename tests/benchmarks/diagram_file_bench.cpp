#include <benchmark/benchmark.h>
#include <unistd.h>

#include <QImage>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/core/context/modified_flags.h"
#include "app/editing/cells/cell_deletion.h"
#include "app/editing/cells/cell_selection.h"
#include "app/editing/cells/rung_column_edits.h"
#include "app/editing/cells/undo_redo.h"
#include "app/editing/clipboard/copy_commands.h"
#include "app/shell/window/application.h"
#include "engine/rungcore.h"
#include "platform/host/host_callbacks.h"
#include "platform/host/message_box.h"
#include "sound/rungcorese.h"
#include "tests/benchmarks/bench_diagrams.h"
#include "tests/benchmarks/bench_edit_menu.h"
#include "tests/benchmarks/bench_folder.h"
#include "tests/benchmarks/bench_program.h"
#include "tests/engine/sim/diagram_builder.h"
#include "tests/support/full_diagram.h"

namespace {

// A diagram as large as a file takes: 32767 stored cells, each the standard
// library's motor starter with its own description and a wire id on both
// sides.
class FullDiagram {
public:
    FullDiagram() {
        std::string pattern = (std::filesystem::temp_directory_path() / "qvbench-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) std::abort();
        folder_ = pattern;
        file_ = (folder_ / "full.lad").string();
        build();
    }
    ~FullDiagram() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    const std::string& file() const { return file_; }
    void build() {
        simtest::Diagram cells(qv::test::full::kFullRungs, qv::test::full::kCols, &qv::bench::loadShippedClasses);
        CLEARALLSOUNDEFFECTCHANNELS(2);
        SETDLLWORKPATH(folder_.c_str());
        qv::test::full::fillCells(qv::test::full::kFullRungs, qv::bench::standardSymbol("Motor Starter"));
    }

private:
    std::filesystem::path folder_;
    std::string file_;
};

FullDiagram& diagram() {
    static FullDiagram full;
    return full;
}

void BM_SaveFullDiagram(benchmark::State& state) {
    const std::string& file = diagram().file();
    for (auto _ : state) {
        int32_t error = 0;
        SAVEDIAGRAM(&error, file.c_str(), "", "", "");
        if (error) state.SkipWithError("save failed");
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
}
BENCHMARK(BM_SaveFullDiagram)->Unit(benchmark::kMillisecond);

void BM_LoadFullDiagram(benchmark::State& state) {
    std::string file = diagram().file();
    int32_t error = 0;
    SAVEDIAGRAM(&error, file.c_str(), "", "", "");
    for (auto _ : state) {
        char texts[3][51] = {};
        if (LOADDIAGRAM(&error, file.data(), texts[0], texts[1], texts[2]) != 1.06f)
            state.SkipWithError("load failed");
    }
    diagram().build();
}
BENCHMARK(BM_LoadFullDiagram)->Unit(benchmark::kMillisecond);

// The program's own File > Open and File > Save (without the file dialog)
// of the full diagram and of one of 5 MiB (the full diagram with a picture
// on its drawing layer), beside the engine's load and save of the same
// files in the same program. The files are made once, before the program
// starts.
namespace fs = std::filesystem;

constexpr const char* kFull = "program-full.lad";
constexpr const char* kFiveMiB = "program-5mib.lad";

struct Workplace {
    qv::bench::BenchFolder folder{"qvprogramfiles"};
    std::unique_ptr<qv::app::Application> program;
    std::string file(const char* name) const { return (folder / name).string(); }
};

// A 24-bit picture of 1000 x 752 pixels (2.26 MB as a BMP file) on the
// drawing layer takes the full diagram's file to 5 MiB.
void addPicture(const fs::path& engineFolder) {
    QImage picture(1000, 752, QImage::Format_RGB888);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) picture.setPixel(x, y, qRgb(x & 255, y & 255, (x ^ y) & 255));
    if (!picture.save(QString::fromStdString((engineFolder / "bitmap_1.tmp").string()), "BMP")) std::abort();
    SYMBOLDRAWEDIT object{};
    object.Type = DOT_PICTURE;
    object.X1 = 200;
    object.Y1 = 100;
    object.X2 = 1200;
    object.Y2 = 852;
    object.TextIndex = 1;
    const int32_t n = INCREASEDRAWINGOBJECTARRAYPROCEDURE(0, DOT_PICTURE);
    SETDRAWINGOBJECTSTRUCTURE(0, n, &object);
    DRAWINGOBJECTGRIDREFERENCE ref{};
    ref.Rung[0] = ref.Rung[1] = 2;
    ref.Col[0] = ref.Col[1] = 3;
    ref.Layer[0] = ref.Layer[1] = 1;
    SETDRAWINGOBJECTGRIDREFERENCESTRUCTURE(n, &ref);
}

Workplace& workplace() {
    static Workplace place = [] {
        qv::bench::ensureProgramEnvironment();
        Workplace w;
        diagram().build();
        SETDLLWORKPATH(w.folder.path().c_str());
        int32_t error = 0;
        SAVEDIAGRAM(&error, w.file(kFull).c_str(), "Full", "", "");
        addPicture(w.folder);
        if (error == 0) SAVEDIAGRAM(&error, w.file(kFiveMiB).c_str(), "Full with a picture", "", "");
        if (error != 0 || fs::file_size(w.file(kFiveMiB)) < (size_t{5} << 20)) std::abort();
        diagram().build();
        w.program = std::make_unique<qv::app::Application>();
        if (!w.program->Start({}, qv::bench::quietStart())) std::abort();
        return w;
    }();
    return place;
}

void fileSize(benchmark::State& state, const std::string& file) {
    state.counters["bytes"] = static_cast<double>(fs::file_size(file));
}

void BM_ProgramOpenDiagram(benchmark::State& state, const char* name) {
    Workplace& w = workplace();
    qv::app::Application& app = *w.program;
    const std::string file = w.file(name);
    for (auto _ : state)
        if (app.files.openDiagramFile(app, file) != 0) state.SkipWithError("the diagram did not open");
    fileSize(state, file);
}
BENCHMARK_CAPTURE(BM_ProgramOpenDiagram, full, kFull)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramOpenDiagram, five_mib, kFiveMiB)->Unit(benchmark::kMillisecond);

void BM_ProgramSaveDiagram(benchmark::State& state, const char* name) {
    Workplace& w = workplace();
    qv::app::Application& app = *w.program;
    const std::string file = w.file(name);
    if (app.files.openDiagramFile(app, file) != 0) state.SkipWithError("the diagram did not open");
    for (auto _ : state)
        if (app.files.saveDiagram(app) != 0) state.SkipWithError("the diagram was not saved");
    fileSize(state, file);
}
BENCHMARK_CAPTURE(BM_ProgramSaveDiagram, full, kFull)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramSaveDiagram, five_mib, kFiveMiB)->Unit(benchmark::kMillisecond);

// The engine's own load and save of the same files, in the program.
void BM_EngineLoadDiagram(benchmark::State& state, const char* name) {
    std::string file = workplace().file(name);
    for (auto _ : state) {
        int32_t error = 0;
        char texts[3][51] = {};
        LOADDIAGRAM(&error, file.data(), texts[0], texts[1], texts[2]);
        if (error != 0) state.SkipWithError("load failed");
    }
    fileSize(state, file);
}
BENCHMARK_CAPTURE(BM_EngineLoadDiagram, full, kFull)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EngineLoadDiagram, five_mib, kFiveMiB)->Unit(benchmark::kMillisecond);

void BM_EngineSaveDiagram(benchmark::State& state, const char* name) {
    std::string file = workplace().file(name);
    int32_t error = 0;
    char texts[3][51] = {};
    LOADDIAGRAM(&error, file.data(), texts[0], texts[1], texts[2]);
    for (auto _ : state) {
        SAVEDIAGRAM(&error, file.c_str(), texts[0], texts[1], texts[2]);
        if (error != 0) state.SkipWithError("save failed");
    }
    fileSize(state, file);
}
BENCHMARK_CAPTURE(BM_EngineSaveDiagram, full, kFull)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EngineSaveDiagram, five_mib, kFiveMiB)->Unit(benchmark::kMillisecond);

}  // namespace

// Edits of the 5 MiB diagram as the program runs them (its undo step or
// its mark included, and the redraw), each put back untimed between
// iterations: a Delete of two whole rungs, Delete Rung of a rung near the
// top (every rung below moves up), an edit of a cell's description without
// an undo step, and a Delete of empty cells that changes nothing.
enum class Edit { DeleteTwoRungs, DeleteRung, DescriptionTyped, DeleteOfEmptyCells };

void BM_ProgramEditFiveMiB(benchmark::State& state, Edit edit) {
    Workplace& w = workplace();
    qv::app::Application& app = *w.program;
    if (app.files.openDiagramFile(app, w.file(kFiveMiB)) != 0) state.SkipWithError("the diagram did not open");
    int32_t text = 0;
    for (auto _ : state) {
        switch (edit) {
        case Edit::DeleteTwoRungs:
            state.PauseTiming();
            qv::app::HighlightCellBlock(app, 10, 1, 11, qv::test::full::kCols, false);
            state.ResumeTiming();
            qv::app::DeleteHighlightedArea(app);
            app.Redraw();
            state.PauseTiming();
            qv::app::UndoLastEdit(app);
            state.ResumeTiming();
            break;
        case Edit::DeleteRung:
            qv::app::RunInsertDelete(app, false, false, 10);
            state.PauseTiming();
            qv::app::UndoLastEdit(app);
            state.ResumeTiming();
            break;
        case Edit::DescriptionTyped:
            qv::app::RunEdit(app, qv::app::kUndoNone, [&] {
                SETDESCRIPTIONTEXT(1, ("Pump " + std::to_string(++text)).c_str());
                app.MarkDiagramModified();
            });
            app.Redraw();
            break;
        case Edit::DeleteOfEmptyCells:
            state.PauseTiming();
            qv::app::HighlightCellBlock(app, 200, 80, 200, 82, false);
            state.ResumeTiming();
            qv::app::DeleteHighlightedArea(app);
            break;
        }
    }
}
BENCHMARK_CAPTURE(BM_ProgramEditFiveMiB, delete_two_rungs, Edit::DeleteTwoRungs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramEditFiveMiB, delete_rung, Edit::DeleteRung)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramEditFiveMiB, description_typed, Edit::DescriptionTyped)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ProgramEditFiveMiB, delete_of_empty_cells, Edit::DeleteOfEmptyCells)
    ->Unit(benchmark::kMillisecond);


// The same diagram's edits that take two whole rungs away or bring them in,
// started from the Edit menu as the user starts them (the undo step and the
// redraw included): Delete of rungs 10 and 11, put back untimed by Undo, and
// Paste of the two rungs cut untimed from the diagram opened afresh (the
// paste finds their place empty).
enum class MenuEdit { DeleteTwoRungs, PasteTwoRungs };

void BM_EditMenuFiveMiB(benchmark::State& state, MenuEdit edit) {
    Workplace& w = workplace();
    qv::app::Application& app = *w.program;
    const std::string file = w.file(kFiveMiB);
    if (app.files.openDiagramFile(app, file) != 0) state.SkipWithError("the diagram did not open");
    for (auto _ : state) {
        state.PauseTiming();
        if (edit == MenuEdit::PasteTwoRungs && app.files.openDiagramFile(app, file) != 0) {
            state.SkipWithError("the diagram did not open");
            break;
        }
        qv::app::HighlightCellBlock(app, 10, 1, 11, qv::test::full::kCols, false);
        if (edit == MenuEdit::PasteTwoRungs && !qv::bench::pickEditItem(app, "mnuEditCut")) {
            state.SkipWithError("nothing to cut");
            break;
        }
        state.ResumeTiming();
        if (!qv::bench::pickEditItem(app, edit == MenuEdit::DeleteTwoRungs ? "mnuEditDelete" : "mnuEditPaste")) {
            state.SkipWithError("the Edit menu does not offer the edit");
            break;
        }
        app.Redraw();
        state.PauseTiming();
        const bool placed = GETLADINDEXSYMBOLPTR(10, 1, 1) > 0;
        if (placed != (edit == MenuEdit::PasteTwoRungs)) {
            state.SkipWithError("the rungs are not where the edit leaves them");
            break;
        }
        if (edit == MenuEdit::DeleteTwoRungs && !qv::bench::pickEditItem(app, "mnuEditUndo")) {
            state.SkipWithError("no undo");
            break;
        }
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(BM_EditMenuFiveMiB, delete_two_rungs, MenuEdit::DeleteTwoRungs)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EditMenuFiveMiB, paste_two_rungs, MenuEdit::PasteTwoRungs)->Unit(benchmark::kMillisecond);

// Insert Template on the same diagram, opened afresh untimed before each
// iteration, started from the Edit menu as the user starts it (the file
// dialog answered): rungs 1 and 2 saved as a template, which the diagram
// has no room for. The refusal's box is answered OK and counted; the
// diagram stays as it was.
namespace {

int32_t boxesShown = 0;

int32_t countBox(void*, const char*, const char*, int32_t) {
    ++boxesShown;
    return qv::mb::kIdOk;
}

}  // namespace

void BM_EditMenuFiveMiBTemplateRefused(benchmark::State& state) {
    Workplace& w = workplace();
    qv::app::Application& app = *w.program;
    const std::string templateFile = w.file("two-rungs.tpl");
    if (!qv::bench::saveTwoRungTemplate(app, w.file(kFiveMiB), qv::test::full::kCols, templateFile)) {
        state.SkipWithError("the template was not saved");
        return;
    }
    QvHostCallbacks host{};
    qvGetHostCallbacks(&host);
    QvHostCallbacks counting = host;
    counting.messageBox = countBox;
    qvSetHostCallbacks(&counting);
    qv::bench::timeInsertTemplate(
        state, app, w.file(kFiveMiB), templateFile,
        []() -> const char* {
            boxesShown = 0;
            return nullptr;
        },
        []() -> const char* {
            const bool refused = boxesShown == 1 && !qv::app::CurrentModifiedFlags().Diagram;
            return refused ? nullptr : "the template was not refused with one box";
        });
    qvSetHostCallbacks(&host);
}
BENCHMARK(BM_EditMenuFiveMiBTemplateRefused)->Unit(benchmark::kMillisecond);
