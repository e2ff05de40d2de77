#pragma once

#include <QColor>
#include <cstdint>

namespace qv::app {

// The sixteen standard colours by index, as 0x00BBGGRR.
constexpr int32_t QBColor(int32_t index) {
    constexpr int32_t kColours[16] = {0x000000, 0x800000, 0x008000, 0x808000, 0x000080, 0x800080,
                                      0x008080, 0xC0C0C0, 0x808080, 0xFF0000, 0x00FF00, 0xFFFF00,
                                      0x0000FF, 0xFF00FF, 0x00FFFF, 0xFFFFFF};
    return index >= 0 && index < 16 ? kColours[index] : 0;
}

// A colour stored as 0x00BBGGRR (the engine's and the files' order), for
// Qt's painting.
inline QColor BgrColor(int32_t bgr) { return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }
inline QRgb BgrRgb(int32_t bgr) { return qRgb(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF); }

// The same standard colour for Qt's painting.
inline QColor QBQColor(int32_t index) { return BgrColor(QBColor(index)); }

}  // namespace qv::app
