#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace qv::gfx::detail {

// Pixels left..right of one row, both included; empty when right < left.
struct RowSpan {
    int32_t left = 1;
    int32_t right = 0;
    bool empty() const { return right < left; }
};

// A shape as one span per row, rows top .. top + size - 1.
struct ShapeRows {
    int32_t top = 0;
    std::vector<RowSpan> rows;

    RowSpan at(int32_t y) const {
        const int64_t i = static_cast<int64_t>(y) - top;
        return i >= 0 && i < static_cast<int64_t>(rows.size()) ? rows[static_cast<size_t>(i)]
                                                               : RowSpan{};
    }
    int32_t bottom() const { return top + static_cast<int32_t>(rows.size()); }
};

// Filled shapes in the box left..right-1, top..bottom-1. An ellipse holds
// the pixels whose centres lie inside the ellipse that touches the box's
// outer edges; a rounded rectangle has such quarter ellipses of the corner
// size in its corners.
void rectangleRows(int32_t left, int32_t top, int32_t right, int32_t bottom, ShapeRows& out);
void ellipseRows(int32_t left, int32_t top, int32_t right, int32_t bottom, ShapeRows& out);
void roundRectRows(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                   int32_t cornerHeight, ShapeRows& out);

// The pixels of a filled shape whose four neighbours all belong to it.
void insideRows(const ShapeRows& filled, ShapeRows& out);

// What is in `outer` but not in `inner`: at most two spans a row (the
// border of a convex shape, or the ring of a wide pen).
struct RingRow {
    RowSpan first;
    RowSpan second;
};
void ringRows(const ShapeRows& outer, const ShapeRows& inner, std::vector<RingRow>& out);

}  // namespace qv::gfx::detail
