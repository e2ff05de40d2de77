// Status boxes beside running symbols: remaining delays, counts, faults
// and locks.

#include "engine/sim/status_boxes.h"

#include <cmath>

#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_primitives.h"
#include "engine/rungcore/sim_display.h"
#include "engine/sim/cell_info.h"
#include "engine/sim/remaining_text.h"
#include "platform/gfx/gfx_handles.h"

namespace rungcore::sim {

namespace {

int32_t rounded(double value) { return static_cast<int32_t>(std::nearbyint(value)); }

}  // namespace

RUNGCORE_RECT statusBoxOf(int32_t layer, const RUNGCORE_RECT& box, float zoom) {
    const double z = zoom;
    if (layer != 0) {
        return {rounded(box.Left - 2 * z), rounded(box.Top - 14 * z), rounded(box.Right + 2 * z),
                rounded(box.Top - 3 * z)};
    }
    return {rounded(box.Right + 2 * z), rounded(box.Top + 10 * z), rounded(box.Right + 36 * z),
            rounded(box.Top + 21 * z)};
}

RUNGCORE_RECT drawStatusText(int32_t hDC, int32_t layer, const RUNGCORE_RECT& symbolBox, float zoom,
                             const std::string& text, int32_t colour) {
    RUNGCORE_RECT rect{};
    DRAWRUNNINGSTATUSBOX(hDC, layer, &rect, &symbolBox, zoom);
    qv::gfx::DeviceContext* dc = qv::gfx::deviceContext(hDC);
    if (!dc) return rect;
    qv::gfx::Font font;
    font.face = "Small Fonts";
    font.height = rounded(11.0 * zoom);
    const qv::gfx::Font previousFont = dc->setFont(font);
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
    const RUNGCORE_RECT box = statusBoxOf(layer, *symbolBox, zoom);
    if (rect) *rect = box;
    RECTANGLEFILLABS(hDC, box.Left, box.Top, box.Right, box.Bottom, 0, paletteColour(15), 0, 1);
}

RUNGCORE_API int32_t SHOWREMAININGDELAY(int32_t rung, int32_t layer, int32_t col, float remaining,
                                        float shown, int32_t colour) {
    const std::string text = remainingDelayText(remaining, remaining);
    if (text == remainingDelayText(shown, remaining)) return 0;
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
    for (const WindowView& view : activeWindows()) {
        const RUNGCORE_RECT box = statusBoxOf(layer, view.symbolBox(rung, layer, col), view.zoom);
        fillBackground(*view.dc, box);
        presentGrown(view, box);
    }
}
