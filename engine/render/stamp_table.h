#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace rungcore::render {

// The recorded pictures of a pass by their key: open addressing over a
// vector, kept at most half full so that every search ends at a free slot.
// Past `most` entries no more are added.
template <class Key, class Hash, class Entry, size_t most = 4096>
class StampTable {
public:
    // The entry of a key; `added` when it came in with this call. Null when
    // the key is new and the table full.
    Entry* find(const Key& key, bool& added) {
        added = false;
        if (slots_.empty()) slots_.assign(64, -1);
        const size_t hash = spread(Hash()(key));
        size_t i = hash & (slots_.size() - 1);
        for (; slots_[i] >= 0; i = (i + 1) & (slots_.size() - 1)) {
            Item& item = items_[static_cast<size_t>(slots_[i])];
            if (item.hash == hash && item.key == key) return &item.entry;
        }
        if (items_.size() >= most) return nullptr;
        if (2 * (items_.size() + 1) > slots_.size()) {
            grow();
            i = free(hash);
        }
        slots_[i] = static_cast<int32_t>(items_.size());
        items_.push_back({key, hash, Entry{}});
        added = true;
        return &items_.back().entry;
    }

private:
    struct Item {
        Key key;
        size_t hash;
        Entry entry;
    };

    // The low bits choose the slot: let the high ones count as well.
    static size_t spread(size_t h) {
        h ^= h >> 32;
        return h ^ (h >> 16);
    }

    size_t free(size_t hash) const {
        size_t i = hash & (slots_.size() - 1);
        while (slots_[i] >= 0) i = (i + 1) & (slots_.size() - 1);
        return i;
    }

    void grow() {
        slots_.assign(2 * slots_.size(), -1);
        for (size_t n = 0; n < items_.size(); ++n)
            slots_[free(items_[n].hash)] = static_cast<int32_t>(n);
    }

    std::vector<Item> items_;
    std::vector<int32_t> slots_;
};

// Mixes a value into a hash (the multiply-and-rotate of FxHash).
inline size_t mixHash(size_t h, uint64_t v) {
    constexpr uint64_t kSeed = 0x517CC1B727220A95ull;
    const auto rotated = (static_cast<uint64_t>(h) << 5) | (static_cast<uint64_t>(h) >> 59);
    return static_cast<size_t>((rotated ^ v) * kSeed);
}

}  // namespace rungcore::render
