#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"
#include "tests/support/dense_diagram.h"

// A full 1920 x 1200 window redrawn over a dense diagram: every cell holds a
// contact, a coil or a line, coils carry their group label.
namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1200;

int32_t setUpWindow() {
    static int32_t bufferDc = 0;
    if (bufferDc) return bufferDc;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "render-bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);

    qv::test::dense::loadDiagram();

    const int32_t bitmap = qv::gfx::createBitmap(kWidth, kHeight);
    bufferDc = qv::gfx::createDc();
    const int32_t old = qv::gfx::selectBitmap(bufferDc, bitmap);
    const BITMAPOBJECT buffer{bitmap, bufferDc, old};
    SETDLLBITMAPARRAY(0, &buffer);
    SETDLLPICTUREBOXARRAY(0, 0, 1, kWidth, kHeight);
    return bufferDc;
}

// One drawing pass over the visible range, with the erase of the range.
void BM_DisplayDraw(benchmark::State& state) {
    const int32_t dc = setUpWindow();
    const float zoom = static_cast<float>(state.range(0)) / 100.0f;
    SETSCREENZOOMVALUE(0, zoom);
    const RUNGCORE_RECT whole{0, 0, kWidth, kHeight};
    DISPLAYSTARTSTOP range{};
    GETDISPLAYSTARTEND(0, 0, 0, 0, &whole, &range, zoom);
    for (auto _ : state) {
        DISPLAYDRAW(dc, 0, range.RungStart, range.RungEnd, range.ColStart, range.ColEnd, 1, &whole,
                    0, 0, nullptr, 0, 0, 1);
    }
    state.counters["cells"] = static_cast<double>(range.RungEnd - range.RungStart + 1) *
                              (range.ColEnd - range.ColStart + 1) * 2;
}
BENCHMARK(BM_DisplayDraw)->Arg(100)->Arg(50)->Arg(20)->Unit(benchmark::kMillisecond);

// The whole redraw: erase, visible range and drawing pass.
void BM_DisplayScreen(benchmark::State& state) {
    setUpWindow();
    SETSCREENZOOMVALUE(0, static_cast<float>(state.range(0)) / 100.0f);
    for (auto _ : state) DISPLAYSCREEN(0, 0, nullptr);
}
BENCHMARK(BM_DisplayScreen)->Arg(100)->Arg(50)->Arg(20)->Unit(benchmark::kMillisecond);

// A scroll by 40 pixels: the self-copy and the uncovered strip.
void BM_ScrollLeft(benchmark::State& state) {
    setUpWindow();
    SETSCREENZOOMVALUE(0, 1.0f);
    SETDLLHSCROLLGLOBALS(0, 0);
    DISPLAYSCREEN(0, 0, nullptr);
    int32_t x = 0;
    for (auto _ : state) {
        x = x >= 2000 ? 0 : x + 40;
        SETDLLHSCROLLGLOBALS(x, 0);
        if (x == 0) {
            DISPLAYSCREEN(0, 0, nullptr);
        } else {
            SCROLLSCREENLEFT(0, 40, x, 0, nullptr);
        }
    }
    SETDLLHSCROLLGLOBALS(0, 0);
}
BENCHMARK(BM_ScrollLeft)->Unit(benchmark::kMillisecond);

}  // namespace
