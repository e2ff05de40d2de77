/*
 * Draws the temporary outline of a drawing object from two unzoomed points. Both points are scaled
 * first, and the object type then selects the primitive that draws them.
 */
#include <cmath>

#include "engine/rungcore/edit_cell_queries.h"
#include "engine/rungcore/render_primitives.h"

namespace {

int32_t scaled(int32_t value, float zoom) {
    // In the default rounding mode halves go to the even number: at zoom 0.5 a value of 5 gives 2
    // and 7 gives 4.
    return static_cast<int32_t>(std::nearbyint(static_cast<double>(zoom) * value));
}

}  // namespace

// The outline of a drawing object while it is being created or dragged.
RUNGCORE_API void DRAWCURRENTOBJECT(int32_t hDC, int32_t objectType, int32_t penStyle,
                                    int32_t penWidth, int32_t cornerSize, int32_t colour,
                                    const RUNGCORE_POINT* point1, const RUNGCORE_POINT* point2,
                                    float zoom) {
    if (!point1 || !point2) return;
    const int32_t x1 = scaled(point1->X, zoom), y1 = scaled(point1->Y, zoom);
    const int32_t x2 = scaled(point2->X, zoom), y2 = scaled(point2->Y, zoom);
    switch (objectType) {
        case 1:
            // Only the first point counts here. The 4 pixels are added after scaling, so the mark
            // is the same size at every zoom.
            RECTANGLEFILLABS(hDC, x1 - 4, y1 - 4, x1 + 4, y1 + 4, colour, colour, penStyle, penWidth);
            break;
        case 2: LINEABS(hDC, x1, y1, x2, y2, colour, penStyle, penWidth); break;
        case 3: case 4: case 10: case 13: case 14: case 15: case 16:
            RECTANGLEABS(hDC, x1, y1, x2, y2, colour, penStyle, penWidth);
            break;
        case 5: case 6: case 7: case 17: case 18:
            ELLIPSEABS(hDC, x1, y1, x2, y2, colour, penStyle, penWidth);
            break;
        case 8: case 9: case 19: case 20: {
            // The corner is scaled like the points, which keeps the shape's proportions.
            const int32_t corner = scaled(cornerSize, zoom);
            ROUNDRECTABS(hDC, x1, y1, x2, y2, corner, corner, colour, penStyle, penWidth);
            break;
        }
        default: break;
    }
}
