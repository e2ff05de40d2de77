#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace rungcore::render {

// The recorded pictures of a pass by their key: open addressing over a
// vector, kept at most a quarter full so that searches are short, and
// each slot holding its key's hash so that a search reads no entry but the
// one it finds. Past `most` entries no more are added.
template <class Key, class Hash, class Entry, size_t most = 4096>
class StampTable {
public:
    // The entry of a key; `added` when it came in with this call. Null when
    // the key is new and the table full.
    Entry* find(const Key& key, bool& added) {
        added = false;
        if (slots_.empty()) slots_.assign(64, Slot{});
        const uint64_t hash = spread(Hash()(key));
        size_t i = hash & (slots_.size() - 1);
        for (; slots_[i].index >= 0; i = (i + 1) & (slots_.size() - 1)) {
            if (slots_[i].hash != hash) continue;
            Item& item = items_[static_cast<size_t>(slots_[i].index)];
            if (item.key == key) return &item.entry;
        }
        if (items_.size() >= most) return nullptr;
        if (4 * (items_.size() + 1) > slots_.size()) {
            grow();
            i = free(hash);
        }
        slots_[i] = {hash, static_cast<int32_t>(items_.size())};
        items_.push_back({key, Entry{}});
        added = true;
        return &items_.back().entry;
    }

private:
    struct Slot {
        uint64_t hash = 0;
        int32_t index = -1;
    };
    struct Item {
        Key key;
        Entry entry;
    };

    // The low bits choose the slot: the finishing mix of MurmurHash3 lets
    // every bit count there.
    static uint64_t spread(uint64_t h) {
        h ^= h >> 33;
        h *= 0xFF51AFD7ED558CCDull;
        return h ^ (h >> 33);
    }

    size_t free(uint64_t hash) const {
        size_t i = hash & (slots_.size() - 1);
        while (slots_[i].index >= 0) i = (i + 1) & (slots_.size() - 1);
        return i;
    }

    void grow() {
        std::vector<Slot> old(2 * slots_.size(), Slot{});
        old.swap(slots_);
        for (const Slot& slot : old)
            if (slot.index >= 0) slots_[free(slot.hash)] = slot;
    }

    std::vector<Item> items_;
    std::vector<Slot> slots_;
};

// Mixes a value into a hash (the multiply-and-rotate of FxHash).
inline uint64_t mixHash(uint64_t h, uint64_t v) {
    constexpr uint64_t kSeed = 0x517CC1B727220A95ull;
    return (((h << 5) | (h >> 59)) ^ v) * kSeed;
}

}  // namespace rungcore::render
