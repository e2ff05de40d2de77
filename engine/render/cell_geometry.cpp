/*
 * Turns a cell's rung, column and layer into pixel boxes. The symbol box comes first, from the
 * cell's corner less the scroll position, and the boxes for texts, connecting lines and crossovers
 * are then measured from it. No state is kept. Boxes are inclusive, so a box of width w ends at
 * left + w - 1.
 */
#include "engine/render/cell_geometry.h"

namespace rungcore::render {

// Columns count from 1 and repeat every CellSizeX - 1 pixels, which gives the shared pixel. With
// CellSizeX 41 and LeftMargin 10, column 3 starts at 40 * 2 + 10 = 90; a horizontal symbol then
// moves right by HorizLine + CenterOfs.
int32_t symbolLeft(const DISPLAY& d, const SYMBOLSIZE& s, int32_t col, int32_t layer) {
    const int64_t columnLine = static_cast<int64_t>(d.CellSizeX - 1) * (col - 1) + d.LeftMargin;
    return wrap32(layer == 0 ? columnLine
                             : columnLine + static_cast<int64_t>(s.HorizLine) + s.CenterOfs);
}

int32_t symbolTop(const DISPLAY& d, const SYMBOLSIZE& s, int32_t rung, int32_t layer) {
    if (layer == 0)
        return wrap32(static_cast<int64_t>(d.CellSizeY - 1) * (rung - 1) + s.VertLine +
                      d.UpperMargin);
    // Multiplying by rung, not rung - 1, centres a horizontal symbol on the line where this rung's
    // row meets the next.
    return wrap32(static_cast<int64_t>(d.CellSizeY - 1) * rung - s.CenterOfs + d.UpperMargin);
}

RUNGCORE_RECT symbolBox(const DISPLAY& d, const SYMBOLSIZE& s, int32_t rung, int32_t layer,
                        int32_t col, int32_t xScroll, int32_t yScroll) {
    const int32_t left = wrap32(static_cast<int64_t>(symbolLeft(d, s, col, layer)) - xScroll);
    const int32_t top = wrap32(static_cast<int64_t>(symbolTop(d, s, rung, layer)) - yScroll);
    return {left, top, wrap32(static_cast<int64_t>(left) + s.Size - 1),
            wrap32(static_cast<int64_t>(top) + s.Size - 1)};
}

RUNGCORE_RECT formatBox(const FONTOPTIONS& format, int32_t k, const RUNGCORE_RECT& symbol) {
    // The mask keeps the index inside the four entries: 5 reads entry 1, -1 reads entry 3.
    const auto i = static_cast<size_t>(k & 3);
    const int32_t left = wrap32(static_cast<int64_t>(symbol.Left) + format.BoxLCofs[i]);
    const int32_t top = wrap32(static_cast<int64_t>(symbol.Top) + format.BoxURofs[i]);
    return {left, top, wrap32(static_cast<int64_t>(left) + format.BoxWidth[i] - 1),
            wrap32(static_cast<int64_t>(top) + format.BoxHeight[i] - 1)};
}

RUNGCORE_RECT descriptionBox(const FONTOPTIONS& format, int32_t layer, const RUNGCORE_RECT& symbol) {
    return formatBox(format, layer == 0 ? 0 : 1, symbol);
}

RUNGCORE_RECT ltIdBox(const FONTOPTIONS& format, int32_t layer, const RUNGCORE_RECT& symbol) {
    return formatBox(format, layer == 0 ? 0 : 2, symbol);
}

RUNGCORE_RECT rbIdBox(const FONTOPTIONS& format, int32_t layer, const RUNGCORE_RECT& symbol) {
    return formatBox(format, layer == 0 ? 1 : 3, symbol);
}

RUNGCORE_RECT lineBox(const SYMBOLSIZE& s, int32_t layer, bool rightBottom,
                      const RUNGCORE_RECT& symbol, int32_t halfWidth) {
    if (layer != 0) {
        const int32_t y = symbol.Top + s.CenterOfs;
        if (rightBottom) return {symbol.Right + 1, y - halfWidth, symbol.Right + s.HorizLine, y + halfWidth};
        return {symbol.Left - s.HorizLine, y - halfWidth, symbol.Left - 1, y + halfWidth};
    }
    const int32_t x = symbol.Left + s.CenterOfs;
    if (rightBottom) return {x - halfWidth, symbol.Bottom + 1, x + halfWidth, symbol.Bottom + s.VertLine};
    return {x - halfWidth, symbol.Top - s.VertLine, x + halfWidth, symbol.Top - 1};
}

// Centred on the last pixel of the right-hand connecting line. An even size reaches one pixel
// further left and up: size 6 covers end - 3 to end + 2.
RUNGCORE_RECT crossoverBox(const SYMBOLSIZE& s, int32_t boxSize, const RUNGCORE_RECT& symbol) {
    const int32_t left = symbol.Right + s.HorizLine - boxSize / 2;
    const int32_t top = symbol.Top + s.CenterOfs - boxSize / 2;
    return {left, top, left + boxSize - 1, top + boxSize - 1};
}

}  // namespace rungcore::render
