/*
 * Does the arithmetic for dragging drawing objects and for selecting them with a rubber band. The
 * pointer's offset within the object and the object's size are taken first; from them each pointer
 * position becomes a pair of corner points kept within limits, and these are finally written into
 * the object, with other selected objects shifted along. Automatic scrolling works out a step for
 * each axis and may pull the pointer back. The rubber-band test compares corners with the band and
 * returns a code whose meaning depends on the object's type.
 */
#include <algorithm>
#include <cstdlib>

#include "engine/edit/drawing_objects.h"
#include "engine/rungcore/edit_drawing_objects.h"
#include "engine/rungcore/record_exports.h"

using namespace rungcore::edit;

namespace {

struct Box {
    int32_t left, top, right, bottom;
};

Box ordered(int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// One axis of the rubber-band code: 1 both ends strictly inside the band,
// 2 only the low end, 4 only the high end, 8 the band within the object,
// 0 apart.
int32_t axisCode(int32_t low, int32_t high, int32_t bandLow, int32_t bandHigh) {
    // The comparison is strict, so an end lying on the band's edge is not inside. With a band of 5
    // to 20, an object from 3 to 8 gives 4, one from 6 to 9 gives 1 and one from 5 to 20 gives 8.
    const bool lowIn = low > bandLow && low < bandHigh;
    const bool highIn = high > bandLow && high < bandHigh;
    if (lowIn && highIn) return 1;
    if (lowIn) return 2;
    if (highIn) return 4;
    if (low <= bandLow && high >= bandHigh) return 8;
    return 0;
}

int16_t shifted(int16_t v, int32_t d) { return static_cast<int16_t>(v + d); }

void shiftArc(SYMBOLDRAWEDIT_PACKED& o, int32_t dx, int32_t dy) {
    // Type 7 keeps further coordinates in its font and text fields, so these must move with the
    // corners. In other types the same fields hold no positions and must stay as they are.
    if (o.Type != 7) return;
    o.FontIndex = shifted(o.FontIndex, dx);
    o.FontSize = shifted(o.FontSize, dy);
    o.FontFlags = shifted(o.FontFlags, dx);
    o.TextIndex = shifted(o.TextIndex, dy);
}

// One axis of an automatic scroll: the step, with the pointer corrected
// when it lies beyond the margins.
int32_t scrollStep(int32_t& pointer, int32_t extent, int32_t scroll, int32_t maxScroll, int32_t margin) {
    // With extent 200 and margin 10, a pointer at 189 scrolls by 3. One at 190 or more scrolls by
    // 25 and is set back to 189, so an unmoved pointer scrolls slowly on the next call. At the low
    // end 11 gives -3 and 10 or less gives -25; 12 to 188 do not scroll.
    const int32_t far = extent - margin;
    int32_t step = 0;
    if (pointer == far - 1) {
        step = 3;
    } else if (pointer >= far) {
        pointer = far - 1;
        step = 25;
    } else if (pointer == margin + 1) {
        step = -3;
    } else if (pointer > margin) {
        step = 0;
    } else {
        pointer = margin + 1;
        step = -25;
    }
    // Keeps a scroll position between 0 and maxScroll inside that range: at 490 of 500, a step of
    // 25 shrinks to 10.
    if (step < 0) step = std::max(step, -scroll);
    if (step > 0) step = std::min(step, maxScroll - scroll);
    return step;
}

}  // namespace

RUNGCORE_API void GETOBJECTOFSANDSIZEFROMPOINTER(const SYMBOLDRAWEDIT* object, const RUNGCORE_POINT* pointer,
                                                 int32_t* offsetX, int32_t* width, int32_t* offsetY,
                                                 int32_t* height, int32_t) {
    if (!object || !pointer || !offsetX || !width || !offsetY || !height) return;
    // A line's ends may come in either order, so its offset is taken from the smaller coordinates
    // and its size is made positive. Other types use their first corner as it stands.
    if (object->Type == 2) {
        *offsetX = pointer->X - std::min(object->X1, object->X2);
        *width = std::abs(object->X2 - object->X1);
        *offsetY = pointer->Y - std::min(object->Y1, object->Y2);
        *height = std::abs(object->Y2 - object->Y1);
        return;
    }
    *offsetX = pointer->X - object->X1;
    *width = object->X2 - object->X1;
    *offsetY = pointer->Y - object->Y1;
    *height = object->Y2 - object->Y1;
}

RUNGCORE_API void GETOBJECTSNEWPOSITION(const RUNGCORE_POINT* pointer, int32_t type, RUNGCORE_POINT* point1,
                                        RUNGCORE_POINT* point2, int32_t offsetX, int32_t width, int32_t offsetY,
                                        int32_t height, int32_t minX, int32_t minY, int32_t maxX, int32_t maxY) {
    if (!pointer || !point1 || !point2) return;
    int32_t left = pointer->X - offsetX;
    // With minX 0, maxX 60 and width 40, a left of 30 would end at 70 and is pulled back to 20.
    if (left < minX) left = minX;
    else if (left + width > maxX) left = maxX - width;
    int32_t top = pointer->Y - offsetY;
    if (top < minY) top = minY;
    else if (top + height > maxY) top = maxY - height;
    if (type != 2) {
        *point1 = {left, top};
        *point2 = {left + width, top + height};
        return;
    }
    // A line keeps the direction it was drawn in.
    const bool firstLeft = point1->X <= point2->X;
    const bool firstTop = point1->Y <= point2->Y;
    // The points must arrive holding the line's old ends. A line from (10,0) to (0,10) placed at
    // left 5 and top 5 becomes (15,5) to (5,15).
    point1->X = firstLeft ? left : left + width;
    point2->X = firstLeft ? left + width : left;
    point1->Y = firstTop ? top : top + height;
    point2->Y = firstTop ? top + height : top;
}

RUNGCORE_API void AUTOSCROLLINGVALUES(int32_t, RUNGCORE_POINT* pointer, int32_t width, int32_t height,
                                      int32_t xScroll, int32_t maxXScroll, int32_t yScroll, int32_t maxYScroll,
                                      int32_t margin, int32_t allowX, int32_t* stepX, int32_t allowY,
                                      int32_t* stepY) {
    if (!pointer) return;
    // The pointer is corrected on both axes even where scrolling is not allowed; the flags only
    // zero the reported step.
    const int32_t sx = scrollStep(pointer->X, width, xScroll, maxXScroll, margin);
    const int32_t sy = scrollStep(pointer->Y, height, yScroll, maxYScroll, margin);
    if (stepX) *stepX = allowX ? sx : 0;
    if (stepY) *stepY = allowY ? sy : 0;
}

RUNGCORE_API void ASSIGNNEWPOSITIONTOOBJECT(SYMBOLDRAWEDITARRAY* objects, int32_t n, int32_t object,
                                            int32_t status, const RUNGCORE_POINT* point1,
                                            const RUNGCORE_POINT* point2) {
    const int32_t count = usedCount(objects, n);
    if (!point1 || !point2 || object < 1 || object > count) return;
    SYMBOLDRAWEDIT_PACKED& target = *objects->at(object);
    // The offset comes from the target's old position, so it has to be read before anything moves.
    const int16_t dx = static_cast<int16_t>(point1->X - target.X1);
    const int16_t dy = static_cast<int16_t>(point1->Y - target.Y1);
    bool multiple = false;
    forEachObject(objects, count, [&](int32_t, const SYMBOLDRAWEDIT_PACKED& o) {
        // Status 4 also switches on the shared move, but only objects with status 2 are shifted by
        // it.
        multiple = multiple || o.Status == 2 || o.Status == 4;
    });
    if (multiple)
        forEachObject(objects, count, [&](int32_t, SYMBOLDRAWEDIT_PACKED& o) {
            if (o.Status != 2) return;
            o.X1 = shifted(o.X1, dx), o.Y1 = shifted(o.Y1, dy);
            o.X2 = shifted(o.X2, dx), o.Y2 = shifted(o.Y2, dy);
            shiftArc(o, dx, dy);
        });
    target.Status = static_cast<int16_t>(status);
    shiftArc(target, dx, dy);
    target.X1 = static_cast<int16_t>(point1->X), target.Y1 = static_cast<int16_t>(point1->Y);
    target.X2 = static_cast<int16_t>(point2->X), target.Y2 = static_cast<int16_t>(point2->Y);
}

RUNGCORE_API int32_t ISOBJECTINRUBBERBAND(const SYMBOLDRAWEDIT_PACKED* object, RUNGCORE_POINT* corner1,
                                          RUNGCORE_POINT* corner2) {
    if (!object || !corner1 || !corner2) return 0;
    const Box band = ordered(corner1->X, corner1->Y, corner2->X, corner2->Y);
    *corner1 = {band.left, band.top};
    *corner2 = {band.right, band.bottom};
    if (object->Type == 1) {
        const bool in = object->X1 >= band.left && object->X1 <= band.right && object->Y1 >= band.top &&
                        object->Y1 <= band.bottom;
        return in ? -1 : 0;
    }
    const Box o = ordered(object->X1, object->Y1, object->X2, object->Y2);
    if (object->Type == 2) {
        // Widening the line's bounding box by one gives a flat or upright line an area and makes
        // enclosure strict: in a band of 0 to 10, a line from 1 to 9 can give 10, while one from 0
        // to 9 gives at most 2.
        const Box g{o.left - 1, o.top - 1, o.right + 1, o.bottom + 1};
        if (g.left >= band.left && g.right <= band.right && g.top >= band.top && g.bottom <= band.bottom) return 10;
        const bool meets = g.left <= band.right && g.right >= band.left && g.top <= band.bottom && g.bottom >= band.top;
        return meets ? 2 : 0;
    }
    // The band grows by one to offset the strict test in axisCode, so an object that reaches
    // exactly to the band's edge still counts as inside.
    const Box b{band.left - 1, band.top - 1, band.right + 1, band.bottom + 1};
    const int32_t h = axisCode(o.left, o.right, b.left, b.right);
    const int32_t v = axisCode(o.top, o.bottom, b.top, b.bottom) * 16;
    if (h == 0 || v == 0) return 0;
    // The vertical code sits four bits higher, so 17 means enclosed on both axes. 136 is 8 + 128,
    // a band lying wholly within the object, which does not count as a hit.
    return h + v == 136 ? 0 : h + v;
}

RUNGCORE_API int32_t ISOBJECTINRUBBERBANDLONG(const SYMBOLDRAWEDIT* object, RUNGCORE_POINT* corner1,
                                              RUNGCORE_POINT* corner2) {
    if (!object) return 0;
    // The test runs on a packed copy, but the caller's corners are still put in order.
    SYMBOLDRAWEDIT_PACKED packed{};
    LONGTOSHORTSYMBOLDRAWEDIT(object, &packed);
    return ISOBJECTINRUBBERBAND(&packed, corner1, corner2);
}
