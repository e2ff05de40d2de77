/*
 * Draws small arrow and magnifier icons with QPainter instead of loading them from image files.
 * Each icon starts from a cleared square pixmap, gets its shapes at fixed coordinates and is
 * wrapped in a QIcon. Nothing is cached, so each call draws anew.
 */
#include "app/printing/preview_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace qv::app {

namespace {

// The coordinates below are made for 16 pixels; another size here would not scale them.
constexpr int kSize = 16;

// A new QPixmap holds undefined pixels, so the fill must come before any painting.
QPixmap blank() {
    QPixmap pixmap(kSize, kSize);
    pixmap.fill(Qt::transparent);
    return pixmap;
}

}  // namespace

QIcon ArrowPicture(ArrowDirection direction) {
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 128));
    QPolygonF arrow;
    switch (direction) {
        case ArrowDirection::Up: arrow << QPointF(8, 3) << QPointF(14, 11) << QPointF(2, 11); break;
        case ArrowDirection::Down: arrow << QPointF(2, 5) << QPointF(14, 5) << QPointF(8, 13); break;
        case ArrowDirection::Left: arrow << QPointF(3, 8) << QPointF(11, 2) << QPointF(11, 14); break;
        case ArrowDirection::Right: arrow << QPointF(5, 2) << QPointF(13, 8) << QPointF(5, 14); break;
    }
    p.drawPolygon(arrow);
    return QIcon(pixmap);
}

QIcon ZoomPicture(bool in) {
    QPixmap pixmap = blank();
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(64, 64, 64), 1.5));
    p.setBrush(QColor(224, 240, 255));
    p.drawEllipse(QRectF(1.5, 1.5, 9, 9));
    p.setPen(QPen(QColor(96, 64, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(10, 10), QPointF(14.5, 14.5));
    p.setPen(QPen(Qt::black, 1.5));
    p.drawLine(QPointF(3.5, 6), QPointF(8.5, 6));
    // The bar across is shared by both icons; this upright one crosses it at (6, 6), the centre of
    // the lens.
    if (in) p.drawLine(QPointF(6, 3.5), QPointF(6, 8.5));
    return QIcon(pixmap);
}

}  // namespace qv::app
