/*
 * Draws the outline of an object or selection while its end point is being moved. The selection
 * band and rectangles follow the end point freely; other types are first held to a largest width
 * and height.
 */
#include <cstdlib>

#include "engine/render/primitives.h"
#include "engine/render/rounding.h"
#include "engine/rungcore/edit_cell_queries.h"
#include "engine/rungcore/render_editing_aids.h"

using namespace rungcore::render;

namespace {

constexpr int32_t kSelectionBand = 0;
constexpr int32_t kRectangle = 3;
constexpr int32_t kPicture = 13;
constexpr int32_t kPageCount = 14;
constexpr int32_t kDot = 2;

// Keeps the end point within reach of the start point, in its direction.
int32_t limited(int32_t start, int32_t end, int32_t reach) {
    // With start 100 and reach 2000, an end of 3000 becomes 2100 and an end of -3000 becomes
    // -1900.
    if (std::abs(end - start) <= reach) return end;
    return end > start ? start + reach : start - reach;
}

}  // namespace

RUNGCORE_API void DRAWRUBBERBAND(int32_t hDC, int32_t objectType, int32_t penStyle,
                                 int32_t penWidth, const RUNGCORE_POINT* start,
                                 RUNGCORE_POINT* end, float zoom) {
    DeviceContext* dc = dcOf(hDC);
    if (!dc || !start || !end) return;
    if (objectType == kSelectionBand) {
        rectangleAbs(*dc, start->X, start->Y, end->X, end->Y, 0, kDot, 1);
        return;
    }
    if (objectType != kRectangle) {
        int32_t w = 2000, h = 2000;
        if (objectType == kPicture) w = h = 384;
        if (objectType == kPageCount) w = 288, h = 96;
        // The limited point is written back through the caller's pointer, so the caller goes on
        // with the size that was drawn.
        end->X = limited(start->X, end->X, w);
        end->Y = limited(start->Y, end->Y, h);
    }
    DRAWCURRENTOBJECT(hDC, objectType, penStyle, penWidth, zoomed(zoom, 70), schemeSlot(0, 21),
                      start, end, 1.0f);
}
