// The re-flood over the flow map's areas. The flood reaches exactly the
// points joined to its start by steps between conducting points, a run of
// crossing points being passed straight over; so every point of a current
// (the points so joined) carries the same bits, and the full
// recomputation's steps give the same result run over currents as over map
// points. The areas are found once after a full recomputation and follow
// each changed point from then on (see area_graph.h); only a crossing made
// or removed, a map written as a whole or FLOWMAPTEST written by anything
// else sends the caller back to the full recomputation.

#include "engine/sim/fast_reflood.h"

#include <cstddef>
#include <vector>

#include "engine/sim/area_graph.h"
#include "engine/sim/flood_all_steps.h"
#include "engine/sim/flow_map.h"

namespace rungcore::sim {

namespace {

// The bits of every current, for the full recomputation's steps.
class AreaFlow {
public:
    explicit AreaFlow(AreaGraph& graph) : graph_(graph) {}

    void reset() { graph_.clearBits(); }
    int32_t get(int32_t r, int32_t c) const { return graph_.bitsAt(r, c); }
    void flood(int32_t bit, int32_t r, int32_t c) {
        if (bit < 0 || bit > 31) return;
        // A flood from a crossing point marks the point itself.
        if (!graph_.flood(static_cast<int32_t>(1u << bit), r, c)) aborted_ = true;
    }
    bool aborted() const { return aborted_; }

private:
    AreaGraph& graph_;
    bool aborted_ = false;
};

struct FastState {
    AreaGraph graph;
    // FLOWMAPTEST is the full recomputation's result for the map as it was
    // at mapGeneration plus the points it has noted since.
    bool testKnown = false;
    uint64_t testGeneration = 0, mapGeneration = 0;
    // A flood starts on a crossing point of this map: the full way only.
    bool blocked = false;
    // FLOWMAPTESTMODIFIED equals FLOWMAPTEST but for `pending`.
    bool syncKnown = false;
    uint64_t syncTestGeneration = 0, syncModifiedGeneration = 0;
    std::vector<int32_t> pending;
};

FastState& fastState() {
    static FastState state;
    return state;
}

bool shapesAgree(const FlowMaps& maps) {
    return maps.map.rungBound() == maps.test.rungBound() &&
           maps.map.colBound() == maps.test.colBound() && maps.map.rungBound() == mapRungBound() &&
           maps.map.colBound() == mapColBound() && maps.map.rungBound() >= 1 &&
           maps.map.colBound() >= 1;
}

// Writes the points whose bits changed; they go on the list to copy at the
// next synchronisation.
void writeChangedAreas(FastState& s, FlowMaps& maps) {
    const uint64_t before = maps.test.generation();
    PointWriter out(maps.test, s.pending);
    s.graph.writeChanges(out);
    if (s.syncKnown && s.syncTestGeneration == before) {
        s.syncTestGeneration = maps.test.generation();
        // Past an eighth of the map a whole copy is as quick.
        if (s.pending.size() > static_cast<const FlowMaps&>(maps).test.items().size() / 8)
            s.syncKnown = false;
    } else if (out.wroteAny()) {
        s.syncKnown = false;
    }
    if (!s.syncKnown) s.pending.clear();
}

}  // namespace

bool fastReflood() {
    FastState& s = fastState();
    FlowMaps& maps = flowMaps();
    const FlowMaps& view = maps;
    if (!s.testKnown || s.blocked || !shapesAgree(maps) ||
        maps.test.generation() != s.testGeneration || maps.map.generation() != s.mapGeneration)
        return false;
    const std::vector<size_t>& noted = view.map.noted();
    const uint8_t* m = view.map.data();
    for (size_t p : noted)
        if (m[p] == kMapCrossing) return false;
    if (!s.graph.built() || !s.graph.sameShape(view.map)) {
        s.graph.build(view.map, view.test.items(), noted);
    } else if (!s.graph.follow(view.map, noted)) {
        return false;
    }
    maps.map.clearNoted();
    AreaFlow flow(s.graph);
    floodsteps::floodAll(flow);
    if (flow.aborted()) {
        s.testKnown = false;
        s.blocked = true;
        s.graph.forget();
        return false;
    }
    writeChangedAreas(s, maps);
    s.testGeneration = maps.test.generation();
    return true;
}

void fullRefloodDone() {
    FastState& s = fastState();
    FlowMaps& maps = flowMaps();
    // The areas are found again from this result, at the next re-flood; a
    // map written as a whole (a new run) may let the fast way work again.
    s.graph.forget();
    maps.map.clearNoted();
    if (maps.map.generation() != s.mapGeneration) s.blocked = false;
    s.testKnown = shapesAgree(maps);
    s.testGeneration = maps.test.generation();
    s.mapGeneration = maps.map.generation();
}

bool syncChangedPoints() {
    FastState& s = fastState();
    FlowMaps& maps = flowMaps();
    const FlowMaps& view = maps;
    if (!s.syncKnown || maps.test.generation() != s.syncTestGeneration ||
        maps.modified.generation() != s.syncModifiedGeneration ||
        view.test.items().size() != view.modified.items().size() ||
        maps.test.rungBound() != maps.modified.rungBound())
        return false;
    if (!s.pending.empty()) {
        const std::vector<int32_t>& test = view.test.items();
        int32_t* modified = maps.modified.data();
        for (int32_t p : s.pending) modified[p] = test[static_cast<size_t>(p)];
        s.pending.clear();
    }
    s.syncModifiedGeneration = maps.modified.generation();
    return true;
}

void fullSyncDone() {
    FastState& s = fastState();
    const FlowMaps& maps = flowMaps();
    s.syncKnown = true;
    s.syncTestGeneration = maps.test.generation();
    s.syncModifiedGeneration = maps.modified.generation();
    s.pending.clear();
}

}  // namespace rungcore::sim
