// The re-flood over connected areas. The flood reaches exactly the points
// joined to its start by steps between conducting points, a run of
// crossing points being passed straight over; so every point of a wire
// (conducting points joined without passing a point that changed during
// the run) carries the same bits, and the full recomputation's steps give
// the same result run over wires and changed points as over map points.
// A point that changes for the first time is re-flooded the full way and
// joins the changed points; once re-floods bring no first changes the
// wires are found again (one pass over the map), and from then on a change
// costs the areas it touches. A new run starts without changed points.

#include "engine/sim/fast_reflood.h"

#include <array>
#include <cstddef>
#include <vector>

#include "engine/sim/flood_all_steps.h"
#include "engine/sim/flow_map.h"

namespace rungcore::sim {

namespace {

constexpr int32_t kNoNode = -1;

class AreaGraph {
public:
    // A map of another shape: no changed points yet.
    void reshape(const MapArray<uint8_t>& map) {
        built_ = false;
        rows_ = map.rungBound();
        cols_ = map.colBound();
        stride_ = static_cast<ptrdiff_t>(map.stride());
        dynamicMark_.assign(map.items().size(), 0);
        dynamicPoints_.clear();
    }

    // The wires and changed points of the present map. A changed point that
    // is a crossing now (it did not change since the last flood, or the
    // caller would not ask) goes back among the others.
    void build(const MapArray<uint8_t>& map) {
        if (!sameShape(map)) reshape(map);
        const uint8_t* m = map.data();
        std::vector<int32_t> kept;
        for (int32_t p : dynamicPoints_) {
            if (m[p] == kMapCrossing) dynamicMark_[static_cast<size_t>(p)] = 0;
            else kept.push_back(p);
        }
        dynamicPoints_.swap(kept);
        nodeOf_.assign(map.items().size(), kNoNode);

        wireStart_.clear();
        wirePoints_.clear();
        std::vector<int32_t> stack;
        int32_t wires = 0;
        for (int32_t r = 1; r <= rows_; ++r) {
            for (int32_t c = 1; c <= cols_; ++c) {
                const int32_t p = static_cast<int32_t>(r * stride_ + c);
                if (!conducts(m[p]) || dynamicMark_[p] || nodeOf_[p] != kNoNode) continue;
                wireStart_.push_back(static_cast<int32_t>(wirePoints_.size()));
                nodeOf_[p] = wires;
                stack.push_back(p);
                while (!stack.empty()) {
                    const int32_t q = stack.back();
                    stack.pop_back();
                    wirePoints_.push_back(q);
                    for (int32_t dir = 0; dir < 4; ++dir) {
                        const int32_t t = neighbour(m, q, dir);
                        if (t < 0 || dynamicMark_[t] || nodeOf_[t] != kNoNode) continue;
                        nodeOf_[t] = wires;
                        stack.push_back(t);
                    }
                }
                ++wires;
            }
        }
        wireStart_.push_back(static_cast<int32_t>(wirePoints_.size()));
        wires_ = wires;

        // The changed points and their links, both ways.
        dynamicLinks_.assign(dynamicPoints_.size(), {kNoNode, kNoNode, kNoNode, kNoNode});
        for (size_t k = 0; k < dynamicPoints_.size(); ++k)
            nodeOf_[static_cast<size_t>(dynamicPoints_[k])] = wires_ + static_cast<int32_t>(k);
        for (size_t k = 0; k < dynamicPoints_.size(); ++k) {
            for (int32_t dir = 0; dir < 4; ++dir) {
                const int32_t t = neighbourEither(m, dynamicPoints_[k], dir);
                if (t < 0) continue;
                const int32_t node = nodeOf_[static_cast<size_t>(t)];
                if (node != kNoNode) dynamicLinks_[k][static_cast<size_t>(dir)] = node;
            }
        }
        // A changed point whose links all go to one wire (a contact whose
        // both sides hang on the same line) can only follow that wire: it
        // is kept apart from the flood and takes the wire's bits when it
        // conducts.
        pendantWire_.assign(dynamicPoints_.size(), kNoNode);
        joining_.clear();
        std::vector<int32_t> linkCount(static_cast<size_t>(wires_), 0);
        std::vector<int32_t> pendantCount(static_cast<size_t>(wires_), 0);
        for (size_t k = 0; k < dynamicPoints_.size(); ++k) {
            int32_t only = kNoNode;
            bool single = true;
            for (int32_t node : dynamicLinks_[k]) {
                if (node == kNoNode) continue;
                if (node >= wires_ || (only != kNoNode && only != node)) single = false;
                only = node;
            }
            if (single && only != kNoNode) {
                pendantWire_[k] = only;
                ++pendantCount[static_cast<size_t>(only)];
                continue;
            }
            joining_.push_back(wires_ + static_cast<int32_t>(k));
            for (int32_t node : dynamicLinks_[k])
                if (node != kNoNode && node < wires_) ++linkCount[static_cast<size_t>(node)];
        }
        startsOf(linkCount, wireLinkStart_, wireLinks_);
        startsOf(pendantCount, wirePendantStart_, wirePendants_);
        std::vector<int32_t> linkFill(wireLinkStart_.begin(), wireLinkStart_.end() - 1);
        std::vector<int32_t> pendantFill(wirePendantStart_.begin(), wirePendantStart_.end() - 1);
        for (size_t k = 0; k < dynamicPoints_.size(); ++k) {
            const int32_t self = wires_ + static_cast<int32_t>(k);
            if (pendantWire_[k] != kNoNode) {
                const auto w = static_cast<size_t>(pendantWire_[k]);
                wirePendants_[static_cast<size_t>(pendantFill[w]++)] = self;
                continue;
            }
            for (int32_t node : dynamicLinks_[k])
                if (node != kNoNode && node < wires_)
                    wireLinks_[static_cast<size_t>(linkFill[static_cast<size_t>(node)]++)] = self;
        }
        built_ = true;
    }

    bool built() const { return built_; }
    void forget() { built_ = false; }
    bool sameShape(const MapArray<uint8_t>& map) const {
        return rows_ == map.rungBound() && cols_ == map.colBound() &&
               dynamicMark_.size() == map.items().size();
    }
    bool isChangedPoint(size_t p) const { return p < dynamicMark_.size() && dynamicMark_[p]; }
    // A point seen changing; the wires must be found again.
    void addChangedPoint(size_t p) {
        if (p >= dynamicMark_.size() || dynamicMark_[p]) return;
        dynamicMark_[p] = 1;
        dynamicPoints_.push_back(static_cast<int32_t>(p));
        built_ = false;
    }

    int32_t rows() const { return rows_; }
    int32_t cols() const { return cols_; }
    ptrdiff_t stride() const { return stride_; }
    int32_t nodeCount() const { return wires_ + static_cast<int32_t>(dynamicPoints_.size()); }
    int32_t wires() const { return wires_; }
    int32_t nodeOf(size_t p) const { return nodeOf_[p]; }
    int32_t changedPoint(int32_t node) const { return dynamicPoints_[static_cast<size_t>(node - wires_)]; }
    const std::array<int32_t, 4>& changedLinks(int32_t node) const {
        return dynamicLinks_[static_cast<size_t>(node - wires_)];
    }
    const int32_t* wireLinksBegin(int32_t w) const {
        return wireLinks_.data() + wireLinkStart_[static_cast<size_t>(w)];
    }
    const int32_t* wireLinksEnd(int32_t w) const {
        return wireLinks_.data() + wireLinkStart_[static_cast<size_t>(w) + 1];
    }
    const int32_t* wirePendantsBegin(int32_t w) const {
        return wirePendants_.data() + wirePendantStart_[static_cast<size_t>(w)];
    }
    const int32_t* wirePendantsEnd(int32_t w) const {
        return wirePendants_.data() + wirePendantStart_[static_cast<size_t>(w) + 1];
    }
    // The wire a pendant changed point follows; kNoNode for another node.
    int32_t pendantWire(int32_t node) const {
        return node < wires_ ? kNoNode : pendantWire_[static_cast<size_t>(node - wires_)];
    }
    // The changed points that are not pendants.
    const std::vector<int32_t>& joining() const { return joining_; }
    const int32_t* wirePointsBegin(int32_t w) const {
        return wirePoints_.data() + wireStart_[static_cast<size_t>(w)];
    }
    const int32_t* wirePointsEnd(int32_t w) const {
        return wirePoints_.data() + wireStart_[static_cast<size_t>(w) + 1];
    }

private:
    static bool conducts(uint8_t v) { return v != kMapOpen && v != kMapCrossing; }

    // Start offsets (one more than counts) and room for the items.
    static void startsOf(const std::vector<int32_t>& counts, std::vector<int32_t>& starts,
                         std::vector<int32_t>& items) {
        starts.assign(counts.size() + 1, 0);
        for (size_t i = 0; i < counts.size(); ++i) starts[i + 1] = starts[i] + counts[i];
        items.assign(static_cast<size_t>(starts.back()), 0);
    }

    // The point a step from p in dir reaches, passing a run of crossing
    // points straight over, when it lies inside the map; -1 otherwise.
    int32_t step(const uint8_t* m, int32_t p, int32_t dir) const {
        const int32_t r = static_cast<int32_t>(p / stride_), c = static_cast<int32_t>(p - r * stride_);
        // Most steps land inside the map on a point that is no crossing.
        const int32_t fastStep = dir == 0 ? -static_cast<int32_t>(stride_)
                                 : dir == 2 ? static_cast<int32_t>(stride_)
                                 : dir == 1 ? 1
                                            : -1;
        if (r > 1 && r < rows_ && c > 1 && c < cols_ && m[p + fastStep] != kMapCrossing)
            return p + fastStep;
        const int32_t dr = dir == 0 ? -1 : dir == 2 ? 1 : 0, dc = dir == 1 ? 1 : dir == 3 ? -1 : 0;
        int32_t nr = r + dr, nc = c + dc;
        for (;;) {
            if (nr < 1 || nr > rows_ || nc < 1 || nc > cols_) return -1;
            const int32_t q = static_cast<int32_t>(nr * stride_ + nc);
            if (m[q] != kMapCrossing) return q;
            nr += dr;
            nc += dc;
        }
    }
    // The neighbour reached when it conducts now.
    int32_t neighbour(const uint8_t* m, int32_t p, int32_t dir) const {
        const int32_t q = step(m, p, dir);
        return q >= 0 && m[q] != kMapOpen ? q : -1;
    }
    // The neighbour reached when it conducts now or is a changed point.
    int32_t neighbourEither(const uint8_t* m, int32_t p, int32_t dir) const {
        const int32_t q = step(m, p, dir);
        return q >= 0 && (m[q] != kMapOpen || dynamicMark_[static_cast<size_t>(q)]) ? q : -1;
    }

    bool built_ = false;
    int32_t rows_ = 0, cols_ = 0, wires_ = 0;
    ptrdiff_t stride_ = 0;
    std::vector<uint8_t> dynamicMark_;
    std::vector<int32_t> dynamicPoints_;
    std::vector<int32_t> nodeOf_;
    std::vector<int32_t> wireStart_, wirePoints_;
    std::vector<std::array<int32_t, 4>> dynamicLinks_;
    std::vector<int32_t> wireLinkStart_, wireLinks_;
    std::vector<int32_t> pendantWire_, joining_;
    std::vector<int32_t> wirePendantStart_, wirePendants_;
};

// The bits of every wire and changed point, for the full recomputation's
// steps.
class AreaFlow {
public:
    AreaFlow(const AreaGraph& graph, const uint8_t* map, std::vector<int32_t>& bits)
        : graph_(graph), map_(map), bits_(bits) {}

    void reset() { bits_.assign(static_cast<size_t>(graph_.nodeCount()), 0); }

    int32_t get(int32_t r, int32_t c) const {
        if (r < 0 || r > graph_.rows() || c < 0 || c > graph_.cols()) return 0;
        const int32_t node = nodeAt(r, c);
        return node == kNoNode ? 0 : bits_[static_cast<size_t>(node)];
    }

    void flood(int32_t bit, int32_t r, int32_t c) {
        if (bit < 0 || bit > 31 || r < 1 || r > graph_.rows() || c < 1 || c > graph_.cols()) return;
        const uint8_t start = map_[r * graph_.stride() + c];
        if (start == kMapOpen) return;
        if (start == kMapCrossing) {
            // A flood from a crossing point marks the point itself.
            aborted_ = true;
            return;
        }
        const int32_t mask = static_cast<int32_t>(1u << bit);
        const int32_t first = nodeAt(r, c);
        if (first == kNoNode || (bits_[static_cast<size_t>(first)] & mask)) return;
        bits_[static_cast<size_t>(first)] |= mask;
        stack_.clear();
        stack_.push_back(first);
        while (!stack_.empty()) {
            const int32_t node = stack_.back();
            stack_.pop_back();
            if (node < graph_.wires()) {
                for (const int32_t* l = graph_.wireLinksBegin(node); l != graph_.wireLinksEnd(node); ++l)
                    reach(*l, mask);
            } else {
                for (int32_t l : graph_.changedLinks(node))
                    if (l != kNoNode) reach(l, mask);
            }
        }
    }

    bool aborted() const { return aborted_; }

private:
    // Open changed points hold no bits and pass none on; a pendant holds
    // its wire's.
    int32_t nodeAt(int32_t r, int32_t c) const {
        const size_t p = static_cast<size_t>(r * graph_.stride() + c);
        const int32_t node = graph_.nodeOf(p);
        if (node < graph_.wires()) return node;
        if (map_[p] == kMapOpen) return kNoNode;
        const int32_t wire = graph_.pendantWire(node);
        return wire == kNoNode ? node : wire;
    }
    void reach(int32_t node, int32_t mask) {
        int32_t& b = bits_[static_cast<size_t>(node)];
        if (b & mask) return;
        if (node >= graph_.wires() && map_[graph_.changedPoint(node)] == kMapOpen) return;
        b |= mask;
        stack_.push_back(node);
    }

    const AreaGraph& graph_;
    const uint8_t* map_;
    std::vector<int32_t>& bits_;
    std::vector<int32_t> stack_;
    bool aborted_ = false;
};

struct FastState {
    AreaGraph graph;
    std::vector<int32_t> bits;
    // FLOWMAPTEST is the full recomputation's result for the map as it was
    // at mapGeneration plus the points it has noted since.
    bool testKnown = false;
    uint64_t testGeneration = 0, mapGeneration = 0, graphMapGeneration = 0;
    // FLOWMAPTESTMODIFIED equals FLOWMAPTEST but for `pending`.
    bool syncKnown = false;
    uint64_t syncTestGeneration = 0, syncModifiedGeneration = 0;
    std::vector<int32_t> pending;
    std::vector<size_t> noted;  // the map's notes taken by the last flood
    int32_t quietFloods = 0;     // full re-floods in a row without a first change
};

constexpr int32_t kQuietFloodsBeforeBuild = 2;

FastState& fastState() {
    static FastState state;
    return state;
}

// The map's noted points taken in as changed points. One that became a
// crossing is passed straight over from now on: the areas are found again.
void takeNotedPoints(FastState& s, const MapArray<uint8_t>& map) {
    if (!s.graph.sameShape(map)) s.graph.reshape(map);
    for (size_t p : map.noted()) {
        if (map.items()[p] == kMapCrossing) s.graph.forget();
        s.graph.addChangedPoint(p);
    }
}

bool shapesAgree(const FlowMaps& maps) {
    return maps.map.rungBound() == maps.test.rungBound() &&
           maps.map.colBound() == maps.test.colBound() && maps.map.rungBound() == mapRungBound() &&
           maps.map.colBound() == mapColBound() && maps.map.rungBound() >= 1 &&
           maps.map.colBound() >= 1;
}

// Writes the bits of every area whose bits changed, and of the changed
// points noted since the last flood; the points go on the list to copy at
// the next synchronisation.
void writeChangedAreas(FastState& s, FlowMaps& maps, const std::vector<size_t>& noted) {
    const std::vector<int32_t>& current = static_cast<const FlowMaps&>(maps).test.items();
    const uint8_t* m = static_cast<const FlowMaps&>(maps).map.data();
    const uint64_t before = maps.test.generation();
    int32_t* test = nullptr;
    std::vector<int32_t>& pending = s.pending;
    const AreaGraph& g = s.graph;
    const auto write = [&](int32_t p, int32_t value) {
        if (current[static_cast<size_t>(p)] == value) return;
        if (!test) test = maps.test.data();
        test[p] = value;
        pending.push_back(p);
    };
    const auto writeChanged = [&](int32_t node) {
        const int32_t p = g.changedPoint(node);
        const int32_t wire = g.pendantWire(node);
        const int32_t bits = s.bits[static_cast<size_t>(wire == kNoNode ? node : wire)];
        write(p, m[p] == kMapOpen ? 0 : bits);
    };
    for (int32_t w = 0; w < g.wires(); ++w) {
        const int32_t value = s.bits[static_cast<size_t>(w)];
        const int32_t* first = g.wirePointsBegin(w);
        if (current[static_cast<size_t>(*first)] == value) continue;
        for (const int32_t* p = first; p != g.wirePointsEnd(w); ++p) write(*p, value);
        for (const int32_t* n = g.wirePendantsBegin(w); n != g.wirePendantsEnd(w); ++n) writeChanged(*n);
    }
    for (int32_t node : g.joining()) writeChanged(node);
    for (size_t p : noted) {
        const int32_t node = g.nodeOf(p);
        if (node >= g.wires()) writeChanged(node);
    }
    if (s.syncKnown && s.syncTestGeneration == before) {
        s.syncTestGeneration = maps.test.generation();
        // Past an eighth of the map a whole copy is as quick.
        if (pending.size() > current.size() / 8) s.syncKnown = false;
    } else if (test) {
        s.syncKnown = false;
    }
    if (!s.syncKnown) pending.clear();
}

}  // namespace

bool fastReflood() {
    FastState& s = fastState();
    FlowMaps& maps = flowMaps();
    const FlowMaps& view = maps;
    if (!s.testKnown || !shapesAgree(maps) || maps.test.generation() != s.testGeneration ||
        maps.map.generation() != s.mapGeneration)
        return false;
    // A point changing for the first time, or a crossing changing, goes
    // the full way; the areas are found again only once a re-flood brings
    // no first changes (a run's first passes move many contacts for the
    // first time, one after another).
    bool firstChange = !s.graph.sameShape(view.map);
    for (size_t p : view.map.noted()) {
        if (view.map.items()[p] == kMapCrossing) return false;
        if (!s.graph.isChangedPoint(p)) firstChange = true;
    }
    if (firstChange) {
        s.quietFloods = 0;
        return false;
    }
    if (!s.graph.built() && ++s.quietFloods < kQuietFloodsBeforeBuild) return false;
    takeNotedPoints(s, view.map);
    std::vector<size_t>& noted = s.noted;
    noted.assign(view.map.noted().begin(), view.map.noted().end());
    maps.map.clearNoted();
    if (!s.graph.built() || !s.graph.sameShape(view.map) || s.graphMapGeneration != s.mapGeneration) {
        s.graph.build(view.map);
        s.graphMapGeneration = s.mapGeneration;
    }
    AreaFlow flow(s.graph, view.map.data(), s.bits);
    floodsteps::floodAll(flow);
    if (flow.aborted()) {
        s.testKnown = false;
        return false;
    }
    writeChangedAreas(s, maps, noted);
    s.testGeneration = maps.test.generation();
    return true;
}

void fullRefloodDone() {
    FastState& s = fastState();
    FlowMaps& maps = flowMaps();
    const FlowMaps& view = maps;
    // Points that changed since the last flood join the changed points; a
    // map written as a whole since (a new run) starts without any.
    if (maps.map.generation() != s.mapGeneration) s.graph.reshape(view.map);
    if (maps.map.generation() != s.graphMapGeneration) s.graph.forget();
    takeNotedPoints(s, view.map);
    maps.map.clearNoted();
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
