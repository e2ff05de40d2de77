/*
 * The shapes behind the exported drawing calls, together with the two rectangle tests used for
 * clipping. Callers give inclusive coordinates; most shapes pass them through adjustRect() to get
 * the exclusive corners that the device context expects. ScopedPen lends the context a pen and
 * brush for one shape, so the selection is the same after the call as before it. lineAbs() needs
 * no such loan, as it hands its pen straight to the line call.
 */
#include "engine/render/primitives.h"

#include <algorithm>
#include <utility>

namespace rungcore::render {

using qv::gfx::Brush;
using qv::gfx::BrushStyle;
using qv::gfx::Pen;

// Corners (9, 2) and (4, 7) become left 4, top 2, right 10, bottom 8. A single point gives a box
// one pixel wide and high, never an empty one.
Corners adjustRect(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    if (x2 < x1) std::swap(x1, x2);
    if (y2 < y1) std::swap(y1, y2);
    return {x1, y1, x2 + 1, y2 + 1};
}

// Both old tools are saved before anything is selected. The context is held by reference and must
// outlive this object.
ScopedPen::ScopedPen(DeviceContext& dc, int32_t style, int32_t width, int32_t colour)
    : dc_(dc), pen_(dc.pen()), brush_(dc.brush()) {
    // An unknown style also drops the width and colour asked for. A negative width becomes 0.
    if (style >= 0 && style <= static_cast<int32_t>(qv::gfx::PenStyle::InsideFrame))
        dc.setPen({static_cast<qv::gfx::PenStyle>(style), std::max(width, 0), colour});
}

// The brush goes back even if none was chosen, so the brush methods may be called any number of
// times or not at all.
ScopedPen::~ScopedPen() {
    dc_.setPen(pen_);
    dc_.setBrush(brush_);
}

void ScopedPen::hollowBrush() { dc_.setBrush({BrushStyle::Hollow, 0}); }
void ScopedPen::solidBrush(int32_t colour) { dc_.setBrush({BrushStyle::Solid, colour}); }
void ScopedPen::hatchBrush(int32_t colour) { dc_.setBrush({BrushStyle::DiagonalCross, colour}); }

void lineAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
             int32_t style, int32_t width) {
    const bool known = style >= 0 && style <= static_cast<int32_t>(qv::gfx::PenStyle::InsideFrame);
    // An unknown style draws with the pen already selected, whose colour may differ from the one
    // asked for.
    const Pen pen =
        known ? Pen{static_cast<qv::gfx::PenStyle>(style), std::max(width, 0), colour} : dc.pen();
    // The window system leaves the end out; these lines set it in the colour.
    if (pen.colour == colour) {
        // The line call sets the end pixel itself here; with a pen of another colour that pixel
        // has to be set apart, in the colour asked for.
        dc.line(pen, x1, y1, x2, y2, true);
    } else {
        dc.line(pen, x1, y1, x2, y2);
        dc.setPixel(x2, y2, colour);
    }
}

void rectangleAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t colour, int32_t style, int32_t width) {
    ScopedPen pen(dc, style, width, colour);
    // Without this the brush already selected would fill the inside.
    pen.hollowBrush();
    const Corners c = adjustRect(x1, y1, x2, y2);
    dc.rectangle(c.left, c.top, c.right, c.bottom);
}

void rectangleFillAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      int32_t penColour, int32_t fillColour, int32_t style, int32_t width) {
    ScopedPen pen(dc, style, width, penColour);
    // The sign picks the fill: 255 is solid in colour 255, -255 is hatched in the same colour.
    // Zero counts as solid.
    if (fillColour < 0) {
        pen.hatchBrush(-fillColour);
    } else {
        pen.solidBrush(fillColour);
    }
    const Corners c = adjustRect(x1, y1, x2, y2);
    dc.rectangle(c.left, c.top, c.right, c.bottom);
}

void ellipseAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t colour,
                int32_t style, int32_t width) {
    ScopedPen pen(dc, style, width, colour);
    pen.hollowBrush();
    const Corners c = adjustRect(x1, y1, x2, y2);
    dc.ellipse(c.left, c.top, c.right, c.bottom);
}

void ellipseFillAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    int32_t penColour, int32_t fillColour, int32_t style, int32_t width) {
    ScopedPen pen(dc, style, width, penColour);
    // The sign has no special meaning here: the value goes to the solid brush as it is, unlike in
    // rectangleFillAbs().
    pen.solidBrush(fillColour);
    const Corners c = adjustRect(x1, y1, x2, y2);
    dc.ellipse(c.left, c.top, c.right, c.bottom);
}

void arcAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t startX,
            int32_t startY, int32_t endX, int32_t endY, int32_t colour, int32_t style,
            int32_t width, int32_t keepCorners) {
    ScopedPen pen(dc, style, width, colour);
    Corners c{x1, y1, x2, y2};
    // Corners that are kept are neither sorted nor widened by the extra pixel.
    if (keepCorners <= 0) c = adjustRect(x1, y1, x2, y2);
    dc.arc(c.left, c.top, c.right, c.bottom, startX, startY, endX, endY);
    // Set at the given end point itself, wherever the arc stops, and in the colour asked for even
    // if an unknown style left another pen selected.
    dc.setPixel(endX, endY, colour);
}

void roundRectAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                  int32_t cornerWidth, int32_t cornerHeight, int32_t colour, int32_t style,
                  int32_t width) {
    ScopedPen pen(dc, style, width, colour);
    pen.hollowBrush();
    const Corners c = adjustRect(x1, y1, x2, y2);
    dc.roundRect(c.left, c.top, c.right, c.bottom, cornerWidth, cornerHeight);
}

void roundRectFillAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                      int32_t cornerWidth, int32_t cornerHeight, int32_t penColour,
                      int32_t fillColour, int32_t style, int32_t width) {
    ScopedPen pen(dc, style, width, penColour);
    pen.solidBrush(fillColour);
    const Corners c = adjustRect(x1, y1, x2, y2);
    dc.roundRect(c.left, c.top, c.right, c.bottom, cornerWidth, cornerHeight);
}

// Draws dashes from the lower coordinate to the higher one, whichever end is given first. From 0
// to 8 with dash 4 and gap 2 it sets 0 to 3 and 6 to 8, the last dash cut at the end.
void straightLineAbs(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                     int32_t colour, int32_t width, int32_t dash, int32_t gap) {
    // Together with the gap held at zero or more, this makes every step at least 1; a step of 0
    // would never end the loop.
    if (dash < 1) return;
    gap = std::max(gap, 0);
    ScopedPen pen(dc, 0, width, colour);
    // Anything not level is drawn as a vertical line at x1, and x2 is then ignored.
    const bool horizontal = y1 == y2;
    const int32_t low = horizontal ? std::min(x1, x2) : std::min(y1, y2);
    const int32_t high = horizontal ? std::max(x1, x2) : std::max(y1, y2);
    // 64-bit steps: a dash of 32000 must not run past the last coordinate.
    for (int64_t at = low; at <= high; at += static_cast<int64_t>(dash) + gap) {
        const auto from = static_cast<int32_t>(at);
        const auto to = static_cast<int32_t>(std::min<int64_t>(at + dash - 1, high));
        if (horizontal) {
            dc.moveTo(from, y1);
            // lineTo leaves out its end point, hence the one added to an inclusive end.
            dc.lineTo(to + 1, y1);
        } else {
            dc.moveTo(x1, from);
            dc.lineTo(x1, to + 1);
        }
    }
}

// Edges are compared as given, without sorting. A box from 0 to 10 does not meet a clip from 10 to
// 20, since 10 is not below 10; a box with equal left and right meets nothing.
bool meetsClip(const RUNGCORE_RECT& box, const RUNGCORE_RECT& clip) {
    return std::max(box.Left, clip.Left) < std::min(box.Right, clip.Right) &&
           std::max(box.Top, clip.Top) < std::min(box.Bottom, clip.Bottom);
}

// Made exclusive first, so touching is enough: 0 to 10 and 10 to 20 share pixel 10, because 10 is
// below 11.
bool boxesShareAPixel(const RUNGCORE_RECT& a, const RUNGCORE_RECT& b) {
    const Corners p = adjustRect(a.Left, a.Top, a.Right, a.Bottom);
    const Corners q = adjustRect(b.Left, b.Top, b.Right, b.Bottom);
    return p.left < q.right && q.left < p.right && p.top < q.bottom && q.top < p.bottom;
}

}  // namespace rungcore::render
