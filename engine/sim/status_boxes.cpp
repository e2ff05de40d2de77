// Status boxes beside running symbols: remaining delays, counts, faults
// and locks.

#include "engine/sim/status_boxes.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "engine/render/screen_area.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_primitives.h"
#include "engine/rungcore/sim_display.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/remaining_text.h"
#include "engine/sim/shown_status_texts.h"
#include "platform/gfx/gfx_handles.h"

namespace rungcore::sim {

namespace {

int32_t rounded(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

// Below the cell height it has at 100 % the narrow status font sets its
// digits against each other (".21" reads as a 2 over a 1): smaller zooms
// keep that size and the box grows to hold it.
constexpr int32_t kSmallestStatusCell = 11;
// Remaining delays and counts are made of these; the box holds the highest
// and lowest of them and three of the widest.
constexpr std::string_view kStatusGlyphs = "0123456789.";
constexpr std::string_view kWidestStatusText = "000";
// Grown no further than this whatever the font: a bound for a face that
// measures wrong.
constexpr int32_t kMostGrowth = 64;

qv::gfx::Font statusFont(float zoom) {
    qv::gfx::Font font;
    font.face = "Small Fonts";
    font.height = std::max(rounded(11.0 * zoom), kSmallestStatusCell);
    return font;
}

// The box as the zoom scales it, before it is fitted to its font.
RUNGCORE_RECT scaledStatusBox(int32_t layer, const RUNGCORE_RECT& box, float zoom) {
    const double z = zoom;
    if (layer != 0) {
        return {rounded(box.Left - 2 * z), rounded(box.Top - 14 * z), rounded(box.Right + 2 * z),
                rounded(box.Top - 3 * z)};
    }
    return {rounded(box.Right + 2 * z), rounded(box.Top + 10 * z), rounded(box.Right + 36 * z),
            rounded(box.Top + 21 * z)};
}

// Whether a text whose cell is `cellHeight` high and whose ink takes rows
// inkTop..inkBottom of it, centred in the box as drawStatusText centres it,
// keeps its ink inside the frame.
bool inkFitsInside(const RUNGCORE_RECT& box, int32_t cellHeight, int32_t inkTop, int32_t inkBottom) {
    const int32_t y = box.Top + (box.Bottom + 1 - box.Top - cellHeight) / 2;
    return y + inkTop > box.Top && y + inkBottom <= box.Bottom;
}

}  // namespace

RUNGCORE_RECT statusBoxOf(qv::gfx::DeviceContext* dc, int32_t layer, const RUNGCORE_RECT& symbolBox,
                          float zoom) {
    RUNGCORE_RECT box = scaledStatusBox(layer, symbolBox, zoom);
    if (!dc) return box;
    const qv::gfx::Font previousFont = dc->setFont(statusFont(zoom));
    const qv::gfx::Rect ink = dc->textInk(kStatusGlyphs);
    const int32_t cellHeight = dc->textExtent(kStatusGlyphs).height;
    const int32_t widest = dc->textExtent(kWidestStatusText).width;
    dc->setFont(previousFont);
    if (ink.empty()) return box;
    // Taller away from the symbol: upward above a horizontal one, downward
    // beside a vertical one.
    for (int32_t grown = 0; grown < kMostGrowth && !inkFitsInside(box, cellHeight, ink.top, ink.bottom); ++grown) {
        if (layer != 0) --box.Top;
        else ++box.Bottom;
    }
    // Wider by a blank pixel either side of the text: evenly over a
    // horizontal symbol, to the right of a vertical one.
    const int32_t missing = std::min(widest + 2 - (box.Right - box.Left - 1), kMostGrowth);
    if (missing > 0) {
        if (layer != 0) {
            box.Left -= missing / 2;
            box.Right += missing - missing / 2;
        } else {
            box.Right += missing;
        }
    }
    return box;
}

RUNGCORE_RECT drawStatusText(int32_t hDC, int32_t layer, const RUNGCORE_RECT& symbolBox, float zoom,
                             const std::string& text, int32_t colour) {
    RUNGCORE_RECT rect{};
    DRAWRUNNINGSTATUSBOX(hDC, layer, &rect, &symbolBox, zoom);
    qv::gfx::DeviceContext* dc = qv::gfx::deviceContext(hDC);
    if (!dc) return rect;
    const qv::gfx::Font previousFont = dc->setFont(statusFont(zoom));
    const qv::gfx::Colour previousColour = dc->setTextColour(paletteColour(colour));
    const qv::gfx::BackgroundMode previousMode =
        dc->setBackgroundMode(qv::gfx::BackgroundMode::Transparent);
    qv::gfx::Rect area{rect.Left, rect.Top, rect.Right + 1, rect.Bottom + 1};
    dc->drawText(text, area,
                 qv::gfx::TextCenter | qv::gfx::TextVCenter | qv::gfx::TextSingleLine |
                     qv::gfx::TextNoPrefix);
    dc->setBackgroundMode(previousMode);
    dc->setTextColour(previousColour);
    dc->setFont(previousFont);
    return rect;
}

void presentGrown(const WindowView& view, const RUNGCORE_RECT& box) {
    const RUNGCORE_RECT grown{box.Left - 1, box.Top - 1, box.Right + 1, box.Bottom + 1};
    INVALIDATEDISPLAYRECT(view.window, &grown, 0);
}

}  // namespace rungcore::sim

using namespace rungcore::sim;

RUNGCORE_API void DRAWRUNNINGSTATUSBOX(int32_t hDC, int32_t layer, RUNGCORE_RECT* rect,
                                       const RUNGCORE_RECT* symbolBox, float zoom) {
    if (!symbolBox) return;
    const RUNGCORE_RECT box = statusBoxOf(qv::gfx::deviceContext(hDC), layer, *symbolBox, zoom);
    if (rect) *rect = box;
    RECTANGLEFILLABS(hDC, box.Left, box.Top, box.Right, box.Bottom, 0, paletteColour(15), 0, 1);
}

RUNGCORE_API int32_t SHOWREMAININGDELAY(int32_t rung, int32_t layer, int32_t col, float remaining,
                                        float shown, int32_t colour) {
    const std::string text = remainingDelayText(remaining, remaining);
    if (text == remainingDelayText(shown, remaining)) return 0;
    rememberStatusText(rung, layer, col, text, colour);
    int32_t drawn = 0;
    for (const WindowView& view : activeWindows()) {
        const RUNGCORE_RECT clip = view.clip();
        RUNGCORE_RECT box{};
        if (ISSYMBOLAREAVISIBLE(&view.display, &view.size, rung, layer, col, view.xScroll,
                                view.yScroll, &clip, &box) == 0)
            continue;
        presentGrown(view, drawStatusText(view.hDC, layer, box, view.zoom, text, colour));
        drawn = 1;
    }
    return drawn;
}

RUNGCORE_API int32_t SHOWCOUNTERCOUNTVALUE(int32_t rung, int32_t layer, int32_t col, int32_t value,
                                           int32_t colour) {
    const LADINDEX_PACKED* cell = cellAt(rung, layer, col);
    if (!cell || cell->Defective != 0) return 0;
    rememberStatusText(rung, layer, col, std::to_string(value), colour);
    int32_t drawn = 0;
    for (const WindowView& view : activeWindows()) {
        const RUNGCORE_RECT clip = view.clip();
        RUNGCORE_RECT box{};
        if (ISSYMBOLAREAVISIBLE(&view.display, &view.size, rung, layer, col, view.xScroll,
                                view.yScroll, &clip, &box) == 0)
            continue;
        presentGrown(view,
                     drawStatusText(view.hDC, layer, box, view.zoom, std::to_string(value), colour));
        drawn = 1;
    }
    return drawn;
}

RUNGCORE_API void ERASERUNNINGSTATUSBOX(int32_t rung, int32_t layer, int32_t col) {
    forgetStatusText(rung, layer, col);
    for (const WindowView& view : activeWindows()) {
        const RUNGCORE_RECT box = statusBoxOf(view.dc, layer, view.symbolBox(rung, layer, col), view.zoom);
        fillBackground(*view.dc, box);
        // The box may have covered part of a label or a line (more so when
        // grown for its font): what lies under it is laid again.
        rungcore::render::redrawScreenArea(view.window, {box.Left, box.Top, box.Right + 1, box.Bottom + 1});
        presentGrown(view, box);
    }
}
