#include "app/editing/dialogs/winding_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>
#include <vector>

namespace qv::app {

namespace {

// Heights on the primary picture: labels, terminals, the coils' line, the
// star point of a three-phase primary, and the core at the bottom.
constexpr int kPrimaryLabelY = 12, kPrimaryTerminalY = 32, kPrimaryCoilY = 58, kStarY = 74, kPrimaryCoreY = 84;
// On the secondary picture the core is at the top and the labels below.
constexpr int kSecondaryCoreY = 6, kSecondaryCoilY = 30, kSecondaryTerminalY = 60, kSecondaryLabelY = 80;
constexpr int kTerminalRadius = 3;
constexpr int kBump = 12;  // a coil's turns, in pixels along the winding

bool isPrimary(int32_t picture) { return picture >= kPrimaryThreePhase && picture <= kPrimarySeries; }

// The slots a picture labels, left to right, with their place in eighths
// (four terminals) or sixths (two or three) of the width.
struct Slot {
    int32_t slot;
    int numerator, denominator;
};

std::vector<Slot> slotsOf(int32_t picture) {
    switch (picture) {
    case kPrimaryThreePhase: return {{1, 1, 6}, {2, 3, 6}, {4, 5, 6}};
    case kPrimarySingle: return {{1, 1, 6}, {4, 5, 6}};
    case kPrimaryParallel:
    case kPrimarySeries: return {{1, 1, 8}, {2, 3, 8}, {3, 5, 8}, {4, 7, 8}};
    case kSecondaryThreeTerminals: return {{5, 1, 6}, {6, 3, 6}, {7, 5, 6}};
    case kSecondaryTwoWire: return {{5, 1, 6}, {7, 5, 6}};
    default: return {};
    }
}

int terminalX(int32_t picture, int32_t slot, int width) {
    for (const Slot& s : slotsOf(picture))
        if (s.slot == slot) return width * s.numerator / s.denominator;
    return -1;
}

// A winding from x1 to x2 on the line y, its turns bulging towards the
// core (down on the primary, up on the secondary).
void drawCoil(QPainter& painter, int x1, int x2, int y, bool bulgeDown) {
    const int span = std::max(x2 - x1, kBump);
    const int turns = std::max(1, static_cast<int>(std::lround(static_cast<double>(span) / kBump)));
    const double r = static_cast<double>(span) / (2.0 * turns);
    QPainterPath path(QPointF(x1, y));
    for (int i = 0; i < turns; ++i)
        path.arcTo(QRectF(x1 + 2.0 * r * i, y - r, 2.0 * r, 2.0 * r), 180.0, bulgeDown ? 180.0 : -180.0);
    painter.drawPath(path);
}

void drawTerminal(QPainter& painter, int x, int y) {
    painter.save();
    painter.setBrush(Qt::white);
    painter.drawEllipse(QPoint(x, y), kTerminalRadius, kTerminalRadius);
    painter.restore();
}

void drawCore(QPainter& painter, int width, int y) {
    painter.save();
    painter.setPen(QPen(QColor(0x40, 0x40, 0x40), 2));
    painter.drawLine(10, y, width - 10, y);
    painter.drawLine(10, y + 4, width - 10, y + 4);
    painter.restore();
}

// A strap between two neighbouring primary terminals.
void drawLink(QPainter& painter, int xa, int xb) {
    painter.save();
    painter.setPen(QPen(Qt::black, 2.5));
    painter.drawLine(xa + kTerminalRadius, kPrimaryTerminalY, xb - kTerminalRadius, kPrimaryTerminalY);
    painter.restore();
}

void drawPrimary(QPainter& painter, int32_t picture, int width) {
    const auto x = [&](int32_t slot) { return terminalX(picture, slot, width); };
    drawCore(painter, width, kPrimaryCoreY);
    const int top = kPrimaryTerminalY + kTerminalRadius;
    if (picture == kPrimarySingle) {
        painter.drawLine(x(1), top, x(1), kPrimaryCoilY);
        painter.drawLine(x(4), top, x(4), kPrimaryCoilY);
        drawCoil(painter, x(1), x(4), kPrimaryCoilY, true);
        for (int32_t s : {1, 4}) drawTerminal(painter, x(s), kPrimaryTerminalY);
        return;
    }
    if (picture == kPrimaryThreePhase) {
        // Three phase windings joined at a star point.
        const int coil = width / 6;
        for (int32_t s : {1, 2, 4}) {
            const int left = x(s) - coil / 2, right = x(s) + coil / 2;
            painter.drawLine(x(s), top, x(s), kPrimaryCoilY - 8);
            painter.drawLine(x(s), kPrimaryCoilY - 8, left, kPrimaryCoilY - 8);
            painter.drawLine(left, kPrimaryCoilY - 8, left, kPrimaryCoilY);
            drawCoil(painter, left, right, kPrimaryCoilY, true);
            painter.drawLine(right, kPrimaryCoilY, right, kStarY);
        }
        painter.drawLine(x(1) + coil / 2, kStarY, x(4) + coil / 2, kStarY);
        for (int32_t s : {1, 2, 4}) drawTerminal(painter, x(s), kPrimaryTerminalY);
        return;
    }
    // Two windings side by side: H1 to H2 (slots 1 and 3) on the left, H3
    // to H4 (slots 2 and 4) on the right; the inner leads cross.
    const int gap = width / 20;
    const int aLeft = x(1), aRight = width / 2 - gap;
    const int bLeft = width / 2 + gap, bRight = x(4);
    drawCoil(painter, aLeft, aRight, kPrimaryCoilY, true);
    drawCoil(painter, bLeft, bRight, kPrimaryCoilY, true);
    painter.drawLine(x(1), top, x(1), kPrimaryCoilY);
    painter.drawLine(x(4), top, x(4), kPrimaryCoilY);
    const int upper = kPrimaryCoilY - 16, lower = kPrimaryCoilY - 9;
    // H2 down and over to the left winding's end ...
    painter.drawLine(x(3), top, x(3), upper);
    painter.drawLine(x(3), upper, aRight, upper);
    painter.drawLine(aRight, upper, aRight, kPrimaryCoilY);
    // ... and H3 lower down over to the right winding's start.
    painter.drawLine(x(2), top, x(2), lower);
    painter.drawLine(x(2), lower, bLeft, lower);
    painter.drawLine(bLeft, lower, bLeft, kPrimaryCoilY);
    // The straps between the terminals: H3 to H2 in series; H1 to H3 and
    // H2 to H4 in parallel.
    if (picture == kPrimarySeries) {
        drawLink(painter, x(2), x(3));
    } else {
        drawLink(painter, x(1), x(2));
        drawLink(painter, x(3), x(4));
    }
    for (int32_t s : {1, 2, 3, 4}) drawTerminal(painter, x(s), kPrimaryTerminalY);
}

void drawSecondary(QPainter& painter, int32_t picture, int width) {
    const auto x = [&](int32_t slot) { return terminalX(picture, slot, width); };
    drawCore(painter, width, kSecondaryCoreY);
    drawCoil(painter, x(5), x(7), kSecondaryCoilY, false);
    const int bottom = kSecondaryTerminalY - kTerminalRadius;
    painter.drawLine(x(5), kSecondaryCoilY, x(5), bottom);
    painter.drawLine(x(7), kSecondaryCoilY, x(7), bottom);
    if (picture == kSecondaryThreeTerminals) {
        // The middle terminal taps the winding at its centre.
        painter.drawLine(x(6), kSecondaryCoilY, x(6), bottom);
        painter.save();
        painter.setBrush(Qt::black);
        painter.drawEllipse(QPoint(x(6), kSecondaryCoilY), 2, 2);
        painter.restore();
    }
    for (const Slot& s : slotsOf(picture)) drawTerminal(painter, x(s.slot), kSecondaryTerminalY);
}

}  // namespace

int32_t PrimaryPictureOf(int32_t style, int32_t windingType) {
    if (style == 6) return kPrimaryThreePhase;
    if (windingType == 1) return kPrimaryParallel;
    if (windingType == 2) return kPrimarySeries;
    return kPrimarySingle;
}

int32_t SecondaryPictureOf(int32_t style) { return style == 4 ? kSecondaryTwoWire : kSecondaryThreeTerminals; }

bool PictureHasLabel(int32_t picture, int32_t slot) { return terminalX(picture, slot, 100) >= 0; }

QPoint LabelCentre(int32_t picture, int32_t slot, int32_t width) {
    const int x = terminalX(picture, slot, width);
    if (x < 0) return {};
    return {x, isPrimary(picture) ? kPrimaryLabelY : kSecondaryLabelY};
}

QPixmap DrawWindingPicture(int32_t picture, int32_t width, QColor background) {
    QPixmap pixmap(width, kWindingPictureHeight);
    pixmap.fill(background);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(Qt::black, 1.5));
    if (isPrimary(picture))
        drawPrimary(painter, picture, width);
    else
        drawSecondary(painter, picture, width);
    return pixmap;
}

}  // namespace qv::app
