#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

namespace rungcore::sim {

// A two-dimensional map array indexed (r 0..rungBound, c 0..colBound), r on
// the rung axis. Reads outside the bounds give 0 and writes there do nothing;
// the flood code reads the raw rows through data() after checking its own
// bounds.
//
// Every write access counts one generation, so a re-flood can tell whether
// an array is still the one it left. An array may instead note the points
// that set() changes (up to a limit, beyond which it counts a generation):
// the flow map does, so a re-flood can work on just those points.
template <class T>
class MapArray {
public:
    static constexpr size_t kNotedLimit = 4096;

    // Dimensions 0..rungBound x 0..colBound, all zero. Memory is kept, also
    // when the array is emptied at power-off, so a re-flood costs one fill
    // and the next power-on takes no fresh pages.
    void shape(int32_t rungBound, int32_t colBound) {
        ++generation_;
        clearNoted();
        rungBound_ = rungBound < 0 ? 0 : rungBound;
        colBound_ = colBound < 0 ? 0 : colBound;
        const size_t count =
            (static_cast<size_t>(rungBound_) + 1) * (static_cast<size_t>(colBound_) + 1);
        items_.assign(count, T{});
    }

    int32_t rungBound() const { return rungBound_; }
    int32_t colBound() const { return colBound_; }
    size_t stride() const { return static_cast<size_t>(colBound_) + 1; }

    bool contains(int32_t r, int32_t c) const {
        return r >= 0 && r <= rungBound_ && c >= 0 && c <= colBound_ && !items_.empty();
    }
    size_t index(int32_t r, int32_t c) const {
        return static_cast<size_t>(r) * stride() + static_cast<size_t>(c);
    }
    T get(int32_t r, int32_t c) const { return contains(r, c) ? items_[index(r, c)] : T{}; }
    void set(int32_t r, int32_t c, T value) {
        if (!contains(r, c)) return;
        T& item = items_[index(r, c)];
        if (!noting_ || overflowed_ || noted_.size() >= kNotedLimit) {
            // Past the limit the array counts as written as a whole until
            // the notes are cleared.
            ++generation_;
            noted_.clear();
            overflowed_ = noting_;
        } else if (item != value) {
            noted_.push_back(index(r, c));
        }
        item = value;
    }
    T* at(int32_t r, int32_t c) {
        ++generation_;
        return contains(r, c) ? &items_[index(r, c)] : nullptr;
    }

    T* data() {
        ++generation_;
        return items_.data();
    }
    const T* data() const { return items_.data(); }
    std::vector<T>& items() {
        ++generation_;
        return items_;
    }
    const std::vector<T>& items() const { return items_; }

    uint64_t generation() const { return generation_; }
    void noteChanges(bool on) { noting_ = on; }
    // The indexes set() changed since the last clearNoted(), in order; a
    // point may appear more than once.
    const std::vector<size_t>& noted() const { return noted_; }
    void clearNoted() {
        noted_.clear();
        overflowed_ = false;
    }

private:
    std::vector<T> items_;
    std::vector<size_t> noted_;
    uint64_t generation_ = 0;
    bool noting_ = false;
    bool overflowed_ = false;
    int32_t rungBound_ = 0;
    int32_t colBound_ = 0;
};

// The three maps of a run: FLOWMAP (0 no conductor, 1 conductor, 255 a
// crossing), FLOWMAPTEST (the set of power-point bits reaching each point)
// and FLOWMAPTESTMODIFIED (FLOWMAPTEST as last painted).
struct FlowMaps {
    MapArray<uint8_t> map;
    MapArray<int32_t> test;
    MapArray<int32_t> modified;
};

FlowMaps& flowMaps();

inline constexpr uint8_t kMapOpen = 0;
inline constexpr uint8_t kMapConductor = 1;
inline constexpr uint8_t kMapCrossing = 255;

// The map shape of the diagram's used area: rung axis 1..8B + 2, column axis
// 1..8C + 2, from element 0 of the rung-usage table.
int32_t mapRungBound();
int32_t mapColBound();

// Empties the three maps to 0..1 on both axes.
void eraseFlowMaps();

}  // namespace rungcore::sim
