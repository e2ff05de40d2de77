#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/rungcore.h"
#include "platform/gfx/gfx_handles.h"
#include "tests/benchmarks/bench_application.h"
#include "tests/engine/sim/diagram_builder.h"
#include "tests/engine/sim/run_geometry.h"
#include "tests/engine/sim/standard_drawings.h"

// A running ladder of 60 relays in a registered 1920 x 1200 back buffer at
// zoom 1.0, its symbols drawn as the shipped library draws them. Rung r
// runs L1 - lines - normally-closed pushbutton PB r - relay CR r - L2; the
// three normally-open contacts of CR r stand in the vertical cells that
// join rung r to the rung below, left of the buttons. Every relay pulled
// in, every test spot of the window is filled with its power's colour.
namespace {

constexpr int32_t kRelays = 60;
constexpr int32_t kColumns = 12;
constexpr int32_t kButtonCol = 11;
constexpr int32_t kRelayCol = 12;
constexpr int32_t kContactCols[3] = {3, 6, 9};
constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1200;

simtest::Cell button(int32_t rung) { return {rung, 1, kButtonCol}; }
simtest::Cell relay(int32_t rung) { return {rung, 1, kRelayCol}; }

// A symbol placed as the program places it: shown in its own colours.
void place(simtest::Ladder& ladder, const simtest::Cell& at, int32_t symbolClass,
           const std::string& description = {}) {
    ladder.device(at, symbolClass, 0, description);
    SETLADINDEXENABLED(at.rung, at.layer, at.col, 1);
}

void buildLadder(simtest::Ladder& ladder) {
    namespace draw = simtest::drawings;
    draw::loadFrames(ladder.symbolFor(CLASS_PUSHBUTTON_HEAD_A), draw::ncPushbutton());
    draw::loadFrames(ladder.symbolFor(CLASS_RELAY_STANDARD), draw::controlRelay());
    draw::loadFrames(ladder.symbolFor(CLASS_CONTACT_NO), draw::noContact());
    for (int32_t r = 1; r <= kRelays; ++r) {
        ladder.lines(r, 1, kButtonCol - 1);
        place(ladder, button(r), CLASS_PUSHBUTTON_HEAD_A, "PB" + std::to_string(r));
        place(ladder, relay(r), CLASS_RELAY_STANDARD, "CR" + std::to_string(r));
        if (r == kRelays) continue;
        std::vector<simtest::Child> contacts;
        for (const int32_t col : kContactCols) {
            const simtest::Cell contact{r + 1, 0, col};
            place(ladder, contact, CLASS_CONTACT_NO);
            contacts.push_back({contact, CLASS_CONTACT_NO, 0});
        }
        ladder.assign(relay(r), contacts);
    }
}

// Every pass until the relays and their contacts have settled.
void settle() {
    for (int32_t i = 0; i < 4; ++i) TESTALL();
}

bool allPulledIn() {
    for (int32_t r = 1; r <= kRelays; ++r)
        if (simtest::frame(relay(r)) != 2) return false;
    return true;
}

// The ladder running in window 0, once for the program.
bool startRun() {
    static bool running = false;
    if (running) return allPulledIn();
    running = true;
    qv::bench::ensureApplication();
    static simtest::Ladder ladder(kRelays, kColumns);
    buildLadder(ladder);
    for (int32_t i = 0; i < 16; ++i) SETDLLQBCOLORS(i, qv::test::colours::kStandard[i]);
    const int32_t bitmap = qv::gfx::createBitmap(kWidth, kHeight);
    const int32_t bufferDc = qv::gfx::createDc();
    const int32_t old = qv::gfx::selectBitmap(bufferDc, bitmap);
    simtest::setRunWindowGeometry({bitmap, bufferDc, old}, 0, kWidth, kHeight);
    SETPOWERPOINTCOLORINDEX(2, 9);
    if (ladder.switchOn() != 0) return false;
    SETLOGENABLED(0);  // a full log would pause; its lines are not measured
    settle();
    return allPulledIn();
}

// The whole window redrawn while the ladder runs.
void BM_RunningFullRedraw(benchmark::State& state) {
    if (!startRun()) state.SkipWithError("the relays did not pull in");
    for (auto _ : state) DISPLAYSCREEN(0, 0, nullptr);
}
BENCHMARK(BM_RunningFullRedraw)->Unit(benchmark::kMillisecond);

// A relay in the window's middle dropped by its button and pulled in again
// on the release: the handlers' passes and the passes after them, with
// every repaint of the lines, the relay and its contacts.
void BM_RelayDropAndPullIn(benchmark::State& state) {
    if (!startRun()) state.SkipWithError("the relays did not pull in");
    const simtest::Cell pressed = button(10);
    int32_t shorted = 0;
    for (auto _ : state) {
        PUSHBUTTONCONTROLHEADPRESSED(pressed.rung, pressed.layer, pressed.col, &shorted);
        TESTALL();
        PUSHBUTTONCONTROLHEADRELEASED(pressed.rung, pressed.layer, pressed.col, &shorted);
        TESTALL();
    }
    if (shorted != 0 || !allPulledIn()) state.SkipWithError("the relay did not follow its button");
}
BENCHMARK(BM_RelayDropAndPullIn)->Unit(benchmark::kMillisecond);

}  // namespace
