/*
 * Computes filled shapes as one span of pixels per row, and derives from them the inside and the
 * ring that pens and brushes paint. The shape functions size the rows through resetRows and then
 * fill them in; ellipses and rounded corners both come from ellipseRow. insideRows and ringRows
 * take such rows and read them by absolute y, where a row beyond the shape counts as empty.
 */
#include "platform/gfx/shape_rows.h"

#include <algorithm>
#include <cmath>

namespace qv::gfx::detail {
namespace {

void resetRows(int32_t top, int32_t bottom, ShapeRows& out) {
    out.top = top;
    out.rows.assign(bottom > top ? static_cast<size_t>(bottom - top) : 0, RowSpan{});
}

// Row i (0-based) of the filled ellipse in a box w x h whose left edge is 0.
RowSpan ellipseRow(int32_t w, int32_t h, int32_t i) {
    const double cx = w / 2.0;
    const double cy = h / 2.0;
    // dy is the row centre's distance from the middle as a fraction of the half height. In a 4 x 4
    // box row 0 has dy = -0.75 and half about 1.32, so the span is 1..2; row 1 gets 0..3. The
    // small addition to half keeps centres that lie exactly on the edge.
    const double dy = (i + 0.5 - cy) / cy;
    const double inner = 1.0 - dy * dy;
    if (inner < 0.0) return {};
    const double half = cx * std::sqrt(inner) + 1e-9;
    RowSpan span{static_cast<int32_t>(std::ceil(cx - half - 0.5)),
                 static_cast<int32_t>(std::floor(cx + half - 0.5))};
    // Mirror the left end so that rounding keeps the shape symmetric.
    span.right = w - 1 - span.left;
    return span;
}

}  // namespace

void rectangleRows(int32_t left, int32_t top, int32_t right, int32_t bottom, ShapeRows& out) {
    resetRows(top, bottom, out);
    if (right <= left) {
        out.rows.clear();
        return;
    }
    for (RowSpan& row : out.rows) row = {left, right - 1};
}

void ellipseRows(int32_t left, int32_t top, int32_t right, int32_t bottom, ShapeRows& out) {
    const int32_t w = right - left;
    const int32_t h = bottom - top;
    if (w <= 0 || h <= 0) {
        resetRows(top, top, out);
        return;
    }
    resetRows(top, bottom, out);
    for (int32_t i = 0; i < h; ++i) {
        const RowSpan r = ellipseRow(w, h, i);
        // An empty row is reset to the default span, so the shift by left applies to real spans
        // alone.
        out.rows[static_cast<size_t>(i)] = r.empty() ? RowSpan{} : RowSpan{left + r.left, left + r.right};
    }
}

void roundRectRows(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t cornerWidth,
                   int32_t cornerHeight, ShapeRows& out) {
    const int32_t w = right - left;
    const int32_t h = bottom - top;
    if (w <= 0 || h <= 0) {
        resetRows(top, top, out);
        return;
    }
    // Corners larger than the box are cut to it, so that opposite corners cannot overlap.
    const int32_t cw = std::clamp(cornerWidth, 0, w);
    const int32_t ch = std::clamp(cornerHeight, 0, h);
    resetRows(top, bottom, out);
    const int32_t cornerRows = ch / 2;
    for (int32_t i = 0; i < h; ++i) {
        int32_t inset = 0;
        if (cw > 0 && ch > 0) {
            int32_t k = -1;
            if (i < cornerRows) k = i;
            else if (i >= h - cornerRows) k = ch - (h - i);
            if (k >= 0) {
                const RowSpan r = ellipseRow(cw, ch, k);
                inset = r.empty() ? cw / 2 : r.left;
            }
        }
        out.rows[static_cast<size_t>(i)] = {left + inset, right - 1 - inset};
    }
}

void insideRows(const ShapeRows& filled, ShapeRows& out) {
    // This clears out before filled is read, so the two must be different objects.
    resetRows(filled.top, filled.bottom(), out);
    for (int32_t y = filled.top; y < filled.bottom(); ++y) {
        const RowSpan here = filled.at(y);
        const RowSpan above = filled.at(y - 1);
        const RowSpan below = filled.at(y + 1);
        if (here.empty() || above.empty() || below.empty()) continue;
        // Each end is limited by the row's own side neighbour and by the rows above and below. For
        // the 4 x 4 ellipse, row 1 (0..3) under row 0 (1..2) leaves 1..2 inside.
        RowSpan in{std::max({here.left + 1, above.left, below.left}),
                   std::min({here.right - 1, above.right, below.right})};
        if (!in.empty()) out.rows[static_cast<size_t>(y - filled.top)] = in;
    }
}

void ringRows(const ShapeRows& outer, const ShapeRows& inner, std::vector<RingRow>& out) {
    out.assign(outer.rows.size(), RingRow{});
    for (int32_t y = outer.top; y < outer.bottom(); ++y) {
        const RowSpan o = outer.at(y);
        const RowSpan in = inner.at(y);
        RingRow& ring = out[static_cast<size_t>(y - outer.top)];
        if (o.empty()) continue;
        // With nothing to cut out, the whole row goes into the first span and the second stays
        // empty.
        if (in.empty() || in.right < o.left || in.left > o.right) {
            ring.first = o;
            continue;
        }
        if (in.left > o.left) ring.first = {o.left, in.left - 1};
        if (in.right < o.right) ring.second = {in.right + 1, o.right};
    }
}

}  // namespace qv::gfx::detail
