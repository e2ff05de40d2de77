#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "engine/edit/rounding.h"
#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/render_geometry.h"
#include "engine/rungcore/render_zoom.h"
#include "engine/store/diagram_store.h"
#include "engine/store/window_state.h"

using rungcore::edit::roundEven;
using rungcore::store::diagram;
using rungcore::store::windows;

namespace {

struct Geometry {
    const DISPLAY* display;
    const SYMBOLSIZE* size;
    float zoom;
};

bool geometryOf(int32_t window, Geometry& g) {
    if (window < 0 || window > 2) return false;
    g = {&windows().display[static_cast<size_t>(window)], &windows().symbolSize[static_cast<size_t>(window)],
         GETSCREENZOOMVALUE(window)};
    return true;
}

// One anchored point in pixels of the window: the offset, kept in zoom-1
// pixels, scaled and added to the anchoring cell's symbol box corner.
void pointFromReference(const Geometry& g, const DRAWINGOBJECTGRIDREFERENCE& ref, int k, int16_t& x,
                        int16_t& y) {
    const double left = GETSYMBOLLC(g.display, g.size, ref.Col[k], ref.Layer[k]);
    const double top = GETSYMBOLUR(g.display, g.size, ref.Rung[k], ref.Layer[k]);
    x = static_cast<int16_t>(roundEven(static_cast<double>(g.zoom) * ref.XOffset[k] + left));
    y = static_cast<int16_t>(roundEven(static_cast<double>(g.zoom) * ref.YOffset[k] + top));
}

// Distance from a coordinate to an inclusive span: 0 inside.
int64_t distance(int64_t v, int64_t low, int64_t high) {
    if (v >= low && v <= high) return 0;
    return std::min(std::llabs(v - low), std::llabs(v - high));
}

// The first, one-before and one-after estimate of a cell index, kept
// within 1..last. A point beyond the last cell (or before the first) still
// gets the cells at that edge scanned: left with no cell at all, an object
// outside the grid would be anchored to no cell and lose its place.
struct Span {
    int32_t first, last;
};
Span around(int64_t offset, int32_t pitch, int32_t last) {
    if (last < 1) return {1, 0};
    const int64_t estimate = pitch == 0 ? 0 : offset / pitch;
    const int64_t first = std::clamp<int64_t>(estimate - 1, 1, last);
    const int64_t end = std::clamp<int64_t>(estimate + 1, 1, last);
    return {static_cast<int32_t>(first), static_cast<int32_t>(end)};
}

void anchor(int32_t window, SYMBOLDRAWEDIT_PACKED& object, DRAWINGOBJECTGRIDREFERENCE& ref) {
    const int16_t corners[2][2] = {{object.X1, object.Y1}, {object.X2, object.Y2}};
    for (int k = 0; k < 2; ++k)
        GETSYMBOLGRIDREFERENCEFROMPOINT(window, corners[k][0], corners[k][1], 0, 0, &ref.Rung[k], &ref.Layer[k],
                                        &ref.Col[k], &ref.XOffset[k], &ref.YOffset[k]);
}

}  // namespace

RUNGCORE_API int32_t GETSYMBOLGRIDREFERENCEFROMPOINT(int32_t window, int32_t x, int32_t y, int32_t xScroll,
                                                     int32_t yScroll, int32_t* rung, int32_t* layer,
                                                     int32_t* col, int32_t* xOffset, int32_t* yOffset) {
    int32_t found[5] = {};
    Geometry g{};
    if (geometryOf(window, g)) {
        const DIAGRAMSIZE size = windows().diagramSize;
        const DISPLAY& d = *g.display;
        const Span cols = around(int64_t{d.OverlapSize} + x + xScroll - d.LeftMargin, d.CellSizeX - 1, size.MaxCols);
        const Span rungs =
            around(int64_t{d.OverlapSize} + y + yScroll - d.UpperMargin, d.CellSizeY - 1, size.MaxRungs);
        // Any cell beats none: a point 32000 pixels or more from every cell
        // (a damaged file's corner) would otherwise lose its place too.
        int64_t best = std::numeric_limits<int64_t>::max();
        for (int32_t r = rungs.first; r <= rungs.last; ++r)
            for (int32_t c = cols.first; c <= cols.last; ++c)
                for (int32_t l = 0; l <= 1; ++l) {
                    RUNGCORE_RECT box{};
                    GETSYMBOLBOXXY(g.display, g.size, r, l, c, &box, xScroll, yScroll);
                    const int64_t apart = distance(x, int64_t{box.Left} - 1, int64_t{box.Right} + 1) +
                                          distance(y, int64_t{box.Top} - 1, int64_t{box.Bottom} + 1);
                    if (apart >= best) continue;
                    best = apart;
                    // Offsets are kept in zoom-1 pixels; a window without
                    // a zoom yet takes them as they are.
                    const double scale = g.zoom == 0.0f ? 1.0 : 1.0 / g.zoom;
                    found[0] = r;
                    found[1] = l;
                    found[2] = c;
                    found[3] = roundEven((int64_t{x} - box.Left) * scale);
                    found[4] = roundEven((int64_t{y} - box.Top) * scale);
                }
    }
    int32_t* outs[5] = {rung, layer, col, xOffset, yOffset};
    for (int i = 0; i < 5; ++i)
        if (outs[i]) *outs[i] = found[i];
    return 0;
}

RUNGCORE_API void SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(int32_t window, int32_t object) {
    Geometry g{};
    SYMBOLDRAWEDIT_PACKED* target = diagram().drawingObjects[0].at(object);
    const DRAWINGOBJECTGRIDREFERENCE* ref = diagram().gridReferences.at(object);
    if (!geometryOf(window, g) || !target || !ref || object < 1) return;
    pointFromReference(g, *ref, 0, target->X1, target->Y1);
    pointFromReference(g, *ref, 1, target->X2, target->Y2);
}

RUNGCORE_API void SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(int32_t window) {
    for (int32_t i = 1; i <= diagram().drawingObjects[0].upperBound(); ++i)
        SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(window, i);
}

RUNGCORE_API void SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(int32_t window) {
    if (window < 0 || window > 2) return;
    auto& objects = diagram().drawingObjects[0];
    auto& refs = diagram().gridReferences;
    for (int32_t i = 1; i <= objects.upperBound(); ++i)
        if (DRAWINGOBJECTGRIDREFERENCE* ref = refs.at(i)) anchor(window, *objects.at(i), *ref);
}
