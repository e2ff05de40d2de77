#pragma once

#include <cstdint>

#include "platform/gfx/gfx_types.h"

class QImage;
class QPainter;

namespace qv::gfx::detail {

// What a drawing call needs of its device context.
struct DrawState {
    Pen pen;
    Brush brush;
    RasterOp rop = RasterOp::Copy;
    Rect clip;  // within the surface
    BackgroundMode backgroundMode = BackgroundMode::Transparent;
    Colour background = 0xFFFFFF;
};

enum class ShapeKind : uint8_t { Rectangle, Ellipse, RoundRect, Arc };

struct ShapeArgs {
    ShapeKind kind = ShapeKind::Rectangle;
    int32_t left = 0, top = 0, right = 0, bottom = 0;  // exclusive right and bottom
    int32_t cornerWidth = 0, cornerHeight = 0;
    Point start, end;  // the arc's rays
};

// Our own rasterising into 32-bit images. `step` carries a styled pen's
// pattern from one line to the next.
void rasterLine(QImage& image, const DrawState& state, Point from, Point to, int32_t& step);
class Raster;
void rasterLineOn(const Raster& raster, const DrawState& state, Point from, Point to, int32_t& step);
void rasterShape(QImage& image, const DrawState& state, const ShapeArgs& shape);

// Limits a painter's drawing to a rectangle, within the clip its holder set
// (a printed page's content area), when it set one.
void clipPainterTo(QPainter& painter, int32_t left, int32_t top, int32_t right, int32_t bottom);

// One call through a painter, kept within `clip` unless what it draws lies
// inside it (`inside`): then the painter is saved and clipped, and restored
// when the call ends; otherwise the painter is left as it is. A clip and a
// restore are costly on a PDF page (each writes the page's whole drawing
// state again), and nearly every item of a page lies inside its clip.
class PainterCall {
public:
    PainterCall(QPainter& painter, const Rect& clip, bool inside);
    ~PainterCall();
    PainterCall(const PainterCall&) = delete;
    PainterCall& operator=(const PainterCall&) = delete;

private:
    QPainter* saved_ = nullptr;
};

// Whether every pixel of `reach` (edges included) lies inside `clip`.
inline bool reachInside(const Rect& clip, const Rect& reach) {
    return reach.left >= clip.left && reach.top >= clip.top && reach.right < clip.right &&
           reach.bottom < clip.bottom;
}


// The same calls as vector shapes through a painter that someone holds open.
void painterLine(QPainter& painter, const DrawState& state, Point from, Point to);
void painterShape(QPainter& painter, const DrawState& state, const ShapeArgs& shape);

}  // namespace qv::gfx::detail
