#include "engine/render/render_access.h"
#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/edit_drawing_objects.h"
#include "engine/rungcore/record_exports.h"
#include "engine/store/diagram_store.h"

using namespace rungcore::render;

namespace {

constexpr int32_t kOutlineRed = 0x0000FF;
constexpr int32_t kInsideRed = 0x000080;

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
        if (copy.Type == 10 || copy.Type == 13 || copy.Type == 14) {
            copy.Type = 4;
            copy.LineStyle = 0;
            copy.LineWidth = 1;
        }
        dc->setPixel(0, 0, 0);
        DRAWOBJECT(hDC, &copy, x + xScroll, y + yScroll, zoom, 1, 1, 0);
        const int32_t seen = static_cast<int32_t>(dc->pixel(0, 0) & 0xFFFFFF);
        if (seen == kOutlineRed) return n;
        if (seen != 0) return -n;
    }
    return 0;
}
