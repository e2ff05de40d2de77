#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"

namespace {

// A program of its own for the benchmark: offscreen, in a fresh work folder.
void ensureProgramEnvironment() {
    static bool ready = false;
    if (ready) return;
    ready = true;
    if (!std::getenv("QT_QPA_PLATFORM")) ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::string pattern = (std::filesystem::temp_directory_path() / "qvstart-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    ::setenv("QUELLORVANE_HOME", pattern.c_str(), 1);
    static int argc = 1;
    static char name[] = "quellorvane-bench";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);  // kept to the end of the program
}

// Start-up with the shipped data to the main window ready to edit, without
// the splash window's wait; the settings file of the previous round is read.
void BM_StartUpToMainWindow(benchmark::State& state) {
    ensureProgramEnvironment();
    qv::app::StartOptions options;
    options.SplashSeconds = 0;
    options.SingleInstance = false;
    options.RegisterHost = false;
    options.ScreenWidth = 1280;
    options.ScreenHeight = 800;
    for (auto _ : state) {
        qv::app::Application program;
        if (!program.Start({}, options)) state.SkipWithError("start-up failed");
        benchmark::DoNotOptimize(program.mainWindow());
        state.PauseTiming();
        program.ClearDiagramModified();
        program.Exit();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartUpToMainWindow)->Unit(benchmark::kMillisecond);

}  // namespace
