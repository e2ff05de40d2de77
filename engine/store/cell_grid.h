#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/rungcore/records.h"

namespace rungcore::store {

// The cell map: (rung 0..R, layer 0..1, column 0..C) of packed cells. Rung 0
// and column 0 exist but stay empty by convention. Access outside the bounds
// misses: reads give an empty cell, writes do nothing.
class CellGrid {
public:
    bool size(int32_t rungs, int32_t cols);
    void clear();

    bool dimensioned() const { return !cells_.empty(); }
    int32_t rungBound() const { return rungs_; }
    int32_t colBound() const { return cols_; }
    bool contains(int32_t rung, int32_t layer, int32_t col) const {
        return dimensioned() && rung >= 0 && rung <= rungs_ && layer >= 0 && layer <= 1 &&
               col >= 0 && col <= cols_;
    }

    LADINDEX_PACKED* at(int32_t rung, int32_t layer, int32_t col);
    const LADINDEX_PACKED* at(int32_t rung, int32_t layer, int32_t col) const;
    LADINDEX_PACKED get(int32_t rung, int32_t layer, int32_t col) const;
    // Every cell, rung 0 and column 0 included, for a pass over them all.
    std::span<LADINDEX_PACKED> all() { return cells_; }

private:
    size_t index(int32_t rung, int32_t layer, int32_t col) const {
        return (static_cast<size_t>(rung) * 2 + static_cast<size_t>(layer)) *
                   (static_cast<size_t>(cols_) + 1) +
               static_cast<size_t>(col);
    }

    std::vector<LADINDEX_PACKED> cells_;
    int32_t rungs_ = 0;
    int32_t cols_ = 0;
};

// One crossover byte per grid point, (1..R, 1..C).
class CrossoverGrid {
public:
    bool size(int32_t rungs, int32_t cols);
    bool dimensioned() const { return !marks_.empty(); }
    int32_t rungBound() const { return rungs_; }
    int32_t colBound() const { return cols_; }
    bool contains(int32_t rung, int32_t col) const {
        return dimensioned() && rung >= 1 && rung <= rungs_ && col >= 1 && col <= cols_;
    }
    uint8_t get(int32_t rung, int32_t col) const {
        return contains(rung, col) ? marks_[index(rung, col)] : 0;
    }
    void set(int32_t rung, int32_t col, uint8_t mark) {
        if (contains(rung, col)) marks_[index(rung, col)] = mark;
    }

private:
    size_t index(int32_t rung, int32_t col) const {
        return static_cast<size_t>(rung - 1) * static_cast<size_t>(cols_) +
               static_cast<size_t>(col - 1);
    }

    std::vector<uint8_t> marks_;
    int32_t rungs_ = 0;
    int32_t cols_ = 0;
};

}  // namespace rungcore::store
