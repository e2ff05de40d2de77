#include "platform/gfx/painter_clip.h"

#include <QPainter>

#include "platform/gfx/backend.h"

namespace qv::gfx::detail {
namespace {

QRectF areaOf(const Rect& r) { return QRectF(r.left, r.top, r.right - r.left, r.bottom - r.top); }

// Edges count as inside: a clip at the edge of the ink cuts nothing off.
bool within(const QRectF& inner, const QRectF& outer) {
    return inner.left() >= outer.left() && inner.top() >= outer.top() && inner.right() <= outer.right() &&
           inner.bottom() <= outer.bottom();
}

}  // namespace

PainterClip::PainterClip(QPainter& painter) {
    if (!painter.hasClipping()) return;
    holder_ = painter.worldTransform().mapRect(painter.clipBoundingRect());
    clipped_ = true;
    area_ = *holder_;
}

void PainterClip::setHolder(QPainter& painter, const QRect* device) {
    if (painterCallsAlwaysClipped()) {
        // As the painter held it when every call set a clip of its own.
        const QTransform mapping = painter.worldTransform();
        painter.resetTransform();
        if (device) painter.setClipRect(*device);
        else painter.setClipping(false);
        painter.setWorldTransform(mapping);
        return;
    }
    // The painter's clip stays as it is until a call needs another.
    if (device) holder_ = QRectF(*device);
    else holder_.reset();
}

void PainterClip::prepare(QPainter& painter, const Rect& own, const QRectF* reach) {
    const QTransform mapping = painter.worldTransform();
    const QRectF ownArea = mapping.mapRect(areaOf(own));
    if (reach && within(*reach, areaOf(own))) {
        const QRectF drawn = mapping.mapRect(*reach);
        if (!holder_ || within(drawn, *holder_)) {
            if (!clipped_ || within(drawn, area_)) return;
            // The widest clip the calls may have: the calls after this one
            // that need none keep it (each line of a text has a box of its
            // own, which the next line would change again).
            if (holder_) {
                clipToHolder(painter);
            } else {
                painter.setClipping(false);
                clipped_ = false;
            }
            return;
        }
    }
    const QRectF needed = holder_ ? ownArea.intersected(*holder_) : ownArea;
    if (clipped_ && area_ == needed) return;
    if (!holder_ || within(ownArea, *holder_)) {
        clipTo(painter, own, ownArea);
        return;
    }
    clipToHolder(painter);
    if (!within(*holder_, ownArea)) {
        painter.setClipRect(areaOf(own).toRect(), Qt::IntersectClip);
        area_ = needed;
    }
}

void PainterClip::clipTo(QPainter& painter, const Rect& own, const QRectF& ownArea) {
    painter.setClipRect(QRect(own.left, own.top, own.right - own.left, own.bottom - own.top), Qt::ReplaceClip);
    clipped_ = true;
    area_ = ownArea;
}

void PainterClip::clipToHolder(QPainter& painter) {
    // The holder's area is in device pixels: set without the mapping.
    const QTransform mapping = painter.worldTransform();
    painter.resetTransform();
    painter.setClipRect(holder_->toRect(), Qt::ReplaceClip);
    painter.setWorldTransform(mapping);
    clipped_ = true;
    area_ = *holder_;
}

}  // namespace qv::gfx::detail
