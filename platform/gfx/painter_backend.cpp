#include <cmath>
#include <numbers>

#include <QPaintEngine>
#include <QPainter>

#include "platform/gfx/backend.h"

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

// Sets the painter up for one call; the caller's state comes back when the
// guard goes.
class PainterState {
public:
    PainterState(QPainter& painter, const DrawState& state, bool withBrush) : painter_(painter) {
        painter_.save();
        painter_.setRenderHint(QPainter::Antialiasing, false);
        clipPainterTo(painter_, state.clip.left, state.clip.top, state.clip.right, state.clip.bottom);
        QPen pen(qtColour(state.pen.colour));
        // A one-pixel pen is one unit of the painter's mapping wide, as on a
        // printer page drawn at a scale.
        pen.setWidth(state.pen.width > 1 ? state.pen.width : 1);
        // A mapping that shrinks (a page's thumbnail) keeps every line one
        // device pixel wide at least, as a printer's device context does.
        if (pen.widthF() * std::sqrt(std::abs(painter_.worldTransform().determinant())) < 1.0) {
            pen.setCosmetic(true);
            pen.setWidth(1);
        }
        pen.setStyle(state.pen.width > 1 && state.pen.style != PenStyle::Null
                         ? Qt::SolidLine
                         : qtPenStyle(state.pen.style));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter_.setPen(pen);
        QBrush brush;
        if (withBrush) {
            if (state.brush.style == BrushStyle::Solid) brush = QBrush(qtColour(state.brush.colour));
            if (state.brush.style == BrushStyle::DiagonalCross)
                brush = QBrush(qtColour(state.brush.colour), Qt::DiagCrossPattern);
        }
        painter_.setBrush(brush);
        if (state.rop != RasterOp::Copy && painter_.paintEngine() &&
            painter_.paintEngine()->hasFeature(QPaintEngine::RasterOpModes)) {
            switch (state.rop) {
                case RasterOp::Xor:
                    painter_.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
                    break;
                case RasterOp::Invert:
                    painter_.setCompositionMode(QPainter::RasterOp_NotDestination);
                    break;
                case RasterOp::And:
                    painter_.setCompositionMode(QPainter::RasterOp_SourceAndDestination);
                    break;
                case RasterOp::Copy: break;
            }
        }
    }
    ~PainterState() { painter_.restore(); }
    PainterState(const PainterState&) = delete;
    PainterState& operator=(const PainterState&) = delete;

private:
    QPainter& painter_;
};

int32_t degrees16(double cx, double cy, const Point& p) {
    const double a = std::atan2(-(p.y + 0.5 - cy), p.x + 0.5 - cx) * 180.0 / std::numbers::pi;
    return static_cast<int32_t>(std::lround(a * 16.0));
}

}  // namespace

void clipPainterTo(QPainter& painter, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    const QRect area(left, top, right - left, bottom - top);
    painter.setClipRect(area, painter.hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
}

void painterLine(QPainter& painter, const DrawState& state, Point from, Point to) {
    if (state.pen.style == PenStyle::Null || (from.x == to.x && from.y == to.y)) return;
    PainterState guard(painter, state, false);
    painter.drawLine(QPoint(from.x, from.y), QPoint(to.x, to.y));
}

void painterShape(QPainter& painter, const DrawState& state, const ShapeArgs& shape) {
    const bool isArc = shape.kind == ShapeKind::Arc;
    PainterState guard(painter, state, !isArc);
    // Qt outlines a rectangle of width w over w + 1 pixels; ours covers w.
    const QRect box(shape.left, shape.top, std::max(0, shape.right - shape.left - 1),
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
