/*
 * Draws two kinds of annotation text in a cell's box: a rung number on one line, and a list of
 * contact locations that wraps and ends in dots when space runs out. Both hold a KeptTextState
 * while they change the font and colour, and scale the font by the window's zoom.
 */
#include <string>

#include "engine/render/cell_drawing.h"
#include "engine/render/primitives.h"
#include "engine/render/rounding.h"
#include "engine/render/text_state.h"
#include "engine/rungcore/store_window.h"

namespace rungcore::render {
namespace {

using qv::gfx::Rect;
constexpr uint32_t kOneLine = qv::gfx::TextSingleLine | qv::gfx::TextVCenter | qv::gfx::TextNoPrefix;

qv::gfx::Font arial(int32_t characterHeight) {
    qv::gfx::Font font;
    font.face = "Arial";
    font.height = -characterHeight;
    return font;
}

// Strips blanks only, not tabs; a text of nothing but blanks becomes empty.
std::string trimmed(const std::string& text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void drawRungNumberText(DeviceContext& dc, int32_t window, const RUNGCORE_RECT& box,
                        int32_t number, int32_t scheme) {
    KeptTextState keep(dc);
    const float zoom = zoomOf(window);
    // The size is zoomed first and then turned from points to pixels at 96 per inch: 9 points give
    // 9 * 96 / 72 = 12.
    dc.setFont(arial(mulDiv(zoomed(zoom, GETRUNGNUMBERFONTSIZE()), 96, 72)));
    dc.setTextColour(paletteColour(scheme, 0));
    // A number is written after a blank, a negative one after its sign.
    const std::string text = (number < 0 ? "" : " ") + std::to_string(number);
    Rect rect{box.Left - 8, box.Top, box.Right + 2, box.Bottom};
    const uint32_t align = GETRUNGNUMBERJUSTIFICATION() == 1 ? qv::gfx::TextRight : qv::gfx::TextLeft;
    dc.drawText(text, rect, kOneLine | align);
}

// The list consists of six-character entries: a first character of '_' asks for an underline, and
// the other five are the text, shown without outer blanks. "_  12 " is drawn as an underlined 12.
void drawContactLocationList(DeviceContext& dc, int32_t window, const RUNGCORE_RECT& box,
                             const RUNGCORE_RECT& area, const std::string& list, int32_t scheme) {
    KeptTextState keep(dc);
    const int32_t colour = paletteColour(scheme, 0);
    dc.setFont(arial(mulDiv(zoomed(zoomOf(window), 8), 96, 72)));
    dc.setTextColour(colour);
    ScopedPen pen(dc, 0, 1, colour);
    // The Right and Bottom of area are offsets from the box's top left corner, not positions.
    const Rect a{box.Left, box.Top, box.Left + area.Right + 1, box.Top + area.Bottom + 1};
    const int32_t entries = roundEven(static_cast<double>(list.size()) / 6.0);
    // The right edge starts one pixel before the area, so the first pass puts r.left exactly at
    // a.left.
    Rect r{0, a.top - 1, a.left - 1, 0};
    int32_t lineHeight = -1;
    for (int32_t i = 1; i <= entries; ++i) {
        r.left = r.right + 1;
        const size_t start = static_cast<size_t>(6 * i - 6);
        const std::string entry = start < list.size() ? list.substr(start, 6) : std::string();
        const bool underlined = !entry.empty() && entry[0] == '_';
        const std::string shown = trimmed(entry.size() > 1 ? entry.substr(1) : std::string());
        std::string separator = i > 1 ? "," : "";
        Rect measured = r;
        dc.drawText(separator + shown, measured, qv::gfx::TextCalcRect | kOneLine);
        r.right = measured.right;
        r.bottom = measured.bottom;
        if (lineHeight < 0) lineHeight = r.bottom - r.top;
        if (r.right > a.right) {
            // A further line must fit whole. With r.bottom at 30 and a line height of 12 it would
            // end at 30 + 2 + 12 = 44; if the area ends before that, dots replace this entry and
            // the rest are dropped.
            if (r.bottom + 2 + lineHeight > a.bottom) {
                dc.drawText("...", r, kOneLine | qv::gfx::TextLeft);
                return;
            }
            // An entry moved to a new line loses its comma and is measured again without it.
            separator.clear();
            r.left = a.left;
            r.top = r.bottom + 2;
            measured = r;
            dc.drawText(shown, measured, qv::gfx::TextCalcRect | kOneLine);
            r.right = measured.right;
            r.bottom = measured.bottom;
        }
        r.right += 2;
        Rect drawn = r;
        dc.drawText(separator + shown, drawn, kOneLine | qv::gfx::TextLeft);
        if (underlined) {
            // Starts 4 pixels in after a comma, so that the line runs under the entry and not the
            // comma.
            dc.moveTo(separator == "," ? r.left + 4 : r.left, r.bottom - 1);
            dc.lineTo(r.right - 1, r.bottom - 1);
        }
    }
}

}  // namespace rungcore::render
