/*
 * Unpacks up to four characters from a 32-bit code, then draws them centred in a rectangle or
 * writes them to a caller's buffer. Drawing puts the previous font back but leaves the text colour
 * selected, which code that replays a symbol's picture has to reproduce.
 */
#include <cstring>
#include <string>

#include "engine/render/primitives.h"
#include "engine/render/rounding.h"
#include "engine/render/symbol_drawing.h"
#include "engine/rungcore/render_symbols.h"

namespace rungcore::render {
namespace {

// Up to four characters, low byte first, ending at the first zero byte.
std::string textOfCode(int32_t code) {
    std::string text;
    const auto bits = static_cast<uint32_t>(code);
    for (int i = 0; i < 4; ++i) {
        // 0x00004241 gives "AB": the low byte 0x41 comes first, then 0x42, and the zero in the
        // third byte ends the text.
        const char c = static_cast<char>((bits >> (8 * i)) & 0xFF);
        if (c == 0) break;
        text.push_back(c);
    }
    return text;
}

// Returns the length without the terminator, also for a null buffer. A buffer needs room for five
// bytes: four characters and the zero.
int32_t writeOut(const std::string& text, char* buffer) {
    if (buffer) {
        std::memcpy(buffer, text.data(), text.size());
        buffer[text.size()] = '\0';
    }
    return static_cast<int32_t>(text.size());
}

}  // namespace

void drawSymbolText(DeviceContext& dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                    int32_t pointSize, int32_t colour, int32_t code, float zoom) {
    const std::string text = textOfCode(code);
    qv::gfx::Font font;
    font.face = pointSize < 8 ? "Small Fonts" : "Arial";
    // 9 points make 12 pixels at 96 per inch, and at zoom 1.5 a height of -18.
    font.height = roundEven(-static_cast<double>(mulDiv(pointSize, 96, 72)) * zoom);
    const qv::gfx::Font previous = dc.setFont(font);
    dc.setTextColour(colour);
    const Corners c = adjustRect(x1, y1, x2, y2);
    qv::gfx::Rect box{c.left, c.top, c.right, c.bottom};
    dc.drawText(text, box, qv::gfx::TextCenter | qv::gfx::TextVCenter | qv::gfx::TextSingleLine);
    dc.setFont(previous);
}

}  // namespace rungcore::render

using namespace rungcore::render;

RUNGCORE_API void DRAWSYMBOLTEXT(int32_t hDC, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                                 int32_t /*ignored*/, int32_t pointSize, int32_t colour,
                                 int32_t code, float zoom) {
    if (DeviceContext* dc = dcOf(hDC)) drawSymbolText(*dc, x1, y1, x2, y2, pointSize, colour, code, zoom);
}

RUNGCORE_API int32_t GETSTRINGFROMLONGASCIICODE(int32_t code, char* buffer) {
    return writeOut(textOfCode(code), buffer);
}

RUNGCORE_API int32_t GETASCIIZSTRINGFROMLONGASCIICODE(int32_t code, char* buffer) {
    std::string text = textOfCode(code);
    // For a text of spaces alone the search gives npos, and npos + 1 wraps to 0, so the whole text
    // goes.
    text.erase(text.find_last_not_of(' ') + 1);
    return writeOut(text, buffer);
}
