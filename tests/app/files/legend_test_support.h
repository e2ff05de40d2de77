#pragma once

// A small legend laid out byte by byte the way the legend file's table
// reads: a line, a text box showing text 1 in font 1 and a picture in slot
// 2, the text "Pump", the font "Arial" and a five-byte picture.

#include <cstdint>
#include <string>

#include "tests/support/byte_builder.h"

namespace qv::test {

inline constexpr size_t kLegendDirectoryAt = 368;
inline constexpr size_t kLegendFontsAt = 361;
inline const std::string kLegendPicture = "BMxyz";

// One 36-byte object record.
inline void legendObjectBytes(ByteBuilder& b, size_t at, uint8_t type, int16_t x1, int16_t y1, int16_t x2,
                              int16_t y2, int16_t fontIndex, int16_t textIndex) {
    b.i16(at + 0, 1)       // Flags
        .i16(at + 2, 0)    // Group
        .i16(at + 4, 0)    // Status
        .u8(at + 6, type)
        .u8(at + 7, 3)     // DisplayBits
        .i16(at + 8, x1).i16(at + 10, y1).i16(at + 12, x2).i16(at + 14, y2)
        .i16(at + 16, fontIndex)
        .i16(at + 18, fontIndex ? 10 : 0)  // FontSize
        .i16(at + 20, 0)   // FontFlags
        .i16(at + 22, textIndex)
        .i16(at + 24, 1)   // LineStyle
        .i16(at + 26, 2)   // LineWidth
        .i32(at + 28, 0x0000FF)
        .i32(at + 32, 0xFFFFFF);
}

inline std::string legendHeaderBytes(int16_t kind = 6, float version = 1.0f) {
    std::string signature = "The Quellorvane Legend File, by BXR Software";
    signature.resize(70, ' ');
    ByteBuilder b;
    b.text(0, signature).u8(70, 13).u8(71, 10).u8(72, 26).i16(73, kind).f32(75, version);
    b.text(79, std::string(50, ' ')).u8(129, 0x2C).u8(130, 0xE6).u8(131, 0x40).u8(132, 0x46);
    return b.str();
}

// The whole file; withPictures false ends it right after the font names.
// `picture`: the bytes of the picture, where not the five-byte one.
inline std::string smallLegendFile(bool withPictures = true, const std::string& picture = kLegendPicture) {
    ByteBuilder b;
    b.text(0, legendHeaderBytes());
    b.text(133, "1" + std::string(49, ' '));
    b.i16(183, 3).i16(185, 1).i16(187, 1);
    // Corners (10,5) and (140,60): width 131, height 56.
    b.i16(189, 10).i16(191, 5).i16(193, 131).i16(195, 56);
    b.fill(197, 50, 0);
    legendObjectBytes(b, 247, 2, 10, 20, 110, 20, 0, 0);    // line
    legendObjectBytes(b, 283, 10, 30, 40, 90, 60, 1, 1);    // text box
    legendObjectBytes(b, 319, 13, 100, 5, 140, 45, 0, 2);   // picture, slot 2
    b.i16(355, 4).text(357, "Pump");
    b.i16(kLegendFontsAt, 5).text(363, "Arial");
    if (!withPictures) return b.str();
    // Directory: offset of slot 2 is byte 441 (1-based), its length.
    b.fill(kLegendDirectoryAt, 72, 0);
    b.i32(kLegendDirectoryAt + 4, 441).i32(kLegendDirectoryAt + 36 + 4, static_cast<int32_t>(picture.size()));
    b.text(440, picture);
    return b.str();
}

// The small legend without its picture, its line 200 pixels down, so that a
// print finds something on the page (the others lie above the page's top).
inline std::string smallLegendOnThePage() {
    std::string bytes = smallLegendFile(false);
    for (const size_t y : {257u, 261u}) bytes.replace(y, 2, std::string{'\xC8', '\0'});
    return bytes;
}

}  // namespace qv::test
