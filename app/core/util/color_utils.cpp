/*
 * Finds the colour swatch under a point, and turns requested colours into those the screen can
 * show by painting them into a small image and reading a pixel back. NormalizeSchemeColors does
 * the latter in place for a whole scheme.
 */
#include "app/core/util/color_utils.h"

#include <QGuiApplication>
#include <QImage>
#include <QScreen>

#include "app/core/util/color_schemes.h"
#include "app/core/util/qb_colors.h"

namespace qv::app {

int32_t HitTestSwatchGrid(int32_t x, int32_t y, const SwatchLayout& layout, RUNGCORE_RECT& rect) {
    int32_t left = layout.XOrigin, top = layout.YOrigin;
    for (int32_t j = 0; j < layout.ColorCount; ++j) {
        // The far edges are inclusive: a swatch at left 4 with width 10 ends at 13. With a gap of
        // 2 the next starts at 16, so x = 14 and 15 hit nothing.
        const int32_t right = left + layout.Width - 1, bottom = top + layout.Height - 1;
        if (x >= left && x <= right && y >= top && y <= bottom) {
            rect = RUNGCORE_RECT{left, top, right, bottom};
            return j;
        }
        // PerRow 0 means a single unbroken row; testing it first also avoids a division by zero.
        if (layout.PerRow != 0 && (j + 1) % layout.PerRow == 0) {
            left = layout.XOrigin;
            top += layout.Height + layout.VerticalGap;
        } else {
            left += layout.Width + layout.HorizontalGap;
        }
    }
    return -1;
}

int32_t ReadProbeColor(int32_t colour, int32_t x, int32_t y) {
    // The probe has the depth of the screen, so that a reduced display
    // gives back what it would really show.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const int depth = screen ? screen->depth() : 32;
    const QImage::Format format = depth <= 16 ? QImage::Format_RGB16 : QImage::Format_RGB32;
    // The image must contain (x, y) for the read below, hence one more than each coordinate and
    // never less than 1.
    QImage probe(std::max(1, x + 1), std::max(1, y + 1), format);
    probe.fill(BgrColor(colour));
    const QRgb pixel = probe.pixel(x, y);
    // Red goes into the low byte, the reverse of QRgb: red 255, green 128, blue 0 gives 0x0080FF.
    return qRed(pixel) | (qGreen(pixel) << 8) | (qBlue(pixel) << 16);
}

int32_t GetDisplayedColor(int32_t colour) { return ReadProbeColor(colour, 0, 0); }

void NormalizeSchemeColors(SCHEMEINFO& scheme) {
    scheme.Slot[kSchemeBackgroundWord] = GetDisplayedColor(scheme.Slot[kSchemeBackgroundWord]);
    for (int32_t i = 0; i < 16; ++i)
        scheme.Slot[kSchemePaletteWord + i] = GetDisplayedColor(scheme.Slot[kSchemePaletteWord + i]);
}

}  // namespace qv::app
