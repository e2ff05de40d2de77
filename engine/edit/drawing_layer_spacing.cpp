/*
 * Works on the pixel corners of the drawing layer's objects and on the grid references those
 * corners are derived from. Corners are only a working copy for one window and zoom, so functions
 * refresh them from the references before use and write the references back after a change. The
 * last two functions do these two halves separately, for the objects without the auto-resize bit.
 */
#include <cstdlib>

#include "convert/rungcoreconvert.h"
#include "engine/edit/drawing_objects.h"
#include "engine/rungcore/edit_drawing.h"
#include "engine/rungcore/edit_drawing_objects.h"
#include "engine/rungcore/render_drawing_layer.h"
#include "engine/rungcore/render_zoom.h"
#include "engine/store/window_state.h"

using namespace rungcore::edit;
using rungcore::store::windows;

namespace {

bool autoResizes(const SYMBOLDRAWEDIT_PACKED& o) { return (o.Flags & kAutoResizeBit) != 0; }

}  // namespace

// The corners are worked out for the window asked about from the object's
// anchors: the cached ones may be another window's, already zoomed.
RUNGCORE_API int32_t ISDRAWINGOBJECTVISIBLE(int32_t window, int32_t object) {
    const SYMBOLDRAWEDIT_PACKED* o = object >= 1 ? drawingLayer().at(object) : nullptr;
    if (!o || window < 0 || window > 2) return 0;
    // The pointer o leads into the layer itself, so the corners refreshed here are the ones read
    // below.
    SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(window, object);
    const auto& w = windows().windows[static_cast<size_t>(window)];
    // Scroll positions are looked up for windows 0 and 1 only; window 2 counts as unscrolled.
    const int32_t sx = window < 2 ? windows().hScroll[static_cast<size_t>(window)] : 0;
    const int32_t sy = window < 2 ? windows().vScroll[static_cast<size_t>(window)] : 0;
    int32_t x1 = o->X1 - sx, y1 = o->Y1 - sy;
    int32_t x2 = o->X2 - sx, y2 = o->Y2 - sy;
    // This type's ends may come in either order. From x 50 to x 20 in a window 40 wide, the
    // unsorted test would compare 50 with 40 and miss it; sorted and widened, the span is 19 to
    // 51.
    if (o->Type == 2) {
        const int32_t l = std::min(x1, x2) - 1, r = std::max(x1, x2) + 1;
        const int32_t t = std::min(y1, y2) - 1, b = std::max(y1, y2) + 1;
        x1 = l, x2 = r, y1 = t, y2 = b;
    }
    const bool meets = x1 <= w.width && x2 >= 0 && y1 <= w.height && y2 >= 0;
    return meets ? 1 : 0;
}

RUNGCORE_API void MAKEXYSPROPORTIONAL(RUNGCORE_POINT* point1, RUNGCORE_POINT* point2) {
    if (!point1 || !point2) return;
    const int32_t dx = std::abs(point2->X - point1->X), dy = std::abs(point2->Y - point1->Y);
    const int32_t signX = point2->X < point1->X ? -1 : 1, signY = point2->Y < point1->Y ? -1 : 1;
    int32_t newDx = dx;
    // The longer side is cut to the shorter and the direction from point1 is kept: (10, 10) and
    // (50, -10) give 40 by 20, so point2 becomes (30, -10).
    if (dx > dy) {
        point2->X = point1->X + signX * dy;
        newDx = dy;
    }
    if (dy > newDx) point2->Y = point1->Y + signY * newDx;
}

RUNGCORE_API void RESETALLPROPORTIONALDRAWINGOBJECTSXYS(void) {
    const float old = GETSCREENZOOMVALUE(0);
    // The zoom of 1 must last until the references are written back, so that both conversions use
    // the same scale.
    SETSCREENZOOMVALUE(0, 1.0f);
    SETALLDRAWINGOBJECTVALUESFROMGRIDREFERENCE(0);
    for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i) {
        SYMBOLDRAWEDIT_PACKED& o = *drawingLayer().at(i);
        if (!ISDRAWINGOBJECTAPROPORTIONALTYPE(o.Type)) continue;
        RUNGCORE_POINT a{o.X1, o.Y1}, b{o.X2, o.Y2};
        MAKEXYSPROPORTIONAL(&a, &b);
        o.X2 = static_cast<int16_t>(b.X), o.Y2 = static_cast<int16_t>(b.Y);
    }
    SETALLDRAWINGOBJECTGRIDREFERENCEVALUES(0);
    SETSCREENZOOMVALUE(0, old);
}

RUNGCORE_API void RESETDONONAUTORESIZINGVALUES100PERCENT(void) {
    for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i)
        if (!autoResizes(*drawingLayer().at(i))) SETDRAWINGOBJECTVALUESFROMGRIDREFERENCE(2, i);
}

RUNGCORE_API void SETDONONAUTORESIZINGGRIDREFERENCEFROMVALUES(void) {
    // Uses the corners as they stand, so RESETDONONAUTORESIZINGVALUES100PERCENT has to fill them
    // beforehand.
    for (int32_t i = 1; i <= drawingLayer().upperBound(); ++i)
        if (!autoResizes(*drawingLayer().at(i))) SETDRAWINGOBJECTGRIDREFERENCEVALUESBYOBJECTNUM(2, 2, i);
}
