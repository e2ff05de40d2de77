#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/sim/family_ladder.h"
#include "tests/engine/sim/sim_fixture.h"

// The re-flood that works on connected areas against the plain full one:
// random diagrams holding every device family, crossings, a transformer,
// common points and several supplies, run through random presses,
// switch moves, faults and time steps. Each run is made twice, once in
// each re-flood mode; after power-on, after every pass and after power-off
// the three maps, every cell's state and the log must be the same in both.

namespace {

using simtest::Cell;

constexpr int32_t kRungs = 11;
constexpr int32_t kCols = 8;

// The fixture classes a random cell may hold (common points and
// transformers are placed on their own).
const std::vector<int32_t>& deviceClasses() {
    static const std::vector<int32_t> classes = {2,  3,  4,  5,  7,  10, 11, 13, 14, 15, 23, 24,
                                                 27, 31, 32, 37, 44, 35, 36, 55, 56, 58, 60, 61};
    return classes;
}

bool isOwner(int32_t symbolClass) {
    for (int32_t c : {7, 10, 11, 13, 14, 15, 61, 55, 56, 37, 44, 31, 32})
        if (c == symbolClass) return true;
    return false;
}

struct Plan {
    std::vector<Cell> buttons, heads, contacts, anyCell;
    std::vector<int32_t> contactClasses;
};

// Builds a random diagram from `seed`; the same seed gives the same
// diagram.
Plan buildDiagram(simtest::Diagram& d, uint32_t seed) {
    std::mt19937 random(seed);
    const auto chance = [&](int percent) { return static_cast<int>(random() % 100) < percent; };
    Plan plan;
    // Supply set 1 on two rails, the transformer's set 2, and set 3 (three
    // points) at random places.
    d.powerPoint({1, 0, 1}, 1);
    d.powerPoint({1, 0, kCols}, 2);
    const int32_t xfmrRung = 2 + static_cast<int32_t>(random() % (kRungs - 3));
    const int32_t xfmrCol = 3 + static_cast<int32_t>(random() % (kCols - 5));
    d.transformer(xfmrRung, xfmrCol, 3, 4);
    for (int32_t k = 7; k <= 9; ++k)
        d.powerPoint({1 + static_cast<int32_t>(random() % kRungs), 1,
                      2 + static_cast<int32_t>(random() % (kCols - 2))},
                     k, 3, 5 + k);
    for (int32_t r = 2; r <= kRungs; ++r) {
        d.line({r, 0, 1});
        d.line({r, 0, kCols});
    }
    std::vector<Cell> owners, commons;
    const auto& classes = deviceClasses();
    for (int32_t r = 1; r <= kRungs; ++r) {
        for (int32_t layer = 0; layer <= 1; ++layer) {
            for (int32_t c = 1; c <= kCols; ++c) {
                const Cell at{r, layer, c};
                if (layer == 0 && (c == 1 || c == kCols)) continue;  // the rails
                if (layer == 1 && c >= xfmrCol && c <= xfmrCol && r >= xfmrRung - 1 &&
                    r <= xfmrRung + 1)
                    continue;  // the transformer
                if (GETLADINDEXSYMBOLPTR(r, layer, c) > 0 && GETLADINDEXSYMBOLPTR(r, layer, c) <= 6)
                    continue;  // a power point
                const int roll = static_cast<int>(random() % 100);
                if (roll < (layer == 1 ? 40 : 25)) {
                    d.line(at, 1 + static_cast<int32_t>(random() % 2) * 8, 1);
                } else if (roll < (layer == 1 ? 85 : 40)) {
                    const int32_t symbolClass = chance(8) ? 6 : classes[random() % classes.size()];
                    const int32_t shortBits = chance(15) ? static_cast<int32_t>(random() % 256) : 0;
                    d.device(at, symbolClass, shortBits, "C" + std::to_string(plan.anyCell.size()));
                    d.setDelays(at, 0.1f * static_cast<float>(random() % 8),
                                0.1f * static_cast<float>(random() % 8));
                    plan.anyCell.push_back(at);
                    if (symbolClass == 6) commons.push_back(at);
                    if (symbolClass == 31 || symbolClass == 32) plan.buttons.push_back(at);
                    if (symbolClass == 37 || symbolClass == 44) plan.heads.push_back(at);
                    if (symbolClass == 23 || symbolClass == 24 || symbolClass == 60)
                        plan.contacts.push_back(at), plan.contactClasses.push_back(symbolClass);
                    else if (isOwner(symbolClass)) owners.push_back(at);
                }
            }
        }
    }
    // Crossings over random grid points.
    SETXOVERCONNECTION(0);
    SETXOVERNOCONNECTION(0);
    SETXOVERSELECTIONS();
    for (int32_t n = 0; n < 6; ++n)
        SETLADXOVER(1 + static_cast<int32_t>(random() % kRungs),
                    1 + static_cast<int32_t>(random() % (kCols - 1)), 1);
    // Every contact goes to a random owner, instantaneous or delayed, with
    // random positions for the heads.
    std::vector<std::vector<simtest::Child>> children(owners.size());
    for (size_t n = 0; n < plan.contacts.size() && !owners.empty(); ++n) {
        const size_t owner = random() % owners.size();
        children[owner].push_back({plan.contacts[n], plan.contactClasses[n],
                                   static_cast<int32_t>(random() % 2),
                                   static_cast<int32_t>(random() % 8)});
    }
    for (size_t o = 0; o < owners.size(); ++o)
        if (!children[o].empty()) d.assign(owners[o], children[o]);
    // Common points in two groups.
    if (!commons.empty()) {
        SIZECOMMONPOINTARRAY(static_cast<int32_t>(commons.size()));
        for (size_t m = 0; m < commons.size(); ++m) {
            const COMMONPOINT member{commons[m].rung, commons[m].layer, commons[m].col};
            SETCOMMONPOINTSTRUCTURE(static_cast<int32_t>(m + 1), &member);
        }
        const auto half = static_cast<int16_t>((commons.size() + 1) / 2);
        const auto count = static_cast<int16_t>(commons.size());
        SIZECOMMONPOINTPTRARRAY(half < count ? 2 : 1);
        const COMMONPOINTPTR first{1, half};
        SETCOMMONPOINTPTRSTRUCTURE(1, &first);
        if (half < count) {
            const COMMONPOINTPTR second{static_cast<int16_t>(half + 1), count};
            SETCOMMONPOINTPTRSTRUCTURE(2, &second);
        }
    }
    return plan;
}

// Everything a pass leaves that the user or the program can see, for a
// diagram of `rungs` x `cols`.
std::string snapshot(int32_t passResult, int32_t rungs = kRungs, int32_t cellCols = kCols) {
    std::ostringstream out;
    out << "pass " << passResult << " power " << GETGLBPOWERSWITCH() << "\n";
    int32_t rows = 0, cols = 0;
    GETFLOWMAPTESTUBOUNDS(&rows, &cols);
    out << "maps " << rows << "x" << cols << "\n";
    for (int32_t r = 0; r <= rows; ++r) {
        for (int32_t c = 0; c <= cols; ++c)
            out << GETFLOWMAPFLAGVALUE(r, c) << ',' << GETFLOWMAPTESTVALUE(r, c) << ','
                << GETFLOWMAPTESTMODIFIEDVALUE(r, c) << ' ';
        out << "\n";
    }
    for (int32_t r = 1; r <= rungs; ++r)
        for (int32_t layer = 0; layer <= 1; ++layer)
            for (int32_t c = 1; c <= cellCols; ++c) {
                const LADINDEX cell = simtest::cellRecord({r, layer, c});
                out << cell.Status << '/' << int{cell.Frame} << '/' << int{cell.Defective} << ' ';
            }
    out << "\n";
    for (const std::string& line : simtest::engineLogLines()) out << line << "\n";
    return out.str();
}

// Up to `steps` random presses, switch moves, faults set or mended and
// time steps, the snapshot after each pass; stops at a short.
void runEvents(const Plan& plan, qv::test::ScriptedHost& host, std::mt19937& random,
               int32_t steps, std::vector<std::string>& trace) {
    std::vector<bool> pressed(plan.buttons.size(), false);
    for (int32_t step = 0; step < steps && GETGLBPOWERSWITCH() == 1; ++step) {
        int32_t shorted = 0;
        switch (random() % 6) {
        case 0:
            if (!plan.buttons.empty()) {
                const size_t b = random() % plan.buttons.size();
                const Cell& at = plan.buttons[b];
                if (pressed[b]) PUSHBUTTONCONTROLHEADRELEASED(at.rung, at.layer, at.col, &shorted);
                else PUSHBUTTONCONTROLHEADPRESSED(at.rung, at.layer, at.col, &shorted);
                pressed[b] = !pressed[b];
            }
            break;
        case 1:
            if (!plan.heads.empty()) {
                const Cell& at = plan.heads[random() % plan.heads.size()];
                MULTIPOSITIONCONTROLHEADPOSITIONCHANGED(random() % 2 ? 1 : -1, at.rung, at.layer,
                                                        at.col, &shorted);
            }
            break;
        case 2:
            if (!plan.contacts.empty()) {
                const Cell& at = plan.contacts[random() % plan.contacts.size()];
                CONTACTSTATECHANGED(at.rung, at.layer, at.col);
            }
            break;
        case 3: {
            // A fault set or mended by hand.
            const Cell& at = plan.anyCell[random() % plan.anyCell.size()];
            SETLADINDEXDEFECTIVE(at.rung, at.layer, at.col, static_cast<int32_t>(random() % 8));
            CONTACTSTATECHANGED(at.rung, at.layer, at.col);
            break;
        }
        default: host.advanceClock(0.05 * static_cast<double>(random() % 12)); break;
        }
        trace.push_back("shorted " + std::to_string(shorted));
        if (shorted != 0) break;
        trace.push_back(snapshot(TESTALL()));
    }
}

// One run of a random diagram: the snapshot at power-on and after every
// pass.
std::vector<std::string> run(uint32_t seed, bool plain, int32_t* crossings) {
    SETPLAINREFLOOD(plain ? 1 : 0);
    qv::test::ScriptedHost host;
    simtest::Diagram d(kRungs, kCols);
    const Plan plan = buildDiagram(d, seed);
    std::vector<std::string> trace;
    trace.push_back(std::to_string(d.switchOn(400)));
    trace.push_back(snapshot(0));
    int32_t rows = 0, cols = 0;
    GETFLOWMAPTESTUBOUNDS(&rows, &cols);
    for (int32_t r = 1; r <= rows; ++r)
        for (int32_t c = 1; c <= cols; ++c) *crossings += GETFLOWMAPFLAGVALUE(r, c) == 255;
    trace.push_back(snapshot(TESTALL()));
    std::mt19937 random(seed ^ 0x5eedu);
    runEvents(plan, host, random, 60, trace);
    d.switchOff();
    SETPLAINREFLOOD(0);
    return trace;
}

// The same diagram switched on, run, switched off and on again three
// times: every run starts from the cells, not from what the last one left.
std::vector<std::string> runAgainAndAgain(uint32_t seed, bool plain) {
    SETPLAINREFLOOD(plain ? 1 : 0);
    qv::test::ScriptedHost host;
    simtest::Diagram d(kRungs, kCols);
    const Plan plan = buildDiagram(d, seed);
    std::mt19937 random(seed * 7919u);
    std::vector<std::string> trace;
    for (int32_t cycle = 0; cycle < 3; ++cycle) {
        trace.push_back("on " + std::to_string(d.switchOn(400)));
        trace.push_back(snapshot(0));
        runEvents(plan, host, random, 25, trace);
        d.switchOff();
        trace.push_back(snapshot(0));
    }
    SETPLAINREFLOOD(0);
    return trace;
}

// Where two snapshots first differ: line and item.
std::string firstDifference(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string x, y;
    for (int32_t line = 0; std::getline(left, x) && std::getline(right, y); ++line) {
        if (x == y) continue;
        std::istringstream xs(x), ys(y);
        std::string u, v;
        for (int32_t item = 0; xs >> u && ys >> v; ++item)
            if (u != v) return "line " + std::to_string(line) + " item " + std::to_string(item) + ": " + u + " against " + v;
        return "line " + std::to_string(line);
    }
    return "in length";
}

void expectSameTraces(const std::vector<std::string>& fast, const std::vector<std::string>& plain,
                      uint32_t seed) {
    ASSERT_EQ(fast.size(), plain.size()) << "seed " << seed;
    for (size_t n = 0; n < fast.size(); ++n)
        ASSERT_EQ(fast[n], plain[n])
            << "seed " << seed << " step " << n << ": " << firstDifference(fast[n], plain[n]);
}

// Each seed's run in both modes.
void expectSameForSeeds(std::vector<std::string> (*runOf)(uint32_t, bool), uint32_t seeds) {
    for (uint32_t seed = 1; seed <= seeds; ++seed) {
        expectSameTraces(runOf(seed, false), runOf(seed, true), seed);
        if (::testing::Test::HasFatalFailure()) return;
    }
}

TEST(RefloodDifferential, FastAndPlainRefloodsAgreeAfterEveryPass) {
    int32_t crossings = 0, steps = 0;
    for (uint32_t seed = 1; seed <= 40; ++seed) {
        int32_t unused = 0;
        const std::vector<std::string> fast = run(seed, false, &crossings);
        const std::vector<std::string> plain = run(seed, true, &unused);
        expectSameTraces(fast, plain, seed);
        if (HasFatalFailure()) return;
        steps += static_cast<int32_t>(fast.size());
    }
    // The diagrams must really hold crossings and run for a while.
    EXPECT_GT(crossings, 0);
    EXPECT_GT(steps, 40 * 20);
}

TEST(RefloodDifferential, PowerOnRunPowerOffAndOnAgainGiveThePlainResult) {
    expectSameForSeeds(&runAgainAndAgain, 20);
}

// The family ladder settled, then each rung's button pressed for the first
// time, a pass, released, a pass: every press is the first change of its
// point after the circuit settled.
std::vector<std::string> firstChanges(bool plain) {
    SETPLAINREFLOOD(plain ? 1 : 0);
    qv::test::ScriptedHost host;
    simtest::FamilyLadder ladder(28);
    const int32_t cols = simtest::FamilyLadder::kWidth + 1;
    std::vector<std::string> trace;
    trace.push_back(std::to_string(ladder.switchOn(4000)));
    trace.push_back(snapshot(0, ladder.rungs(), cols));
    for (int32_t pass = 0; pass < 6; ++pass) {
        host.advanceClock(0.3);
        trace.push_back(snapshot(TESTALL(), ladder.rungs(), cols));
    }
    for (int32_t rung = 1; rung <= ladder.rungs(); ++rung) {
        const Cell at = simtest::FamilyLadder::button(rung);
        int32_t shorted = 0;
        PUSHBUTTONCONTROLHEADPRESSED(at.rung, at.layer, at.col, &shorted);
        trace.push_back("pressed " + std::to_string(shorted) + "\n" + snapshot(0, ladder.rungs(), cols));
        host.advanceClock(0.6);
        trace.push_back(snapshot(TESTALL(), ladder.rungs(), cols));
        PUSHBUTTONCONTROLHEADRELEASED(at.rung, at.layer, at.col, &shorted);
        trace.push_back("released " + std::to_string(shorted) + "\n" + snapshot(0, ladder.rungs(), cols));
        host.advanceClock(0.6);
        trace.push_back(snapshot(TESTALL(), ladder.rungs(), cols));
    }
    ladder.switchOff();
    SETPLAINREFLOOD(0);
    return trace;
}

TEST(RefloodDifferential, FirstChangesAfterSettlingGiveThePlainResult) {
    expectSameTraces(firstChanges(false), firstChanges(true), 0);
}

// A random diagram switched on in one re-flood mode, for edits by hand;
// switched off, and the mode put back, at the end.
class SwitchedOn {
public:
    SwitchedOn(uint32_t seed, bool plain) : diagram_(kRungs, kCols) {
        SETPLAINREFLOOD(plain ? 1 : 0);
        buildDiagram(diagram_, seed);
        diagram_.switchOn(400);
        GETFLOWMAPTESTUBOUNDS(&rows, &cols);
    }
    ~SwitchedOn() {
        diagram_.switchOff();
        SETPLAINREFLOOD(0);
    }
    SwitchedOn(const SwitchedOn&) = delete;
    SwitchedOn& operator=(const SwitchedOn&) = delete;

    int32_t rows = 0, cols = 0;  // the map's bounds

private:
    qv::test::ScriptedHost host_;
    simtest::Diagram diagram_;
};

// Map points written straight, crossings made and removed, FLOWMAPTEST
// written between re-floods: the re-flood after each edit, in both modes.
std::vector<std::string> editMap(uint32_t seed, bool plain) {
    const SwitchedOn on(seed, plain);
    const int32_t rows = on.rows, cols = on.cols;
    std::mt19937 random(seed * 31u);
    // A few points edited again and again, so the fast way learns them.
    std::vector<std::pair<int32_t, int32_t>> points;
    for (int32_t n = 0; n < 8; ++n)
        points.emplace_back(1 + static_cast<int32_t>(random() % static_cast<uint32_t>(rows)),
                            1 + static_cast<int32_t>(random() % static_cast<uint32_t>(cols)));
    std::vector<std::string> trace;
    for (int32_t step = 0; step < 80; ++step) {
        const auto [r, c] = points[random() % points.size()];
        switch (random() % 16) {
        case 0: SETFLOWMAPFLAG(r, c, 255); break;
        case 1: SETFLOWMAPTESTS(r, c, static_cast<int32_t>(random())); break;
        case 2: SETFLOWMAPFLAG(r, c, 0); break;
        default: SETFLOWMAPFLAG(r, c, 1); break;
        }
        if (random() % 4 != 0) REPAINTMAJORPOWERFLOWAREAS();
        trace.push_back(snapshot(0));
    }
    return trace;
}

TEST(RefloodDifferential, MapEditsAndForeignWritesGiveThePlainResult) {
    expectSameForSeeds(&editMap, 16);
}

// Many map points, half of them on conductors, each opened or closed by
// hand in turn and most more than once: first changes that cut wires
// (into up to four parts, or round a loop that keeps them joined) and
// join currents, with the re-flood after every edit.
std::vector<std::string> cutAndJoin(uint32_t seed, bool plain) {
    const SwitchedOn on(seed, plain);
    std::vector<std::pair<int32_t, int32_t>> conductors, others;
    for (int32_t r = 1; r <= on.rows; ++r)
        for (int32_t c = 1; c <= on.cols; ++c)
            (GETFLOWMAPFLAGVALUE(r, c) == 1 ? conductors : others).emplace_back(r, c);
    std::mt19937 random(seed * 131u);
    std::vector<std::pair<int32_t, int32_t>> points;
    for (int32_t n = 0; n < 60; ++n) {
        const auto& from = n % 2 == 0 && !conductors.empty() ? conductors : others;
        points.push_back(from[random() % from.size()]);
    }
    std::vector<std::string> trace;
    for (int32_t step = 0; step < 150; ++step) {
        const auto [r, c] = points[step < 60 ? static_cast<size_t>(step) : random() % points.size()];
        SETFLOWMAPFLAG(r, c, GETFLOWMAPFLAGVALUE(r, c) == 1 ? 0 : 1);
        REPAINTMAJORPOWERFLOWAREAS();
        trace.push_back(snapshot(0));
        if (step % 10 == 9) trace.push_back(snapshot(TESTALL()));
    }
    return trace;
}

TEST(RefloodDifferential, WiresCutAndJoinedPointByPointGiveThePlainResult) {
    expectSameForSeeds(&cutAndJoin, 16);
}

}  // namespace
