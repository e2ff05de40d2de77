#include <benchmark/benchmark.h>

#include "engine/rungcore.h"

// Cell copies cross the interface on every redraw of the editing interface.
static void BM_CellRoundTrip(benchmark::State& state) {
    LADINDEX_PACKED packed{};
    packed.SymbolPtr = 12;
    packed.Status = 171;
    LADINDEX wide{};
    for (auto _ : state) {
        SHORTTOLONGLADINDEX(&packed, &wide);
        LONGTOSHORTLADINDEX(&wide, &packed);
        benchmark::DoNotOptimize(packed);
    }
}
BENCHMARK(BM_CellRoundTrip);
