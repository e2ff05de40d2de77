/*
 * Ties a diagram point to a cell plus an offset at zoom 1, so that the same spot can be found
 * again in a window with another zoom.
 */
#include "app/editing/drawing/point_anchoring.h"

#include <cmath>

#include "engine/rungcore.h"

namespace qv::app {

PointAnchor AnchorAt(int32_t window, RUNGCORE_POINT point) {
    PointAnchor a;
    GETSYMBOLGRIDREFERENCEFROMPOINT(window, point.X, point.Y, 0, 0, &a.Rung, &a.Layer, &a.Col, &a.XOffset,
                                    &a.YOffset);
    return a;
}

RUNGCORE_POINT AnchoredPoint(int32_t window, const PointAnchor& a) {
    DISPLAY display{};
    SYMBOLSIZE size{};
    GETDLLDISPLAYSTRUCTURE(&display, window);
    GETDLLSYMBOLSIZESTRUCTURE(&size, window);
    RUNGCORE_RECT box{};
    GETSYMBOLBOXXY(&display, &size, a.Rung, a.Layer, a.Col, &box, 0, 0);
    const double zoom = GETSCREENZOOMVALUE(window);
    // At zoom 1.5 an offset of 5 becomes 7.5 and rounds to 8, while 3 becomes 4.5 and rounds to 4:
    // halves go to the even number in the default rounding mode.
    return {box.Left + static_cast<int32_t>(std::nearbyint(a.XOffset * zoom)),
            box.Top + static_cast<int32_t>(std::nearbyint(a.YOffset * zoom))};
}

RUNGCORE_POINT ReferencePoint(int32_t window, RUNGCORE_POINT point) {
    return AnchoredPoint(2, AnchorAt(window, point));
}

}  // namespace qv::app
