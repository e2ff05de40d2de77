/*
 * Draws a small picture of two crossing wires on a transparent image, the vertical line first and
 * then the horizontal one in the form the kind asks for.
 */
#include "app/options/crossover_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace qv::app {

QImage DrawCrossoverPicture(CrossoverPicture kind, bool grey) {
    constexpr int s = kCrossoverPictureSize;
    // With s = 33 this is 16, so the lines cover pixels 15 and 16 and their shared centre lies at
    // coordinate 16.0, where the dot and the arc are centred too.
    constexpr int mid = s / 2;
    constexpr int margin = 3;
    QImage image(s, s, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    const QColor ink = grey ? QColor(160, 160, 160) : QColor(0, 0, 0);
    // Two-pixel lines centred on the middle pixel row and column.
    const auto hLine = [&](int x1, int x2) { p.fillRect(QRect(QPoint(x1, mid - 1), QPoint(x2, mid)), ink); };
    const auto vLine = [&](int y1, int y2) { p.fillRect(QRect(QPoint(mid - 1, y1), QPoint(mid, y2)), ink); };

    vLine(margin, s - 1 - margin);
    switch (kind) {
    case CrossoverPicture::PlainConnected:
        hLine(margin, s - 1 - margin);
        break;
    case CrossoverPicture::DotConnected: {
        hLine(margin, s - 1 - margin);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QRectF(mid - 4.0, mid - 4.0, 8.0, 8.0));
        break;
    }
    case CrossoverPicture::Hop: {
        constexpr int radius = 7;
        // The left half ends with pixel 8 and the right begins at 23, so they meet the arc, which
        // spans 9 to 23.
        hLine(margin, mid - radius - 1);
        hLine(mid + radius, s - 1 - margin);
        p.setRenderHint(QPainter::Antialiasing);
        QPen pen(ink, 2.0);
        pen.setCapStyle(Qt::FlatCap);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The arc joins the two halves of the line above the crossing.
        const QRectF arc(mid - radius, mid - radius, 2.0 * radius, 2.0 * radius);
        QPainterPath path;
        path.arcMoveTo(arc, 180);
        // Qt counts angles counter-clockwise, so a sweep of -180 from the left end passes over the
        // top.
        path.arcTo(arc, 180, -180);
        p.drawPath(path);
        break;
    }
    case CrossoverPicture::PlainCrossing:
        // The horizontal line stops short of the vertical one on both sides.
        hLine(margin, mid - 4);
        hLine(mid + 3, s - 1 - margin);
        break;
    }
    return image;
}

}  // namespace qv::app
