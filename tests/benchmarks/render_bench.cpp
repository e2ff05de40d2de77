#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <cstdlib>

#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"

// A full 1920 x 1200 window redrawn over a dense diagram: every cell holds a
// contact, a coil or a line, coils carry their group label.
namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1200;
constexpr int16_t kRungs = 130;
constexpr int16_t kCols = 200;

SYMBOLDRAW step(int32_t type, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour = 0) {
    SYMBOLDRAW s{};
    s.Type = type;
    s.X1 = x1, s.Y1 = y1, s.X2 = x2, s.Y2 = y2;
    s.Color1 = colour;
    return s;
}

void loadSymbol(int32_t n, int32_t classType, const std::vector<SYMBOLDRAW>& steps, int32_t& next) {
    LADSYMBOL symbol{};
    symbol.ClassType = classType;
    symbol.Class = classType == 7 ? 7 : 24;
    symbol.DrawPtr = 2 * n;
    SETLADSYMBOLSTRUCTURE(n, &symbol);
    for (size_t i = 0; i < steps.size(); ++i) SETLADDRAWSTRUCTURE(next + static_cast<int32_t>(i), &steps[i]);
    const LADDRAWPTRS range{static_cast<int16_t>(next),
                            static_cast<int16_t>(next + static_cast<int32_t>(steps.size()) - 1)};
    SETLADDRAWPTRSSTRUCTURE(2 * n, &range);
    next += static_cast<int32_t>(steps.size());
}

int32_t setUpWindow() {
    static int32_t bufferDc = 0;
    if (bufferDc) return bufferDc;
    if (!std::getenv("QT_QPA_PLATFORM")) setenv("QT_QPA_PLATFORM", "offscreen", 1);
    static int argc = 1;
    static char name[] = "render-bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication app(argc, argv);

    for (int32_t i = 0; i < 16; ++i) SETDLLQBCOLORS(i, i == 0 ? 0 : 0x80 * i);
    SCHEMEINFO scheme{};
    for (int32_t k = 0; k < 16; ++k) scheme.Slot[13 + k] = k == 0 ? 0 : 0x101010 * k;
    scheme.Slot[29] = 0xFFFFFF;
    scheme.Slot[45] = 0x202020;
    scheme.Slot[32] = 0xE0E0E0;
    SETDLLSCHEMEINFO(0, &scheme);

    const DIAGRAMSIZE size{kRungs, kCols};
    SETDLLDIAGRAMSIZESTRUCTURE(&size);
    SIZELADINDEXARRAY(kRungs, kCols);
    SIZELADXOVERARRAY(kRungs, kCols);
    SIZERUNGUSAGEARRAY();
    SIZELADSYMBOLARRAY(10);
    SIZELADDRAWARRAY(40);
    SIZELADDRAWPTRSARRAY(21);
    int32_t next = 1;
    loadSymbol(8, 10, {step(2, 0, 15, 10, 15), step(2, 20, 15, 30, 15), step(2, 10, 5, 10, 25),
                       step(2, 20, 5, 20, 25)}, next);
    loadSymbol(9, 10, {step(2, 0, 15, 10, 15), step(2, 20, 15, 30, 15), step(2, 10, 5, 10, 25),
                       step(2, 20, 5, 20, 25), step(2, 8, 25, 22, 5)}, next);
    SYMBOLDRAW label = step(10, 8, 8, 22, 22);
    label.Y3 = 7;
    label.Color2 = 'C' | ('R' << 8);
    loadSymbol(10, 7, {step(2, 0, 15, 8, 15), step(5, 8, 8, 22, 22), step(2, 22, 15, 30, 15), label}, next);
    for (int32_t r = 1; r <= kRungs; ++r)
        for (int32_t c = 1; c <= kCols; ++c)
            for (int32_t l = 0; l <= 1; ++l) {
                LADINDEX cell{};
                const int32_t kind = (r + c + l) % 4;
                cell.SymbolPtr = kind == 3 ? -1 : 8 + kind;
                cell.LtLine = cell.RbLine = 1;
                cell.Enabled = 1;
                if (kind == 2) cell.AssignmentPtr = r;
                SETLADINDEX(r, l, c, &cell);
            }
    SETRUNGUSAGEARRAY(0, 0);
    SETGLBDISPLAYGRIDLAYER(1);
    const SYMBOLSIZE symbolSize{31, 10, 10, 15};
    SETDLLSYMBOLSIZESTRUCTURE(&symbolSize, 2);
    SETDISPLAYSTRUCTURE(2, 0);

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
