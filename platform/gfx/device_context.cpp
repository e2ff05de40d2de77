/*
 * Holds a context's drawing state and carries out its pixel, line, shape and fill calls on the
 * selected surface. select caches the surface's image or painter and its size; drawing then writes
 * to the image if there is one, else goes through the painter, and does nothing without either.
 * clipBox bounds the drawing, which keeps direct pixel access inside the image. The line calls
 * also share position_, which moves even when nothing is drawn, and styleStep_, which on an image
 * carries a pen's pattern from one lineTo to the next.
 */
#include "platform/gfx/device_context.h"

#include <utility>

#include <QPainter>

#include "platform/gfx/backend.h"
#include "platform/gfx/raster.h"
#include "platform/gfx/surface.h"

namespace qv::gfx {

DeviceContext::DeviceContext() = default;
DeviceContext::~DeviceContext() = default;

std::shared_ptr<Surface> DeviceContext::select(std::shared_ptr<Surface> surface) {
    // After the swap the parameter holds the surface selected before, which is handed back with
    // its ownership. Pen, brush, clip and position stay as they were, so a clip set for one
    // surface also applies to the next, cut to that one's bounds by clipBox.
    std::swap(surface, surface_);
    image_ = surface_ ? surface_->image() : nullptr;
    painter_ = surface_ ? surface_->painter() : nullptr;
    width_ = surface_ ? surface_->width() : 0;
    height_ = surface_ ? surface_->height() : 0;
    return surface;
}

Pen DeviceContext::setPen(const Pen& pen) { return std::exchange(pen_, pen); }
Brush DeviceContext::setBrush(const Brush& brush) { return std::exchange(brush_, brush); }
Font DeviceContext::setFont(const Font& font) { return std::exchange(font_, font); }
Colour DeviceContext::setTextColour(Colour colour) { return std::exchange(textColour_, colour); }
Colour DeviceContext::setBackgroundColour(Colour colour) {
    return std::exchange(backgroundColour_, colour);
}
BackgroundMode DeviceContext::setBackgroundMode(BackgroundMode mode) {
    return std::exchange(backgroundMode_, mode);
}
RasterOp DeviceContext::setRasterOp(RasterOp op) { return std::exchange(rop_, op); }

void DeviceContext::setClip(const Rect* clip) {
    // The flag tells no clip apart from an empty one: after a null pointer clip_ is reset but not
    // consulted, while a clip of zero size blocks all drawing.
    hasClip_ = clip != nullptr;
    clip_ = clip ? *clip : Rect{};
}

Point DeviceContext::moveTo(int32_t x, int32_t y) {
    // A new start begins the pen's pattern afresh; lineTo does not reset the step, so a dash runs
    // on round the corners of a polyline.
    styleStep_ = 0;
    return std::exchange(position_, Point{x, y});
}

namespace {

detail::DrawState stateOf(const DeviceContext& dc, const Rect& clip, BackgroundMode mode,
                          Colour background) {
    return {dc.pen(), dc.brush(), dc.rasterOp(), clip, mode, background};
}

}  // namespace

void DeviceContext::lineTo(int32_t x, int32_t y) {
    const Point from = position_;
    // The position moves whether or not anything is drawn, so a chain of lineTo calls stays
    // connected across stretches outside the clip.
    position_ = {x, y};
    if (image_) {
        const auto state = stateOf(*this, clipBox(), backgroundMode_, backgroundColour_);
        if (!state.clip.empty()) detail::rasterLine(*image_, state, from, position_, styleStep_);
    } else if (painter_) {
        detail::painterLine(*painter_, surface_->painterClip(),
                            stateOf(*this, clipBox(), backgroundMode_, backgroundColour_), from, position_);
    }
}

void DeviceContext::line(const Pen& pen, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         bool withEnd) {
    // Set ahead of the drawing so that the early return for an empty clip still leaves the
    // position at the end point and the pattern at its start.
    position_ = {x2, y2};
    styleStep_ = 0;
    if (image_) {
        const detail::DrawState state{pen, brush_, rop_, clipBox(), backgroundMode_, backgroundColour_};
        if (state.clip.empty()) return;
        const bool solidThin =
            pen.width <= 1 && (pen.style == PenStyle::Solid || pen.style == PenStyle::InsideFrame);
        if (solidThin && (x1 == x2 || y1 == y2)) {
            // Along a row or a column no pattern step is counted.
            const detail::Raster raster(*image_, state.clip, rop_);
            detail::solidThinLine(raster, detail::toPixel(pen.colour), rop_, {x1, y1}, {x2, y2});
        } else {
            detail::rasterLine(*image_, state, {x1, y1}, {x2, y2}, styleStep_);
        }
        // The end pixel is stored past the raster operation: a Xor line from (2, 5) to (6, 5)
        // combines pixels 2 to 5 and sets pixel 6 to the plain pen colour. The clip test keeps
        // this raw write inside the image.
        if (withEnd && state.clip.contains(x2, y2))
            reinterpret_cast<uint32_t*>(image_->scanLine(y2))[x2] = detail::toPixel(pen.colour);
    } else if (painter_) {
        const detail::DrawState state{pen, brush_, rop_, clipBox(), backgroundMode_, backgroundColour_};
        detail::painterLine(*painter_, surface_->painterClip(), state, {x1, y1}, {x2, y2});
        if (withEnd) setPixel(x2, y2, pen.colour);
    }
}

void DeviceContext::lines(const Pen& pen, const Segment* segments, size_t count, bool withEnds) {
    // No segments leave the position and the pattern step untouched, and reading the last segment
    // below needs at least one.
    if (count == 0) return;
    if (!image_) {
        // Through a painter an end pixel is a fill of its own, for which the
        // painter puts the line's pen aside (a PDF page writes its drawing
        // state out again at each change): the ends follow all the lines.
        // Everything is of the pen's one colour, copied, so the order leaves
        // the page as it is.
        const bool endsAfter = withEnds && rop_ == RasterOp::Copy;
        // With any operation but Copy each end is set right after its line, as a later line
        // crossing that pixel must combine with the end colour already there.
        for (size_t i = 0; i < count; ++i)
            line(pen, segments[i].x1, segments[i].y1, segments[i].x2, segments[i].y2, withEnds && !endsAfter);
        if (endsAfter)
            for (size_t i = 0; i < count; ++i) setPixel(segments[i].x2, segments[i].y2, pen.colour);
        return;
    }
    const Segment& last = segments[count - 1];
    position_ = {last.x2, last.y2};
    styleStep_ = 0;
    const detail::DrawState state{pen, brush_, rop_, clipBox(), backgroundMode_, backgroundColour_};
    if (state.clip.empty()) return;
    const detail::Raster raster(*image_, state.clip, rop_);
    const uint32_t end = detail::toPixel(pen.colour);
    if (pen.width <= 1 && (pen.style == PenStyle::Solid || pen.style == PenStyle::InsideFrame)) {
        for (size_t i = 0; i < count; ++i) {
            const Segment& s = segments[i];
            detail::solidThinLine(raster, end, rop_, {s.x1, s.y1}, {s.x2, s.y2});
            // Written straight into the row, past the operation, and before the next segment,
            // which may cross this pixel.
            if (withEnds && state.clip.contains(s.x2, s.y2)) raster.row(s.y2)[s.x2] = end;
        }
        return;
    }
    for (size_t i = 0; i < count; ++i) {
        const Segment& s = segments[i];
        // Each segment starts its pattern afresh, and styleStep_ stays 0 for a lineTo that
        // follows.
        int32_t step = 0;
        detail::rasterLineOn(raster, state, {s.x1, s.y1}, {s.x2, s.y2}, step);
        if (withEnds && state.clip.contains(s.x2, s.y2)) raster.row(s.y2)[s.x2] = end;
    }
}

// Common path of the closed shapes and the arc. kind carries a ShapeKind value as an int; arcRays
// is null or points at two points, the start ray and then the end ray.
void DeviceContext::drawClosedShape(int32_t left, int32_t top, int32_t right, int32_t bottom,
                                    int kind, int32_t cornerWidth, int32_t cornerHeight,
                                    const Point* arcRays) {
    if (!surface_) return;
    detail::ShapeArgs shape;
    shape.kind = static_cast<detail::ShapeKind>(kind);
    // Corners may come in any order: (10, 8) to (2, 3) becomes left 2, right 10, top 3, bottom 8.
    // Sorting comes first because right and bottom are the exclusive edges, here giving columns 2
    // to 9 and rows 3 to 7.
    shape.left = std::min(left, right);
    shape.right = std::max(left, right);
    shape.top = std::min(top, bottom);
    shape.bottom = std::max(top, bottom);
    shape.cornerWidth = cornerWidth;
    shape.cornerHeight = cornerHeight;
    if (arcRays) {
        shape.start = arcRays[0];
        shape.end = arcRays[1];
    }
    const auto state = stateOf(*this, clipBox(), backgroundMode_, backgroundColour_);
    if (QImage* image = surface_->image()) {
        if (!state.clip.empty()) detail::rasterShape(*image, state, shape);
    } else if (QPainter* painter = surface_->painter()) {
        detail::painterShape(*painter, surface_->painterClip(), state, shape);
    }
}

void DeviceContext::rectangle(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    drawClosedShape(left, top, right, bottom, static_cast<int>(detail::ShapeKind::Rectangle), 0, 0,
                    nullptr);
}

void DeviceContext::ellipse(int32_t left, int32_t top, int32_t right, int32_t bottom) {
    drawClosedShape(left, top, right, bottom, static_cast<int>(detail::ShapeKind::Ellipse), 0, 0,
                    nullptr);
}

void DeviceContext::arc(int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t startX,
                        int32_t startY, int32_t endX, int32_t endY) {
    const Point rays[2] = {{startX, startY}, {endX, endY}};
    drawClosedShape(left, top, right, bottom, static_cast<int>(detail::ShapeKind::Arc), 0, 0, rays);
}

void DeviceContext::roundRect(int32_t left, int32_t top, int32_t right, int32_t bottom,
                              int32_t cornerWidth, int32_t cornerHeight) {
    drawClosedShape(left, top, right, bottom, static_cast<int>(detail::ShapeKind::RoundRect),
                    cornerWidth, cornerHeight, nullptr);
}

void DeviceContext::setPixel(int32_t x, int32_t y, Colour colour) {
    if (!surface_) return;
    const Rect clip = clipBox();
    if (!clip.contains(x, y)) return;
    if (QImage* image = surface_->image()) {
        reinterpret_cast<uint32_t*>(image->scanLine(y))[x] = detail::toPixel(colour);
    } else if (QPainter* painter = surface_->painter()) {
        const QRectF reach(x, y, 1, 1);
        const detail::PainterCall call(*painter, surface_->painterClip(), clip, &reach);
        // Colour keeps red in its low byte, so 0x00FF8040 gives red 64, green 128 and blue 255.
        painter->fillRect(QRect(x, y, 1, 1), QColor(colour & 0xFF, (colour >> 8) & 0xFF,
                                                    (colour >> 16) & 0xFF));
    }
}

Colour DeviceContext::pixel(int32_t x, int32_t y) const {
    // A pixel inside the surface but outside the clip also reads as -1, and a painter surface has
    // no image to read from.
    if (!surface_ || !surface_->image() || !clipBox().contains(x, y)) return -1;
    const QImage* image = surface_->image();
    return detail::toColour(reinterpret_cast<const uint32_t*>(image->constScanLine(y))[x]);
}

void DeviceContext::fillRect(const Rect& rect, const Brush& brush) {
    if (!surface_ || brush.style == BrushStyle::Hollow) return;
    const Rect area = intersect(rect, clipBox());
    if (area.empty()) return;
    if (QImage* image = surface_->image()) {
        detail::Raster raster(*image, area, RasterOp::Copy);
        const uint32_t colour = detail::toPixel(brush.colour);
        const uint32_t background = detail::toPixel(backgroundColour_);
        const bool opaque = backgroundMode_ == BackgroundMode::Opaque;
        for (int32_t y = area.top; y < area.bottom; ++y) {
            if (brush.style == BrushStyle::Solid) {
                // area.right is exclusive while a span includes its last pixel, hence the - 1: an
                // area from 3 to 8 fills columns 3 to 7.
                raster.span(y, area.left, area.right - 1, colour);
            } else {
                // Styles other than Solid and Hollow are drawn as a diagonal cross. The pattern is
                // tested at surface coordinates, not from the rectangle's corner, so neighbouring
                // fills join without a seam. The answer tells whether the pixel is written:
                // between the lines the background colour goes down only in Opaque mode.
                raster.spanWith(y, area.left, area.right - 1, [&](int32_t x, int32_t yy, uint32_t& c) {
                    if (detail::onDiagonalCross(x, yy)) {
                        c = colour;
                        return true;
                    }
                    c = background;
                    return opaque;
                });
            }
        }
    } else if (QPainter* painter = surface_->painter()) {
        const QColor colour(brush.colour & 0xFF, (brush.colour >> 8) & 0xFF,
                            (brush.colour >> 16) & 0xFF);
        const QRectF reach(area.left, area.top, area.right - area.left, area.bottom - area.top);
        const detail::PainterCall call(*painter, surface_->painterClip(), area, &reach);
        painter->fillRect(QRect(area.left, area.top, area.right - area.left, area.bottom - area.top),
                          brush.style == BrushStyle::Solid ? QBrush(colour)
                                                           : QBrush(colour, Qt::DiagCrossPattern));
    }
}

}  // namespace qv::gfx
