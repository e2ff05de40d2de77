#include <algorithm>

#include "engine/render/render_access.h"
#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/edit_drawing_objects.h"
#include "engine/rungcore/record_exports.h"
#include "engine/rungcore/render_primitives.h"
#include "engine/store/diagram_store.h"

using namespace rungcore::render;

namespace {

constexpr int32_t kOutlineRed = 0x0000FF;
constexpr int32_t kInsideRed = 0x000080;
// Outlines are tested with a solid pen this wide, so that a press up to two
// pixels off a thin or dashed outline still picks it.
constexpr int32_t kPickWidth = 5;
constexpr int32_t kPickReach = kPickWidth / 2;

// The object as the test draws it: texts, pictures and page counts as
// filled boxes, a point as a small square, every outline thick and solid.
void pickShape(SYMBOLDRAWEDIT& copy) {
    if (copy.Type == 10 || copy.Type == 13 || copy.Type == 14) copy.Type = 4;
    if (copy.Type == 1) {
        copy.Type = 3;
        copy.X2 = copy.X1 + kPickReach, copy.Y2 = copy.Y1 + kPickReach;
        copy.X1 -= kPickReach, copy.Y1 -= kPickReach;
    }
    copy.LineStyle = 0;
    copy.LineWidth = std::max(copy.LineWidth, kPickWidth);
}

void drawForPick(int32_t hDC, SYMBOLDRAWEDIT& copy, int32_t xScroll, int32_t yScroll, float zoom) {
    if (copy.Type != 7) {
        DRAWOBJECT(hDC, &copy, xScroll, yScroll, zoom, 1, 1, 0);
        return;
    }
    // An arc is drawn one pixel wide whatever its pen: widened here alone.
    ARCABS(hDC, copy.X1 - xScroll, copy.Y1 - yScroll, copy.X2 - xScroll, copy.Y2 - yScroll, copy.FontIndex - xScroll,
           copy.FontSize - yScroll, copy.FontFlags - xScroll, copy.TextIndex - yScroll, copy.ForeColor, 0, kPickWidth,
           0);
}

}  // namespace

// Each object, topmost first, is drawn into a one-pixel context so that the
// tested point falls on its only pixel: pure red is the outline, any other
// colour the inside of a filled shape.
RUNGCORE_API int32_t GETDRAWINGOBJECTID(int32_t window, int32_t hDC, int32_t x, int32_t y, int32_t xScroll,
                                        int32_t yScroll, float zoom) {
    DeviceContext* dc = dcOf(hDC);
    if (!dc) return 0;
    auto& objects = rungcore::store::diagram().drawingObjects[0];
    for (int32_t n = objects.upperBound(); n >= 1; --n) {
        SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(window, n);
        const SYMBOLDRAWEDIT_PACKED& packed = *objects.at(n);
        if (packed.Status == 4) continue;
        SYMBOLDRAWEDIT copy{};
        SHORTTOLONGSYMBOLDRAWEDIT(&packed, &copy);
        copy.ForeColor = kOutlineRed;
        copy.FillColor = kInsideRed;
        pickShape(copy);
        dc->setPixel(0, 0, 0);
        drawForPick(hDC, copy, x + xScroll, y + yScroll, zoom);
        const int32_t seen = static_cast<int32_t>(dc->pixel(0, 0) & 0xFFFFFF);
        if (seen == kOutlineRed) return n;
        if (seen != 0) return -n;
    }
    return 0;
}
