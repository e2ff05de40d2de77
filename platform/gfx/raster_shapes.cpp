/*
 * Turns rectangles, ellipses, arcs and rounded rectangles into spans of pixels and paints them
 * into a QImage with a draw state's brush and pen. rasterShape chooses between four paths: no pen,
 * a solid one-pixel rectangle, other one-pixel pens through a cache of shapes placed at the
 * origin, and wide pens worked out afresh as an outer and an inner shape. The brush fills the
 * inside and the pen takes the ring around it, so the two share no pixels. Arcs are not filled.
 * Working rows and the cache are kept per thread.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/gfx/backend.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/shape_rows.h"

namespace qv::gfx::detail {
namespace {

constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Working rows, reused from call to call.
struct Scratch {
    ShapeRows outer, inner, fill;
    std::vector<RingRow> ring;
    std::vector<Point> pixels;
};

// Every call on a thread returns the same rows, so paintPenPixels may refill pixels while its
// caller still holds ring, but must leave ring alone.
Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// An arc yields the whole ellipse here; paintPenPixels cuts it down to its sweep. cornerGrowth
// adjusts the corners to the grown or shrunk box: with corners of 8 and a centred pen 5 wide, the
// outer shape gets 8 + 4 = 12 and the inner one 8 + 4 - 10 = 2.
void filledRows(const ShapeArgs& shape, int32_t left, int32_t top, int32_t right, int32_t bottom,
                int32_t cornerGrowth, ShapeRows& out) {
    switch (shape.kind) {
        case ShapeKind::Rectangle: rectangleRows(left, top, right, bottom, out); break;
        case ShapeKind::Ellipse:
        case ShapeKind::Arc: ellipseRows(left, top, right, bottom, out); break;
        case ShapeKind::RoundRect:
            roundRectRows(left, top, right, bottom, std::max(0, shape.cornerWidth + cornerGrowth),
                          std::max(0, shape.cornerHeight + cornerGrowth), out);
            break;
    }
}

void paintBrush(const Raster& raster, const DrawState& state, const ShapeRows& rows,
                int32_t dx = 0, int32_t dy = 0) {
    const Brush& brush = state.brush;
    if (brush.style == BrushStyle::Hollow) return;
    const uint32_t colour = toPixel(brush.colour);
    const uint32_t background = toPixel(state.background);
    const bool opaque = state.backgroundMode == BackgroundMode::Opaque;
    for (int32_t row = rows.top; row < rows.bottom(); ++row) {
        const RowSpan span = rows.at(row);
        if (span.empty()) continue;
        const int32_t y = row + dy;
        if (brush.style == BrushStyle::Solid) {
            raster.span(y, span.left + dx, span.right + dx, colour);
            continue;
        }
        raster.spanWith(y, span.left + dx, span.right + dx, [&](int32_t x, int32_t yy, uint32_t& c) {
            if (onDiagonalCross(x, yy)) {
                c = colour;
                return true;
            }
            c = background;
            return opaque;
        });
    }
}

// Angle of a pixel centre around the shape's centre, counter-clockwise on
// the screen from the positive x axis, in 0 .. 2 pi.
double angleAround(double cx, double cy, double x, double y) {
    // Image rows grow downwards, so y is negated: a point straight above the centre gives pi / 2.
    // atan2 returns negative angles for the lower half, which are moved up by a full turn.
    const double a = std::atan2(-(y - cy), x - cx);
    return a < 0 ? a + kTwoPi : a;
}

// Pen pixels one by one: arcs keep the pixels inside their sweep; styled
// pens follow the outline around the centre so that the pattern runs along
// it.
void paintPenPixels(const Raster& raster, const DrawState& state, const ShapeArgs& shape,
                    const std::vector<RingRow>& ring, int32_t top, int32_t dx = 0) {
    const double cx = (shape.left + shape.right) / 2.0;
    const double cy = (shape.top + shape.bottom) / 2.0;
    const bool isArc = shape.kind == ShapeKind::Arc;
    double from = 0.0;
    double sweep = kTwoPi;
    if (isArc) {
        from = angleAround(cx, cy, shape.start.x + 0.5, shape.start.y + 0.5);
        const double to = angleAround(cx, cy, shape.end.x + 0.5, shape.end.y + 0.5);
        // The added full turn keeps fmod from going negative: from 3 pi / 2 to pi / 2 gives pi.
        // Equal directions give 0, which is taken as the whole ellipse.
        sweep = std::fmod(to - from + kTwoPi, kTwoPi);
        if (sweep == 0.0) sweep = kTwoPi;
    } else {
        from = angleAround(cx, cy, shape.left + 0.5, shape.top + 0.5);
    }
    auto offset = [&](const Point& p) {
        return std::fmod(angleAround(cx, cy, p.x + 0.5, p.y + 0.5) - from + kTwoPi, kTwoPi);
    };
    std::vector<Point>& pixels = scratch().pixels;
    pixels.clear();
    for (size_t i = 0; i < ring.size(); ++i) {
        const int32_t y = top + static_cast<int32_t>(i);
        // An empty span is 1..0; both ends move by dx, so it still yields no pixels.
        for (const RowSpan& span : {ring[i].first, ring[i].second}) {
            for (int32_t x = span.left + dx; x <= span.right + dx; ++x) {
                // The tolerance keeps the pixel at the very end of the arc when rounding puts it
                // just past the sweep.
                if (!isArc || offset({x, y}) <= sweep + 1e-9) pixels.push_back({x, y});
            }
        }
    }
    const StylePattern pattern = patternOf(state.pen);
    const uint32_t colour = toPixel(state.pen.colour);
    // Without a pattern the order of the pixels does not matter, so the sort is skipped.
    if (pattern.solid()) {
        for (const Point& p : pixels) raster.plot(p.x, p.y, colour);
        return;
    }
    // Arcs run counter-clockwise from their start; closed outlines clockwise
    // from the top-left corner.
    auto key = [&](const Point& p) {
        const double o = offset(p);
        // The outer fmod brings an offset of 0 back from 2 pi to 0, so the starting pixel sorts
        // first and not last.
        return isArc ? o : std::fmod(kTwoPi - o, kTwoPi);
    };
    // Pixels at the same angle keep their row order. The pattern then advances by one for each
    // pixel in this order, gaps included.
    std::stable_sort(pixels.begin(), pixels.end(),
                     [&](const Point& a, const Point& b) { return key(a) < key(b); });
    const uint32_t background = toPixel(state.background);
    const bool opaque = state.backgroundMode == BackgroundMode::Opaque;
    int32_t step = 0;
    for (const Point& p : pixels) {
        if (pattern.drawn(step++)) {
            raster.plot(p.x, p.y, colour);
        } else if (opaque) {
            raster.plot(p.x, p.y, background);
        }
    }
}

// A one-pixel pen's outline and the inside of a shape of one size, placed
// at (0, 0); symbols draw the same few sizes over and over.
struct Decomposition {
    ShapeKind kind = ShapeKind::Rectangle;
    // The size of -1 marks an unused entry, which no shape with a real size matches.
    int32_t w = -1, h = -1, cornerWidth = 0, cornerHeight = 0;
    ShapeRows inside;
    std::vector<RingRow> ring;
    int32_t ringTop = 0;
};

// Looks the size up among 16 entries and on a miss overwrites them in turn, so the returned
// reference holds only until later misses reach its entry. Arcs share the entries of ellipses, and
// corner sizes count only for rounded rectangles. The rows are relative to (0, 0); the caller adds
// the shape's left and top.
const Decomposition& decomposition(const ShapeArgs& shape) {
    thread_local std::array<Decomposition, 16> cache;
    thread_local size_t next = 0;
    const int32_t w = shape.right - shape.left;
    const int32_t h = shape.bottom - shape.top;
    const ShapeKind kind = shape.kind == ShapeKind::Arc ? ShapeKind::Ellipse : shape.kind;
    const bool corners = kind == ShapeKind::RoundRect;
    for (const Decomposition& d : cache)
        if (d.kind == kind && d.w == w && d.h == h &&
            (!corners || (d.cornerWidth == shape.cornerWidth && d.cornerHeight == shape.cornerHeight)))
            return d;
    Decomposition& d = cache[next];
    next = (next + 1) % cache.size();
    d.kind = kind, d.w = w, d.h = h;
    d.cornerWidth = shape.cornerWidth, d.cornerHeight = shape.cornerHeight;
    ShapeArgs origin = shape;
    origin.kind = kind;
    ShapeRows outer;
    filledRows(origin, 0, 0, w, h, 0, outer);
    // The inside must come first, because the ring is the outer shape less the inside.
    insideRows(outer, d.inside);
    ringRows(outer, d.inside, d.ring);
    d.ringTop = outer.top;
    return d;
}

// The common case kept fast: a solid one-pixel rectangle.
void plainRectangle(const Raster& raster, const DrawState& state, const ShapeArgs& s) {
    const uint32_t colour = toPixel(state.pen.colour);
    // The right and bottom edges are exclusive: a box from (0, 0) to (4, 3) gives r = 3 and b = 2,
    // so the brush gets pixels 1..2 of row 1 and the pen gets rows 0 and 2 and both ends of row 1.
    const int32_t r = s.right - 1;
    const int32_t b = s.bottom - 1;
    ShapeRows& fill = scratch().fill;
    rectangleRows(s.left + 1, s.top + 1, r, b, fill);
    paintBrush(raster, state, fill);
    raster.span(s.top, s.left, r, colour);
    // In a box one pixel high or wide both edges coincide; the checks here and below keep a pixel
    // from being painted twice, which would show with a raster operation that combines with the
    // destination.
    if (b > s.top) raster.span(b, s.left, r, colour);
    for (int32_t y = s.top + 1; y < b; ++y) {
        raster.plot(s.left, y, colour);
        if (r > s.left) raster.plot(r, y, colour);
    }
}

}  // namespace

void rasterShape(QImage& image, const DrawState& state, const ShapeArgs& shape) {
    const Raster raster(image, state.clip, state.rop);
    const bool isArc = shape.kind == ShapeKind::Arc;
    Scratch& s = scratch();
    if (state.pen.style == PenStyle::Null) {
        if (isArc) return;
        // Without a pen the fill stops one pixel short to the right and bottom.
        filledRows(shape, shape.left, shape.top, shape.right - 1, shape.bottom - 1, 0, s.fill);
        paintBrush(raster, state, s.fill);
        return;
    }
    const int32_t width = std::max(state.pen.width, 1);
    const StylePattern pattern = patternOf(state.pen);
    if (shape.kind == ShapeKind::Rectangle && width == 1 && pattern.solid()) {
        plainRectangle(raster, state, shape);
        return;
    }
    if (width == 1) {
        const Decomposition& d = decomposition(shape);
        if (!isArc) paintBrush(raster, state, d.inside, shape.left, shape.top);
        if (!isArc && pattern.solid()) {
            const uint32_t colour = toPixel(state.pen.colour);
            for (size_t i = 0; i < d.ring.size(); ++i) {
                const int32_t y = shape.top + d.ringTop + static_cast<int32_t>(i);
                for (const RowSpan& span : {d.ring[i].first, d.ring[i].second})
                    if (!span.empty()) raster.span(y, span.left + shape.left, span.right + shape.left, colour);
            }
            return;
        }
        paintPenPixels(raster, state, shape, d.ring, shape.top + d.ringTop, shape.left);
        return;
    }
    {
        // A wide pen straddles the outline; an inside-frame pen stays within it.
        const bool insideFrame = state.pen.style == PenStyle::InsideFrame;
        // For an even width the extra pixel goes to the right and bottom: a width of 4 on 10..19
        // gives 1 and 2, so the outer shape covers 9..21, the inner one 13..17, and each side of
        // the ring is 4 pixels thick.
        const int32_t growLow = insideFrame ? 0 : (width - 1) / 2;
        const int32_t growHigh = insideFrame ? 0 : width / 2;
        filledRows(shape, shape.left - growLow, shape.top - growLow, shape.right + growHigh,
                   shape.bottom + growHigh, growLow + growHigh, s.outer);
        // When the pen is too wide for the box, the inner shape has no rows, and ringRows then
        // gives the whole outer shape to the pen.
        filledRows(shape, shape.left - growLow + width, shape.top - growLow + width,
                   shape.right + growHigh - width, shape.bottom + growHigh - width,
                   growLow + growHigh - 2 * width, s.inner);
    }
    if (!isArc) paintBrush(raster, state, s.inner);
    ringRows(s.outer, s.inner, s.ring);
    if (!isArc && pattern.solid()) {
        const uint32_t colour = toPixel(state.pen.colour);
        for (size_t i = 0; i < s.ring.size(); ++i) {
            const int32_t y = s.outer.top + static_cast<int32_t>(i);
            for (const RowSpan& span : {s.ring[i].first, s.ring[i].second})
                if (!span.empty()) raster.span(y, span.left, span.right, colour);
        }
        return;
    }
    paintPenPixels(raster, state, shape, s.ring, s.outer.top);
}

}  // namespace qv::gfx::detail
