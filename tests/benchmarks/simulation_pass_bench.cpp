#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/rungcore.h"

// A ladder of R rungs and 15 columns: rails of vertical line cells in
// columns 1 and 15 fed by power points L1 and L2; each rung runs lines from
// L1 through normally-closed pushbutton PBr in column 12 to relay CRr in
// column 13 and on to L2, and three normally-open contacts of CRr stand in
// the vertical cells of columns 4, 7 and 10 below the rung above. So R
// relays and 3R contacts; once every relay has pulled in, a pass finds
// nothing to do, and a contact moved by hand re-floods the whole map.

namespace {

constexpr int32_t kColumns = 15;
constexpr int32_t kRelayColumn = 13;
constexpr int32_t kButtonColumn = 12;
constexpr int32_t kContactColumns[3] = {4, 7, 10};

// The class table the engine needs: relays (class 7, three frames),
// normally-open contacts (class 24, two frames), normally-closed
// pushbuttons (class 31, two frames).
void loadClassTable() {
    std::vector<char> bytes;
    const auto put = [&](const void* p, size_t n) {
        const char* c = static_cast<const char*>(p);
        bytes.insert(bytes.end(), c, c + n);
    };
    const auto i32 = [&](int32_t v) { put(&v, 4); };
    const auto u8 = [&](uint8_t v) { put(&v, 1); };
    const float version = 1.0f, check = 12346.0f;
    put(&version, 4);
    i32(0);
    i32(1);
    i32(6);
    bytes.insert(bytes.end(), 2 * 6 * 4, 0);
    i32(61);
    for (int32_t n = 0; n <= 61; ++n) {
        const bool relay = n == 7, contact = n == 24, button = n == 31;
        u8(relay ? 7 : contact ? 10 : button ? 14 : 0);
        bytes.insert(bytes.end(), 40, ' ');
        u8(relay ? 3 : contact || button ? 2 : 0);
        u8(contact || button ? 1 : 0);
        u8(0);
        u8(0);
        i32(0);
    }
    i32(0);
    bytes.insert(bytes.end(), 2, 0);
    i32(0);
    bytes.insert(bytes.end(), 24, 0);
    put(&check, 4);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / "quellorvane-bench-TQXXYDLL.DAT";
    std::ofstream(file, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    LOADDLLDATAFILE(file.string().c_str());
    std::filesystem::remove(file);
}

void setCell(int32_t rung, int32_t layer, int32_t col, int32_t symbol, int32_t lt, int32_t rb) {
    LADINDEX cell{};
    cell.SymbolPtr = symbol;
    cell.LtLine = lt;
    cell.RbLine = rb;
    SETLADINDEX(rung, layer, col, &cell);
}

void setPowerPoint(int32_t index, int32_t col) {
    setCell(1, 0, col, 1, 1, 1);
    POWERPOINT point{};
    point.PowerType = 1;
    point.PointIndex = index;
    point.Used = 1;
    point.ColorIndex = 12;
    point.Rung = 1;
    point.Layer = 0;
    point.Col = col;
    SETPOWERPOINTSTRUCTURE(index, &point);
}

// The ladder's cells, power points and contact assignments, the power off.
void buildDiagram(int32_t rungs) {
    LIBMAIN(0, 1, 0);
    loadClassTable();
    const DIAGRAMSIZE size{static_cast<int16_t>(rungs), kColumns};
    SETDLLDIAGRAMSIZESTRUCTURE(&size);
    SIZELADINDEXARRAY(rungs, kColumns);
    SIZELADXOVERARRAY(rungs, kColumns);
    SIZERUNGUSAGEARRAY();
    SIZELADSYMBOLARRAY(9);
    LADSYMBOL relay{}, contact{}, button{};
    relay.ClassType = 7;
    relay.Class = 7;
    contact.ClassType = 10;
    contact.Class = 24;
    SETLADSYMBOLSTRUCTURE(7, &relay);
    SETLADSYMBOLSTRUCTURE(8, &contact);
    button.ClassType = 14;
    button.Class = 31;
    SETLADSYMBOLSTRUCTURE(9, &button);
    SIZEPOWERPOINTARRAY(3);
    setPowerPoint(1, 1);
    setPowerPoint(2, kColumns);
    SIZELADASSIGNMENTARRAY(3 * rungs);
    SIZELADASSIGNMENTPTRSARRAY(rungs);
    int32_t child = 1;
    for (int32_t r = 1; r <= rungs; ++r) {
        if (r > 1) {
            setCell(r, 0, 1, -1, 1, 1);
            setCell(r, 0, kColumns, -1, 1, 1);
        }
        for (int32_t c = 1; c < kColumns; ++c)
            setCell(r, 1, c, c == kRelayColumn ? 7 : c == kButtonColumn ? 9 : -1, 1, 1);
        LADASSIGNMENTPTRS range{static_cast<int16_t>(child), static_cast<int16_t>(child + 2)};
        SETLADASSIGNMENTPTRSSTRUCTURE(r, &range);
        SETLADINDEXASSIGNMENTPTR(r, 1, kRelayColumn, r);
        for (int32_t col : kContactColumns) {
            setCell(r, 0, col, 8, 1, 1);
            LADASSIGNMENT record{};
            record.Rung = r;
            record.Layer = 0;
            record.Col = col;
            record.ChildClass = 24;
            SETLADASSIGNMENTSTRUCTURE(child++, &record);
        }
    }
    SETRUNGUSAGEARRAY(0, 0);
}

// The engine's part of switching the power on: run arrays, the flow maps
// built from the cells, the switch, the first re-flood.
void powerOn(int32_t rungs) {
    SETTESTALLFLAG();
    SETALLINITIALMAPVALUES();
    SETALLTESTPOINTPTRS();
    BUILDALLCIRCUITRUNARRAYS();
    SETALLPOWERPOINTMAPPOSITIONS();
    RESETFLOWMAPARRAY();
    RESETFLOWMAPTESTARRAY();
    RESETFLOWMAPTESTMODIFIEDARRAY();
    SETMAPDLL();
    SYNCHRONIZEFLOWMAPTESTS();
    SETGLBPOWERSWITCH(1);
    REPAINTMAJORPOWERFLOWAREAS();
    SETLOGMAXLINES(10 * rungs);
    SETLOGENABLED(-1);
}

void buildLadder(int32_t rungs) {
    buildDiagram(rungs);
    powerOn(rungs);
}

double mapPoints() {
    return static_cast<double>(GETFLOWMAPTESTSARRAYMAXX() + 1) * (GETFLOWMAPTESTSARRAYMAXY() + 1);
}

// The map's size and the time per map point.
void countMapPoints(benchmark::State& state) {
    const double points = mapPoints();
    state.counters["map points"] = points;
    state.counters["time/point"] =
        benchmark::Counter(points * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Runs passes until every relay has pulled in and its contacts moved.
void settle(int32_t rungs) {
    for (int32_t i = 0; i < 4; ++i) TESTALL();
    if (GETLADINDEXFRAME(rungs, 1, kRelayColumn) != 2 || GETLADINDEXFRAME(rungs, 0, 4) != 1)
        std::fprintf(stderr, "the ladder did not settle\n");
}

void BM_TestAllSteadyPass(benchmark::State& state) {
    const int32_t rungs = static_cast<int32_t>(state.range(0));
    buildLadder(rungs);
    settle(rungs);
    for (auto _ : state) benchmark::DoNotOptimize(TESTALL());
    state.counters["cells"] = static_cast<double>(rungs) * kColumns * 2;
}

// The full re-flood, taken when the fast one cannot tell (here: FLOWMAPTEST
// written as a whole), with its repaint and the copy of what it changed.
void BM_FullReflood(benchmark::State& state) {
    const int32_t rungs = static_cast<int32_t>(state.range(0));
    buildLadder(rungs);
    settle(rungs);
    for (auto _ : state) {
        state.PauseTiming();
        RESETFLOWMAPTESTARRAY();
        state.ResumeTiming();
        REPAINTMAJORPOWERFLOWAREAS();
    }
    countMapPoints(state);
}

// A coil shorted by hand and mended again: each change joins or parts the
// two supplies over the whole map, and the passes after it move three
// contacts with a re-flood.
void BM_PassesWithOneCoilShorted(benchmark::State& state) {
    const int32_t rungs = static_cast<int32_t>(state.range(0));
    buildLadder(rungs);
    settle(rungs);
    const int32_t rung = rungs / 2;
    int32_t r = 0, c = 0;
    LADDERTOMAPPOS(7, rung, 1, kRelayColumn, &r, &c);
    for (auto _ : state) {
        SETFLOWMAPFLAG(r, c, 0);
        REPAINTMAJORPOWERFLOWAREAS();
        TESTALL();
        SETFLOWMAPFLAG(r, c, 1);
        REPAINTMAJORPOWERFLOWAREAS();
        TESTALL();
    }
}

// The ladder of state.range(0) rungs with every relay pulled in; the rung
// whose button the benchmark presses.
int32_t settledMiddleRung(const benchmark::State& state) {
    const int32_t rungs = static_cast<int32_t>(state.range(0));
    buildLadder(rungs);
    settle(rungs);
    return rungs / 2;
}

// The button of one rung pressed and released in turn, each time with the
// passes until the relay's contacts have settled: a press (re-flood, short
// test, pass) drops the relay, the next pass opens its three contacts; a
// release pulls it in and the next pass closes them. So per iteration two
// handler calls and two passes, each moving something.
void BM_PassesWithOneRelayChanging(benchmark::State& state) {
    const int32_t rung = settledMiddleRung(state);
    int32_t shorted = 0;
    for (auto _ : state) {
        PUSHBUTTONCONTROLHEADPRESSED(rung, 1, kButtonColumn, &shorted);
        TESTALL();
        PUSHBUTTONCONTROLHEADRELEASED(rung, 1, kButtonColumn, &shorted);
        TESTALL();
    }
    if (GETLADINDEXFRAME(rung, 1, kRelayColumn) != 2 || GETLADINDEXFRAME(rung, 0, 4) != 1)
        state.SkipWithError("the relay did not follow its button");
}

// The press handler alone (its re-flood, short test and pass), the
// release outside the timing.
void BM_PushbuttonHandler(benchmark::State& state) {
    const int32_t rung = settledMiddleRung(state);
    int32_t shorted = 0;
    for (auto _ : state) {
        PUSHBUTTONCONTROLHEADPRESSED(rung, 1, kButtonColumn, &shorted);
        state.PauseTiming();
        TESTALL();
        PUSHBUTTONCONTROLHEADRELEASED(rung, 1, kButtonColumn, &shorted);
        TESTALL();
        state.ResumeTiming();
    }
    if (shorted != 0) state.SkipWithError("the ladder shorted");
}

}  // namespace

#define QV_LADDER_SIZES ->Arg(250)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMicrosecond)
BENCHMARK(BM_TestAllSteadyPass) QV_LADDER_SIZES;
BENCHMARK(BM_FullReflood) QV_LADDER_SIZES;
BENCHMARK(BM_PassesWithOneRelayChanging) QV_LADDER_SIZES;
BENCHMARK(BM_PassesWithOneCoilShorted) QV_LADDER_SIZES;
BENCHMARK(BM_PushbuttonHandler) QV_LADDER_SIZES;

namespace {

// The plain full re-flood the fast one is checked against, and its cost
// per map point.
void BM_PlainFullReflood(benchmark::State& state) {
    const int32_t rungs = static_cast<int32_t>(state.range(0));
    buildLadder(rungs);
    settle(rungs);
    SETPLAINREFLOOD(1);
    for (auto _ : state) REPAINTMAJORPOWERFLOWAREAS();
    SETPLAINREFLOOD(0);
    countMapPoints(state);
}

// Power on and the first four passes, in which every relay pulls in and
// moves its contacts for the first time; second argument 1: plain
// re-floods. The cells are laid outside the timing.
void powerOnPasses(benchmark::State& state, int32_t plain) {
    const int32_t rungs = static_cast<int32_t>(state.range(0));
    SETPLAINREFLOOD(plain);
    for (auto _ : state) {
        state.PauseTiming();
        buildDiagram(rungs);
        state.ResumeTiming();
        powerOn(rungs);
        settle(rungs);
    }
    SETPLAINREFLOOD(0);
    countMapPoints(state);
}

void BM_PowerOnPasses(benchmark::State& state) { powerOnPasses(state, 0); }
void BM_PlainPowerOnPasses(benchmark::State& state) { powerOnPasses(state, 1); }

// The press handler of a button never pressed before, on a settled
// ladder: each iteration another rung's button, released and the ladder
// settled again outside the timing.
void BM_FirstChangeAfterSettling(benchmark::State& state) {
    const int32_t rungs = static_cast<int32_t>(state.range(0));
    buildLadder(rungs);
    settle(rungs);
    int32_t shorted = 0;
    int32_t pressed = 0;
    for (auto _ : state) {
        // A stride prime to every ladder size visits each rung once.
        const int32_t rung = 1 + (pressed++ * 37) % rungs;
        PUSHBUTTONCONTROLHEADPRESSED(rung, 1, kButtonColumn, &shorted);
        state.PauseTiming();
        TESTALL();
        PUSHBUTTONCONTROLHEADRELEASED(rung, 1, kButtonColumn, &shorted);
        settle(rungs);
        state.ResumeTiming();
    }
    if (shorted != 0) state.SkipWithError("the ladder shorted");
    countMapPoints(state);
}

// The changing passes and the press handler with plain re-floods, to
// compare with the fast ones under the same load.
void BM_PlainPassesWithOneRelayChanging(benchmark::State& state) {
    SETPLAINREFLOOD(1);
    BM_PassesWithOneRelayChanging(state);
    SETPLAINREFLOOD(0);
}

void BM_PlainPushbuttonHandler(benchmark::State& state) {
    SETPLAINREFLOOD(1);
    BM_PushbuttonHandler(state);
    SETPLAINREFLOOD(0);
}

}  // namespace

BENCHMARK(BM_PlainFullReflood) QV_LADDER_SIZES;
BENCHMARK(BM_PlainPassesWithOneRelayChanging) QV_LADDER_SIZES;
BENCHMARK(BM_PlainPushbuttonHandler) QV_LADDER_SIZES;
BENCHMARK(BM_PowerOnPasses) QV_LADDER_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainPowerOnPasses) QV_LADDER_SIZES->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstChangeAfterSettling) QV_LADDER_SIZES->Iterations(50);

namespace {

// The full flood alone, without the repaint and the copy of the
// last-painted map, taken when the fast one cannot tell.
void BM_FloodAllPowerPoints(benchmark::State& state) {
    const int32_t rungs = static_cast<int32_t>(state.range(0));
    buildLadder(rungs);
    settle(rungs);
    for (auto _ : state) {
        state.PauseTiming();
        RESETFLOWMAPTESTARRAY();
        state.ResumeTiming();
        FLOWMAPALLPOWERPOINTS();
    }
    countMapPoints(state);
}

}  // namespace

BENCHMARK(BM_FloodAllPowerPoints) QV_LADDER_SIZES;
