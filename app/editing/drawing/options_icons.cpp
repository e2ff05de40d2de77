/*
 * Paints the small pictures for the drawing options in code, with no image files. Each public
 * function starts from a transparent pixmap, draws with fixed pixel coordinates and returns the
 * result, keeping nothing between calls. The helpers for arrows, letters and pages are shared, and
 * where shapes overlap the order of drawing decides which one lies on top.
 */
#include "app/editing/drawing/options_icons.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <algorithm>
#include <cmath>
#include <array>

namespace qv::app {

namespace {

constexpr int kIconSize = 16;

QPixmap blank(int w, int h) {
    QPixmap pixmap(w, h);
    // A new QPixmap has undefined contents, so it must be filled before anything is painted on it.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

// A filled triangle pointing (dx, dy) inside a w x h picture.
void arrow(QPainter& p, int w, int h, int dx, int dy, const QColor& colour, int shift = 0) {
    const QPointF c(w / 2.0 + shift, h / 2.0 + shift);
    // The radius leaves 1.5 pixels free at the edge. In a 12 x 12 picture it is 4.5, so an upward
    // arrow has its tip at (6, 1.5) and its base at y 8.7, from about x 2 to 10.
    const double r = std::min(w, h) / 2.0 - 1.5;
    const QPointF tip(c.x() + dx * r, c.y() + dy * r);
    // Two corners square to the direction.
    const double nx = -dy, ny = dx;
    // Dividing by the length keeps the base as wide and as far back for diagonals as for straight
    // arrows, while a diagonal tip reaches further towards the corner. The direction must not be
    // (0, 0), which would divide by zero.
    const double length = std::hypot(double(dx), double(dy));
    const QPointF back(c.x() - dx * r * 0.6 / length, c.y() - dy * r * 0.6 / length);
    const double wide = r * 0.9 / length;
    QPolygonF triangle;
    triangle << tip << QPointF(back.x() + nx * wide, back.y() + ny * wide)
             << QPointF(back.x() - nx * wide, back.y() - ny * wide);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPolygon(triangle);
}

QPixmap letter(const QString& text, bool bold, bool italic, bool underline, bool mixed) {
    QPixmap pixmap = blank(kIconSize, kIconSize);
    QPainter p(&pixmap);
    QFont font(QStringLiteral("Liberation Serif"));
    // A size in pixels and not in points keeps the letter fitted to the icon whatever the screen's
    // resolution.
    font.setPixelSize(14);
    font.setBold(bold);
    font.setItalic(italic);
    font.setUnderline(underline);
    p.setFont(font);
    p.setPen(mixed ? QColor(128, 128, 128) : Qt::black);
    p.drawText(pixmap.rect(), Qt::AlignCenter, text);
    return pixmap;
}

QPixmap page(bool twoPages) {
    QPixmap pixmap = blank(kIconSize, kIconSize);
    QPainter p(&pixmap);
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // The rear page goes first so that the white front page covers part of it.
    if (twoPages) p.drawRect(1, 1, 8, 10);
    p.drawRect(twoPages ? 6 : 3, twoPages ? 4 : 1, 8, twoPages ? 10 : 13);
    // The text lines stand at y 7, 9 and 11 on the front one of two pages, and at 4 to 12 in steps
    // of 2 on a single page.
    for (int y = twoPages ? 7 : 4; y < 13; y += 2) p.drawLine(twoPages ? 8 : 5, y, twoPages ? 12 : 9, y);
    return pixmap;
}

}  // namespace

QPixmap OptionsIconPixmap(OptionsIcon icon) {
    switch (icon) {
    case OptionsIcon::Cut: {
        QPixmap pixmap = blank(kIconSize, kIconSize);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(Qt::black, 1.2));
        p.drawLine(QPointF(4, 1), QPointF(10, 10));
        p.drawLine(QPointF(12, 1), QPointF(6, 10));
        p.setPen(QPen(QColor(0, 0, 128), 1.5));
        p.drawEllipse(QPointF(4.5, 12), 2.5, 2.5);
        p.drawEllipse(QPointF(11.5, 12), 2.5, 2.5);
        return pixmap;
    }
    case OptionsIcon::Copy: return page(true);
    case OptionsIcon::Paste: {
        QPixmap pixmap = blank(kIconSize, kIconSize);
        QPainter p(&pixmap);
        p.setPen(Qt::black);
        p.setBrush(QColor(192, 128, 64));
        p.drawRect(1, 2, 10, 12);
        p.setBrush(QColor(128, 128, 128));
        p.drawRect(4, 0, 4, 3);
        p.setBrush(Qt::white);
        p.drawRect(7, 6, 8, 9);
        return pixmap;
    }
    case OptionsIcon::Delete: {
        QPixmap pixmap = blank(kIconSize, kIconSize);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(QPen(QColor(192, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(3.5, 3.5), QPointF(12.5, 12.5));
        p.drawLine(QPointF(12.5, 3.5), QPointF(3.5, 12.5));
        return pixmap;
    }
    case OptionsIcon::SaveTemplate: {
        QPixmap pixmap = page(false);
        QPainter p(&pixmap);
        p.setPen(QPen(QColor(0, 0, 128), 2));
        p.drawLine(10, 9, 15, 9);
        p.drawLine(12, 9, 12, 15);
        return pixmap;
    }
    case OptionsIcon::NextObject:
    case OptionsIcon::PreviousObject: {
        QPixmap pixmap = blank(20, 20);
        QPainter p(&pixmap);
        p.setPen(Qt::black);
        p.setBrush(Qt::NoBrush);
        p.drawRect(1, 5, 7, 9);
        p.drawRect(12, 5, 7, 9);
        const bool next = icon == OptionsIcon::NextObject;
        // Painted after both frames, as the arrow is wide enough to cross them: it runs from about
        // x 5 to 18.5 when it points right.
        arrow(p, 20, 20, next ? 1 : -1, 0, QColor(0, 0, 128));
        return pixmap;
    }
    case OptionsIcon::MoveToTop:
    case OptionsIcon::MoveToBottom: {
        QPixmap pixmap = blank(20, 20);
        QPainter p(&pixmap);
        const bool top = icon == OptionsIcon::MoveToTop;
        p.setPen(Qt::black);
        // The second square covers the corner of the first. The blue one is therefore painted last
        // for the top and first for the bottom.
        p.setBrush(top ? QColor(192, 192, 192) : QColor(0, 0, 128));
        p.drawRect(2, 2, 10, 10);
        p.setBrush(top ? QColor(0, 0, 128) : QColor(192, 192, 192));
        p.drawRect(7, 7, 10, 10);
        return pixmap;
    }
    case OptionsIcon::Bold: return letter(QStringLiteral("B"), true, false, false, false);
    case OptionsIcon::Italic: return letter(QStringLiteral("I"), false, true, false, false);
    case OptionsIcon::Underline: return letter(QStringLiteral("U"), false, false, true, false);
    case OptionsIcon::BoldMixed: return letter(QStringLiteral("B"), true, false, false, true);
    case OptionsIcon::ItalicMixed: return letter(QStringLiteral("I"), false, true, false, true);
    case OptionsIcon::UnderlineMixed: return letter(QStringLiteral("U"), false, false, true, true);
    case OptionsIcon::TrueType: {
        QPixmap pixmap = blank(20, 20);
        QPainter p(&pixmap);
        QFont font(QStringLiteral("Liberation Serif"));
        font.setPixelSize(12);
        font.setBold(true);
        p.setFont(font);
        p.setPen(QColor(128, 128, 128));
        p.drawText(QRect(1, 1, 14, 14), Qt::AlignCenter, QStringLiteral("T"));
        p.setPen(Qt::black);
        // Shifted by 4 pixels and painted last, the black letter overlaps the grey one.
        p.drawText(QRect(5, 5, 14, 14), Qt::AlignCenter, QStringLiteral("T"));
        return pixmap;
    }
    }
    // Reached only by a value outside the cases above, which gets an empty icon.
    return blank(kIconSize, kIconSize);
}

QPixmap ResizeObjectsPicture(int index) {
    QPixmap pixmap = blank(23, 23);
    QPainter p(&pixmap);
    const QColor ink = index == 2 ? QColor(128, 128, 128) : Qt::black;
    p.setPen(QPen(ink, 1, Qt::DotLine));
    // With a pen one pixel wide, drawRect covers one pixel more than its size, so 22 fills the 23
    // pixels of the picture.
    p.drawRect(0, 0, 22, 22);
    p.setPen(QPen(index == 2 ? QColor(160, 160, 160) : QColor(0, 0, 128), 1));
    p.setBrush(Qt::NoBrush);
    switch (index) {
    case 3: p.drawLine(4, 18, 18, 4); break;
    case 4: p.drawLine(7, 15, 15, 7); break;
    case 5:
        p.setRenderHint(QPainter::Antialiasing);
        p.drawEllipse(QRectF(3.5, 3.5, 15, 15));
        break;
    // Index 1, the greyed index 2 and any unlisted number all show the square.
    default: p.drawRect(4, 4, 14, 14); break;
    }
    return pixmap;
}

QPixmap ResizeArrowPicture(int index) {
    // Rows are x and y with y growing downwards, so {0, -1} points up. Numbers 5 to 8 repeat the
    // directions of 1 to 4 in blue, moved by one pixel, and 9 to 12 are the diagonals.
    static constexpr std::array<std::array<int, 2>, 12> kDirections = {{
        {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {1, -1}, {-1, -1}, {-1, 1}, {1, 1}}};
    QPixmap pixmap = blank(11, 11);
    if (index < 1 || index > 12) return pixmap;
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& d = kDirections[static_cast<size_t>(index - 1)];
    const bool pressed = index >= 5 && index <= 8;
    arrow(p, 11, 11, d[0], d[1], pressed ? QColor(0, 0, 255) : Qt::black, pressed ? 1 : 0);
    return pixmap;
}

QPixmap MoveArrowPicture(int direction) {
    static constexpr std::array<std::array<int, 2>, 4> kDirections = {{{0, -1}, {0, 1}, {-1, 0}, {1, 0}}};
    QPixmap pixmap = blank(12, 12);
    // Directions count from 0 here, while ResizeArrowPicture counts from 1. The order is up, down,
    // left, right, as in NudgeDrawingObjects, whose numbers are one higher.
    if (direction < 0 || direction > 3) return pixmap;
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const auto& d = kDirections[static_cast<size_t>(direction)];
    arrow(p, 12, 12, d[0], d[1], QColor(0, 0, 128));
    return pixmap;
}

}  // namespace qv::app
