#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"
#include "tests/benchmarks/bench_application.h"
#include "tests/engine/sim/family_ladder.h"
#include "tests/engine/sim/run_geometry.h"

// A run of a 200-rung ladder that holds every device family, repainting
// into a registered 1920 x 1200 back buffer at zoom 1.0: steady passes with
// their repaint, and pushbuttons pressed and released with passes between.
namespace {

constexpr int32_t kRungs = 200;
constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1200;

void startRun() {
    qv::bench::ensureApplication();
    static std::unique_ptr<simtest::FamilyLadder> ladder;
    ladder = std::make_unique<simtest::FamilyLadder>(kRungs);
    static const int32_t bitmap = qv::gfx::createBitmap(kWidth, kHeight);
    static const int32_t bufferDc = qv::gfx::createDc();
    static const int32_t old = qv::gfx::selectBitmap(bufferDc, bitmap);
    simtest::setRunWindowGeometry({bitmap, bufferDc, old}, 0, kWidth, kHeight);
    ladder->switchOn(100000);
    SETLOGENABLED(0);  // a full log would pause; its lines are not measured
    DISPLAYSCREEN(0, 0, nullptr);
}

// One pass and the repaint of what it changed.
void BM_PassWithRepaint(benchmark::State& state) {
    startRun();
    for (auto _ : state) {
        benchmark::DoNotOptimize(TESTALL());
        REPAINTMAJORPOWERFLOWAREAS();
    }
    state.counters["passes/s"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PassWithRepaint)->Iterations(10000)->Unit(benchmark::kMicrosecond);

// A button of each rung in turn pressed, a pass, released, a pass: four
// passes per cycle counting the one inside each handler, every one with
// the repaints the handlers and device tests make.
void BM_PushbuttonCycles(benchmark::State& state) {
    startRun();
    int32_t rung = 0;
    for (auto _ : state) {
        rung = rung % kRungs + 1;
        const simtest::Cell button = simtest::FamilyLadder::button(rung);
        int32_t shorted = 0;
        PUSHBUTTONCONTROLHEADPRESSED(button.rung, button.layer, button.col, &shorted);
        TESTALL();
        PUSHBUTTONCONTROLHEADRELEASED(button.rung, button.layer, button.col, &shorted);
        TESTALL();
        if (shorted != 0) state.SkipWithError("the ladder shorted");
    }
    state.counters["passes/s"] = benchmark::Counter(4.0 * static_cast<double>(state.iterations()),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PushbuttonCycles)->Iterations(2500)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The trip's isolation over the whole ladder: rung 1's horn shorted by
// hand and its button pressed join L1 to L2; each time the map is flooded
// afresh and the short's paths isolated.
void BM_ShortIsolation(benchmark::State& state) {
    startRun();
    const simtest::Cell horn = simtest::FamilyLadder::deviceOf(1);
    const simtest::Cell button = simtest::FamilyLadder::button(1);
    SETLADINDEXDEFECTIVE(horn.rung, horn.layer, horn.col, 7);
    CONTACTSTATECHANGED(horn.rung, horn.layer, horn.col);
    int32_t shorted = 0;
    PUSHBUTTONCONTROLHEADPRESSED(button.rung, button.layer, button.col, &shorted);
    if (shorted == 0) state.SkipWithError("no short");
    SETGLBPOWERSWITCH(2);
    for (auto _ : state) {
        FLOWMAPALLPOWERPOINTS();
        HIGHLIGHTSHORTEDAREA();
    }
    SETGLBPOWERSWITCH(0);
}
BENCHMARK(BM_ShortIsolation)->Iterations(20)->Unit(benchmark::kMillisecond);

}  // namespace
