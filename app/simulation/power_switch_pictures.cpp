#include "app/simulation/power_switch_pictures.h"

#include <QFont>
#include <QPainter>
#include <QPolygon>

namespace qv::app {

int32_t PowerSwitchPictureNumber(int32_t labelType, int32_t state) {
    return (labelType == 0 ? 13 : 17) + state;
}

namespace {

// A breaker's face: a grey case, a dark slot, the lever up (on) or down
// (off), half-way with a yellow flag when tripped, and the two labels.
QImage drawSwitch(bool wordLabels, int32_t state) {
    QImage image(kPowerSwitchPictureWidth, kPowerSwitchPictureHeight, QImage::Format_ARGB32);
    image.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter p(&image);
    const bool disabled = state == 3;
    const QColor ink = disabled ? QColor(0x80, 0x80, 0x80) : Qt::black;

    // Raised case.
    p.setPen(Qt::white);
    p.drawLine(0, 0, 34, 0);
    p.drawLine(0, 0, 0, 31);
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawLine(1, 31, 34, 31);
    p.drawLine(34, 1, 34, 31);

    // The slot the lever moves in.
    const QRect slot(4, 3, 11, 26);
    p.fillRect(slot, disabled ? QColor(0x90, 0x90, 0x90) : QColor(0x30, 0x30, 0x30));
    p.setPen(QColor(0x80, 0x80, 0x80));
    p.drawRect(slot.adjusted(-1, -1, 0, 0));

    // The lever.
    QRect lever;
    switch (state) {
    case 1: lever = QRect(5, 4, 9, 10); break;   // up: on
    case 2: lever = QRect(5, 11, 9, 10); break;  // middle: tripped
    default: lever = QRect(5, 18, 9, 10); break; // down: off, disabled
    }
    const QColor leverColour = disabled ? QColor(0xA8, 0xA8, 0xA8)
                               : state == 1 ? QColor(0xE0, 0x20, 0x20)
                               : state == 2 ? QColor(0xF0, 0xD0, 0x00)
                                            : QColor(0xF0, 0xF0, 0xF0);
    p.fillRect(lever, leverColour);
    p.setPen(ink);
    p.drawRect(lever.adjusted(0, 0, -1, -1));
    p.drawLine(lever.left() + 2, lever.center().y(), lever.right() - 2, lever.center().y());

    // Labels beside the slot: ON above, OFF below (or I and O).
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(wordLabels ? 8 : 10);
    font.setBold(true);
    p.setFont(font);
    const QColor onInk = disabled ? ink : state == 1 ? QColor(0xC0, 0x00, 0x00) : ink;
    p.setPen(onInk);
    p.drawText(QRect(16, 2, 18, 12), Qt::AlignCenter, wordLabels ? QStringLiteral("ON") : QStringLiteral("I"));
    p.setPen(ink);
    p.drawText(QRect(16, 18, 18, 12), Qt::AlignCenter, wordLabels ? QStringLiteral("OFF") : QStringLiteral("O"));
    if (state == 2) {
        // The trip flag: a small warning triangle between the labels.
        p.setPen(Qt::black);
        p.setBrush(QColor(0xF0, 0xD0, 0x00));
        p.drawPolygon(QPolygon({QPoint(25, 12), QPoint(29, 19), QPoint(21, 19)}));
    }
    return image;
}

}  // namespace

QImage PowerSwitchPicture(int32_t number) {
    if (number < 13 || number > 20) return {};
    const bool words = number <= 16;
    return drawSwitch(words, (number - 13) % 4);
}

}  // namespace qv::app
