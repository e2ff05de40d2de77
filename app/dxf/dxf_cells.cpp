/*
 * Turns the ladder grid into DXF entities, cell by cell: each cell is read from the engine, then
 * its connecting lines, its extra lines and its content are written. Cells of layer 1 carry
 * horizontal lines and those of layer 0 vertical ones, so the helpers hold two matching sets of
 * coordinates. The cell's symbol pointer and the symbol's class decide whether the content is a
 * plain line, a text or a drawing. Rung numbers and contact locations must be generated in the
 * engine before the walk, as writeEntities does.
 */
#include "app/dxf/dxf_cells.h"

#include <cmath>
#include <string>

#include "app/dxf/dxf_outline.h"
#include "app/dxf/dxf_values.h"
#include "engine/rungcore.h"

namespace qv::app {

namespace {

// Bits of a cell's LtLine and RbLine: the line is there, and it ends CenterOfs short of its full
// length.
constexpr int32_t kLinePresent = 0x01, kJoinedEnd = 0x08;
// Symbol draw items hidden in print; the export shows what printing shows.
constexpr int32_t kHiddenInPrint = 0x04;
constexpr int32_t kNeverTurn = 0x08;
// The corner of a rounded symbol item, as the screen draws it.
constexpr int32_t kSymbolCorner = 7;
// Crossover kinds that shorten the lines meeting there: 2 those of layer 1, 3 those of layer 0.
constexpr int32_t kHorizontalHop = 2, kVerticalHop = 3;

// Crossover kinds at the two ends of a cell's lines: left and right on layer 1, top and bottom on
// layer 0. An end left at 0 matches neither hop kind, so its line is not shortened.
struct CellEnds {
    int32_t leftOrTop = 0, rightOrBottom = 0;
};

// Crossover (r, c) lies between columns c and c + 1, below rung r. So (3, 4) is the right end of
// layer 1 cell (3, 4), the left end of (3, 5), the bottom of layer 0 cell (3, 5) and the top of
// (4, 5).
CellEnds crossingKinds(const DxfGrid& g, int32_t r, int32_t layer, int32_t c) {
    CellEnds k;
    if (layer == 1) {
        if (c >= 2) k.leftOrTop = g.crossoverKind(r, c - 1);
        if (r < g.maxRungs && c < g.maxCols) k.rightOrBottom = g.crossoverKind(r, c);
    } else {
        if (r >= 2 && c >= 2) k.leftOrTop = g.crossoverKind(r - 1, c - 1);
        if (c >= 2) k.rightOrBottom = g.crossoverKind(r, c - 1);
    }
    return k;
}

// Draws from the box edge outwards. With HorizLine 20 and CenterOfs 8, the left line ends at Left
// - 20, at Left - 12 when joined, and at Left - 8 when a horizontal hop takes another 4.
void connectingLines(DxfWriter& out, const DxfGrid& g, const LADINDEX& cell, int32_t layer, const RUNGCORE_RECT& b,
                     const CellEnds& kinds) {
    const int32_t co = g.size.CenterOfs, hl = g.size.HorizLine, vl = g.size.VertLine;
    const int32_t hop = layer == 1 ? kHorizontalHop : kVerticalHop;
    if (cell.LtLine & kLinePresent) {
        const int32_t j = (cell.LtLine & kJoinedEnd) ? co : 0;
        const int32_t h = kinds.leftOrTop == hop ? 4 : 0;
        if (layer == 1)
            out.line(b.Left, b.Top + co, b.Left + j - hl + h, b.Top + co, kDxfGridLayer);
        else
            out.line(b.Left + co, b.Top, b.Left + co, b.Top + j - vl + h, kDxfGridLayer);
    }
    if (cell.RbLine & kLinePresent) {
        const int32_t j = (cell.RbLine & kJoinedEnd) ? co : 0;
        const int32_t h = kinds.rightOrBottom == hop ? 4 : 0;
        if (layer == 1)
            out.line(b.Right, b.Top + co, b.Right + hl - j - h, b.Top + co, kDxfGridLayer);
        else
            out.line(b.Left + co, b.Bottom, b.Left + co, b.Bottom + vl - j - h, kDxfGridLayer);
    }
}

// Each of the four corners has two bits: the lower one draws its line, the upper one shortens it
// by CenterOfs. Bits 0x0D give corner 0 a full line and corner 1 a shortened one. The corner order
// differs between the layers.
void extraLines(DxfWriter& out, const DxfGrid& g, int32_t bits, int32_t layer, const RUNGCORE_RECT& b) {
    const int32_t co = g.size.CenterOfs, hl = g.size.HorizLine, vl = g.size.VertLine;
    for (int32_t i = 0; i < 4; ++i) {
        if (!(bits & (1 << (2 * i)))) continue;
        const int32_t s = (bits & (1 << (2 * i + 1))) ? co : 0;
        if (layer == 0) {
            switch (i) {
            case 0: out.line(b.Left, b.Top, b.Left, b.Top + s - vl, kDxfGridLayer); break;
            case 1: out.line(b.Right, b.Top, b.Right, b.Top + s - vl, kDxfGridLayer); break;
            case 2: out.line(b.Left, b.Bottom, b.Left, b.Bottom + vl - s, kDxfGridLayer); break;
            default: out.line(b.Right, b.Bottom, b.Right, b.Bottom + vl - s, kDxfGridLayer); break;
            }
        } else {
            switch (i) {
            case 0: out.line(b.Left, b.Bottom, b.Left + s - hl, b.Bottom, kDxfGridLayer); break;
            case 1: out.line(b.Left, b.Top, b.Left + s - hl, b.Top, kDxfGridLayer); break;
            case 2: out.line(b.Right, b.Bottom, b.Right + hl - s, b.Bottom, kDxfGridLayer); break;
            default: out.line(b.Right, b.Top, b.Right + hl - s, b.Top, kDxfGridLayer); break;
            }
        }
    }
}

void drawItems(DxfWriter& out, const LADINDEX& cell, const LADSYMBOL& symbol, int32_t layer, const RUNGCORE_RECT& b) {
    // Each frame of a symbol lies two entries after the one before, so frame 3 starts at DrawPtr +
    // 6.
    const int32_t picture = symbol.DrawPtr + 2 * cell.Frame;
    const int32_t first = GETLADDRAWPTRSSTART(picture), last = GETLADDRAWPTRSEND(picture);
    // Item numbers start at 1; a start below that means there is nothing to draw.
    for (int32_t n = first; n <= last && n >= 1; ++n) {
        SYMBOLDRAW item{};
        GETLADDRAWSTRUCTURE(n, &item);
        if (item.DisplayBits & kHiddenInPrint) continue;
        SYMBOLDRAW_PACKED packed{}, placed{};
        // The turning and placing works on packed items, so the item is packed for it and unpacked
        // again to be drawn.
        LONGTOSHORTSYMBOLDRAW(&item, &packed);
        ROTATEDRAWDATA(layer, &placed, &packed, b.Left, b.Top, cell.Rotated, (item.DisplayBits & kNeverTurn) ? 1 : 0,
                       31, 1.0f);
        SYMBOLDRAW s{};
        SHORTTOLONGSYMBOLDRAW(&placed, &s);
        switch (s.Type) {
        case 1: out.point(s.X1, s.Y1, kDxfGridLayer); break;
        case 2: out.line(s.X1, s.Y1, s.X2, s.Y2, kDxfGridLayer); break;
        case 3: case 4: out.rectangle(s.X1, s.Y1, s.X2, s.Y2, kDxfGridLayer); break;
        case 5: case 6: DxfEllipse(out, s, kDxfGridLayer); break;
        case 7: DxfArcOutline(out, s, kDxfGridLayer); break;
        case 8: case 9: DxfRoundedBox(out, s, kSymbolCorner, kDxfGridLayer); break;
        default: break;  // texts are not exported
        }
    }
}

// The buffer has one byte more than the text for the engine's terminator. The resize drops it and
// keeps the result between 0 and the announced length, whatever count comes back.
std::string contactLocationText(int32_t n) {
    const int32_t length = GETCONTACTLOCATIONTEXTLENGTH(n);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    const int32_t copied = GETCONTACTLOCATIONTEXT(n, text.data(), length + 1);
    text.resize(static_cast<size_t>(std::max(0, std::min(copied, length))));
    return text;
}

void cellContent(DxfWriter& out, const DxfGrid& g, const LADINDEX& cell, int32_t layer, const RUNGCORE_RECT& b) {
    const int32_t co = g.size.CenterOfs;
    if (cell.SymbolPtr == 1 || cell.SymbolPtr == -1) {
        if (layer == 1)
            out.line(b.Left, b.Top + co, b.Right, b.Top + co, kDxfGridLayer);
        else
            out.line(b.Left + co, b.Top, b.Left + co, b.Bottom, kDxfGridLayer);
        return;
    }
    // Past the line cells, a pointer below 1 names no symbol, so the engine is not asked for one.
    if (cell.SymbolPtr < 1) return;
    LADSYMBOL symbol{};
    GETLADSYMBOLSTRUCTURE(cell.SymbolPtr, &symbol);
    if (symbol.Class == CLASS_RUNG_NUMBER) {
        out.text(b.Left, b.Bottom - 10, 8, DxfNumber(cell.Property2), kDxfGridLayer);
    } else if (symbol.Class == CLASS_CONTACT_LOCATIONS) {
        if (cell.Property1 > 0)
            ExportDxfContactLocations(out, contactLocationText(DxfRoundToInt(cell.Property1)), b);
    } else {
        drawItems(out, cell, symbol, layer, b);
    }
}

}  // namespace

void ExportDxfContactLocations(DxfWriter& out, const std::string& list, const RUNGCORE_RECT& box) {
    constexpr size_t kEntry = 6;
    int32_t x = box.Left - 6;
    const int32_t y = box.Bottom - 16;
    for (size_t start = 0; start < list.size(); start += kEntry) {
        const bool underlined = list[start] == '_';
        std::string value = list.substr(start + 1, kEntry - 1);
        // An entry of blanks ends up empty: the first erase removes everything, and in the second
        // npos + 1 wraps to 0.
        value.erase(0, value.find_first_not_of(' '));
        value.erase(value.find_last_not_of(' ') + 1);
        const auto length = static_cast<int32_t>(value.size());
        // A comma between entries, none after the last whole one.
        if (start + 2 * kEntry <= list.size()) value += ',';
        out.text(x, y, 8, value, kDxfGridLayer);
        // The length was taken before the comma was added, so the underline spans the value alone:
        // for "12" it runs from x - 1 to x + 13.
        if (underlined) out.line(x - 1, y + 2, x + 7 * length - 1, y + 2, kDxfGridLayer);
        // The comma counts here: "12," moves the next entry 24 to the right.
        x += 8 * static_cast<int32_t>(value.size());
    }
}

// Rungs and columns count from 1, and layer 0 of a cell is written before layer 1.
void ExportDxfCells(DxfWriter& out, const DxfGrid& g) {
    for (int32_t r = 1; r <= g.lastRung; ++r)
        for (int32_t c = 1; c <= g.lastCol; ++c)
            for (int32_t layer = 0; layer <= 1; ++layer) {
                LADINDEX cell{};
                GETLADINDEX(r, layer, c, &cell);
                const RUNGCORE_RECT b = g.symbolBox(r, layer, c);
                connectingLines(out, g, cell, layer, b, crossingKinds(g, r, layer, c));
                extraLines(out, g, cell.LineShortBits, layer, b);
                cellContent(out, g, cell, layer, b);
            }
}

}  // namespace qv::app
