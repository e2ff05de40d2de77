/*
 * Chooses a help picture for a symbol class and paints it from scratch as an image with a title
 * band, a small ladder sketch and explanatory notes. SymbolInfoPictureNumber turns the class into
 * a picture number, and SymbolInfoPicture finds that number in the static table of pictures(). The
 * notes are measured before anything is placed between them and the title, because the sketch gets
 * the height they leave. The table entry's Draw function then fills that area through a Sketch,
 * which borrows the painter. Positions come from fractions of the area, while the symbols have
 * fixed pixel sizes, so wires must stop at the reach of the symbol they lead to.
 */
#include "app/printing/symbol_info_pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "convert/rungcoreconvert.h"

namespace qv::app {

namespace {

// The sixteen-colour palette the pictures keep to.
const QColor kInk(0, 0, 0);
const QColor kPaper(255, 255, 255);
const QColor kTitleBand(0, 0, 128);
// Sketch::wire() compares with this colour to choose its width, so whatever is drawn with it as a
// wire comes out two pixels wide instead of one.
const QColor kFlow(255, 0, 0);
const QColor kNote(0, 0, 128);
const QColor kFrameGrey(128, 128, 128);
const QColor kLampOn(255, 255, 0);

constexpr int kTitleHeight = 24;
constexpr int kMargin = 8;

// Drawing the parts of a ladder sketch in one style.
class Sketch {
public:
    // The painter's font size and antialiasing are changed here and not put back, so whatever is
    // drawn after the sketch inherits them. Family and weight stay as the caller left them.
    Sketch(QPainter& p, QRect area) : p_(p), area_(area) {
        p_.setRenderHint(QPainter::Antialiasing, false);
        QFont f = p_.font();
        f.setPointSize(7);
        p_.setFont(f);
    }

    QRect area() const { return area_; }
    // Rails and wires keep 14 pixels inside the area on both sides, which leaves room for the rail
    // captions that are centred on these x values.
    int left() const { return area_.left() + 14; }
    int right() const { return area_.right() - 14; }
    // The y of rung `i` of `n` spread over the area.
    int rungY(int i, int n) const { return area_.top() + (2 * i + 1) * area_.height() / (2 * n); }
    // Fraction 0 is the left rail and 1 the right one; the product is cut, not rounded. In a
    // picture 300 wide the area runs from 8 to 291, the rails stand at 22 and 277, and atX(0.05)
    // is 22 + 12 = 34.
    int atX(double fraction) const { return left() + static_cast<int>(fraction * (right() - left())); }

    // Replaces the whole pen, so leaving out the width also brings a thick pen back to one pixel.
    // The drawing helpers rely on this when they end with pen(kInk).
    void pen(const QColor& c, int width = 1) { p_.setPen(QPen(c, width)); }

    void rails() {
        pen(kInk, 2);
        p_.drawLine(left(), area_.top() + 4, left(), area_.bottom() - 4);
        p_.drawLine(right(), area_.top() + 4, right(), area_.bottom() - 4);
        pen(kInk);
        // The captions stand above the area, not in it: 14 pixels high and ending two pixels over
        // its top. The caller has to leave that space free.
        label(left(), area_.top() - 2, QStringLiteral("L1"), Qt::AlignHCenter | Qt::AlignBottom);
        label(right(), area_.top() - 2, QStringLiteral("L2"), Qt::AlignHCenter | Qt::AlignBottom);
    }

    // Ends with the ink pen whatever colour was passed, so a caller that goes on drawing in its
    // own colour must set its pen again.
    void wire(int x1, int y1, int x2, int y2, const QColor& c = kInk) {
        pen(c, c == kFlow ? 2 : 1);
        p_.drawLine(x1, y1, x2, y2);
        pen(kInk);
    }

    void label(int x, int y, const QString& text, Qt::Alignment align = Qt::AlignHCenter | Qt::AlignTop,
               const QColor& c = kInk) {
        // The point (x, y) is an anchor and the box is hung on it according to the alignment: its
        // centre, right edge or left edge goes to x. The width of 300 only has to be ample for one
        // line of text; 150 is half of it and must change with it.
        QRect box(0, 0, 300, 14);
        if (align & Qt::AlignHCenter)
            box.moveLeft(x - 150);
        else if (align & Qt::AlignRight)
            box.moveRight(x);
        else
            box.moveLeft(x);
        // Vertically the same idea: the box ends at y, is centred on it (7 being half of the
        // height 14) or starts at it. Without a vertical flag it starts at y.
        if (align & Qt::AlignBottom)
            box.moveBottom(y);
        else if (align & Qt::AlignVCenter)
            box.moveTop(y - 7);
        else
            box.moveTop(y);
        p_.setPen(c);
        p_.drawText(box, static_cast<int>(align), text);
        pen(kInk);
    }

    // -| |- or -|/|- centred on (cx, cy), 28 pixels wide.
    void contact(int cx, int cy, bool normallyClosed, const QColor& c = kInk) {
        // The leads reach 14 pixels to each side of the centre, and the sketches that wire up a
        // contact themselves end their wires at that distance.
        wire(cx - 14, cy, cx - 5, cy, c);
        wire(cx + 5, cy, cx + 14, cy, c);
        pen(c, 2);
        p_.drawLine(cx - 5, cy - 9, cx - 5, cy + 9);
        p_.drawLine(cx + 5, cy - 9, cx + 5, cy + 9);
        if (normallyClosed) {
            pen(c);
            p_.drawLine(cx - 10, cy + 9, cx + 10, cy - 9);
        }
        pen(kInk);
    }

    // The two open terminals a push button or a switch sits between, with
    // their leads; the pen is left in the colour c.
    void terminals(int cx, int cy, const QColor& c) {
        wire(cx - 16, cy, cx - 10, cy, c);
        wire(cx + 10, cy, cx + 16, cy, c);
        // The two wire() calls above left the pen at ink, so the colour is set again for the
        // circles and for the caller.
        pen(c);
        // The paper fill hides the end of each lead inside its circle: the left lead runs to cx -
        // 10, while the circle covers cx - 11 to cx - 7.
        p_.setBrush(kPaper);
        p_.drawEllipse(QPoint(cx - 9, cy), 2, 2);
        p_.drawEllipse(QPoint(cx + 9, cy), 2, 2);
        p_.setBrush(Qt::NoBrush);
    }

    // A pushbutton between two terminals; the bar bridges them when closed.
    void pushbutton(int cx, int cy, bool normallyClosed, const QColor& c = kInk, bool pressed = false) {
        terminals(cx, cy, c);
        // A pressed button ignores normallyClosed: its bar lies at cy - 2, the upper edge of the
        // terminal circles. At rest the bar hangs below the terminals at cy + 4 when normally
        // closed, or floats above them at cy - 6 when normally open.
        const int bar = pressed ? cy - 2 : (normallyClosed ? cy + 4 : cy - 6);
        pen(c, 2);
        p_.drawLine(cx - 12, bar, cx + 12, bar);
        pen(c);
        p_.drawLine(cx, bar, cx, cy - 14);
        p_.drawLine(cx - 5, cy - 14, cx + 5, cy - 14);
        pen(kInk);
    }

    // A toggle switch: the blade rises from the left terminal.
    void toggle(int cx, int cy, bool closed, const QColor& c = kInk) {
        terminals(cx, cy, c);
        pen(c, 2);
        // Only the right end of the blade moves: two pixels above the line when closed, on the
        // right terminal, and twelve above it when open.
        p_.drawLine(cx - 8, cy - 1, cx + 10, closed ? cy - 2 : cy - 12);
        pen(kInk);
    }

    // A coil or load: a circle with its name.
    void coil(int cx, int cy, const QString& name, int r = 12, const QColor& fill = kPaper) {
        pen(kInk);
        // The filled circle covers whatever was drawn beneath it, so wires that run slightly
        // inside its edge must be drawn before the coil.
        p_.setBrush(fill);
        p_.drawEllipse(QPoint(cx, cy), r, r);
        p_.setBrush(Qt::NoBrush);
        p_.drawText(QRect(cx - r, cy - r, 2 * r, 2 * r), Qt::AlignCenter, name);
    }

    void lamp(int cx, int cy, const QColor& fill = kPaper) {
        coil(cx, cy, QString(), 10, fill);
        // The ends of the cross lie on the circle, since 7 is about 10 times 0.707, the diagonal
        // share of the radius.
        p_.drawLine(cx - 7, cy - 7, cx + 7, cy + 7);
        p_.drawLine(cx - 7, cy + 7, cx + 7, cy - 7);
    }

    void horn(int cx, int cy) {
        pen(kInk);
        p_.setBrush(kPaper);
        p_.drawRect(cx - 12, cy - 5, 8, 10);
        QPolygon bell;
        bell << QPoint(cx - 4, cy - 5) << QPoint(cx + 10, cy - 12) << QPoint(cx + 10, cy + 12) << QPoint(cx - 4, cy + 5);
        p_.drawPolygon(bell);
        p_.setBrush(Qt::NoBrush);
        // The horn is not symmetrical: its lead reaches 18 pixels to the left, but the bell ends
        // 10 pixels to the right and has no lead there.
        wire(cx - 12, cy, cx - 18, cy);
    }

    // A box with named connections on its left side at the given ys.
    void block(QRect box, const QString& name, const std::vector<std::pair<int, QString>>& pins) {
        pen(kInk);
        p_.setBrush(kPaper);
        p_.drawRect(box);
        p_.setBrush(Qt::NoBrush);
        // Both font copies are taken before the bold one is set. The plain one has to be back
        // before the pins are written, because label() uses the painter's current font.
        QFont bold = p_.font();
        bold.setBold(true);
        const QFont plain = p_.font();
        p_.setFont(bold);
        p_.drawText(box.adjusted(0, 2, 0, 0), Qt::AlignHCenter | Qt::AlignTop, name);
        p_.setFont(plain);
        // The pin heights are picture coordinates, not offsets in the box, so callers pass the
        // same y as for the wire that arrives there.
        for (const auto& [y, pin] : pins) label(box.left() + 3, y, pin, Qt::AlignLeft | Qt::AlignVCenter);
    }

    void arrow(int x1, int y, int x2) {
        pen(kNote);
        p_.drawLine(x1, y, x2, y);
        // The head's strokes run back against the direction of the arrow. From cx - 40 to cx - 90
        // the arrow points left, so d is +5 and the strokes go to the right of the tip.
        const int d = x2 > x1 ? -5 : 5;
        p_.drawLine(x2, y, x2 + d, y - 4);
        p_.drawLine(x2, y, x2 + d, y + 4);
        pen(kInk);
    }

    // For shapes that have no helper here. Whoever sets a brush through it must set it back to
    // Qt::NoBrush, as the helpers do.
    QPainter& painter() { return p_; }

private:
    QPainter& p_;
    QRect area_;
};

// Two side-by-side pictures of one symbol in its first and second frame.
void frames(Sketch& s, int y, const QString& name,
            const std::function<void(int cx, int cy, const QColor& flow, int frame)>& draw, bool flowAtFrame[2]) {
    s.label(s.area().left() + 2, y - 26, name, Qt::AlignLeft | Qt::AlignTop);
    // flowAtFrame is read at 0 and 1, so the array needs two entries. The draw function is called
    // at once, which is why the callers' lambdas may capture the sketch by reference.
    for (int frame = 0; frame < 2; ++frame) {
        // Each frame takes two fifths of the width between the rails. In a picture 300 wide the
        // first runs from 34 to 136 with its centre at 85, so its wires go from 34 to 69 and from
        // 101 to 136.
        const int x1 = s.atX(frame == 0 ? 0.05 : 0.55), x2 = s.atX(frame == 0 ? 0.45 : 0.95);
        const int cx = (x1 + x2) / 2;
        const QColor c = flowAtFrame[frame] ? kFlow : kInk;
        s.wire(x1, y, cx - 16, y, c);
        s.wire(cx + 16, y, x2, y, flowAtFrame[frame] ? kFlow : kInk);
        draw(cx, y, c, frame);
        s.label(cx, y + 14, frame == 0 ? QStringLiteral("Frame 1") : QStringLiteral("Frame 2"));
    }
}

// --- the sketches, one per picture

void motorSketch(Sketch& s) {
    const QRect a = s.area();
    const int top = a.top() + 16, motorY = a.bottom() - 34;
    const int threeX = s.atX(0.27), oneX = s.atX(0.75);
    const char* lines3[3] = {"L1", "L2", "L3"};
    const char* terms3[3] = {"T1", "T2", "T3"};
    for (int i = 0; i < 3; ++i) {
        // The three lines stand 18 pixels apart around threeX, at -18, 0 and +18. The middle one
        // goes three pixels lower on paper only in its label's absence of shift; its wire itself
        // stops higher, as the circle is tallest there.
        const int x = threeX + (i - 1) * 18;
        s.label(x, top - 2, QString::fromLatin1(lines3[i]), Qt::AlignHCenter | Qt::AlignBottom);
        s.wire(x, top, x, motorY - 16 + (i == 1 ? -3 : 0));
        s.label(x + (i == 1 ? 10 : (i == 0 ? -8 : 10)), motorY - 38, QString::fromLatin1(terms3[i]),
                Qt::AlignHCenter | Qt::AlignTop, kNote);
    }
    s.coil(threeX, motorY, QStringLiteral("M\n3~"), 20);
    const char* lines1[2] = {"L1", "N"};
    for (int i = 0; i < 2; ++i) {
        const int x = oneX + (i == 0 ? -10 : 10);
        s.label(x, top - 2, QString::fromLatin1(lines1[i]), Qt::AlignHCenter | Qt::AlignBottom);
        s.wire(x, top, x, motorY - 17);
    }
    s.coil(oneX, motorY, QStringLiteral("M\n1~"), 20);
    s.label(threeX, motorY + 22, QStringLiteral("Three-phase"));
    s.label(oneX, motorY + 22, QStringLiteral("Single-phase"));
}

void contactSketch(Sketch& s) {
    // Indexed by frame: the open contact carries power only in the second frame, the closed one
    // only in the first.
    bool no[2] = {false, true}, nc[2] = {true, false};
    const int y1 = s.rungY(0, 2) + 6, y2 = s.rungY(1, 2) + 6;
    frames(s, y1, QStringLiteral("Normally open contact"),
           [&s](int cx, int cy, const QColor& c, int) { s.contact(cx, cy, false, c); }, no);
    frames(s, y2, QStringLiteral("Normally closed contact"),
           [&s](int cx, int cy, const QColor& c, int) { s.contact(cx, cy, true, c); }, nc);
}

void pushbuttonSketch(Sketch& s) {
    bool no[2] = {false, true};
    frames(s, s.rungY(0, 1) + 8, QStringLiteral("Normally open push button"),
           [&s](int cx, int cy, const QColor& c, int frame) {
               // The second frame shows the button pressed: the bar on the terminals.
               s.pushbutton(cx, cy, false, c, frame == 1);
           },
           no);
}

void switchSketch(Sketch& s) {
    bool flow[2] = {false, true};
    frames(s, s.rungY(0, 1) + 8, QStringLiteral("Normally open switch"),
           [&s](int cx, int cy, const QColor& c, int frame) { s.toggle(cx, cy, frame == 1, c); }, flow);
}

// Rungs of input buttons that end on the connections of a box at the right.
void boxWithInputs(Sketch& s, const QString& boxName, const std::vector<std::pair<QString, QString>>& inputs,
                   const QString& common) {
    s.rails();
    // The list must not be empty, because rungY() divides by 2 * n.
    const int n = static_cast<int>(inputs.size());
    const int boxLeft = s.atX(0.58), boxRight = s.atX(0.86);
    const int firstY = s.rungY(0, n), lastY = s.rungY(n - 1, n);
    std::vector<std::pair<int, QString>> pins;
    for (int i = 0; i < n; ++i) {
        const int y = s.rungY(i, n);
        const int bx = s.atX(0.25);
        s.wire(s.left(), y, bx - 16, y);
        s.pushbutton(bx, y, false);
        s.label(bx, y + 6, inputs[static_cast<size_t>(i)].first);
        s.wire(bx + 16, y, boxLeft, y);
        pins.emplace_back(y, inputs[static_cast<size_t>(i)].second);
    }
    // The box starts 22 pixels above the first rung, which leaves room for its name, and its
    // bottom() is lastY + 17. The common connection, ten pixels higher, therefore lies at lastY +
    // 7, just below the last input.
    const QRect box(boxLeft, firstY - 22, boxRight - boxLeft, lastY - firstY + 40);
    s.block(box, boxName, pins);
    const int commonY = box.bottom() - 10;
    s.wire(boxRight, commonY, s.right(), commonY);
    s.label(boxRight - 3, commonY, common, Qt::AlignRight | Qt::AlignVCenter);
}

void counterSketch(Sketch& s) {
    boxWithInputs(s, QStringLiteral("CTR"),
                  {{QStringLiteral("RESET"), QStringLiteral("R")},
                   {QStringLiteral("COUNT UP"), QStringLiteral("U (+1)")},
                   {QStringLiteral("COUNT DOWN"), QStringLiteral("D (-1)")}},
                  QStringLiteral("C"));
}

void latchSketch(Sketch& s) {
    boxWithInputs(s, QStringLiteral("LR"),
                  {{QStringLiteral("LATCH"), QStringLiteral("L")}, {QStringLiteral("UNLATCH"), QStringLiteral("U")}},
                  QStringLiteral("C"));
}

void alternatingSketch(Sketch& s) {
    s.rails();
    const int y = s.rungY(0, 3), ya = s.rungY(1, 3), yb = s.rungY(2, 3);
    s.wire(s.left(), y, s.atX(0.2) - 16, y);
    s.pushbutton(s.atX(0.2), y, false);
    s.label(s.atX(0.2), y + 6, QStringLiteral("TRIGGER"));
    // Wires to a coil stop 12 pixels from its centre and wires to a lamp 10, the radii those
    // helpers draw with; a changed radius needs changed wires.
    s.wire(s.atX(0.2) + 16, y, s.atX(0.75) - 12, y);
    s.coil(s.atX(0.75), y, QStringLiteral("AR"));
    s.wire(s.atX(0.75) + 12, y, s.right(), y);
    const char* names[2] = {"A", "B"};
    const int ys[2] = {ya, yb};
    for (int i = 0; i < 2; ++i) {
        s.wire(s.left(), ys[i], s.atX(0.35) - 14, ys[i]);
        // Rung A gets the normally open contact and rung B the normally closed one of the same
        // relay, so the two lamps never have a closed path together.
        s.contact(s.atX(0.35), ys[i], i == 1);
        s.label(s.atX(0.35), ys[i] - 22, QStringLiteral("AR"));
        s.wire(s.atX(0.35) + 14, ys[i], s.atX(0.75) - 10, ys[i]);
        s.lamp(s.atX(0.75), ys[i]);
        s.label(s.atX(0.75), ys[i] - 12, QString::fromLatin1(names[i]), Qt::AlignHCenter | Qt::AlignBottom);
        s.wire(s.atX(0.75) + 10, ys[i], s.right(), ys[i]);
    }
    s.label(s.atX(0.55), yb + 16, QStringLiteral("each trigger moves the power from A to B and back"),
            Qt::AlignHCenter | Qt::AlignTop, kNote);
}

void dryContactSketch(Sketch& s) {
    s.rails();
    const int y = s.rungY(0, 2), yd = s.rungY(1, 2);
    const int boxLeft = s.atX(0.52), boxRight = s.atX(0.8);
    s.wire(s.left(), y, boxLeft, y);
    const QRect box(boxLeft, y - 22, boxRight - boxLeft, yd - y + 44);
    s.block(box, QStringLiteral("CR"), {{y, QStringLiteral("A1")}, {yd, QStringLiteral("T1")}});
    s.wire(boxRight, y, s.right(), y);
    s.label(boxRight - 3, y, QStringLiteral("A2"), Qt::AlignRight | Qt::AlignVCenter);
    s.label(boxRight - 3, yd, QStringLiteral("T2"), Qt::AlignRight | Qt::AlignVCenter);
    // The dry contact loop: no supply of its own, only the contact between T1 and T2.
    const int cx = s.atX(0.3), loopY = yd + 30;
    // The loop leaves T1 to the left through the contact, drops, runs back below the box and
    // climbs to T2. The box ends at yd + 21, so loopY at yd + 30 passes clear of it, and the loop
    // touches neither rail.
    s.wire(boxLeft, yd, cx + 14, yd);
    s.wire(cx - 14, yd, cx - 30, yd);
    s.wire(cx - 30, yd, cx - 30, loopY);
    s.wire(cx - 30, loopY, boxRight + 14, loopY);
    s.wire(boxRight + 14, loopY, boxRight + 14, yd);
    s.wire(boxRight + 14, yd, boxRight, yd);
    s.contact(cx, yd, false);
    s.label(cx, yd - 24, QStringLiteral("dry contact"), Qt::AlignHCenter | Qt::AlignTop, kNote);
}

void twoWireSketch(Sketch& s) {
    s.rails();
    const int y = s.rungY(0, 1);
    s.wire(s.left(), y, s.atX(0.3) - 16, y);
    s.pushbutton(s.atX(0.3), y, false);
    s.label(s.atX(0.3), y + 6, QStringLiteral("START"));
    s.wire(s.atX(0.3) + 16, y, s.atX(0.72) - 12, y);
    s.coil(s.atX(0.72), y, QStringLiteral("CR"));
    s.wire(s.atX(0.72) + 12, y, s.right(), y);
}

void hornSketch(Sketch& s) {
    s.rails();
    const int y = s.rungY(0, 1);
    s.wire(s.left(), y, s.atX(0.3) - 14, y);
    s.contact(s.atX(0.3), y, false);
    s.wire(s.atX(0.3) + 14, y, s.atX(0.68) - 18, y);
    s.horn(s.atX(0.68), y);
    s.wire(s.atX(0.68) + 10, y, s.right(), y);
}

void lightSketch(Sketch& s) {
    s.rails();
    const int y1 = s.rungY(0, 2), y2 = s.rungY(1, 2);
    for (int i = 0; i < 2; ++i) {
        const int y = i == 0 ? y1 : y2;
        s.wire(s.left(), y, s.atX(0.3) - 14, y);
        s.contact(s.atX(0.3), y, false);
        s.wire(s.atX(0.3) + 14, y, s.atX(0.68) - 10, y);
        // Only the second lamp is filled yellow, to show it lit during the test.
        s.lamp(s.atX(0.68), y, i == 1 ? kLampOn : kPaper);
        s.wire(s.atX(0.68) + 10, y, s.right(), y);
    }
    s.label(s.atX(0.68), y1 + 12, QStringLiteral("Indicator light"));
    s.label(s.atX(0.68), y2 + 12, QStringLiteral("Push-to-test light (testing)"));
    s.pushbutton(s.atX(0.68) + 30, y2 - 24, false);
}

void selectorSketch(Sketch& s) {
    const QRect a = s.area();
    const int cx = a.center().x(), cy = a.center().y() + 2;
    QPainter& p = s.painter();
    s.pen(kInk);
    p.setBrush(kPaper);
    p.drawEllipse(QPoint(cx, cy), 18, 18);
    p.setBrush(Qt::NoBrush);
    // The knob at the first position, the positions around the top.
    const char* positions[3] = {"1", "2", "3"};
    const int dx[3] = {-26, 0, 26}, dy[3] = {-12, -28, -12};
    for (int i = 0; i < 3; ++i) s.label(cx + dx[i], cy + dy[i], QString::fromLatin1(positions[i]), Qt::AlignCenter);
    s.pen(kInk, 3);
    // The knob points toward label 1, which stands at (-26, -12) from the centre, and stays inside
    // the dial of radius 18.
    p.drawLine(cx, cy, cx - 12, cy - 6);
    s.pen(kInk);
    s.arrow(cx - 40, cy + 6, cx - 90);
    s.label(cx - 90, cy + 2, QStringLiteral("left click"), Qt::AlignLeft | Qt::AlignBottom, kNote);
    s.arrow(cx + 40, cy + 6, cx + 90);
    s.label(cx + 90, cy + 2, QStringLiteral("right click"), Qt::AlignRight | Qt::AlignBottom, kNote);
}

// Title and Notes are read as Latin-1, so other characters would come out wrong. Draw must leave
// the painter without a brush.
struct PictureInfo {
    int32_t Number;
    int Width, Height;
    const char* Title;
    void (*Draw)(Sketch&);
    std::vector<const char*> Notes;
};

const char* const kOpenFault = "Left click: puts in or takes out an open fault.";
const char* const kShortedFault = "Right click: puts in or takes out a shorted fault.";

// Built at the first call and kept until the program ends. Entries are found by Number, so their
// order is free (47 stands between 34 and 35), but a repeated number would hide the later entry.
const std::vector<PictureInfo>& pictures() {
    static const std::vector<PictureInfo> table{
        {28, 304, 376, "Motor Class", motorSketch,
         {"A three-phase motor is wired to three lines (T1, T2, T3), a single-phase motor to two.",
          "In run mode:", kOpenFault, kShortedFault, "Shift + left click: puts in or takes out an overload.",
          "Shift + right click: locks or frees the rotor."}},
        {29, 300, 280, "Contact Class", contactSketch,
         {"Left click: toggles between the first and the second frame. In the second frame power flows through a "
          "normally open contact and none through a normally closed one.",
          "Right click: locks or unlocks a contact assigned to a relay, push button or selector switch; on any "
          "other contact it does nothing."}},
        {30, 289, 438, "Counter Class", counterSketch,
         {"Power on the up input adds one (+1) to the count, power on the down input takes one (-1) away; power "
          "on the reset input sets the count back to zero.",
          "In run mode:", kOpenFault, kShortedFault}},
        {31, 278, 226, "Horn/Buzzer Class", hornSketch, {"In run mode:", kOpenFault, kShortedFault}},
        {32, 316, 461, "Latch with Reset Class", latchSketch,
         {"Power on the latch input (L) energises the coil, and it stays energised when that power goes; power "
          "on the unlatch input (U) releases it. Both inputs return through the common connection (C).",
          "In run mode:", kOpenFault, kShortedFault}},
        {33, 301, 355, "Indicator Light Class", lightSketch,
         {"In run mode:", "Left click: puts in or takes out an open fault; on a push-to-test light it tests the "
          "lamp for as long as the button is held.",
          kShortedFault}},
        {34, 312, 398, "Alternating Relay Coil Class", alternatingSketch,
         {"Each time power comes on at the trigger input the relay moves its assigned contacts over to the other "
          "side, so that two loads take turns.",
          "In run mode:", kOpenFault, kShortedFault}},
        {47, 367, 447, "Standard Relay with Dry Contact Trigger", dryContactSketch,
         {"The relay is supplied at A1 and A2. A plain (dry) contact between T1 and T2, with no supply of its "
          "own, energises the relay when it closes.",
          "Delays on energising (on delay) and on releasing (off delay) can be set.", "In run mode:", kOpenFault,
          kShortedFault}},
        {35, 272, 276, "Two Wire Relay Class", twoWireSketch,
         {"In run mode:", kOpenFault, kShortedFault,
          "Shift + left or right click: releases a two-wire latching coil."}},
        {36, 277, 189, "Multi-position Selector Switch Class", selectorSketch,
         {"Left click: moves the switch one position toward the first.",
          "Right click: moves it one position toward the last."}},
        {37, 274, 209, "Push Button Class", pushbuttonSketch,
         {"Left click: toggles between the first and the second frame.",
          "Right click: locks or unlocks the contact."}},
        {38, 293, 270, "Switch Class", switchSketch,
         {"Left click: toggles between the first and the second frame.",
          "Right click: locks or unlocks a switch associated with a load; on any other switch it does nothing."}},
    };
    return table;
}

// The classes that have a picture of their own.
constexpr int32_t kClassHorn = 4;
constexpr int32_t kClassAlternatingRelay = 14;
constexpr int32_t kClassLatchWithReset = 15;
constexpr int32_t kClassDryContactRelay = 61;

// Both arguments are plain integers, so swapping group and class would compile unnoticed.
bool inGroup(int32_t group, int32_t symbolClass) { return ISSYMBOLACLASSOF(group, symbolClass) != 0; }

}  // namespace

// The first match wins, so the order decides for a class that belongs to several groups. Every
// number returned here needs an entry in pictures(); 0 stands for no picture, and
// SymbolInfoPicture(0) gives a null image.
int32_t SymbolInfoPictureNumber(int32_t symbolClass) {
    if (inGroup(13, symbolClass)) return 28;
    if (inGroup(10, symbolClass)) return 29;
    if (inGroup(16, symbolClass)) return 30;
    if (symbolClass == kClassHorn) return 31;
    if (symbolClass == kClassLatchWithReset) return 32;
    if (inGroup(17, symbolClass)) return 33;
    if (symbolClass == kClassAlternatingRelay) return 34;
    if (symbolClass == kClassDryContactRelay) return 47;
    if (inGroup(15, symbolClass)) return 35;
    if (inGroup(3, symbolClass)) return 36;
    if (inGroup(5, symbolClass)) return 37;
    if (inGroup(7, symbolClass)) return 38;
    return 0;
}

QImage SymbolInfoPicture(int32_t picture) {
    for (const PictureInfo& info : pictures()) {
        if (info.Number != picture) continue;
        QImage image(info.Width, info.Height, QImage::Format_RGB32);
        // A new QImage holds undefined pixels until it is filled.
        image.fill(kPaper);
        QPainter p(&image);

        // The title band.
        p.fillRect(0, 0, info.Width, kTitleHeight, kTitleBand);
        QFont title = p.font();
        title.setPointSize(10);
        title.setBold(true);
        p.setFont(title);
        p.setPen(kPaper);
        p.drawText(QRect(0, 0, info.Width, kTitleHeight), Qt::AlignCenter, QString::fromLatin1(info.Title));

        // The notes from the bottom up, so the sketch takes what is left.
        QFont notes = p.font();
        notes.setPointSize(8);
        notes.setBold(false);
        p.setFont(notes);
        const int textWidth = info.Width - 2 * kMargin;
        std::vector<QRect> boxes;
        int notesHeight = 0;
        for (const char* note : info.Notes) {
            // Measured with the notes font set just above and wrapped to the text width; the
            // height of 1000 is only a generous limit. The boxes keep the order of the notes,
            // since the drawing loop pairs them by index.
            const QRect box = p.boundingRect(QRect(0, 0, textWidth, 1000), Qt::TextWordWrap, QString::fromLatin1(note));
            boxes.push_back(box);
            notesHeight += box.height() + 3;
        }
        int y = info.Height - kMargin - notesHeight;
        p.setPen(kFrameGrey);
        p.drawLine(kMargin, y - 5, info.Width - kMargin, y - 5);
        p.setPen(kInk);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const QString note = QString::fromLatin1(info.Notes[i]);
            QFont f = notes;
            // The heading is recognised by its exact text, so a note spelled differently in the
            // table would not be bold.
            f.setBold(note == QLatin1String("In run mode:"));
            p.setFont(f);
            p.drawText(QRect(kMargin, y, textWidth, boxes[i].height()), Qt::TextWordWrap, note);
            y += boxes[i].height() + 3;
        }

        // The 22 pixels under the title hold the captions above the rails. With notes 60 high in a
        // picture 209 high, the notes start at 141, the grey line lies at 136, and the area runs
        // from 46 to 126, ten pixels above the line.
        const QRect sketchArea(kMargin, kTitleHeight + 22, info.Width - 2 * kMargin,
                               info.Height - kMargin - notesHeight - 14 - kTitleHeight - 22);
        // The sketch takes over the font of the last note and changes only its size, so an entry
        // ending with the bold heading would make all the sketch's labels bold.
        Sketch sketch(p, sketchArea);
        info.Draw(sketch);

        p.setPen(kFrameGrey);
        // Drawn last so that nothing covers the frame. drawRect also fills with the current brush,
        // so a sketch that left one set would paint over the whole picture. The outline reaches
        // one pixel past the given size, hence the - 1.
        p.drawRect(0, 0, info.Width - 1, info.Height - 1);
        return image;
    }
    return {};
}

}  // namespace qv::app
