/*
 * Paints the toolbar, zoom and power switch pictures in code, choosing each one by a string key.
 * ToolbarIcon makes a transparent pixmap, sets up a painter with a small bold font and hands it to
 * drawGlyph, which compares the key with one known name after another. Keys starting with
 * "PowerSwitch" go to powerSwitch instead, which has a canvas of its own size. A key that matches
 * no branch draws nothing and gives a fully transparent icon. Coordinates are pixels, so a new
 * glyph must fit 20 by 20, or 15 by 15 for a zoom key.
 */
#include "app/shell/window/toolbar_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace qv::app {

namespace {

// Draws a sheet with its top right corner cut by 4 pixels, outlined in the caller's pen. The brush
// is left white, so closed shapes drawn afterwards are filled white until the caller sets another.
// QRect's right() is left + width - 1: QRect(4, 2, 11, 15) reaches x = 14 and y = 16.
void drawPage(QPainter& p, const QRect& r) {
    QPolygon page;
    page << r.topLeft() << QPoint(r.right() - 4, r.top()) << QPoint(r.right(), r.top() + 4) << r.bottomRight()
         << r.bottomLeft();
    p.setBrush(Qt::white);
    p.drawPolygon(page);
}

// Pen and brush start the same for every key, and a branch may change them freely because
// ToolbarIcon makes a new painter for each icon.
void drawGlyph(QPainter& p, const QString& key) {
    const QPen ink(QColor(30, 30, 30), 1);
    p.setPen(ink);
    p.setBrush(Qt::NoBrush);
    if (key == "ribDrawingTool1") {
        // A one-pixel outline covers one pixel more than the width given: a rectangle at 3 with
        // width 13 reaches x = 16, which still fits the canvas.
        p.drawLine(3, 16, 16, 3);
    } else if (key == "ribDrawingTool2") {
        p.drawEllipse(3, 3, 13, 13);
    } else if (key == "ribDrawingTool3") {
        p.drawEllipse(1, 5, 17, 10);
    } else if (key == "ribDrawingTool4") {
        p.drawRect(3, 3, 13, 13);
    } else if (key == "ribDrawingTool5") {
        p.drawRect(1, 5, 17, 10);
    } else if (key == "ribDrawingTool6") {
        p.drawRoundedRect(3, 3, 13, 13, 4, 4);
    } else if (key == "ribDrawingTool7") {
        p.drawRoundedRect(1, 5, 17, 10, 4, 4);
    } else if (key == "ribDrawingTool8") {
        p.drawRect(2, 3, 15, 13);
        // The text box is one larger each way than the frame's numbers, to match the 16 by 14
        // pixels the outline really covers and so centre the letter.
        p.drawText(QRect(2, 3, 16, 14), Qt::AlignCenter, QStringLiteral("A"));
    } else if (key == "ribDrawingTool9") {
        p.drawRect(2, 3, 15, 13);
        p.setBrush(QColor(0, 128, 0));
        p.drawPolygon(QPolygon({QPoint(3, 15), QPoint(8, 8), QPoint(12, 13), QPoint(14, 10), QPoint(16, 15)}));
        p.setBrush(QColor(255, 200, 0));
        p.drawEllipse(12, 4, 3, 3);
    } else if (key == "ribDrawingTool10") {
        drawPage(p, QRect(4, 2, 11, 15));
        p.drawText(QRect(4, 4, 11, 13), Qt::AlignCenter, QStringLiteral("#"));
    } else if (key == "ribToolBar0") {
        drawPage(p, QRect(4, 2, 11, 15));
        for (int y = 11; y <= 15; y += 2) p.drawLine(6, y, 13, y);
        p.drawRect(6, 5, 7, 4);
    } else if (key == "ribToolBar1") {
        for (int i = 0; i < 4; ++i) {
            // The remainder gives the column and the quotient the row: i = 1 is red at (10, 2), i
            // = 2 is green at (2, 10).
            p.setBrush(i % 2 ? QColor(200, 0, 0) : QColor(0, 160, 0));
            p.drawEllipse(2 + (i % 2) * 8, 2 + (i / 2) * 8, 7, 7);
        }
    } else if (key == "ribToolBar2") {
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(2, 8, 15, 7);
        // The white sheets come after the grey body because later shapes cover earlier ones; the
        // lower sheet overlaps the body's bottom edge.
        p.setBrush(Qt::white);
        p.drawRect(5, 2, 9, 6);
        p.drawRect(5, 13, 9, 5);
    } else if (key == "ribToolBar3") {
        p.setBrush(QColor(255, 255, 220));
        p.drawRect(2, 2, 15, 15);
        p.drawLine(2, 9, 17, 9);
        p.drawLine(9, 2, 9, 17);
        p.drawLine(4, 5, 7, 5);
        p.drawEllipse(11, 11, 4, 4);
    } else if (key == "ribToolBar4") {
        drawPage(p, QRect(4, 2, 11, 15));
        for (int y = 5; y <= 15; y += 2) p.drawLine(6, y, 12, y);
    } else if (key == "ribToolBar5") {
        p.setBrush(QColor(240, 200, 80));
        p.drawPolygon(QPolygon({QPoint(2, 5), QPoint(7, 5), QPoint(9, 7), QPoint(17, 7), QPoint(17, 16), QPoint(2, 16)}));
    } else if (key == "ribToolBar6") {
        p.setBrush(QColor(60, 80, 170));
        p.drawRect(2, 2, 15, 15);
        p.setBrush(Qt::white);
        p.drawRect(5, 3, 9, 6);
        p.setBrush(QColor(200, 200, 200));
        p.drawRect(6, 12, 7, 5);
    } else if (key == "ribToolBar7" || key == "ribToolBar8" || key == "ribToolBar9") {
        p.setBrush(Qt::white);
        p.drawRect(2, 3, 15, 13);
        // The thick pen is set after the frame, which keeps its thin outline. Key 7 stays
        // undivided, 8 gets a horizontal divider and 9 a vertical one.
        p.setPen(QPen(QColor(0, 0, 160), 2));
        if (key == "ribToolBar8") p.drawLine(3, 9, 16, 9);
        if (key == "ribToolBar9") p.drawLine(9, 4, 9, 15);
    } else if (key == "ribToolBar10") {
        p.drawEllipse(3, 12, 5, 5);
        p.drawEllipse(11, 12, 5, 5);
        p.drawLine(6, 12, 13, 2);
        p.drawLine(13, 12, 6, 2);
    } else if (key == "ribToolBar11") {
        p.setBrush(QColor(180, 130, 60));
        p.drawRect(2, 4, 11, 13);
        drawPage(p, QRect(8, 7, 9, 11));
    } else if (key == "ribToolBar14") {
        drawPage(p, QRect(2, 2, 9, 11));
        // Drawn second, so this sheet covers the lower right corner of the first.
        drawPage(p, QRect(8, 7, 9, 11));
    } else if (key == "ribToolBar12") {
        p.setBrush(QColor(60, 60, 60));
        p.drawPolygon(QPolygon({QPoint(3, 7), QPoint(7, 7), QPoint(11, 3), QPoint(11, 16), QPoint(7, 12), QPoint(3, 12)}));
        // Qt counts arc angles in sixteenths of a degree: from -60 degrees, a span of 120 ends at
        // +60, so both arcs bulge to the right.
        p.drawArc(10, 5, 6, 9, -60 * 16, 120 * 16);
        p.drawArc(10, 3, 9, 13, -60 * 16, 120 * 16);
    } else if (key == "ribLineStyle0" || key == "ribLineStyle1") {
        p.setPen(QPen(QColor(30, 30, 30), 2, key == "ribLineStyle1" ? Qt::DashLine : Qt::SolidLine));
        p.drawLine(2, 9, 17, 9);
    } else if (key == "ribReferenceBoxes") {
        p.setPen(QPen(QColor(0, 0, 160), 1, Qt::DotLine));
        p.drawRect(2, 4, 15, 11);
        // Text takes the pen's colour, so without this the letters would come out in the box's
        // blue.
        p.setPen(ink);
        p.drawText(QRect(2, 4, 16, 12), Qt::AlignCenter, QStringLiteral("ab"));
    } else if (key == "ZoomIn" || key == "ZoomOut") {
        p.drawLine(3, 7, 11, 7);
        // Both zoom keys share the horizontal bar; this second bar crosses it at (7, 7), the
        // middle of the 15 pixel canvas.
        if (key == "ZoomIn") p.drawLine(7, 3, 7, 11);
    }
}

QPixmap powerSwitch(bool on) {
    QPixmap pixmap(35, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QColor(40, 40, 40));
    p.setBrush(QColor(90, 90, 90));
    p.drawRect(4, 2, 26, 28);
    // On is red with the lever in the upper half, off is green with the lever in the lower half.
    p.setBrush(on ? QColor(200, 0, 0) : QColor(0, 150, 0));
    p.drawRect(9, 6, 16, 20);
    p.setBrush(QColor(230, 230, 230));
    if (on)
        p.drawRect(11, 8, 12, 7);
    else
        p.drawRect(11, 17, 12, 7);
    return pixmap;
}

}  // namespace

QIcon ToolbarIcon(const QString& key) {
    // Just the last character decides the state: "PowerSwitch1" is on, any other ending is off.
    if (key.startsWith(QStringLiteral("PowerSwitch"))) return QIcon(powerSwitch(key.endsWith('1')));
    const int size = key.startsWith(QStringLiteral("Zoom")) ? 15 : 20;
    QPixmap pixmap(size, size);
    // A new QPixmap has undefined contents, so it must be cleared before anything is drawn.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QFont font = painter.font();
    // A size in pixels keeps the letters within their boxes whatever the screen's resolution.
    font.setPixelSize(10);
    font.setBold(true);
    painter.setFont(font);
    drawGlyph(painter, key);
    return QIcon(pixmap);
}

}  // namespace qv::app
