// Flooding power-point bits through the flow map. A walk runs straight and
// pushes only the side branches, so a straight line costs one stack entry;
// the walks read the two maps through raw pointers inside bounds checked
// once per walk.

#include "engine/sim/flood.h"

#include <cstddef>
#include <vector>

#include "engine/sim/flow_map.h"

namespace rungcore::sim {

namespace {

enum Direction : int8_t { kUp, kRight, kDown, kLeft };

struct Order {
    int32_t r, c;
    Direction dir;
};

// The part of the map that both arrays cover. Map points run 1..rows and
// 1..cols.
struct FloodView {
    FloodView() {
        FlowMaps& maps = flowMaps();
        rows = std::min(maps.map.rungBound(), maps.test.rungBound());
        cols = std::min(maps.map.colBound(), maps.test.colBound());
        map = static_cast<const FlowMaps&>(maps).map.data();  // read only: no generation
        test = maps.test.data();
        mapStride = static_cast<ptrdiff_t>(maps.map.stride());
        testStride = static_cast<ptrdiff_t>(maps.test.stride());
    }

    bool usable() const { return map && test && rows >= 1 && cols >= 1; }
    bool inside(int32_t r, int32_t c) const { return r >= 1 && r <= rows && c >= 1 && c <= cols; }
    const uint8_t* mapAt(int32_t r, int32_t c) const { return map + r * mapStride + c; }
    int32_t* testAt(int32_t r, int32_t c) const { return test + r * testStride + c; }

    int32_t rows = 0, cols = 0;
    const uint8_t* map = nullptr;
    int32_t* test = nullptr;
    ptrdiff_t mapStride = 0, testStride = 0;
};

std::vector<Order>& orderStack() {
    static std::vector<Order> stack;
    stack.clear();
    return stack;
}

// What a walk does at each point. Add and Remove follow the conductors and
// step over crossing points as long as the point beyond conducts; Reset
// follows the bit itself and steps over one crossing point.
struct AddRule {
    int32_t mask;
    static constexpr bool kFollowsBit = false;
    bool branch(uint8_t m, int32_t) const { return m != kMapOpen; }
    bool wanted(int32_t t) const { return (t & mask) == 0; }
    void apply(int32_t& t) const { t |= mask; }
};

struct RemoveRule {
    int32_t mask;  // all ones for every bit
    static constexpr bool kFollowsBit = false;
    bool branch(uint8_t m, int32_t) const { return m != kMapOpen; }
    bool wanted(int32_t t) const { return (t & mask) != 0; }
    void apply(int32_t& t) const { t &= ~mask; }
};

struct ResetRule {
    int32_t mask;
    static constexpr bool kFollowsBit = true;
    bool branch(uint8_t, int32_t t) const { return (t & mask) != 0; }
    bool wanted(int32_t t) const { return (t & mask) != 0; }
    void apply(int32_t& t) const { t &= ~mask; }
};

// Reset, noting every point it clears so the caller can put the bit back.
struct RecordingResetRule : ResetRule {
    std::vector<int32_t*>* cleared;
    void apply(int32_t& t) const {
        t &= ~mask;
        cleared->push_back(&t);
    }
};

// One walk from (r, c) in its direction. The position runs along a line
// of the map: `pos` is the column of a horizontal walk or the row of a
// vertical one, from `pos` towards `last` by `step`.
template <class Rule>
void walk(const FloodView& view, std::vector<Order>& stack, const Rule& rule, Order order) {
    const bool horizontal = order.dir == kLeft || order.dir == kRight;
    const int32_t step = order.dir == kRight || order.dir == kDown ? 1 : -1;
    const int32_t last = step > 0 ? (horizontal ? view.cols : view.rows) : 1;
    // Raw steps along the walk and across it, in each map.
    const ptrdiff_t mapAlong = horizontal ? step : step * view.mapStride;
    const ptrdiff_t testAlong = horizontal ? step : step * view.testStride;
    const ptrdiff_t mapAcross = horizontal ? view.mapStride : 1;
    const ptrdiff_t testAcross = horizontal ? view.testStride : 1;
    const int32_t fixed = horizontal ? order.r : order.c;  // the row or column walked
    const int32_t acrossLast = horizontal ? view.rows : view.cols;
    const bool hasBefore = fixed > 1, hasAfter = fixed < acrossLast;
    const Direction before = horizontal ? kUp : kLeft, after = horizontal ? kDown : kRight;

    int32_t pos = horizontal ? order.c : order.r;
    const uint8_t* m = view.mapAt(order.r, order.c);
    int32_t* t = view.testAt(order.r, order.c);
    for (;;) {
        if (!Rule::kFollowsBit && *m == kMapOpen) return;
        if (*m == kMapCrossing) {
            // Straight over the crossing; the flood goes on only where the
            // point beyond conducts.
            do {
                if (pos == last) return;
                pos += step;
                m += mapAlong;
                t += testAlong;
            } while (!Rule::kFollowsBit && *m == kMapCrossing);
            if (!Rule::kFollowsBit && *m == kMapOpen) return;
        }
        if (!rule.wanted(*t)) return;
        const int32_t r = horizontal ? fixed : pos, c = horizontal ? pos : fixed;
        if (hasBefore && rule.branch(*(m - mapAcross), *(t - testAcross)))
            stack.push_back({horizontal ? r - 1 : r, horizontal ? c : c - 1, before});
        if (hasAfter && rule.branch(*(m + mapAcross), *(t + testAcross)))
            stack.push_back({horizontal ? r + 1 : r, horizontal ? c : c + 1, after});
        rule.apply(*t);
        if (pos == last) return;
        pos += step;
        m += mapAlong;
        t += testAlong;
    }
}

// Applies the rule at the start point and walks out to its four
// neighbours, left, right, up, down.
template <class Rule>
void spread(const FloodView& view, const Rule& rule, int32_t r, int32_t c) {
    rule.apply(*view.testAt(r, c));
    std::vector<Order>& stack = orderStack();
    const auto push = [&](int32_t nr, int32_t nc, Direction dir) {
        if (view.inside(nr, nc) && rule.branch(*view.mapAt(nr, nc), *view.testAt(nr, nc)))
            stack.push_back({nr, nc, dir});
    };
    push(r, c - 1, kLeft);
    push(r, c + 1, kRight);
    push(r - 1, c, kUp);
    push(r + 1, c, kDown);
    while (!stack.empty()) {
        const Order order = stack.back();
        stack.pop_back();
        walk(view, stack, rule, order);
    }
}

bool validBit(int32_t bit) { return bit >= 0 && bit <= 31; }
int32_t maskOf(int32_t bit) { return static_cast<int32_t>(1u << bit); }

}  // namespace

void floodBit(int32_t bit, int32_t r, int32_t c) {
    const FloodView view;
    if (!validBit(bit) || !view.usable() || !view.inside(r, c) || *view.mapAt(r, c) == kMapOpen)
        return;
    spread(view, AddRule{maskOf(bit)}, r, c);
}

void eraseBit(int32_t bit, int32_t r, int32_t c) {
    const FloodView view;
    if ((bit != -1 && !validBit(bit)) || !view.usable() || !view.inside(r, c) ||
        *view.mapAt(r, c) == kMapOpen)
        return;
    spread(view, RemoveRule{bit == -1 ? -1 : maskOf(bit)}, r, c);
}

void resetBit(int32_t bit, int32_t r, int32_t c) {
    const FloodView view;
    if (!validBit(bit) || !view.usable() || !view.inside(r, c)) return;
    const ResetRule rule{maskOf(bit)};
    if (!rule.wanted(*view.testAt(r, c))) return;
    spread(view, rule, r, c);
}

void resetBitNoting(int32_t bit, int32_t r, int32_t c, std::vector<int32_t*>& cleared) {
    cleared.clear();
    const FloodView view;
    if (!validBit(bit) || !view.usable() || !view.inside(r, c)) return;
    const RecordingResetRule rule{{maskOf(bit)}, &cleared};
    if (!rule.wanted(*view.testAt(r, c))) return;
    spread(view, rule, r, c);
}

}  // namespace rungcore::sim
