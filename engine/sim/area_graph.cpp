// The flow map's wires and changed points: built once after a full
// recomputation, then followed point by point. The currents they form are
// kept in area_currents.cpp.

#include "engine/sim/area_graph.h"

#include <utility>

namespace rungcore::sim {

namespace {

bool conductsValue(uint8_t v) { return v != kMapOpen && v != kMapCrossing; }

}  // namespace

// The point a step from p (at row r, column c) in dir reaches, passing a
// run of crossing points straight over, when it lies inside the map; -1
// otherwise.
int32_t AreaGraph::stepAt(const uint8_t* m, int32_t p, int32_t r, int32_t c, int32_t dir) const {
    // Most steps land inside the map on a point that is no crossing.
    const int32_t fastStep = dir == 0 ? -stride_ : dir == 2 ? stride_ : dir == 1 ? 1 : -1;
    if (r > 1 && r < rows_ && c > 1 && c < cols_ && m[p + fastStep] != kMapCrossing) return p + fastStep;
    const int32_t dr = dir == 0 ? -1 : dir == 2 ? 1 : 0, dc = dir == 1 ? 1 : dir == 3 ? -1 : 0;
    int32_t nr = r + dr, nc = c + dc;
    for (;;) {
        if (!inside(nr, nc)) return -1;
        const int32_t q = nr * stride_ + nc;
        if (m[q] != kMapCrossing) return q;
        nr += dr;
        nc += dc;
    }
}

int32_t AreaGraph::step(const uint8_t* m, int32_t p, int32_t dir) const {
    const int32_t r = p / stride_;
    return stepAt(m, p, r, p - r * stride_, dir);
}

bool AreaGraph::touches(int32_t changed, int32_t node) const {
    for (int32_t q : around_[static_cast<size_t>(nodes_[static_cast<size_t>(changed)].detail)])
        if (q >= 0 && nodeOf_[static_cast<size_t>(q)] == node) return true;
    return false;
}

void AreaGraph::build(const MapArray<uint8_t>& map, const std::vector<int32_t>& test,
                      const std::vector<size_t>& changed) {
    rows_ = map.rungBound();
    cols_ = map.colBound();
    stride_ = static_cast<int32_t>(map.stride());
    const uint8_t* m = map.data();
    const size_t size = map.items().size();
    nodeOf_.assign(size, kNone);
    nodes_.clear();
    wires_.clear();
    around_.clear();
    currents_.clear();
    freeCurrents_.clear();
    powered_.clear();
    lastPowered_.clear();
    dirty_.clear();
    // Ready for the first wire that parts, so that change costs no more
    // than the others.
    pointMarks_.cover(size);

    // The changed points are kept out of the wires: their old values are
    // not known, only that every wire met FLOWMAPTEST's result as one.
    std::vector<int32_t> pending;
    for (size_t p : changed) {
        const auto point = static_cast<int32_t>(p);
        if (p >= size || !inside(point / stride_, point % stride_) || nodeOf_[p] == kPending) continue;
        nodeOf_[p] = kPending;
        pending.push_back(point);
    }
    std::vector<int32_t> stack;
    for (int32_t r = 1; r <= rows_; ++r) {
        for (int32_t c = 1; c <= cols_; ++c) {
            const int32_t p = r * stride_ + c;
            const auto at = static_cast<size_t>(p);
            if (m[at] == kMapCrossing) {
                nodeOf_[at] = kCrossingPoint;
                continue;
            }
            if (!conductsValue(m[at]) || nodeOf_[at] != kNone) continue;
            const auto node = static_cast<int32_t>(nodes_.size());
            std::vector<int32_t> points;
            nodeOf_[at] = node;
            stack.push_back(p);
            while (!stack.empty()) {
                const int32_t q = stack.back();
                stack.pop_back();
                points.push_back(q);
                const int32_t qr = q / stride_, qc = q - qr * stride_;
                for (int32_t dir = 0; dir < 4; ++dir) {
                    const int32_t t = stepAt(m, q, qr, qc, dir);
                    if (t < 0) continue;
                    const auto ti = static_cast<size_t>(t);
                    if (!conductsValue(m[ti]) || nodeOf_[ti] != kNone) continue;
                    nodeOf_[ti] = node;
                    stack.push_back(t);
                }
            }
            const int32_t bits = test[at];
            const int32_t current = newCurrent();
            currents_[static_cast<size_t>(current)].bits = bits;
            currents_[static_cast<size_t>(current)].shownBits = bits;
            if (bits != 0) powered_.push_back(current);
            addWire(m, std::move(points), current, bits, false);
        }
    }
    const auto firstChanged = static_cast<int32_t>(nodes_.size());
    for (int32_t p : pending) dirty_.push_back(addChanged(m, p, test[static_cast<size_t>(p)]));
    const auto end = static_cast<int32_t>(nodes_.size());
    for (int32_t x = firstChanged; x < end; ++x) linkToWires(x, firstChanged);
    for (int32_t x = firstChanged; x < end; ++x)
        if (conductsValue(m[static_cast<size_t>(nodes_[static_cast<size_t>(x)].point)])) close(x);
    built_ = true;
}

bool AreaGraph::follow(const MapArray<uint8_t>& map, const std::vector<size_t>& changed) {
    const uint8_t* m = map.data();
    for (size_t p : changed)
        if (p < nodeOf_.size() && nodeOf_[p] == kCrossingPoint) return false;
    for (size_t p : changed) {
        const auto point = static_cast<int32_t>(p);
        if (p >= nodeOf_.size() || !inside(point / stride_, point % stride_)) continue;
        int32_t x = nodeOf_[p];
        if (x < 0 || isWire(x)) x = makeChanged(m, point);
        const bool now = conductsValue(m[p]);
        if (now && !conducts(x)) close(x);
        else if (!now && conducts(x)) open(x);
    }
    return true;
}

int32_t AreaGraph::addWire(const uint8_t* m, std::vector<int32_t> points, int32_t current,
                           int32_t written, bool findLinks) {
    const auto node = static_cast<int32_t>(nodes_.size());
    Node added;
    added.detail = static_cast<int32_t>(wires_.size());
    added.written = written;
    nodes_.push_back(added);
    Wire& wire = wires_.emplace_back();
    wire.live = static_cast<int32_t>(points.size());
    for (int32_t q : points) nodeOf_[static_cast<size_t>(q)] = node;
    if (findLinks) {
        nodeMarks_.cover(nodes_.size());
        nodeMarks_.nextRound();
        for (int32_t q : points) {
            for (int32_t dir = 0; dir < 4; ++dir) {
                const int32_t t = step(m, q, dir);
                const int32_t y = t < 0 ? kNone : nodeOf_[static_cast<size_t>(t)];
                if (y < 0 || isWire(y) || nodeMarks_.searchAt(y) >= 0) continue;
                nodeMarks_.mark(y, 0);
                wire.links.push_back(y);
            }
        }
        wire.linksKept = wire.links.size();
    }
    wire.points = std::move(points);
    ringAdd(current, node);
    return node;
}

int32_t AreaGraph::addChanged(const uint8_t* m, int32_t point, int32_t written) {
    const auto node = static_cast<int32_t>(nodes_.size());
    Node added;
    added.point = point;
    added.detail = static_cast<int32_t>(around_.size());
    added.written = written;
    nodes_.push_back(added);
    around_.push_back({step(m, point, 0), step(m, point, 1), step(m, point, 2), step(m, point, 3)});
    nodeOf_[static_cast<size_t>(point)] = node;
    return node;
}

// Puts a changed point on the link lists of the wires beside it, those
// numbered below newWires (newer ones found it themselves).
void AreaGraph::linkToWires(int32_t changed, int32_t newWires) {
    for (int32_t q : around_[static_cast<size_t>(nodes_[static_cast<size_t>(changed)].detail)]) {
        const int32_t y = q < 0 ? kNone : nodeOf_[static_cast<size_t>(q)];
        if (y >= 0 && y < newWires && isWire(y)) addLink(y, changed);
    }
}

void AreaGraph::addLink(int32_t wire, int32_t changed) {
    Wire& w = wires_[static_cast<size_t>(nodes_[static_cast<size_t>(wire)].detail)];
    if (!w.links.empty() && w.links.back() == changed) return;
    w.links.push_back(changed);
    if (w.links.size() <= 2 * w.linksKept + 32) return;
    // Links left behind by parted wires go once they outnumber the others.
    std::vector<int32_t> kept;
    for (int32_t x : w.links)
        if (touches(x, wire) && (kept.empty() || kept.back() != x)) kept.push_back(x);
    w.links.swap(kept);
    w.linksKept = w.links.size();
}

// A point changing for the first time becomes a node of its own; one that
// conducted leaves its wire still conducting, so the currents stay as
// they were.
int32_t AreaGraph::makeChanged(const uint8_t* m, int32_t point) {
    const int32_t was = nodeOf_[static_cast<size_t>(point)];
    const int32_t x = addChanged(m, point, was >= 0 ? nodes_[static_cast<size_t>(was)].written : 0);
    if (was >= 0) {
        ringAdd(nodes_[static_cast<size_t>(was)].current, x);
        partWire(m, was, x);
    }
    linkToWires(x, x);
    return x;
}

// The wire without `changed`: the parts that came apart become wires of
// their own, in the same current.
void AreaGraph::partWire(const uint8_t* m, int32_t wire, int32_t changed) {
    const auto detail = static_cast<size_t>(nodes_[static_cast<size_t>(wire)].detail);
    --wires_[detail].live;
    if (wires_[detail].live == 0) {
        ringRemove(wire);
        wires_[detail].points.clear();
        return;
    }
    int32_t starts[4];
    int32_t count = 0;
    for (int32_t q : around_[static_cast<size_t>(nodes_[static_cast<size_t>(changed)].detail)]) {
        if (q < 0 || nodeOf_[static_cast<size_t>(q)] != wire) continue;
        bool seen = false;
        for (int32_t k = 0; k < count; ++k) seen |= starts[k] == q;
        if (!seen) starts[count++] = q;
    }
    const auto next = [&](int32_t p, int32_t& cursor) {
        while (cursor < 4) {
            const int32_t t = step(m, p, cursor++);
            if (t >= 0 && nodeOf_[static_cast<size_t>(t)] == wire) return t;
        }
        return -1;
    };
    std::vector<std::vector<int32_t>>& parts = parted_.search(next, pointMarks_, starts, count);
    const int32_t current = nodes_[static_cast<size_t>(wire)].current;
    const int32_t written = nodes_[static_cast<size_t>(wire)].written;
    for (std::vector<int32_t>& part : parts) {
        wires_[detail].live -= static_cast<int32_t>(part.size());
        addWire(m, std::move(part), current, written, true);
    }
    Wire& w = wires_[detail];
    if (w.points.size() > 2 * static_cast<size_t>(w.live) + 32) {
        std::vector<int32_t> kept;
        kept.reserve(static_cast<size_t>(w.live));
        for (int32_t q : w.points)
            if (nodeOf_[static_cast<size_t>(q)] == wire) kept.push_back(q);
        w.points.swap(kept);
    }
}

}  // namespace rungcore::sim
