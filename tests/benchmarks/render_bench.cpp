/*
 * Times the drawing paths of window 0 against a back buffer made and registered once, at zooms
 * given in percent. Each benchmark calls setUpWindow first, then sets its own zoom, so no zoom
 * carries over from the one before. The buffer, the diagram, the scroll position and the
 * annotations live on in the engine between benchmarks. By default they run in the order of
 * registration, so the plain ones measure the bare diagram before annotate adds texts, crossovers
 * and transformers for good.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"
#include "tests/benchmarks/bench_application.h"
#include "tests/support/dense_diagram.h"

// A full 1920 x 1200 window redrawn over a dense diagram: every cell holds a
// contact, a coil or a line, coils carry their group label.
namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1200;

int32_t setUpWindow() {
    // Doubles as the done flag: zero means the window is not set up yet, and later calls return
    // the same handle without loading the diagram again.
    static int32_t bufferDc = 0;
    if (bufferDc) return bufferDc;
    qv::bench::ensureApplication();

    qv::test::dense::loadDiagram();

    const int32_t bitmap = qv::gfx::createBitmap(kWidth, kHeight);
    bufferDc = qv::gfx::createDc();
    // The bitmap selected before goes into the record beside the new one and its DC, so this must
    // run before the record is built.
    const int32_t old = qv::gfx::selectBitmap(bufferDc, bitmap);
    const BITMAPOBJECT buffer{bitmap, bufferDc, old};
    SETDLLBITMAPARRAY(0, &buffer);
    SETDLLPICTUREBOXARRAY(0, 0, 1, kWidth, kHeight);
    return bufferDc;
}

// One drawing pass over the visible range, with the erase of the range.
void BM_DisplayDraw(benchmark::State& state) {
    const int32_t dc = setUpWindow();
    // The argument is a percentage: 50 becomes a zoom of 0.5.
    const float zoom = static_cast<float>(state.range(0)) / 100.0f;
    SETSCREENZOOMVALUE(0, zoom);
    const RUNGCORE_RECT whole{0, 0, kWidth, kHeight};
    DISPLAYSTARTSTOP range{};
    // Worked out once before the loop, so the timing holds the drawing pass but not the search for
    // the visible cells.
    GETDISPLAYSTARTEND(0, 0, 0, 0, &whole, &range, zoom);
    for (auto _ : state) {
        DISPLAYDRAW(dc, 0, range.RungStart, range.RungEnd, range.ColStart, range.ColEnd, 1, &whole,
                    0, 0, nullptr, 0, 0, 1);
    }
    // Both ends of the range are inclusive, hence the + 1, and each position has layers 0 and 1.
    // Rungs 1 to 10 and columns 1 to 20 would give 10 * 20 * 2 = 400 cells.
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
    // The scroll copies pixels already in the buffer, so a full picture at position 0 must stand
    // there before the first step.
    DISPLAYSCREEN(0, 0, nullptr);
    int32_t x = 0;
    for (auto _ : state) {
        // x runs 40, 80 and so on to 2000, then back to 0. A cycle is 51 iterations: 50 scrolls
        // and one full redraw, which is part of the measured time.
        x = x >= 2000 ? 0 : x + 40;
        // The new position is set before either drawing call, and the scroll is also handed the
        // same x.
        SETDLLHSCROLLGLOBALS(x, 0);
        if (x == 0) {
            DISPLAYSCREEN(0, 0, nullptr);
        } else {
            SCROLLSCREENLEFT(0, 40, x, 0, nullptr);
        }
    }
    // Puts the shared scroll position back, so that benchmarks run later start from the diagram's
    // origin.
    SETDLLHSCROLLGLOBALS(0, 0);
}
BENCHMARK(BM_ScrollLeft)->Unit(benchmark::kMillisecond);

// Every symbol of the dense diagram also carries a description and two
// wire ids; one crossing in eight shows a dot or a jog, and transformers
// stand among the cells.
void annotate() {
    // The annotations stay in the engine, so a second benchmark or another zoom must not build
    // them again.
    static bool done = false;
    if (done) return;
    done = true;
    SIZEFONTTABLEARRAY(1);
    SETFONTNAME(1, "Arial");
    FONTOPTIONS description{};
    description.FontIndex = 1;
    description.FontSize = 7.0f;
    description.FontColor = 1;
    description.CharHeight = 11;
    FONTOPTIONS wire = description;
    for (int i = 0; i < 4; ++i) {
        description.BoxLCofs[i] = -8;
        description.BoxURofs[i] = 32;
        description.BoxWidth[i] = 48;
        description.BoxHeight[i] = 24;
        // Even entries put the wire box to the left at -16, odd ones to the right at 26.
        wire.BoxLCofs[i] = i % 2 == 0 ? -16 : 26;
        wire.BoxURofs[i] = -14;
        wire.BoxWidth[i] = 22;
        wire.BoxHeight[i] = 13;
    }
    SETDLLDESCRIPTIONZOOM100STRUCTURE(&description);
    SETDLLDESCRIPTIONSTRUCTURE(0, &description);
    SETDLLWIREIDZOOM100STRUCTURE(&wire);
    SETDLLWIREIDSTRUCTURE(0, &wire);
    constexpr int32_t kTexts = 60;
    SIZEDESCRIPTIONTEXTARRAY(kTexts);
    SIZEWIREIDTEXTARRAY(kTexts);
    // Texts are numbered from 1, which is why the pointers below are 1 plus a remainder of kTexts
    // and stay within 1 to 60.
    for (int32_t n = 1; n <= kTexts; ++n) {
        const std::string text = "Motor starter M" + std::to_string(n);
        SETDESCRIPTIONTEXT(n, text.c_str());
        SETWIREIDTEXT(n, ("W" + std::to_string(n)).c_str());
    }
    for (int32_t r = 1; r <= qv::test::dense::kRungs; ++r)
        for (int32_t c = 1; c <= qv::test::dense::kCols; ++c) {
            for (int32_t l = 0; l <= 1; ++l) {
                if (GETLADINDEXSYMBOLPTR(r, l, c) <= 0) continue;
                // The factors spread the texts over neighbouring cells: rung 2, layer 1, column 3
                // gives 1 + 18 % 60 = 19.
                SETLADINDEXDESCRIPTIONPTR(r, l, c, 1 + (r * 7 + c + l) % kTexts);
                SETLADINDEXLTWIREPTR(r, l, c, 1 + (r + c * 3) % kTexts);
                SETLADINDEXRBWIREPTR(r, l, c, 1 + (r * 5 + c) % kTexts);
            }
            if ((r * 3 + c) % 8 == 0) SETLADXOVER(r, c, 1 + (r + c) % 2);
        }
    SETXOVERCONNECTION(1);
    SETXOVERNOCONNECTION(0);
    SETXOVERSELECTIONS();
    SIZEXFMRARRAY(10);
    for (int32_t n = 1; n <= 10; ++n) {
        XFMR t{};
        // The ten transformers run diagonally, from rung 5, column 5 for n = 1 to rung 23, column
        // 32 for n = 10.
        t.Rung = 3 + 2 * n;
        t.Layer = 1;
        t.Col = 2 + 3 * n;
        t.Style = 4 + n % 3;
        t.PrimaryWindingType = n % 3;
        t.Enabled = 1;
        SETXFMRSTRUCTURE(n, &t);
    }
}

// The whole redraw of the annotated diagram.
void BM_DisplayScreenAnnotated(benchmark::State& state) {
    setUpWindow();
    // Must follow setUpWindow, because annotate reads the symbols of the loaded diagram to choose
    // the cells it marks.
    annotate();
    const float zoom = static_cast<float>(state.range(0)) / 100.0f;
    SETSCREENZOOMVALUE(0, zoom);
    for (auto _ : state) DISPLAYSCREEN(0, 0, nullptr);
}
// The crossover pass alone over the annotated diagram's visible range.
void BM_CrossoverPass(benchmark::State& state) {
    const int32_t dc = setUpWindow();
    annotate();
    const float zoom = static_cast<float>(state.range(0)) / 100.0f;
    SETSCREENZOOMVALUE(0, zoom);
    const RUNGCORE_RECT whole{0, 0, kWidth, kHeight};
    DISPLAYSTARTSTOP range{};
    GETDISPLAYSTARTEND(0, 0, 0, 0, &whole, &range, zoom);
    for (auto _ : state)
        DISPLAYDRAWXOVERS(dc, 0, range.RungStart, range.RungEnd, range.ColStart, range.ColEnd, 0, 0,
                          0, &whole, 0);
}
BENCHMARK(BM_CrossoverPass)->Arg(100)->Arg(20)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_DisplayScreenAnnotated)->Arg(100)->Arg(50)->Arg(41)->Arg(20)->Unit(benchmark::kMillisecond);

}  // namespace
