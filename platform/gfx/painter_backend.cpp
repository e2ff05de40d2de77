#include <algorithm>
#include <cmath>
#include <numbers>

#include <QPaintEngine>
#include <QPainter>

#include "platform/gfx/backend.h"
#include "platform/gfx/gfx_handles.h"
#include "platform/gfx/painter_clip.h"

namespace qv::gfx::detail {
namespace {

QColor qtColour(Colour c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

Qt::PenStyle qtPenStyle(PenStyle style) {
    switch (style) {
        case PenStyle::Dash: return Qt::DashLine;
        case PenStyle::Dot: return Qt::DotLine;
        case PenStyle::DashDot: return Qt::DashDotLine;
        case PenStyle::DashDotDot: return Qt::DashDotDotLine;
        case PenStyle::Null: return Qt::NoPen;
        default: return Qt::SolidLine;
    }
}

bool alwaysClipped = false;

bool thinSolid(const DrawState& state) {
    return state.pen.width <= 1 && (state.pen.style == PenStyle::Solid || state.pen.style == PenStyle::InsideFrame);
}

// How far a pen's path runs right of and below the points it is given. A
// pixel is the unit square right of and below its point (as fills, pictures
// and texts place it), and a pen runs through the centres of the pixels it
// covers (one of an even width between two of them), as our rasterising
// draws it. A path through the points themselves would stand half a unit up
// and left of everything else on a page drawn at a scale: lines beside the
// end pixels set on them. A raster device draws a pen of one device pixel
// or less on the pixels right of and below its points already.
double pathOffset(const QPainter& painter, const DrawState& state) {
    if (state.pen.style == PenStyle::Null) return 0.0;
    const QPen& pen = painter.pen();
    const double deviceWidth =
        pen.isCosmetic() ? pen.widthF() : pen.widthF() * std::sqrt(std::abs(painter.worldTransform().determinant()));
    const QPaintEngine* engine = painter.paintEngine();
    if (engine && engine->type() == QPaintEngine::Raster && deviceWidth <= 1.0) return 0.0;
    return (state.pen.width > 1 ? state.pen.width : 1) % 2 == 1 ? 0.5 : 0.0;
}

// Sets the pen, the brush and the drawing mode of one call, each only where
// the painter does not hold it already (a PDF page writes every change).
void applyState(QPainter& painter, const DrawState& state, bool withBrush) {
    if (painter.testRenderHint(QPainter::Antialiasing)) painter.setRenderHint(QPainter::Antialiasing, false);
    QPen pen(qtColour(state.pen.colour));
    // A one-pixel pen is one unit of the painter's mapping wide, as on a
    // printer page drawn at a scale.
    pen.setWidth(state.pen.width > 1 ? state.pen.width : 1);
    // A mapping that shrinks (a page's thumbnail) keeps every line one
    // device pixel wide at least, as a printer's device context does.
    if (pen.widthF() * std::sqrt(std::abs(painter.worldTransform().determinant())) < 1.0) {
        pen.setCosmetic(true);
        pen.setWidth(1);
    }
    pen.setStyle(state.pen.width > 1 && state.pen.style != PenStyle::Null
                     ? Qt::SolidLine
                     : qtPenStyle(state.pen.style));
    // A solid one-unit pen covers whole pixels: square ends and corners, so
    // that lines meeting end to end (one cell's line and the next one's)
    // join without a notch. Wider pens have round ends, as on the screen.
    const bool squared = thinSolid(state);
    pen.setCapStyle(squared ? Qt::SquareCap : Qt::RoundCap);
    pen.setJoinStyle(squared ? Qt::MiterJoin : Qt::RoundJoin);
    if (painter.pen() != pen) painter.setPen(pen);
    if (withBrush) {
        QBrush brush;
        if (state.brush.style == BrushStyle::Solid) brush = QBrush(qtColour(state.brush.colour));
        if (state.brush.style == BrushStyle::DiagonalCross)
            brush = QBrush(qtColour(state.brush.colour), Qt::DiagCrossPattern);
        if (painter.brush() != brush) painter.setBrush(brush);
    }
    if (state.rop == RasterOp::Copy || !painter.paintEngine() ||
        !painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
        return;
    switch (state.rop) {
        case RasterOp::Xor: painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination); break;
        case RasterOp::Invert: painter.setCompositionMode(QPainter::RasterOp_NotDestination); break;
        case RasterOp::And: painter.setCompositionMode(QPainter::RasterOp_SourceAndDestination); break;
        case RasterOp::Copy: break;
    }
}

// A raster operation other than a copy lasts for its call alone.
bool ropScoped(QPainter& painter, const DrawState& state) {
    return state.rop != RasterOp::Copy && painter.paintEngine() &&
           painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes);
}

// What a pen of this width draws about a path: half its width past the
// path, and one more for the rounding.
int32_t penReach(const DrawState& state) { return (state.pen.width > 1 ? state.pen.width : 1) / 2 + 1; }

int32_t degrees16(double cx, double cy, const Point& p) {
    const double a = std::atan2(-(p.y + 0.5 - cy), p.x + 0.5 - cx) * 180.0 / std::numbers::pi;
    return static_cast<int32_t>(std::lround(a * 16.0));
}

}  // namespace

void clipPainterTo(QPainter& painter, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const QRect area(left, top, right - left, bottom - top);
    painter.setClipRect(area, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

bool painterCallsAlwaysClipped() { return alwaysClipped; }

PainterCall::PainterCall(QPainter& painter, PainterClip& clip, const Rect& own, const QRectF* reach, bool scoped) {
    if (alwaysClipped) {
        saved_ = &painter;
        painter.save();
        clipPainterTo(painter, own.left, own.top, own.right, own.bottom);
        return;
    }
    clip.prepare(painter, own, reach);
    if (scoped) {
        saved_ = &painter;
        painter.save();
    }
}

PainterCall::~PainterCall() {
    if (saved_) saved_->restore();
}

void painterLine(QPainter& painter, PainterClip& clip, const DrawState& state, Point from, Point to) {
    if (state.pen.style == PenStyle::Null || (from.x == to.x && from.y == to.y)) return;
    const int32_t r = penReach(state);
    const QRectF reach = pixelArea({std::min(from.x, to.x) - r, std::min(from.y, to.y) - r,
                                    std::max(from.x, to.x) + r, std::max(from.y, to.y) + r});
    PainterCall call(painter, clip, state.clip, &reach, ropScoped(painter, state));
    applyState(painter, state, false);
    const double o = pathOffset(painter, state);
    painter.drawLine(QPointF(from.x + o, from.y + o), QPointF(to.x + o, to.y + o));
}

void painterShape(QPainter& painter, PainterClip& clip, const DrawState& state, const ShapeArgs& shape) {
    const bool isArc = shape.kind == ShapeKind::Arc;
    const int32_t r = penReach(state);
    const QRectF reach = pixelArea({shape.left - r, shape.top - r, shape.right + r, shape.bottom + r});
    PainterCall call(painter, clip, state.clip, &reach, ropScoped(painter, state));
    applyState(painter, state, !isArc);
    // Qt outlines a rectangle of width w over w + 1 pixels; ours covers w.
    const double o = pathOffset(painter, state);
    const QRectF box(shape.left + o, shape.top + o, std::max(0, shape.right - shape.left - 1),
                     std::max(0, shape.bottom - shape.top - 1));
    switch (shape.kind) {
        case ShapeKind::Rectangle: painter.drawRect(box); break;
        case ShapeKind::Ellipse: painter.drawEllipse(box); break;
        case ShapeKind::RoundRect:
            painter.drawRoundedRect(box, shape.cornerWidth / 2.0, shape.cornerHeight / 2.0);
            break;
        case ShapeKind::Arc: {
            const double cx = (shape.left + shape.right) / 2.0;
            const double cy = (shape.top + shape.bottom) / 2.0;
            const int32_t start = degrees16(cx, cy, shape.start);
            int32_t span = degrees16(cx, cy, shape.end) - start;
            while (span <= 0) span += 360 * 16;
            painter.drawArc(box, start, span);
            break;
        }
    }
}

}  // namespace qv::gfx::detail

namespace qv::gfx {

void setPainterCallsAlwaysClipped(bool always) { detail::alwaysClipped = always; }

}  // namespace qv::gfx
