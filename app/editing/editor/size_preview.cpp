/*
 * Works out how large a sheet of the diagram's proportions can stand in the picture, then paints
 * it with its shadow and counts. PaintSizePreview takes the sheet from LayoutSizePreview in twips
 * and turns it into pixels only at each drawing call. No state is kept between calls.
 */
#include "app/editing/editor/size_preview.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace qv::app {

namespace {

// Nearest whole number, halves to the even neighbour.
int32_t roundEven(double v) { return static_cast<int32_t>(std::nearbyint(v)); }

int pixels(double twips) { return static_cast<int>(std::floor(twips / 15.0 + 0.5)); }

}  // namespace

SizePreviewLayout LayoutSizePreview(int32_t columns, int32_t rungs, const SYMBOLSIZE& size, int32_t width,
                                    int32_t height) {
    SizePreviewLayout out;
    int32_t w = columns * size.Size + 2 * size.HorizLine;
    int32_t h = rungs * size.Size + 2 * size.VertLine;
    // A sheet that cannot grow (nothing to scale) ends the enlarging.
    while (width - 690 > w && height - 690 > h) {
        // Steps of 1.5 may overshoot, and the loop below then takes off a fifth at a time until
        // both sides fit. A sheet of 1100 by 2100 in a picture of 6615 by 5430 grows to 3712 by
        // 7088 and shrinks to 2376 by 4536.
        const int32_t grownW = roundEven(1.5 * w), grownH = roundEven(1.5 * h);
        if (grownW == w && grownH == h) break;
        w = grownW;
        h = grownH;
    }
    while (h > height - 690 || w > roundEven(width - 690)) {
        const int32_t shrunkW = roundEven(w - 0.2 * w), shrunkH = roundEven(h - 0.2 * h);
        // Rounding can hold a tiny sheet still: 2 less a fifth is 1.6, which rounds to 2. Without
        // the break the loop would not end in a very small picture.
        if (shrunkW == w && shrunkH == h) break;
        w = shrunkW;
        h = shrunkH;
    }
    out.Width = std::max(w, 30);
    out.Height = std::max(h, 30);
    // Apart from rounding, the sheet stands 100 twips left of the centre, while in the height the
    // two offsets cancel and it is centred.
    out.Left = roundEven((width - (out.Width + 300)) / 2.0 + 50);
    out.Top = roundEven((height - (out.Height + 600)) / 2.0 + 300);
    out.Shadow = out.Width < 75 || out.Height < 75 ? 30 : 60;
    return out;
}

void PaintSizePreview(QImage& picture, const QColor& background, const QFont& font, int32_t columns,
                      int32_t rungs, const SYMBOLSIZE& size, int32_t width, int32_t height) {
    picture.fill(background);
    const SizePreviewLayout l = LayoutSizePreview(columns, rungs, size, width, height);
    QPainter p(&picture);
    // Boxes include both corners, as the picture box draws them.
    const auto box = [&](double x1, double y1, double x2, double y2, const QColor& colour) {
        const int left = pixels(x1), top = pixels(y1);
        p.fillRect(left, top, pixels(x2) - left + 1, pixels(y2) - top + 1, colour);
    };
    const int32_t s = l.Shadow;
    // The shadow goes first, so that the sheet covers all of it but a strip at the right and
    // below.
    box(l.Left + s - 15, l.Top + s - 15, l.Left + l.Width + s, l.Top + l.Height + s, Qt::black);
    box(l.Left, l.Top, l.Left + l.Width, l.Top + l.Height, Qt::white);

    p.setFont(font);
    p.setPen(Qt::black);
    const QFontMetrics metrics(font);
    // A printed text's position is its top-left corner.
    const auto print = [&](double x, double y, const QString& text) {
        // drawText wants the baseline, hence the ascent added to the top.
        p.drawText(pixels(x), pixels(y) + metrics.ascent(), text);
    };
    print(width / 2.0 - (l.Width / 2.0 + l.Left) / 3.0 + 300, height / 2.0 - (l.Height / 2.0 + 250),
          QStringLiteral("%1   COLUMNS").arg(columns));
    print(l.Left - 270, height / 2.0 - 600, QString::number(rungs));
    const char* letters[5] = {"R", "U", "N", "G", "S"};
    const int offsets[5] = {226, 390, 540, 690, 870};
    for (int i = 0; i < 5; ++i)
        print(l.Left - 220, height / 2.0 - 600 + offsets[i], QString::fromLatin1(letters[i]));
}

}  // namespace qv::app
