/*
 * Works out how many pixels the diagram takes up and how far texts stick out beside a vertical
 * cell. The two total-size functions take the position of the last cell from symbolLeft or
 * symbolTop and add the symbol size plus either the connecting line or the largest text overhang.
 * The two width functions need only the text formats of the window.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/render/cell_geometry.h"
#include "engine/render/render_access.h"
#include "engine/render/rounding.h"
#include "engine/rungcore/edit_grid.h"
#include "engine/rungcore/render_zoom.h"

using namespace rungcore::render;

RUNGCORE_API int32_t GETDIAGRAMTOTALSIZEX(int32_t window, int32_t col, int32_t layer) {
    // Without a column the last used one is asked for. The layer goes in by address, so the branch
    // below works with whatever layer the query leaves there.
    if (col <= 0) {
        int32_t rung = 0;
        col = GETLASTUSEDCOL(&rung, &layer);
    }
    const SYMBOLSIZE& s = symbolSizeOf(window);
    const int32_t e = symbolLeft(displayOf(window), s, col - 1, layer);
    if (layer == 1) return e + s.Size + s.HorizLine - 1;
    const FONTOPTIONS& x = wireIdFormat(window);
    const FONTOPTIONS& d = descriptionFormat(window);
    // The 0 keeps texts that end inside the symbol from shrinking the result. With Size 32, a box
    // 40 wide at offset 5 reaches 13 pixels past the symbol.
    const int32_t reach = std::max({x.BoxWidth[0] + x.BoxLCofs[0] - s.Size,
                                    x.BoxWidth[1] + x.BoxLCofs[1] - s.Size,
                                    d.BoxWidth[0] + d.BoxLCofs[0] - s.Size, 0});
    return e + s.Size - 1 + reach;
}

RUNGCORE_API int32_t GETDIAGRAMTOTALSIZEY(int32_t window, int32_t rung, int32_t layer) {
    if (rung <= 0) {
        int32_t col = 0;
        rung = GETLASTUSEDRUNG(&layer, &col);
    }
    const SYMBOLSIZE& s = symbolSizeOf(window);
    const int32_t e = symbolTop(displayOf(window), s, rung - 1, layer);
    if (layer == 0) return e + s.Size + s.VertLine - 1;
    const FONTOPTIONS& x = wireIdFormat(window);
    const int32_t reach = std::max({x.BoxURofs[3] + x.BoxHeight[3] - s.Size,
                                    x.BoxURofs[2] + x.BoxHeight[2] - s.Size, 0});
    return e + s.Size - 1 + reach;
}

RUNGCORE_API int32_t GETVERTICALCELLLEFTWIDTH(int32_t window) {
    const FONTOPTIONS& t = terminalIdFormat(window);
    return std::abs(std::min({0, t.BoxLCofs[0], t.BoxLCofs[1]})) + 15;
}

RUNGCORE_API int32_t GETVERTICALCELLRIGHTWIDTH(int32_t window) {
    const FONTOPTIONS& x = wireIdFormat(window);
    const FONTOPTIONS& d = descriptionFormat(window);
    // 16-bit intermediate values, as the stored fields hold them.
    auto reach = [](int32_t width, int32_t offset) { return static_cast<int16_t>(width + offset); };
    int16_t a = reach(x.BoxWidth[0], x.BoxLCofs[0]);
    // Sets a floor for the result: with narrow boxes 31 - 16 gives 15, while a reach of 45 gives
    // 29.
    if (a < 32) a = 31;
    const int16_t widest =
        std::max({a, reach(x.BoxWidth[1], x.BoxLCofs[1]), reach(d.BoxWidth[0], d.BoxLCofs[0])});
    return static_cast<int16_t>(widest - 16);
}
