#pragma once

// Legend files laid out byte by byte as the legend file's table reads:
// the header, the flag text, the counts and bounds, the 36-byte objects,
// the texts and font names, the picture directory and the pictures.

#include <QBuffer>
#include <QImage>
#include <cstdint>
#include <string>
#include <vector>

#include "tests/app/files/legend_test_support.h"

namespace qv::test {

struct LegendObjectBytes {
    uint8_t Type;
    int16_t X1, Y1, X2, Y2;
    int16_t Font;
    int16_t Text;  // the text, or for a picture its slot
};

struct LegendFileBytes {
    std::string FlagText = "1";
    int16_t Left = 0, Top = 0, Width = 300, Height = 120;
    std::vector<LegendObjectBytes> Objects;
    std::vector<std::string> Texts;
    std::vector<std::string> Fonts{"Arial"};
    int32_t PictureSlot = 0;  // 0: none
    std::string Picture;
};

// A small picture file (BMP) of a solid colour.
inline std::string bitmapBytes(int width, int height, QColor colour) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "BMP");
    return bytes.toStdString();
}

inline std::string legendFileBytes(const LegendFileBytes& l) {
    ByteBuilder b;
    b.text(0, legendHeaderBytes());
    std::string flag = l.FlagText;
    flag.resize(50, ' ');
    b.text(133, flag);
    b.i16(183, static_cast<int16_t>(l.Objects.size()))
        .i16(185, static_cast<int16_t>(l.Texts.size()))
        .i16(187, static_cast<int16_t>(l.Fonts.size()));
    b.i16(189, l.Left).i16(191, l.Top).i16(193, l.Width).i16(195, l.Height);
    b.fill(197, 50, 0);
    size_t at = 247;
    for (const LegendObjectBytes& o : l.Objects) {
        legendObjectBytes(b, at, o.Type, o.X1, o.Y1, o.X2, o.Y2, o.Font, o.Text);
        at += 36;
    }
    for (const std::string& text : l.Texts) {
        b.i16(at, static_cast<int16_t>(text.size())).text(at + 2, text);
        at += 2 + text.size();
    }
    for (const std::string& font : l.Fonts) {
        b.i16(at, static_cast<int16_t>(font.size())).text(at + 2, font);
        at += 2 + font.size();
    }
    b.fill(at, 72, 0);
    if (l.PictureSlot > 0) {
        const size_t slot = static_cast<size_t>(l.PictureSlot - 1);
        b.i32(at + 4 * slot, static_cast<int32_t>(at + 72 + 1)).i32(at + 36 + 4 * slot,
                                                                   static_cast<int32_t>(l.Picture.size()));
        b.text(at + 72, l.Picture);
    }
    return b.str();
}

// A title block: a frame, two text boxes (the first of two lines) and a
// picture in slot 3.
inline LegendFileBytes titleBlock() {
    LegendFileBytes l;
    l.Objects = {{3, 0, 0, 299, 119, 0, 0},
                 {10, 10, 10, 200, 50, 1, 1},
                 {10, 10, 60, 200, 100, 1, 2},
                 {13, 220, 20, 279, 79, 0, 3}};
    l.Texts = {"Pump Station\r\nNorth\r\n", "Drawn By"};
    l.PictureSlot = 3;
    l.Picture = bitmapBytes(60, 60, QColor(0, 128, 255));
    return l;
}

}  // namespace qv::test
