/*
 * Keeps a zoom factor for each window and the drawing sizes derived from it. SETSCREENZOOMVALUE
 * stores the factor, then passes it to the ZOOM... procedures, which rewrite the window's text
 * box, symbol, cell and crossover sizes. They scale from unzoomed references, not from the current
 * sizes, so rounding does not build up over repeated zooming.
 */
#include <cmath>

#include "engine/render/rounding.h"
#include "engine/rungcore/render_zoom.h"
#include "engine/store/window_state.h"

using rungcore::render::zoomed;
using rungcore::store::pick;
using rungcore::store::TextFormatKind;
using rungcore::store::windows;

// Returns the zoom that was in force before; a window other than 0 or 1 gives 0 and changes
// nothing.
RUNGCORE_API float SETSCREENZOOMVALUE(int32_t window, float zoom) {
    if (window < 0 || window > 1) return 0.0f;
    auto& state = windows();
    const float old = state.zoom[static_cast<size_t>(window)];
    state.zoom[static_cast<size_t>(window)] = zoom;
    state.baseMargin[static_cast<size_t>(window)] = zoomed(zoom, 95);
    for (const TextFormatKind kind :
         {TextFormatKind::Description, TextFormatKind::WireId, TextFormatKind::TerminalId}) {
        const auto k = static_cast<size_t>(kind);
        ZOOMTEXTBOXSTRUCTURE(&state.textFormats[k][static_cast<size_t>(window)],
                             &state.textFormats100[k], zoom);
    }
    ZOOMSYMBOLSTRUCTURE(window, zoom);
    ZOOMDISPLAYSTRUCTURE(window, zoom);
    ZOOMXOVERSTRUCTURE(window, zoom);
    // Called for both windows, whichever was zoomed, and only after the new sizes are stored.
    SETDISPLAYSTRUCTURE(0, 0);
    SETDISPLAYSTRUCTURE(1, 0);
    return old;
}

RUNGCORE_API float GETSCREENZOOMVALUE(int32_t window) {
    const float* zoom = pick(windows().zoom, window);
    return zoom ? *zoom : 0.0f;
}

RUNGCORE_API void ZOOMSYMBOLSTRUCTURE(int32_t window, float zoom) {
    SYMBOLSIZE* size = pick(windows().symbolSize, window);
    if (!size) return;
    // Slot 2 holds the unzoomed sizes, so zoom 2 followed by zoom 1 brings back the original
    // numbers.
    const SYMBOLSIZE& reference = windows().symbolSize[2];
    *size = {zoomed(zoom, reference.Size), zoomed(zoom, reference.HorizLine),
             zoomed(zoom, reference.VertLine), zoomed(zoom, reference.CenterOfs)};
}

RUNGCORE_API void ZOOMDISPLAYSTRUCTURE(int32_t window, float zoom) {
    DISPLAY* display = pick(windows().display, window);
    if (!display) return;
    const DISPLAY& reference = windows().display[2];
    // Only the cell sizes are rewritten; the record's other fields keep their values.
    display->CellSizeX = zoomed(zoom, reference.CellSizeX);
    display->CellSizeY = zoomed(zoom, reference.CellSizeY);
}

RUNGCORE_API void ZOOMXOVERSTRUCTURE(int32_t window, float zoom) {
    if (window < 0 || window > 1) return;
    // The size is kept in a byte, so it must not exceed 255, which 15 reaches at zoom 17.
    windows().xover.BoxSize[window] = static_cast<uint8_t>(zoomed(zoom, 15));
}

RUNGCORE_API void ZOOMTEXTBOXSTRUCTURE(FONTOPTIONS* zoomedFormat, const FONTOPTIONS* unzoomed,
                                       float zoom) {
    if (!zoomedFormat || !unzoomed) return;
    for (size_t i = 0; i < 4; ++i) {
        zoomedFormat->BoxLCofs[i] = zoomed(zoom, unzoomed->BoxLCofs[i]);
        zoomedFormat->BoxURofs[i] = zoomed(zoom, unzoomed->BoxURofs[i]);
        zoomedFormat->BoxWidth[i] = zoomed(zoom, unzoomed->BoxWidth[i]);
        zoomedFormat->BoxHeight[i] = zoomed(zoom, unzoomed->BoxHeight[i]);
    }
    zoomedFormat->AveCharWidth = zoomed(zoom, unzoomed->AveCharWidth);
    zoomedFormat->MaxCharWidth = zoomed(zoom, unzoomed->MaxCharWidth);
    zoomedFormat->CharHeight = zoomed(zoom, unzoomed->CharHeight);
    // Unlike the measures above, the font size is multiplied directly, without going through
    // zoomed.
    zoomedFormat->FontSize = zoom * unzoomed->FontSize;
}

// Scales in place, so calls compound: zooming by 2 twice makes the rectangle four times as large.
RUNGCORE_API void ZOOMRECT(RUNGCORE_RECT* rect, float zoom) {
    if (!rect) return;
    *rect = {zoomed(zoom, rect->Left), zoomed(zoom, rect->Top), zoomed(zoom, rect->Right),
             zoomed(zoom, rect->Bottom)};
}

RUNGCORE_API int32_t ZOOMINDRAWINGOBJECTXY(int32_t value, float zoom) { return zoomed(zoom, value); }

RUNGCORE_API int32_t ZOOMOUTVALUE(int32_t window, int32_t value) {
    const float zoom = GETSCREENZOOMVALUE(window);
    // Zero means an unknown window or a zoom not set; returning the value unchanged avoids
    // dividing by it. Otherwise 150 at zoom 1.5 gives 100.
    if (zoom == 0.0f) return value;
    return rungcore::render::roundEven(value / static_cast<double>(zoom));
}
