/*
 * Writes the id of a power point inside its symbol box and decides whether a cell belongs to a
 * highlighted group. The id is looked up through the cell's position, built into a text and
 * wrapped into centred lines. The two exported functions give the same results to callers outside
 * the renderer.
 */
#include <algorithm>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/cell_drawing.h"
#include "engine/render/or_zero.h"
#include "engine/render/rounding.h"
#include "engine/rungcore/edit_cell_queries.h"
#include "engine/rungcore/render_cells.h"
#include "engine/store/diagram_store.h"
#include "platform/gfx/text_wrap.h"

namespace rungcore::render {

namespace {

// Centred and word-wrapped as the window system draws it: lines a font's
// height apart, each centred without the blanks it ends with. Three lines
// fill a symbol box without running into the frame the symbol draws.
void drawCentredLines(DeviceContext& dc, std::string_view text, int32_t lineHeight, const RUNGCORE_RECT& box) {
    // Inside the frame, a blank pixel either side.
    const std::vector<int32_t>& lines = qv::gfx::wrapLines(dc.font(), text, box.Right - box.Left - 3);
    int32_t y = box.Top + 1;
    size_t at = 0;
    for (const int32_t length : lines) {
        // The position moves on by the full length, blanks included, while only the trimmed part
        // is drawn. The min matters because substr throws when its start lies past the end of the
        // text.
        std::string_view line = text.substr(std::min(at, text.size()), static_cast<size_t>(length));
        at += static_cast<size_t>(length);
        const size_t end = line.find_last_not_of(' ');
        line = end == std::string_view::npos ? std::string_view() : line.substr(0, end + 1);
        qv::gfx::Rect rect{box.Left, y, box.Right + 1, std::min(box.Bottom, y + lineHeight)};
        dc.drawText(line, rect, qv::gfx::TextCenter | qv::gfx::TextSingleLine | qv::gfx::TextNoPrefix);
        y += lineHeight;
        if (y >= box.Bottom) break;
    }
}

}  // namespace

// Signs are ignored, so group -7 matches 7. Type 1 takes every class but 5, type 2 only class 5
// and type 3 only class 2. Two groups of 0 match as well, so callers must rule out an empty group
// first.
bool cellHighlighted(int32_t group, int32_t type, int32_t cellGroup, int32_t classType) {
    if (std::abs(group) != std::abs(cellGroup)) return false;
    return (type == 1 && classType != 5) || (type == 2 && classType == 5) ||
           (type == 3 && classType == 2);
}

void drawPowerPointId(DeviceContext& dc, const RUNGCORE_RECT& box, int32_t rung, int32_t layer,
                      int32_t col, float zoom, int32_t scheme) {
    int32_t index = 0, set = 0, place = 0;
    GETPOWERPOINTNUMBER(rung, layer, col, &index, &set, &place);
    if (index == 0) return;
    const POWERPOINT point = store::diagram().powerPoints.get(index);
    std::string text = "Power  Point  " + std::to_string(point.DisplayId);
    // Members 1 to 3 of a set get the letters A to C: id 12 with IndexInSet 2 reads "Power  Point
    // 12B". Other values add no letter.
    if (point.IndexInSet >= 1 && point.IndexInSet <= 3) text += static_cast<char>('A' + point.IndexInSet - 1);
    const LADINDEX_PACKED cell = orZero(cellAt(rung, layer, col));
    qv::gfx::Font font;
    font.face = "Small Fonts";
    // Kept positive, as the same value is the distance from one text line to the next.
    font.height = zoomed(zoom, 10);
    const qv::gfx::Font previousFont = dc.setFont(font);
    const int32_t previousColour = dc.setTextColour(schemeSlot(scheme, cell.Enabled != 0 ? 45 : 48));
    drawCentredLines(dc, text, font.height, box);
    // CellLabels selects its font only once in a pass; a font left behind here would carry over
    // into the labels drawn after it.
    dc.setTextColour(previousColour);
    dc.setFont(previousFont);
}

}  // namespace rungcore::render

using namespace rungcore::render;

RUNGCORE_API int32_t ISCELLHIGHLIGHTED(int32_t group, int32_t highlightType, int32_t cellGroup,
                                       int32_t classType) {
    return cellHighlighted(group, highlightType, cellGroup, classType) ? 1 : 0;
}

RUNGCORE_API void DISPLAYPOWERPOINTID(int32_t hDC, const RUNGCORE_RECT* symbolBox, int32_t rung,
                                      int32_t layer, int32_t col, float zoom) {
    DeviceContext* dc = dcOf(hDC);
    if (dc && symbolBox) drawPowerPointId(*dc, *symbolBox, rung, layer, col, zoom);
}
