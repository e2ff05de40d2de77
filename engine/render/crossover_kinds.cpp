/*
 * Draws one crossing mark, or the editing outline around its box, directly onto a device context.
 * Kinds 0 to 4 wipe the inside of the box and redraw both lines through its centre: as a plain
 * cross, a cross with a dot, a hump in the horizontal or vertical line, or a small gap. Kind 5
 * adds only a dot to what is already there. The centre comes from the box size, while the finer
 * offsets follow the zoom.
 */
#include <algorithm>

#include "engine/render/crossover_drawing.h"
#include "engine/render/primitives.h"
#include "engine/render/rounding.h"

namespace rungcore::render {
namespace {

constexpr int32_t kSolid = 0;
constexpr int32_t kNullPen = 5;

// The first point is read unconditionally, so count must be at least 1.
void polyline(DeviceContext& dc, const qv::gfx::Point* points, int count) {
    dc.moveTo(points[0].x, points[0].y);
    for (int i = 1; i < count; ++i) dc.lineTo(points[i].x, points[i].y);
}

void dot(DeviceContext& dc, int32_t x, int32_t y, int32_t colour, ZoomedOffsets at) {
    ScopedPen pen(dc, kSolid, 1, colour);
    pen.solidBrush(colour);
    dc.ellipse(at(x, -2), at(y, -2), at(x, 3), at(y, 3));
}

}  // namespace

void drawCrossoverKind(DeviceContext& dc, int32_t n, int32_t kind, const RUNGCORE_RECT& box,
                       int32_t horizontal, int32_t vertical, int32_t background, float zoom) {
    if (kind < 0 || kind > 5) return;
    const ZoomedOffsets at{zoom};
    const int32_t L = box.Left, T = box.Top, R = box.Right, B = box.Bottom;
    const int32_t x = L + divide(n, 2), y = T + divide(n, 2);
    if (kind <= 4) {
        // A rectangle without outline from (L + 1, T + 1) to (R, B): the
        // pixels up to R - 2 and B - 2. A copying context fills them
        // directly, as this runs for every marked crossing.
        if (dc.rasterOp() == qv::gfx::RasterOp::Copy) {
            // The right and bottom are one less here than in the rectangle call, so both branches
            // cover the same pixels: 1 to 12 for a box from 0 to 14.
            dc.fillRect({L + 1, T + 1, R - 1, B - 1}, {qv::gfx::BrushStyle::Solid, background});
        } else {
            ScopedPen clear(dc, kNullPen, 1, background);
            clear.solidBrush(background);
            dc.rectangle(L + 1, T + 1, R, B);
        }
    }
    const qv::gfx::Pen hPen{qv::gfx::PenStyle::Solid, 1, horizontal};
    const qv::gfx::Pen vPen{qv::gfx::PenStyle::Solid, 1, vertical};
    switch (kind) {
    case 0:
    case 1:
        dc.line(hPen, at(L, 1), y, R, y);
        dc.line(hPen, x, at(T, 1), x, B);
        if (kind == 1) dot(dc, x, y, horizontal, at);
        break;
    // The horizontal line steps up by 4 and is left open between offsets 6 and 9, where the
    // vertical line passes. Before zooming the offsets end at 14, the last pixel of a 15-pixel
    // box.
    case 2: {
        ScopedPen pen(dc, kSolid, 1, horizontal);
        const qv::gfx::Point rise[] = {{at(L, 1), y}, {at(L, 3), y}, {at(L, 3), at(y, -4)}, {at(L, 6), at(y, -4)}};
        const qv::gfx::Point fall[] = {{at(L, 9), at(y, -4)}, {at(L, 11), at(y, -4)}, {at(L, 11), y}, {at(L, 14), y}};
        polyline(dc, rise, 4);
        polyline(dc, fall, 4);
        dc.line(vPen, x, at(T, 1), x, B);
        break;
    }
    case 3: {
        {
            ScopedPen pen(dc, kSolid, 1, vertical);
            const qv::gfx::Point out[] = {{x, at(T, 1)}, {x, at(T, 3)}, {at(x, 4), at(T, 3)}, {at(x, 4), at(T, 6)}};
            const qv::gfx::Point back[] = {{at(x, 4), at(T, 9)}, {at(x, 4), at(T, 11)}, {x, at(T, 11)}, {x, at(T, 14)}};
            polyline(dc, out, 4);
            polyline(dc, back, 4);
        }
        dc.line(hPen, at(L, 1), y, R, y);
        break;
    }
    case 4: {
        dc.line(hPen, at(L, 1), y, R, y);
        dc.line(vPen, x, at(T, 1), x, B);
        // At least one pixel each side, or a small zoom would close the gap.
        const int32_t gap = std::max(1, at(0, 1));
        // These pixels must follow both lines, because the horizontal line would otherwise paint
        // over them.
        dc.setPixel(x - gap, y, background);
        dc.setPixel(x + gap, y, background);
        break;
    }
    case 5:
        dot(dc, x, y, horizontal, at);
        break;
    default:
        break;
    }
}

void drawCrossoverBoxOutline(DeviceContext& dc, int32_t n, const RUNGCORE_RECT& box, int32_t index) {
    ScopedPen pen(dc, kSolid, 1, paletteColour(0, index));
    const int32_t L = box.Left, T = box.Top, R = box.Right, B = box.Bottom;
    const int32_t xm = L + divide(n, 2), ym = T + divide(n, 2);
    // The halves run clockwise from the top left corner. Each second half starts one pixel past
    // the middle, so if lineTo leaves out its end point, as in GDI, the middle pixel stays free
    // for the line entering the box.
    const qv::gfx::DeviceContext::Segment sides[] = {
        {L, T, xm, T},      {xm + 1, T, R, T}, {R, T, R, ym},      {R, ym + 1, R, B},
        {R, B, xm, B},      {xm - 1, B, L, B}, {L, B, L, ym},      {L, ym - 1, L, T},
    };
    for (const auto& s : sides) {
        dc.moveTo(s.x1, s.y1);
        dc.lineTo(s.x2, s.y2);
    }
}

}  // namespace rungcore::render
