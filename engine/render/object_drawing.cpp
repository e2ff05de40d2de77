/*
 * Draws single objects, resize handles and text box frames with the drawing primitives. DRAWOBJECT
 * takes off the scroll, settles both colours and then chooses the primitive by type; several
 * record fields change their meaning with the type.
 */
#include <algorithm>

#include "engine/render/object_colours.h"
#include "engine/render/render_access.h"
#include "engine/render/rounding.h"
#include "engine/rungcore/edit_drawing_objects.h"
#include "engine/rungcore/render_primitives.h"

using namespace rungcore::render;

namespace {

constexpr int32_t kHandleFill = 49, kHandleOutline = 50;
constexpr int32_t kPictureHandleFill = 51, kPictureHandleOutline = 52;

}  // namespace

// The record is changed as well as read: for a styled line LineWidth is set to 0 and stays so
// after the call.
RUNGCORE_API void DRAWOBJECT(int32_t hDC, SYMBOLDRAWEDIT* object, int32_t xScroll, int32_t yScroll, float zoom,
                             int32_t foreAsIs, int32_t fillAsIs, int32_t scheme) {
    if (!object) return;
    // Styled pens are one pixel wide.
    if (object->LineStyle > 0) object->LineWidth = 0;
    const int32_t x1 = object->X1 - xScroll, y1 = object->Y1 - yScroll;
    const int32_t x2 = object->X2 - xScroll, y2 = object->Y2 - yScroll;
    const int32_t fore = foreAsIs ? object->ForeColor : schemeShade(scheme, object->ForeColor);
    const int32_t fill = fillAsIs ? object->FillColor : schemeShade(scheme, object->FillColor);
    const int32_t style = object->LineStyle, width = object->LineWidth;
    // Round rectangles keep their corner size in FontIndex; it is the one measure zoomed here.
    const int32_t corner = zoomed(zoom, object->FontIndex);
    switch (object->Type) {
    case 1:
        if (DeviceContext* dc = dcOf(hDC)) dc->setPixel(x1, y1, static_cast<uint32_t>(fore));
        break;
    case 2: LINEABS(hDC, x1, y1, x2, y2, fore, style, width); break;
    case 3: case 15: RECTANGLEABS(hDC, x1, y1, x2, y2, fore, style, width); break;
    case 4: case 16: RECTANGLEFILLABS(hDC, x1, y1, x2, y2, fore, fill, style, width); break;
    case 5: case 17: ELLIPSEABS(hDC, x1, y1, x2, y2, fore, style, width); break;
    case 6: case 18: ELLIPSEFILLABS(hDC, x1, y1, x2, y2, fore, fill, style, width); break;
    case 7:
        // Arcs hold two more points in the text fields, x and y in turn: FontIndex and FontSize,
        // then FontFlags and TextIndex. That is why the scroll is taken off them.
        ARCABS(hDC, x1, y1, x2, y2, object->FontIndex - xScroll, object->FontSize - yScroll,
               object->FontFlags - xScroll, object->TextIndex - yScroll, fore, 0, 1, 0);
        break;
    case 8: case 19: ROUNDRECTABS(hDC, x1, y1, x2, y2, corner, corner, fore, style, width); break;
    case 9: case 20: ROUNDRECTFILLABS(hDC, x1, y1, x2, y2, corner, corner, fore, fill, style, width); break;
    // Draws only the frame of a text object, not its text.
    case 10: RECTANGLEABS(hDC, x1, y1, x2, y2, fore, 0, 1); break;
    default: break;  // pictures and page counts are drawn by the layer pass
    }
}

RUNGCORE_API void DRAWRESIZEHANDLES(int32_t hDC, const SYMBOLDRAWEDIT_PACKED* object,
                                    const RESIZEHANDLESET* handles, int32_t xScroll, int32_t yScroll,
                                    int32_t pinStyle) {
    if (!object || !handles) return;
    // Handles must replace what lies under them, whatever raster operation earlier drawing left
    // set.
    if (DeviceContext* dc = dcOf(hDC)) dc->setRasterOp(qv::gfx::RasterOp::Copy);
    // Both colours stay 0 for a status other than 1, 2 and 4.
    int32_t fill = 0, outline = 0;
    const bool picture = object->Type == 13 && object->TextIndex > 0;
    if ((object->Status == 1 && picture) || object->Status == 4) {
        fill = schemeSlot(0, kPictureHandleFill);
        outline = schemeSlot(0, kPictureHandleOutline);
    } else if (object->Status == 1 || object->Status == 2) {
        fill = schemeSlot(0, kHandleFill);
        outline = schemeSlot(0, kHandleOutline);
    }
    // Types 1 and 2, the point and the line, get handles but no frame.
    if (object->Type > 2)
        RECTANGLEABS(hDC, object->X1 - xScroll, object->Y1 - yScroll, object->X2 - xScroll,
                     object->Y2 - yScroll, fill, 0, 1);
    for (int h = 1; h <= 8; ++h) {
        if (handles->Present[h] != 1) continue;
        // Handle squares are right and bottom exclusive.
        const RUNGCORE_RECT r{handles->Rect[h].Left - xScroll, handles->Rect[h].Top - yScroll,
                              handles->Rect[h].Right - xScroll, handles->Rect[h].Bottom - yScroll};
        if (!pinStyle) {
            // The primitive is given the last pixel inside, hence the 1 taken off: a handle from
            // 10 to 17 is drawn from 10 to 16.
            RECTANGLEFILLABS(hDC, r.Left, r.Top, r.Right - 1, r.Bottom - 1, outline, fill, 0, 1);
            continue;
        }
        // The order matters: the pin's head is drawn first, the body then covers its lower edge,
        // and the bar goes on top of the body.
        ELLIPSEFILLABS(hDC, r.Left + 1, r.Top - 2, r.Right - 1, r.Top + 2, outline, fill, 0, 1);
        RECTANGLEFILLABS(hDC, r.Left, r.Top + 1, r.Right, r.Bottom - 1, outline, fill, 0, 1);
        RECTANGLEFILLABS(hDC, r.Left + 3, r.Top + 4, r.Right - 3, r.Top + 5, outline, fill, 0, 1);
    }
}

RUNGCORE_API void DRAWTEXTBOXOUTLINE(int32_t hDC, const RUNGCORE_RECT* rect, int32_t penColour,
                                     int32_t brushColour) {
    // The edges are passed as given, without taking 1 off the right and bottom.
    if (rect) RECTANGLEFILLABS(hDC, rect->Left, rect->Top, rect->Right, rect->Bottom, penColour, brushColour, 0, 1);
}
