#pragma once

#include <cstdint>
#include <vector>

namespace rungcore::store {

// Slots 1, 2, 3, ... each live or gone, numbered by their rank among the
// live ones: the number of a slot, and the slot of a number, in log time.
// Slots past the last one made count as live, so that every number has a
// slot. A slot once gone stays gone; new slots come at the end.
class SlotRanks {
public:
    // Slots 1..n, all live.
    void reset(int32_t n) {
        tree_.assign(static_cast<size_t>(n) + 1, 0);
        live_.assign(static_cast<size_t>(n) + 1, 1);
        live_[0] = 0;
        for (int32_t i = 1; i <= n; ++i) {
            tree_[static_cast<size_t>(i)] += 1;
            const int32_t parent = i + (i & -i);
            if (parent <= n) tree_[static_cast<size_t>(parent)] += tree_[static_cast<size_t>(i)];
        }
        count_ = n;
    }

    int32_t slots() const { return static_cast<int32_t>(tree_.size()) - 1; }
    int32_t live() const { return count_; }
    bool isLive(int32_t slot) const {
        return slot > slots() || (slot >= 1 && live_[static_cast<size_t>(slot)] != 0);
    }

    // A new live slot after the last one.
    int32_t add() {
        const int32_t slot = slots() + 1;
        // The node covers (slot - lowbit, slot]: the slot itself and the
        // live slots before it in that span.
        const int32_t from = slot - (slot & -slot);
        tree_.push_back(1 + prefix(slot - 1) - prefix(from));
        live_.push_back(1);
        ++count_;
        return slot;
    }

    void remove(int32_t slot) {
        if (slot < 1 || slot > slots() || live_[static_cast<size_t>(slot)] == 0) return;
        live_[static_cast<size_t>(slot)] = 0;
        --count_;
        for (int32_t i = slot; i <= slots(); i += i & -i) --tree_[static_cast<size_t>(i)];
    }

    // Live slots from 1 to slot.
    int32_t rank(int32_t slot) const {
        if (slot <= 0) return 0;
        if (slot > slots()) return count_ + (slot - slots());
        return prefix(slot);
    }

    // The slot of live number n (n >= 1).
    int32_t select(int32_t n) const {
        if (n > count_) return slots() + (n - count_);
        int32_t slot = 0, step = 1;
        while (step * 2 <= slots()) step *= 2;
        for (; step > 0; step /= 2)
            if (slot + step <= slots() && tree_[static_cast<size_t>(slot + step)] < n) {
                slot += step;
                n -= tree_[static_cast<size_t>(slot)];
            }
        return slot + 1;
    }

private:
    int32_t prefix(int32_t slot) const {
        int32_t sum = 0;
        for (int32_t i = slot; i > 0; i -= i & -i) sum += tree_[static_cast<size_t>(i)];
        return sum;
    }

    std::vector<int32_t> tree_{0};
    std::vector<uint8_t> live_{0};
    int32_t count_ = 0;
};

}  // namespace rungcore::store
