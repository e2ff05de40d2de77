#pragma once

#include <cstdint>

#include <QRectF>

#include "platform/gfx/gfx_types.h"

class QImage;
class QPainter;

namespace qv::gfx::detail {

class PainterClip;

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

// Whether every call through a painter sets a clip of its own, scoped with a
// save and a restore, within the clip its holder set on the painter: the
// reference that the printed pages of the leaner calls are held to.
bool painterCallsAlwaysClipped();

// One call through a painter that may draw within `own` and puts its ink
// within `reach` (null when that is not known): the painter's clip set as
// the call needs it. A `scoped` call changes the painter's state for itself
// alone (a raster operation), which is saved and restored around it.
class PainterCall {
public:
    PainterCall(QPainter& painter, PainterClip& clip, const Rect& own, const QRectF* reach, bool scoped = false);
    ~PainterCall();
    PainterCall(const PainterCall&) = delete;
    PainterCall& operator=(const PainterCall&) = delete;

private:
    QPainter* saved_ = nullptr;
};

// The area of the pixels of `r`, edges included.
inline QRectF pixelArea(const Rect& r) {
    return QRectF(r.left, r.top, r.right - r.left + 1, r.bottom - r.top + 1);
}

// The same calls as vector shapes through a painter that someone holds open.
void painterLine(QPainter& painter, PainterClip& clip, const DrawState& state, Point from, Point to);
void painterShape(QPainter& painter, PainterClip& clip, const DrawState& state, const ShapeArgs& shape);

}  // namespace qv::gfx::detail
