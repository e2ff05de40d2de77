#include "engine/edit/grid.h"
#include "engine/render/window_buffers.h"
#include "engine/rungcore/edit_grid.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_pipeline.h"

// Pixels to cells and the visible cell parts of a window. Area codes are
// the hot areas: 1 symbol, 7 left/top line, 8 right/bottom line.

namespace {

constexpr int32_t kSymbol = 1, kLtLine = 7, kRbLine = 8;

// (pixel - margin) over the pitch, rounded up when it does not divide.
int32_t cellFromPixel(int32_t pixel, int32_t margin, int32_t cellSize) {
    const int32_t pitch = cellSize - 1;
    if (pitch <= 0) return 0;
    const int32_t offset = pixel - margin;
    return offset / pitch + (offset % pitch != 0 ? 1 : 0);
}

struct WindowView {
    DISPLAY display{};
    SYMBOLSIZE size{};
    DISPLAYSTARTSTOP range{};
    RUNGCORE_RECT clip{};
    int32_t xScroll = 0, yScroll = 0;

    explicit WindowView(int32_t window) {
        GETDLLDISPLAYSTRUCTURE(&display, window);
        GETDLLSYMBOLSIZESTRUCTURE(&size, window);
        GETDISPLAYSTARTSTOPSTRUCTURE(window, &range);
        const rungcore::render::WindowSize area = rungcore::render::windowSize(window);
        clip = {0, 0, area.width - 1, area.height - 1};
        xScroll = GETDLLHSCROLL(window);
        yScroll = GETDLLVSCROLL(window);
    }

    // The first of the three parts, in the order given, that is visible.
    int32_t visiblePart(int32_t rung, int32_t layer, int32_t col, const int32_t (&order)[3]) {
        RUNGCORE_RECT box{}, line{};
        const bool symbol = ISSYMBOLAREAVISIBLE(&display, &size, rung, layer, col, xScroll, yScroll, &clip, &box) != 0;
        for (const int32_t part : order) {
            if (part == kSymbol && symbol) return part;
            if (part == kLtLine && ISLTCONNECTINGLINEVISIBLE(&size, layer, &clip, &box, &line)) return part;
            if (part == kRbLine && ISRBCONNECTINGLINEVISIBLE(&size, layer, &clip, &box, &line)) return part;
        }
        return 0;
    }
};

void setOuts(int32_t* a, int32_t va, int32_t* b, int32_t vb) {
    if (a) *a = va;
    if (b) *b = vb;
}

// Scans outer lines (rungs of vertical cells, or columns of horizontal
// cells) from one end of the visible range; gives the first line with a
// visible part and that part.
void firstVisible(int32_t window, bool rungs, bool fromEnd, int32_t* line, int32_t* area) {
    WindowView view(window);
    const int32_t first = rungs ? view.range.RungStart : view.range.ColStart;
    const int32_t last = rungs ? view.range.RungEnd : view.range.ColEnd;
    const int32_t innerFirst = rungs ? view.range.ColStart : view.range.RungStart;
    const int32_t innerLast = rungs ? view.range.ColEnd : view.range.RungEnd;
    const int32_t forward[3] = {kLtLine, kSymbol, kRbLine}, backward[3] = {kRbLine, kSymbol, kLtLine};
    const int32_t layer = rungs ? 0 : 1;
    for (int32_t i = 0; i <= last - first; ++i) {
        const int32_t outer = fromEnd ? last - i : first + i;
        for (int32_t inner = innerFirst; inner <= innerLast; ++inner) {
            const int32_t part = view.visiblePart(rungs ? outer : inner, layer, rungs ? inner : outer,
                                                  fromEnd ? backward : forward);
            if (part != 0) return setOuts(line, outer, area, part);
        }
    }
    setOuts(line, 0, area, 0);
}

}  // namespace

RUNGCORE_API int32_t GETRUNGFROMDIAGRAMY(int32_t y) {
    DISPLAY display{};
    GETDLLDISPLAYSTRUCTURE(&display, 0);
    return cellFromPixel(y, display.UpperMargin, display.CellSizeY);
}

RUNGCORE_API int32_t GETCOLFROMDIAGRAMX(int32_t x) {
    DISPLAY display{};
    GETDLLDISPLAYSTRUCTURE(&display, 0);
    return cellFromPixel(x, display.LeftMargin, display.CellSizeX);
}

RUNGCORE_API void GETTOPVISIBLEVERTICALCELLAREA(int32_t window, int32_t* rung, int32_t* area) {
    firstVisible(window, true, false, rung, area);
}

RUNGCORE_API void GETBOTTOMVISIBLEVERTICALCELLAREA(int32_t window, int32_t* rung, int32_t* area) {
    firstVisible(window, true, true, rung, area);
}

RUNGCORE_API void GETLEFTVISIBLEHORIZONTALCELLAREA(int32_t window, int32_t* col, int32_t* area) {
    firstVisible(window, false, false, col, area);
}

RUNGCORE_API void GETRIGHTVISIBLEHORIZONTALCELLAREA(int32_t window, int32_t* col, int32_t* area) {
    firstVisible(window, false, true, col, area);
}
