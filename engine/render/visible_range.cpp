#include <algorithm>

#include "engine/render/cell_geometry.h"
#include "engine/render/or_zero.h"
#include "engine/render/primitives.h"
#include "engine/render/rounding.h"
#include "engine/render/visibility.h"
#include "engine/render/window_buffers.h"
#include "engine/rungcore/render_pipeline.h"

using namespace rungcore::render;

// The search starts at the scroll position divided by the cell pitch and
// ends 3 cells beyond the rectangle, also counted in pitches, so that no
// visible rung or column is left out however small the cells are.
RUNGCORE_API void GETDISPLAYSTARTEND(int32_t window, int32_t wholeCells, int32_t xScroll,
                                     int32_t yScroll, const RUNGCORE_RECT* clip,
                                     DISPLAYSTARTSTOP* range, float /*zoom*/) {
    if (!range) return;
    const RUNGCORE_RECT& r = orZero(clip);
    const DISPLAY& d = displayOf(window);
    const SYMBOLSIZE& s = symbolSizeOf(window);
    const int32_t firstCol = std::max(divide(xScroll, d.CellSizeX - 1), 1);
    const int32_t firstRung = std::max(divide(yScroll, d.CellSizeY - 1), 1);
    const int32_t lastCol = std::min(divide(r.Right, d.CellSizeX - 1) + 3 + firstCol, maxCols());
    const int32_t lastRung = std::min(divide(r.Bottom, d.CellSizeY - 1) + 3 + firstRung, maxRungs());
    auto shows = [&](int32_t rung, int32_t layer, int32_t col) {
        return wholeCells ? entireCellVisible(window, d, s, rung, layer, col, xScroll, yScroll, r)
                          : cellVisible(window, d, s, rung, layer, col, xScroll, yScroll, r);
    };

    DISPLAYSTARTSTOP out{};
    out.RungEnd = -1;
    out.ColEnd = -1;
    [&] {
        for (int32_t rung = firstRung; rung <= lastRung; ++rung)
            for (int32_t layer = 0; layer <= 1; ++layer)
                for (int32_t col = firstCol; col <= lastCol; ++col)
                    if (shows(rung, layer, col)) {
                        out.RungStart = static_cast<int16_t>(rung);
                        out.RungStartLayer = static_cast<uint8_t>(layer);
                        return;
                    }
    }();
    [&] {
        for (int32_t col = firstCol; col <= lastCol; ++col)
            for (int32_t layer = 0; layer <= 1; ++layer)
                for (int32_t rung = firstRung; rung <= lastRung; ++rung)
                    if (shows(rung, layer, col)) {
                        out.ColStart = static_cast<int16_t>(col);
                        return;
                    }
    }();
    [&] {
        for (int32_t col = lastCol; col >= firstCol; --col)
            for (int32_t layer = 1; layer >= 0; --layer)
                for (int32_t rung = firstRung; rung <= lastRung; ++rung)
                    if (shows(rung, layer, col)) {
                        out.ColEnd = static_cast<int16_t>(col);
                        return;
                    }
    }();
    [&] {
        for (int32_t rung = lastRung; rung >= firstRung; --rung)
            for (int32_t layer = 1; layer >= 0; --layer)
                for (int32_t col = firstCol; col <= lastCol; ++col)
                    if (shows(rung, layer, col)) {
                        out.RungEnd = static_cast<int16_t>(rung);
                        out.RungEndLayer = static_cast<uint8_t>(layer);
                        return;
                    }
    }();
    *range = out;
}

RUNGCORE_API void DISPLAYERASEBACKGROUND(int32_t hDC, const DISPLAY* display,
                                         const SYMBOLSIZE* size, const FONTOPTIONS* terminalIds,
                                         const FONTOPTIONS* wireIds, int32_t firstRung,
                                         int32_t lastRung, int32_t firstCol, int32_t lastCol,
                                         int32_t xScroll, int32_t yScroll, float /*zoom*/) {
    DeviceContext* dc = dcOf(hDC);
    if (!dc) return;
    const DISPLAY& d = orZero(display);
    const SYMBOLSIZE& s = orZero(size);
    const RUNGCORE_RECT first = symbolBox(d, s, firstRung, 0, firstCol, xScroll, yScroll);
    const RUNGCORE_RECT last = symbolBox(d, s, lastRung, 1, lastCol, xScroll, yScroll);
    fillBackground(*dc, first.Left - orZero(terminalIds).BoxWidth[1] - 10,
                   first.Top - s.VertLine - 10,
                   s.HorizLine + last.Right + orZero(wireIds).BoxWidth[1] + 10, last.Bottom + 10);
}
