#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/core/util/fixed_text.h"
#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "app/symbols/library/library_append.h"
#include "app/symbols/library/library_create.h"
#include "app/symbols/library/library_index.h"
#include "app/symbols/library/library_session.h"
#include "app/symbols/library/symbol_record.h"
#include "app/symbols/window/symbol_library_window.h"
#include "platform/files/app_folders.h"
#include "platform/host/host_callbacks.h"
#include "platform/host/message_box.h"
#include "tests/benchmarks/bench_folder.h"
#include "tests/benchmarks/bench_program.h"

// The library window's long operations in the running program, each with
// the progress window it shows: loading the shipped standard library, and
// deleting 50 symbols of a copy of it into the TRASH CAN. The window is made
// over the main window as the program makes its own, and the boxes on the
// way are answered Yes (the delete's question) or OK.
namespace {

namespace fs = std::filesystem;

constexpr int32_t kDeletedSymbols = 50;
constexpr char kCopyDescription[] = "Bench Copy";

struct Workplace {
    qv::bench::BenchFolder folder{"qvlibwin"};  // the libraries of the delete
    std::unique_ptr<qv::app::Application> program;
    qv::app::SymbolLibraryContext context;
};

int32_t answerEveryBox(void*, const char*, const char*, int32_t style) {
    const int32_t buttons = style & qv::mb::kButtonsMask;
    return buttons == qv::mb::kYesNo || buttons == qv::mb::kYesNoCancel ? qv::mb::kIdYes : qv::mb::kIdOk;
}

Workplace& workplace() {
    static Workplace place = [] {
        qv::bench::ensureProgramEnvironment();
        Workplace w;
        w.program = std::make_unique<qv::app::Application>();
        if (!w.program->Start({}, qv::bench::quietStart())) std::abort();
        QvHostCallbacks host{};
        qvGetHostCallbacks(&host);
        host.messageBox = answerEveryBox;
        qvSetHostCallbacks(&host);
        w.context.WorkFolder = w.program->shell.WorkFolder;
        w.context.DataFolder = w.program->shell.DataFolder;
        w.context.ClassTypes = w.program->shell.Global.ClassTypeTable;
        w.context.Palette = qv::app::kStandardPalette;
        return w;
    }();
    return place;
}

// A library window over the main window, showing the libraries of `folder`.
std::unique_ptr<qv::app::SymbolLibraryWindow> openWindow(const fs::path& folder) {
    Workplace& w = workplace();
    qv::app::SymbolLibrarySettings settings;
    settings.LibraryFolder = folder;
    auto window = std::make_unique<qv::app::SymbolLibraryWindow>(w.context, settings, w.program->mainWindow());
    window->setWindowFlag(Qt::Tool);
    window->setGeometry(40, 40, 1000, 700);
    window->show();
    window->Startup();
    QApplication::processEvents();
    return window;
}

// The shipped standard library's symbols, in a library of their own.
void writeStandardCopy(const fs::path& path) {
    std::unique_ptr<qv::app::LibrarySession> standard;
    if (qv::app::LibrarySession::OpenForReading(qv::dataFolder() / "STANDARD.SLB", standard) !=
        qv::app::LibraryOpenStatus::Ok)
        std::abort();
    std::vector<qv::app::LibraryIndexEntry> entries;
    int32_t count = 0, error = 0;
    qv::app::ReadLibraryIndex(standard->file(), entries, count, error);
    if (error != 0 || count <= kDeletedSymbols) std::abort();
    if (qv::app::WriteEmptyLibrary(path, kCopyDescription) != 0) std::abort();
    std::unique_ptr<qv::app::LibrarySession> copy;
    if (qv::app::LibrarySession::OpenForEditing(path, copy) != qv::app::LibraryOpenStatus::Ok) std::abort();
    for (int32_t i = 1; i <= count; ++i) {
        const qv::app::LibraryIndexEntry& entry = entries[static_cast<size_t>(i)];
        qv::app::SymbolRecord record;
        if (!qv::app::ReadSymbolRecord(standard->file(), entry, record)) std::abort();
        if (qv::app::AppendSymbolRecord(copy->file(), qv::app::TrimBlanks(entry.Name), entry.ClassType, entry.Class,
                                        record) != 0)
            std::abort();
    }
    if (copy->Commit() != 0) std::abort();
}

// Shift-clicks the cells of display positions 1..n, as the user adds them
// to the choice.
void chooseFirst(qv::app::SymbolLibraryWindow& window, int32_t n) {
    auto* picture = window.findChild<QWidget*>(QStringLiteral("Picture1(0)"));
    for (int32_t p = 1; p <= n; ++p) {
        const QPointF at = window.CellCentre(p);
        const QPointF global = picture->mapToGlobal(at);
        QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
        QApplication::sendEvent(picture, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
        QApplication::sendEvent(picture, &release);
    }
}

// The measured steps, apart for an instruction count of their own
// (callgrind's --toggle-collect).
[[gnu::noinline]] void benchLoadLibrary(qv::app::SymbolLibraryWindow& window, const std::string& description) {
    window.LoadLibraryProcedure(description);
}

[[gnu::noinline]] void benchDeleteChosen(qv::app::SymbolLibraryWindow& window) {
    window.SymbolLibraryMenuEditSelect(4);
}

// The library list's choice of the shipped standard library, as the
// program shows it at its first start.
void BM_LibraryWindowLoadStandard(benchmark::State& state) {
    auto window = openWindow(qv::dataFolder());
    const std::string description = "Standard Library";
    for (auto _ : state) {
        benchLoadLibrary(*window, description);
        state.PauseTiming();
        if (window->SymbolCount() <= kDeletedSymbols) state.SkipWithError("the library did not load");
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["symbols"] = window->SymbolCount();
}
BENCHMARK(BM_LibraryWindowLoadStandard)->Unit(benchmark::kMillisecond);

// Edit > Delete of 50 chosen symbols of a copy of the standard library, an
// empty TRASH CAN beside it: moved there, the library written and shown
// again without them.
void BM_LibraryWindowDeleteFifty(benchmark::State& state) {
    const fs::path folder = workplace().folder;
    const fs::path copy = folder / "BENCHCPY.SLB";
    const fs::path trash = folder / "TRASH_CA.SLB";
    writeStandardCopy(copy);
    if (qv::app::WriteEmptyLibrary(trash, "TRASH CAN") != 0) std::abort();
    auto window = openWindow(folder);
    int32_t symbols = 0;
    for (auto _ : state) {
        state.PauseTiming();
        writeStandardCopy(copy);
        if (qv::app::WriteEmptyLibrary(trash, "TRASH CAN") != 0) std::abort();
        window->LoadLibraryProcedure(kCopyDescription);
        symbols = window->SymbolCount();
        chooseFirst(*window, kDeletedSymbols);
        if (window->Selection().size() != kDeletedSymbols + 1) state.SkipWithError("the symbols were not chosen");
        QApplication::processEvents();
        state.ResumeTiming();
        benchDeleteChosen(*window);
        state.PauseTiming();
        if (window->SymbolCount() != symbols - kDeletedSymbols) state.SkipWithError("the symbols were not deleted");
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["symbols"] = symbols;
}
BENCHMARK(BM_LibraryWindowDeleteFifty)->Unit(benchmark::kMillisecond);

}  // namespace
