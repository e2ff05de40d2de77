// The currents over the flow map's wires and changed points: joined when a
// changed point closes, parted when one opens, flooded with the full
// recomputation's steps, and written where their bits changed.

#include "engine/sim/area_graph.h"

namespace rungcore::sim {

// Reuses a freed slot before growing the table. Growing can move currents_, so a Current reference
// must not be held across this call; callers keep indexes.
int32_t AreaGraph::newCurrent() {
    if (freeCurrents_.empty()) {
        currents_.emplace_back();
        return static_cast<int32_t>(currents_.size() - 1);
    }
    const int32_t current = freeCurrents_.back();
    freeCurrents_.pop_back();
    currents_[static_cast<size_t>(current)] = Current{};
    return current;
}

// The index may still stand in powered_ or lastPowered_; the reset slot has no nodes, so
// writeChanges passes over it there.
void AreaGraph::freeCurrent(int32_t current) {
    currents_[static_cast<size_t>(current)] = Current{};
    freeCurrents_.push_back(current);
}

// The node must be in no ring yet. It goes in right after the head, so the cost does not grow with
// the ring.
void AreaGraph::ringAdd(int32_t current, int32_t node) {
    Current& cur = currents_[static_cast<size_t>(current)];
    Node& n = nodes_[static_cast<size_t>(node)];
    if (cur.head == kNone) {
        cur.head = node;
        n.next = n.prev = node;
    } else {
        Node& head = nodes_[static_cast<size_t>(cur.head)];
        n.prev = cur.head;
        n.next = head.next;
        nodes_[static_cast<size_t>(head.next)].prev = node;
        head.next = node;
    }
    ++cur.size;
    n.current = current;
}

// A current left empty is not freed here; open does that itself. The node's current is cleared, so
// a caller that still needs it must read it first.
void AreaGraph::ringRemove(int32_t node) {
    Node& n = nodes_[static_cast<size_t>(node)];
    Current& cur = currents_[static_cast<size_t>(n.current)];
    if (cur.size == 1) {
        cur.head = kNone;
    } else {
        nodes_[static_cast<size_t>(n.prev)].next = n.next;
        nodes_[static_cast<size_t>(n.next)].prev = n.prev;
        if (cur.head == node) cur.head = n.next;
    }
    --cur.size;
    n.current = kNone;
    n.next = n.prev = kNone;
}

// Every node of `from` joins `into`; its nodes hold what `from` gave them.
void AreaGraph::absorb(int32_t into, int32_t from) {
    Current& source = currents_[static_cast<size_t>(from)];
    Current& target = currents_[static_cast<size_t>(into)];
    int32_t n = source.head;
    // Both rings must be non-empty and different. Only the source is walked, and its nodes become
    // dirty because the target may carry other bits.
    do {
        nodes_[static_cast<size_t>(n)].current = into;
        dirty_.push_back(n);
        n = nodes_[static_cast<size_t>(n)].next;
    } while (n != source.head);
    Node& a = nodes_[static_cast<size_t>(target.head)];
    Node& b = nodes_[static_cast<size_t>(source.head)];
    // Splices the rings without a second walk: target A, A2 and source B, B2 become A, B, B2, A2
    // and back to A.
    const int32_t afterA = a.next, beforeB = b.prev;
    a.next = source.head;
    b.prev = target.head;
    nodes_[static_cast<size_t>(beforeB)].next = afterA;
    nodes_[static_cast<size_t>(afterA)].prev = beforeB;
    target.size += source.size;
    freeCurrent(from);
}

// A changed point that now conducts joins the currents beside it into the
// largest of them.
void AreaGraph::close(int32_t changed) {
    int32_t found[4];
    int32_t count = 0;
    // Two neighbours can belong to one current, which must be listed once or it would be absorbed
    // twice.
    for (int32_t q : around_[static_cast<size_t>(nodes_[static_cast<size_t>(changed)].detail)]) {
        const int32_t y = q < 0 ? kNone : nodeOf_[static_cast<size_t>(q)];
        if (y < 0 || !conducts(y)) continue;
        const int32_t current = nodes_[static_cast<size_t>(y)].current;
        bool seen = false;
        for (int32_t k = 0; k < count; ++k) seen |= found[k] == current;
        if (!seen) found[count++] = current;
    }
    // Keeping the largest means the shorter rings are relabelled. With sizes 3, 10 and 10 the
    // second is kept, since a tie does not replace it. With no conducting neighbour the point
    // starts a current alone.
    int32_t target = count == 0 ? newCurrent() : found[0];
    for (int32_t k = 1; k < count; ++k)
        if (currents_[static_cast<size_t>(found[k])].size > currents_[static_cast<size_t>(target)].size)
            target = found[k];
    for (int32_t k = 0; k < count; ++k)
        if (found[k] != target) absorb(target, found[k]);
    ringAdd(target, changed);
    dirty_.push_back(changed);
}

// A changed point that no longer conducts leaves its current, which parts
// where the point held it together.
void AreaGraph::open(int32_t changed) {
    // Read before ringRemove, which clears it.
    const int32_t from = nodes_[static_cast<size_t>(changed)].current;
    ringRemove(changed);
    dirty_.push_back(changed);
    if (currents_[static_cast<size_t>(from)].size == 0) {
        freeCurrent(from);
        return;
    }
    int32_t starts[4];
    int32_t count = 0;
    for (int32_t q : around_[static_cast<size_t>(nodes_[static_cast<size_t>(changed)].detail)]) {
        const int32_t y = q < 0 ? kNone : nodeOf_[static_cast<size_t>(q)];
        if (y < 0 || !conducts(y)) continue;
        bool seen = false;
        for (int32_t k = 0; k < count; ++k) seen |= starts[k] == y;
        if (!seen) starts[count++] = y;
    }
    // With at most one neighbour left, the point joined nothing to anything else, so the rest
    // stays whole.
    if (count <= 1) return;
    // Gives the next conducting neighbour of n, or -1 at the end; the cursor lets the search
    // resume where it stopped. A wire's links can be out of date after it parted, hence the
    // touches check.
    const auto next = [&](int32_t n, int32_t& cursor) {
        const Node& node = nodes_[static_cast<size_t>(n)];
        if (node.point == kNone) {
            const std::vector<int32_t>& links = wires_[static_cast<size_t>(node.detail)].links;
            while (cursor < static_cast<int32_t>(links.size())) {
                const int32_t y = links[static_cast<size_t>(cursor++)];
                if (conducts(y) && touches(y, n)) return y;
            }
            return -1;
        }
        const std::array<int32_t, 4>& around = around_[static_cast<size_t>(node.detail)];
        while (cursor < 4) {
            const int32_t q = around[static_cast<size_t>(cursor++)];
            const int32_t y = q < 0 ? kNone : nodeOf_[static_cast<size_t>(q)];
            if (y >= 0 && conducts(y)) return y;
        }
        return -1;
    };
    nodeMarks_.cover(nodes_.size());
    // Nodes the search does not return stay in the old current. Each returned part moves to a new
    // current without bits, and its nodes are marked dirty so that writeChanges compares them with
    // what was last written.
    for (const std::vector<int32_t>& part : parted_.search(next, nodeMarks_, starts, count)) {
        const int32_t current = newCurrent();
        for (int32_t n : part) {
            ringRemove(n);
            ringAdd(current, n);
            dirty_.push_back(n);
        }
    }
}

// Starts a new round of flooding. The previous round's currents are kept so writeChanges can write
// zero where power was lost; a second call before writeChanges would drop them from that list.
void AreaGraph::clearBits() {
    lastPowered_.swap(powered_);
    powered_.clear();
    for (int32_t current : lastPowered_) currents_[static_cast<size_t>(current)].bits = 0;
}

int32_t AreaGraph::bitsAt(int32_t r, int32_t c) const {
    if (!inside(r, c)) return 0;
    const int32_t node = nodeOf_[static_cast<size_t>(r * stride_ + c)];
    if (node < 0) return 0;
    const int32_t current = nodes_[static_cast<size_t>(node)].current;
    return current == kNone ? 0 : currents_[static_cast<size_t>(current)].bits;
}

// Powers a whole current with a single OR, whatever its size: masks 1 and then 4 leave bits 5,
// with the current listed once. False is returned only for a crossing point, which belongs to no
// node; outside the map or on a point without a current there is nothing to do, and the result is
// true.
bool AreaGraph::flood(int32_t mask, int32_t r, int32_t c) {
    if (!inside(r, c)) return true;
    const int32_t node = nodeOf_[static_cast<size_t>(r * stride_ + c)];
    if (node == kCrossingPoint) return false;
    if (node < 0) return true;
    const int32_t current = nodes_[static_cast<size_t>(node)].current;
    if (current == kNone) return true;
    Current& cur = currents_[static_cast<size_t>(current)];
    if (cur.bits == 0) powered_.push_back(current);
    cur.bits |= mask;
    return true;
}

void AreaGraph::writeNode(int32_t node, int32_t bits, PointWriter& out) {
    Node& n = nodes_[static_cast<size_t>(node)];
    // Skips nodes already showing these bits, so repeated entries in dirty_ cost no extra writes.
    if (n.written == bits) return;
    n.written = bits;
    if (n.point != kNone) {
        out.write(n.point, bits);
        return;
    }
    // The list may still hold points that have since left the wire, as partWire trims it only now
    // and then; nodeOf_ decides who owns a point.
    for (int32_t q : wires_[static_cast<size_t>(n.detail)].points)
        if (nodeOf_[static_cast<size_t>(q)] == node) out.write(q, bits);
}

// A current whose bits changed is written whole; the nodes that changed
// current since the last write are written one by one.
void AreaGraph::writeChanges(PointWriter& out) {
    currentMarks_.cover(currents_.size());
    currentMarks_.nextRound();
    const auto settle = [&](int32_t current) {
        // A current can be in both lists, so the mark settles it once per round.
        if (currentMarks_.searchAt(current) >= 0) return;
        currentMarks_.mark(current, 0);
        Current& cur = currents_[static_cast<size_t>(current)];
        // A current shown with 4 and not flooded again has bits 0, so its points are written as 0;
        // one flooded back to 4 is not walked.
        if (cur.size > 0 && cur.bits != cur.shownBits) {
            int32_t n = cur.head;
            do {
                writeNode(n, cur.bits, out);
                n = nodes_[static_cast<size_t>(n)].next;
            } while (n != cur.head);
        }
        cur.shownBits = cur.bits;
    };
    for (int32_t current : lastPowered_) settle(current);
    for (int32_t current : powered_) settle(current);
    // Catches nodes that moved into a current whose own bits did not change, and opened points,
    // which have no current and get 0.
    for (int32_t node : dirty_) {
        const int32_t current = nodes_[static_cast<size_t>(node)].current;
        writeNode(node, current == kNone ? 0 : currents_[static_cast<size_t>(current)].bits, out);
    }
    dirty_.clear();
}

}  // namespace rungcore::sim
