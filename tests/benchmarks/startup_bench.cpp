#include <benchmark/benchmark.h>

#include "app/shell/window/application.h"
#include "app/shell/window/main_window.h"
#include "tests/benchmarks/bench_program.h"

namespace {

// Start-up with the shipped data to the main window ready to edit, without
// the splash window's wait; the settings file of the previous round is read.
void BM_StartUpToMainWindow(benchmark::State& state) {
    qv::bench::ensureProgramEnvironment();
    const qv::app::StartOptions options = qv::bench::quietStart();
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
