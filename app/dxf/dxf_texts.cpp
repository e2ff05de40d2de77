/*
 * Writes descriptions, wire and terminal ids and wrapped texts as TEXT entities. The grid exports
 * walk the used range on both cell layers, get the symbol's box, let the engine derive the text's
 * box from it, and place the text by that second box. Descriptions go through WriteDxfWrappedText,
 * which text boxes use as well, while ids are written as single lines by writeIds. A font made by
 * DxfFont serves to measure the wrap; the entity itself is given a height and no face.
 */
#include "app/dxf/dxf_texts.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "app/core/util/text_utils.h"
#include "app/dxf/dxf_values.h"
#include "engine/rungcore.h"
#include "platform/gfx/text_wrap.h"

namespace qv::app {

namespace {

// Strips spaces alone, at both ends; a text of nothing but spaces becomes empty.
std::string trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// Text n of a list read by its length and copy exports.
std::string listText(int32_t n, int32_t (*length)(int32_t), int32_t (*get)(int32_t, char*, int32_t)) {
    // A pointer of 0 or less stands for no text, so the engine is not asked.
    if (n <= 0) return {};
    return DxfEngineText([&] { return length(n); }, [&](char* buffer, int32_t size) { get(n, buffer, size); });
}

// The baseline of a line whose top is `top`, in a font of `height`.
double baseline(int32_t top, double height) { return std::nearbyint(top + height + 2); }

// A single-line id: the text of pointer `n` in its box.
enum class IdKind { Wire, Terminal };

// One walk serves both id kinds; the kind selects the format, the two cell pointers, the text list
// and, for terminals on layer 1, the baseline.
void writeIds(DxfWriter& out, const DxfGrid& g, IdKind kind) {
    FONTOPTIONS format{};
    if (kind == IdKind::Wire)
        GETDLLWIREIDZOOM100STRUCTURE(&format);
    else
        GETDLLTERMINALIDZOOM100STRUCTURE(&format);
    const double height = format.FontSize;
    for (int32_t r = 1; r <= g.lastRung; ++r)
        for (int32_t c = 1; c <= g.lastCol; ++c)
            for (int32_t layer = 0; layer <= 1; ++layer) {
                LADINDEX cell{};
                GETLADINDEX(r, layer, c, &cell);
                // The descriptions pass over cells with these two values as well, so the two tests
                // should stay alike.
                if (cell.SymbolPtr == 0 || cell.SymbolPtr == -4) continue;
                const RUNGCORE_RECT symbolBox = g.symbolBox(r, layer, c);
                // Index 0 belongs with the Lt box call below and index 1 with the Rb one; the two
                // orders must match.
                const int32_t pointers[2] = {kind == IdKind::Wire ? cell.LtWirePtr : cell.LtTerminalPtr,
                                             kind == IdKind::Wire ? cell.RbWirePtr : cell.RbTerminalPtr};
                for (int side = 0; side < 2; ++side) {
                    if (pointers[side] <= 0) continue;
                    RUNGCORE_RECT box{};
                    if (side == 0)
                        GETLTBOXIDXYFROMSYMXY(&format, layer, &symbolBox, &box);
                    else
                        GETRBBOXIDXYFROMSYMXY(&format, layer, &symbolBox, &box);
                    const std::string text =
                        kind == IdKind::Wire ? listText(pointers[side], GETWIREIDTEXTLENGTH, GETWIREIDTEXT)
                                             : listText(pointers[side], GETTERMINALIDTEXTLENGTH, GETTERMINALIDTEXT);
                    // A terminal id of a horizontal cell sits on its box's bottom.
                    const double y = kind == IdKind::Terminal && layer == 1 ? box.Bottom - 3 : baseline(box.Top, height);
                    // With a box Top of 40 and height 8 the baseline is 50; a layer 1 terminal id
                    // with Bottom 60 is written at 57.
                    out.text(box.Left + 1, y, height, text, kDxfGridLayer);
                }
            }
}

}  // namespace

gfx::Font DxfFont(const std::string& face, double points, int32_t styleBits) {
    gfx::Font font;
    font.face = trimmed(face);
    // Points are rounded, turned into pixels at 96 to the inch and stored as a negative height: 10
    // points give 13.33 and so -13. The clamp holds the size between 0 and 4096 pixels before the
    // sign is applied.
    font.height = -std::clamp(DxfRoundToInt(DxfRoundToInt(points) * 96.0 / 72.0), 0, 4096);
    font.weight = (styleBits & 0x10) ? 700 : 400;
    font.italic = (styleBits & 0x20) != 0;
    font.underline = (styleBits & 0x40) != 0;
    return font;
}

void WriteDxfWrappedText(DxfWriter& out, std::string_view text, const DxfWrappedText& how, const RUNGCORE_RECT& box,
                         std::string_view layer) {
    std::string joined(text);
    ReplaceAll(joined, "\r\n", "");
    if (joined.find_first_not_of(' ') == std::string::npos) return;
    // The wrap follows the hard breaks; the values are cut from the text
    // without them.
    const std::vector<int32_t> lines = gfx::wrapLines(how.font, text, how.wrapWidth);
    // Position in the joined text; it stays right only while the wrapped lengths leave out the
    // hard breaks. For AB, a break and CD, lengths 2 and 2 cut out AB and CD.
    size_t pos = 0;
    int32_t top = box.Top + 1;
    for (const int32_t length : lines) {
        const auto len = static_cast<size_t>(std::max(length, 0));
        // The test on pos matters because substr throws when it starts past the end; such a line
        // gets an empty value.
        const std::string value = pos < joined.size() ? trimmed(std::string_view(joined).substr(pos, len)) : std::string();
        // Advances by the full wrapped length, so spaces removed by trimming still count.
        pos += len;
        out.text(box.Left + 1, baseline(top, how.height), how.height, value, layer);
        top += how.linePitch;
        // Tested after the step, so a first line is written even in a very low box. With Top 10,
        // Bottom 36 and a pitch of 12, lines start at 11, 23 and 35, and 47 ends the loop.
        if (top > box.Bottom) break;
    }
}

void ExportDxfDescriptions(DxfWriter& out, const DxfGrid& g) {
    FONTOPTIONS d{};
    GETDLLDESCRIPTIONZOOM100STRUCTURE(&d);
    DxfWrappedText how;
    const std::string face = DxfEngineText([&] { return GETFONTNAMELENGTH(d.FontIndex); },
                                           [&](char* buffer, int32_t size) { GETFONTNAME(d.FontIndex, buffer, size); });
    how.font = DxfFont(face, d.FontSize, d.FontOptions);
    how.height = d.FontSize;
    how.linePitch = d.CharHeight;
    for (int32_t layer = 0; layer <= 1; ++layer) {
        if (d.BoxWidth[layer] <= 1 || d.BoxHeight[layer] <= 1) continue;
        // Box sizes differ by layer, so the wrap width is set here, while font, height and pitch
        // are shared by both layers.
        how.wrapWidth = d.BoxWidth[layer] - 2;
        for (int32_t r = 1; r <= g.lastRung; ++r)
            for (int32_t c = 1; c <= g.lastCol; ++c) {
                LADINDEX cell{};
                GETLADINDEX(r, layer, c, &cell);
                if (cell.SymbolPtr == 0 || cell.SymbolPtr == -4 || cell.DescriptionPtr <= 0) continue;
                const RUNGCORE_RECT symbolBox = g.symbolBox(r, layer, c);
                RUNGCORE_RECT box{};
                GETDESCBOXXYFROMSYMXY(&d, layer, &symbolBox, &box);
                WriteDxfWrappedText(out, listText(cell.DescriptionPtr, GETDESCRIPTIONTEXTLENGTH, GETDESCRIPTIONTEXT),
                                    how, box, kDxfGridLayer);
            }
    }
}

void ExportDxfWireIds(DxfWriter& out, const DxfGrid& g) { writeIds(out, g, IdKind::Wire); }

void ExportDxfTerminalIds(DxfWriter& out, const DxfGrid& g) { writeIds(out, g, IdKind::Terminal); }

}  // namespace qv::app
