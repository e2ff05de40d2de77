// Flooding power-point bits through the flow map. A walk runs straight and
// pushes only the side branches, so a straight line costs one stack entry.

#include "engine/sim/flood.h"

#include <vector>

#include "engine/sim/flow_map.h"

namespace rungcore::sim {

namespace {

enum Direction : int8_t { kUp, kRight, kDown, kLeft };

struct Order {
    int32_t r, c;
    Direction dir;
};

constexpr int32_t kStepR[4] = {-1, 0, 1, 0};
constexpr int32_t kStepC[4] = {0, 1, 0, -1};

// The part of the map that both arrays cover, with raw row access. Map
// points run 1..rows and 1..cols.
class FloodView {
public:
    FloodView() {
        FlowMaps& maps = flowMaps();
        rows_ = std::min(maps.map.rungBound(), maps.test.rungBound());
        cols_ = std::min(maps.map.colBound(), maps.test.colBound());
        map_ = maps.map.data();
        test_ = maps.test.data();
        mapStride_ = maps.map.stride();
        testStride_ = maps.test.stride();
    }

    bool inside(int32_t r, int32_t c) const { return r >= 1 && r <= rows_ && c >= 1 && c <= cols_; }
    uint8_t map(int32_t r, int32_t c) const {
        return map_[static_cast<size_t>(r) * mapStride_ + static_cast<size_t>(c)];
    }
    int32_t& test(int32_t r, int32_t c) {
        return test_[static_cast<size_t>(r) * testStride_ + static_cast<size_t>(c)];
    }
    bool atEdge(int32_t r, int32_t c, Direction dir) const {
        switch (dir) {
        case kUp: return r == 1;
        case kDown: return r == rows_;
        case kLeft: return c == 1;
        case kRight: return c == cols_;
        }
        return true;
    }
    bool usable() const { return map_ && test_ && rows_ >= 1 && cols_ >= 1; }

private:
    int32_t rows_ = 0, cols_ = 0;
    const uint8_t* map_ = nullptr;
    int32_t* test_ = nullptr;
    size_t mapStride_ = 0, testStride_ = 0;
};

std::vector<Order>& orderStack() {
    static std::vector<Order> stack;
    stack.clear();
    return stack;
}

// Steps over crossing points in the direction of travel. False when the
// walk left the map or the point beyond does not conduct.
bool crossOver(const FloodView& view, int32_t& r, int32_t& c, Direction dir) {
    while (view.map(r, c) == kMapCrossing) {
        if (view.atEdge(r, c, dir)) return false;
        r += kStepR[dir];
        c += kStepC[dir];
    }
    return view.map(r, c) != kMapOpen;
}

// What a walk does at each point: whether the point still needs the change,
// the change itself, and whether a neighbour is worth a walk order.
template <class Rule>
void walkAll(FloodView& view, std::vector<Order>& stack, const Rule& rule) {
    while (!stack.empty()) {
        Order order = stack.back();
        stack.pop_back();
        int32_t r = order.r, c = order.c;
        const Direction dir = order.dir;
        const bool horizontal = dir == kLeft || dir == kRight;
        for (;;) {
            if (!rule.enter(view, r, c, dir)) break;
            if (horizontal) {
                if (r > 1 && rule.branch(view, r - 1, c)) stack.push_back({r - 1, c, kUp});
                if (rule.below(view, r) && rule.branch(view, r + 1, c))
                    stack.push_back({r + 1, c, kDown});
            } else {
                if (c > 1 && rule.branch(view, r, c - 1)) stack.push_back({r, c - 1, kLeft});
                if (rule.right(view, c) && rule.branch(view, r, c + 1))
                    stack.push_back({r, c + 1, kRight});
            }
            rule.apply(view, r, c);
            if (view.atEdge(r, c, dir)) break;
            r += kStepR[dir];
            c += kStepC[dir];
        }
    }
}

// Pushes the start point's four neighbours in the order left, right, up,
// down.
template <class Rule>
void pushStartNeighbours(FloodView& view, std::vector<Order>& stack, const Rule& rule, int32_t r,
                         int32_t c) {
    if (!view.atEdge(r, c, kLeft) && rule.branch(view, r, c - 1)) stack.push_back({r, c - 1, kLeft});
    if (!view.atEdge(r, c, kRight) && rule.branch(view, r, c + 1))
        stack.push_back({r, c + 1, kRight});
    if (!view.atEdge(r, c, kUp) && rule.branch(view, r - 1, c)) stack.push_back({r - 1, c, kUp});
    if (!view.atEdge(r, c, kDown) && rule.branch(view, r + 1, c))
        stack.push_back({r + 1, c, kDown});
}

struct BoundsHelpers {
    bool below(const FloodView& view, int32_t r) const { return !view.atEdge(r, 1, kDown); }
    bool right(const FloodView& view, int32_t c) const { return !view.atEdge(1, c, kRight); }
};

// Adds a bit over conductors.
struct AddRule : BoundsHelpers {
    int32_t mask;
    bool branch(const FloodView& view, int32_t r, int32_t c) const { return view.map(r, c) != 0; }
    bool enter(FloodView& view, int32_t& r, int32_t& c, Direction dir) const {
        if (view.map(r, c) == kMapOpen) return false;
        if (!crossOver(view, r, c, dir)) return false;
        return (view.test(r, c) & mask) == 0;
    }
    void apply(FloodView& view, int32_t r, int32_t c) const { view.test(r, c) |= mask; }
};

// Removes a bit (or every bit) over conductors.
struct RemoveRule : BoundsHelpers {
    int32_t mask;  // all ones for every bit
    bool branch(const FloodView& view, int32_t r, int32_t c) const { return view.map(r, c) != 0; }
    bool enter(FloodView& view, int32_t& r, int32_t& c, Direction dir) const {
        if (view.map(r, c) == kMapOpen) return false;
        if (!crossOver(view, r, c, dir)) return false;
        return (view.test(r, c) & mask) != 0;
    }
    void apply(FloodView& view, int32_t r, int32_t c) const { view.test(r, c) &= ~mask; }
};

// Removes a bit from the points that carry it, whatever the conductors.
struct ResetRule : BoundsHelpers {
    int32_t mask;
    bool branch(FloodView& view, int32_t r, int32_t c) const { return (view.test(r, c) & mask) != 0; }
    bool enter(FloodView& view, int32_t& r, int32_t& c, Direction dir) const {
        if (view.map(r, c) == kMapCrossing) {
            if (view.atEdge(r, c, dir)) return false;
            r += kStepR[dir];
            c += kStepC[dir];
        }
        return (view.test(r, c) & mask) != 0;
    }
    void apply(FloodView& view, int32_t r, int32_t c) const { view.test(r, c) &= ~mask; }
};

bool validBit(int32_t bit) { return bit >= 0 && bit <= 31; }
int32_t maskOf(int32_t bit) { return static_cast<int32_t>(1u << bit); }

}  // namespace

void floodBit(int32_t bit, int32_t r, int32_t c) {
    FloodView view;
    if (!validBit(bit) || !view.usable() || !view.inside(r, c) || view.map(r, c) == kMapOpen) return;
    const AddRule rule{{}, maskOf(bit)};
    rule.apply(view, r, c);
    std::vector<Order>& stack = orderStack();
    pushStartNeighbours(view, stack, rule, r, c);
    walkAll(view, stack, rule);
}

void eraseBit(int32_t bit, int32_t r, int32_t c) {
    FloodView view;
    if ((bit != -1 && !validBit(bit)) || !view.usable() || !view.inside(r, c) ||
        view.map(r, c) == kMapOpen)
        return;
    const RemoveRule rule{{}, bit == -1 ? -1 : maskOf(bit)};
    rule.apply(view, r, c);
    std::vector<Order>& stack = orderStack();
    pushStartNeighbours(view, stack, rule, r, c);
    walkAll(view, stack, rule);
}

void resetBit(int32_t bit, int32_t r, int32_t c) {
    FloodView view;
    if (!validBit(bit) || !view.usable() || !view.inside(r, c)) return;
    const ResetRule rule{{}, maskOf(bit)};
    if ((view.test(r, c) & rule.mask) == 0) return;
    rule.apply(view, r, c);
    std::vector<Order>& stack = orderStack();
    pushStartNeighbours(view, stack, rule, r, c);
    walkAll(view, stack, rule);
}

}  // namespace rungcore::sim
