/*
 * Paints the symbol editor's button pictures at run time. iconOf prepares a transparent pixmap and
 * hands a painter and a number to drawTool or drawToolBar, which pick the shape; the turn buttons
 * go on to drawTurn. A number without a shape gives a fully transparent icon. The connection point
 * mark is painted apart from these, on a smaller pixmap of its own.
 */
#include "app/symbol_editor/editor_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>

namespace qv::app {

namespace {

constexpr int kIconSize = 20;

QPixmap blank() {
    QPixmap pixmap(kIconSize, kIconSize);
    // A new pixmap has undefined contents, so it must be cleared before shapes that cover only
    // part of it are drawn.
    pixmap.fill(Qt::transparent);
    return pixmap;
}

void drawTool(QPainter& p, int32_t tool) {
    const QColor ink(20, 20, 20);
    const QColor fill(0, 110, 170);
    p.setPen(QPen(ink, 1));
    // Shapes are outlines unless their case sets a brush. Tools 3 and 4, 5 and 6, and 8 and 9
    // share the same geometry and differ only in the fill.
    p.setBrush(Qt::NoBrush);
    switch (tool) {
    case 0:
        p.setBrush(Qt::white);
        p.drawPolygon(QPolygon({QPoint(6, 2), QPoint(6, 16), QPoint(9, 13), QPoint(12, 18), QPoint(14, 17),
                                QPoint(11, 12), QPoint(15, 12)}));
        break;
    case 1:
        p.setBrush(ink);
        p.drawEllipse(QPoint(10, 10), 2, 2);
        break;
    case 2: p.drawLine(3, 16, 16, 3); break;
    case 3: p.drawRect(3, 5, 13, 10); break;
    case 4:
        p.setBrush(fill);
        p.drawRect(3, 5, 13, 10);
        break;
    case 5: p.drawEllipse(3, 3, 13, 13); break;
    case 6:
        p.setBrush(fill);
        p.drawEllipse(3, 3, 13, 13);
        break;
    // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock, so this
    // arc runs from 20 to 250 degrees.
    case 7: p.drawArc(3, 3, 13, 13, 20 * 16, 230 * 16); break;
    case 8: p.drawRoundedRect(3, 5, 13, 10, 4, 4); break;
    case 9:
        p.setBrush(fill);
        p.drawRoundedRect(3, 5, 13, 10, 4, 4);
        break;
    case 10: {
        p.drawRect(2, 4, 15, 12);
        QFont font = p.font();
        font.setPixelSize(10);
        font.setBold(true);
        p.setFont(font);
        // The text box is one pixel larger each way than the rectangle above, because a one-pixel
        // outline of width 15 covers 16 pixels; this centres the letter in the frame.
        p.drawText(QRect(2, 4, 16, 13), Qt::AlignCenter, QStringLiteral("A"));
        break;
    }
    default: break;
    }
}

// A quarter-turn arrow around a small square (object) or the whole page
// (screen), clockwise or not.
void drawTurn(QPainter& p, bool clockwise, bool screen) {
    p.setPen(QPen(QColor(20, 20, 20), 1));
    if (screen) {
        p.setBrush(Qt::white);
        p.drawRect(5, 5, 10, 10);
        p.drawLine(7, 8, 13, 8);
        p.drawLine(7, 11, 11, 11);
    } else {
        p.setBrush(QColor(0, 110, 170));
        p.drawRect(7, 7, 6, 6);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(170, 0, 0), 1));
    // Both directions cover the same curve over the top, between 20 and 160 degrees. Only the
    // arrow head tells them apart: at the right end for clockwise, at the left end otherwise.
    p.drawArc(2, 2, 16, 16, (clockwise ? 20 : 160) * 16, (clockwise ? 140 : -140) * 16);
    p.setBrush(QColor(170, 0, 0));
    if (clockwise)
        p.drawPolygon(QPolygon({QPoint(17, 4), QPoint(18, 9), QPoint(13, 8)}));
    else
        p.drawPolygon(QPolygon({QPoint(2, 4), QPoint(1, 9), QPoint(6, 8)}));
}

void drawToolBar(QPainter& p, int32_t index) {
    const QColor ink(20, 20, 20);
    p.setPen(QPen(ink, 1));
    // Index 1 has no picture and falls to the default, as does any number above 8.
    switch (index) {
    case 0:  // a floppy disk
        p.setBrush(QColor(60, 80, 170));
        p.drawRect(2, 2, 15, 15);
        p.setBrush(Qt::white);
        p.drawRect(5, 3, 9, 6);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(6, 12, 7, 5);
        break;
    case 2:  // scissors
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(3, 12, 5, 5);
        p.drawEllipse(11, 12, 5, 5);
        p.drawLine(6, 12, 13, 2);
        p.drawLine(13, 12, 6, 2);
        break;
    case 3:  // two pages
        p.setBrush(Qt::white);
        p.drawRect(2, 2, 9, 11);
        p.drawRect(8, 7, 9, 11);
        break;
    case 4:  // a clipboard
        p.setBrush(QColor(180, 130, 60));
        p.drawRect(2, 4, 11, 13);
        p.setBrush(Qt::white);
        p.drawRect(8, 7, 9, 11);
        break;
    // Buttons 5 and 6 turn the whole page and 7 and 8 the object, clockwise first in each pair.
    case 5: drawTurn(p, true, true); break;
    case 6: drawTurn(p, false, true); break;
    case 7: drawTurn(p, true, false); break;
    case 8: drawTurn(p, false, false); break;
    default: break;
    }
}

QIcon iconOf(void (*draw)(QPainter&, int32_t), int32_t n) {
    QPixmap pixmap = blank();
    QPainter painter(&pixmap);
    draw(painter, n);
    // Painting has to be finished before the pixmap is handed to the icon.
    painter.end();
    return QIcon(pixmap);
}

}  // namespace

QIcon EditorToolIcon(int32_t tool) { return iconOf(drawTool, tool); }

QIcon EditorToolBarIcon(int32_t index) { return iconOf(drawToolBar, index); }

QPixmap ConnectionPointMark() {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setPen(QPen(QColor(0, 0, 0), 1));
    p.setBrush(QColor(255, 255, 0));
    p.drawEllipse(1, 1, 9, 9);
    p.setBrush(QColor(200, 0, 0));
    // The inner dot spans 4 to 7 and the outer disk 1 to 10, so both share the centre 5.5.
    p.drawEllipse(4, 4, 3, 3);
    return pixmap;
}

}  // namespace qv::app
